"""Level0b: the second play level (ground line with two water pits, platforms and ledges)."""

from codes import (BeeCode, ButterflyCode, EmptyLogCode, EndingCode, EnemyCode, FallingButterflyCode, FlyCode,
                   FullLogCode, MainCharCode, SpringCode, TreeCode, WaterCode)
from grid import (LARGE_PICTURE_ABOVE_FOOT, WIDE_FOOT, Grid, Ground, build_level, check, check_level_figures,
                  check_row, check_tile_counts, code_grid, run, runs, surface_rows)

W, H = 159, 34

# ---------------------------------------------------------------- tile map

# Ground line: (first column, last column, surface row); None for the pits.
PROFILE = [
    (0, 9, 23), (10, 16, None), (17, 21, 23), (22, 28, 27), (29, 29, 26), (30, 30, 25), (31, 31, 24),
    (32, 74, 23), (75, 77, 25), (78, 79, 27), (80, 82, 29), (83, 101, 30), (102, 104, 27),
    (105, 109, 23), (110, 110, 24), (111, 119, 26), (120, 121, 25), (122, 126, None), (127, 131, 26),
    (132, 135, 27), (136, 139, 28), (140, 142, 27), (143, 146, 26), (147, 147, 24), (148, 158, 23),
]
# Pits: (first column, last column, top row, first column's own top and body tiles or None).
PITS = [(10, 16, 23, None), (122, 126, 26, (243, 244))]

# Platforms and the bump: (first column, last column, top row, bottom row).
PLATFORMS = [(53, 64, 19, 22), (61, 63, 15, 18), (94, 96, 29, 29), (132, 133, 24, 26), (143, 144, 23, 25)]

LEDGES = {9: [(74, 76)], 10: [(68, 71)], 11: [(67, 67)], 12: [(66, 66), (80, 82)], 14: [(48, 49)],
          16: [(84, 85), (101, 103)], 17: [(38, 40), (99, 100)], 18: [(37, 37), (86, 87)],
          19: [(36, 36), (118, 119)], 20: [(94, 97), (115, 117)], 21: [(99, 102), (114, 114)]}
GROUND_BLOCKS = [(34, 22), (141, 26), (142, 26), (142, 25)]

# (top-left, wide foot?, stem tile, row of the surface it stands on)
LARGE_COPIES = [((5, 14), False, 35, 23), ((42, 15), True, 104, 23), ((53, 11), True, 104, 19),
                ((87, 21), False, 35, 30), ((135, 18), True, 35, 28)]

SMALL_PICTURES = (
    [((c, r), [[229]]) for c, r in [(5, 22), (9, 22), (24, 26), (38, 22), (51, 22), (60, 18), (62, 14),
                                    (76, 24), (103, 26), (132, 23), (144, 22)]]
    + [((c, r), [[231]]) for c, r in [(37, 22), (43, 22), (69, 22), (71, 9), (103, 15), (85, 29), (107, 22),
                                      (111, 25), (116, 25), (128, 25), (136, 27), (139, 27)]]
    + [((45, 22), [[230]]), ((70, 22), [[230]])]
    + [((c, r), [[234, 235], [208, 236]]) for c, r in [(18, 21), (99, 28), (154, 21)]]
    + [((145, 24), [[89, 90], [99, 100]]), ((150, 22), [[95, 96]]), ((122, 25), [[90]])]
)


def build_tiles():
    surf = surface_rows(PROFILE, W, "Level0b")

    ground = Ground(surf)
    is_ground, is_surface = ground.is_ground, ground.is_surface

    t = Grid(W, H)
    for c in range(W):
        if surf[c] is None:
            continue
        for r in range(surf[c], H):
            if is_surface(c, r):
                v = 107 if not is_ground(c - 1, r) else 92 if not is_ground(c + 1, r) else 108
            else:
                v = (117 if not is_ground(c - 1, r) else 101 if not is_ground(c + 1, r)
                     else 125 if is_surface(c - 1, r) else 148 if is_surface(c + 1, r) else 118)
            t.set(c, r, v)
    for c1, c2, top, first in PITS:
        for c in range(c1, c2 + 1):
            own = first if (c == c1 and first) else (239, 242)
            t.set(c, top, own[0])
            for r in range(top + 1, H):
                t.set(c, r, own[1])
    for c1, c2, r1, r2 in PLATFORMS:
        for r in range(r1, r2 + 1):
            for c in range(c1, c2 + 1):
                if r == r1:
                    v = 107 if c == c1 else 92 if c == c2 else 108
                else:
                    v = 117 if c == c1 else 101 if c == c2 else 118
                t.put_empty(c, r, v)
    for r, spans in LEDGES.items():
        for c1, c2 in spans:
            for c in range(c1, c2 + 1):
                t.put_empty(c, r, 51)
    for c, r in GROUND_BLOCKS:
        t.put_empty(c, r, 51)
    for (c0, r0), wide, stem, stands_on in LARGE_COPIES:
        t.put_picture(c0, r0, LARGE_PICTURE_ABOVE_FOOT)
        t.put_picture(c0, r0 + 6, [WIDE_FOOT if wide else [0, 0, 34]])
        for r in range(r0 + 7, stands_on):
            t.put_empty(c0 + 2, r, stem)
    for (c0, r0), rows in SMALL_PICTURES:
        t.put_picture(c0, r0, rows)
    t.replace(33, 26, 118, 121)
    t.replace(123, 29, 242, 245)
    return t


# ---------------------------------------------------------------- sides

# Ground line: (first column, row, low bytes left to right, face cells [(column, first row, last row, value)]).
GROUND_LINE = [
    (0, 23, "1 x 9, 9", [(9, 24, 33, 8)]),
    (10, 24, "1 x 7", []),
    (17, 23, "3, 1, 1, 1, 9", [(17, 24, 33, 2), (21, 24, 26, 8)]),
    (22, 27, "1 x 7", []),
    (29, 26, "3", []),
    (30, 25, "3", []),
    (31, 24, "3", []),
    (32, 23, "3, 1 x 41, 9", [(74, 24, 24, 8)]),
    (75, 25, "1, 1, 9", [(77, 26, 26, 8)]),
    (78, 27, "1, 9", [(79, 28, 28, 8)]),
    (80, 29, "1, 1, 9", []),
    (83, 30, "1 x 19", []),
    (94, 29, "3, 1, 9", []),
    (102, 27, "3, 1, 1", [(102, 28, 29, 2)]),
    (105, 23, "3, 1, 1, 1, 9", [(105, 24, 26, 2)]),
    (110, 24, "9", [(110, 25, 25, 8)]),
    (111, 26, "1 x 9", []),
    (120, 25, "3, 9", [(121, 26, 33, 8)]),
    (122, 27, "1 x 5", []),
    (127, 26, "3, 1, 1, 1, 9", [(127, 27, 33, 2)]),
    (132, 27, "1, 1, 1, 9", []),
    (136, 28, "1 x 4", []),
    (140, 27, "3, 1, 1", []),
    (141, 26, "3", []),
    (142, 25, "11", []),
    (143, 26, "3, 1, 1, 1", []),
    (147, 24, "3", [(147, 25, 25, 2)]),
    (148, 23, "3, 1 x 10", []),
]
# Platforms: (row, first column, low bytes left to right).
PLATFORM_RUNS = [
    (22, 34, "3"), (19, 36, "1"), (18, 37, "3"), (17, 38, "3, 1, 1"), (16, 43, "1, 1, 1"), (14, 48, "1, 1"),
    (19, 53, "1 x 12"), (12, 54, "1, 1, 1"), (15, 61, "1, 1, 1"),
    (12, 66, "1"), (11, 67, "3"), (10, 68, "3, 3, 1, 1"), (9, 74, "3, 1, 1"), (12, 80, "1, 1, 1"),
    (16, 84, "1, 1"), (18, 86, "1, 1"), (22, 88, "1, 1, 1"), (20, 94, "1, 1, 1, 1"), (21, 99, "1, 1, 1, 1"),
    (17, 99, "1, 1"), (16, 101, "3, 1, 1"),
    (21, 114, "1"), (20, 115, "3, 1, 1"), (19, 118, "3, 1"),
    (24, 132, "1, 1"), (19, 136, "1, 1, 1"), (23, 143, "1, 1"),
]


def build_sides():
    s = Grid(W, H)

    def put(c, r, v):
        s.put_empty(c, r, v)  # every cell with sides is named by exactly one run

    surface_cells = face_cells = platform_cells = 0
    for c0, r, values, faces in GROUND_LINE:
        for i, v in enumerate(runs(values)):
            put(c0 + i, r, v)
            surface_cells += 1
        for c, r1, r2, v in faces:
            for rr in range(r1, r2 + 1):
                put(c, rr, v)
                face_cells += 1
    for r, c0, values in PLATFORM_RUNS:
        for i, v in enumerate(runs(values)):
            put(c0 + i, r, v)
            platform_cells += 1
    check((surface_cells, face_cells, platform_cells, len(PLATFORM_RUNS)) == (164, 48, 74, 27),
          f"Level0b side cells {surface_cells}, {face_cells}, {platform_cells}")
    return s


# ---------------------------------------------------------------- codes

PLACEMENT = {
    MainCharCode: [((3, 22), 1)],
    EndingCode: [((150, 20), 3)],
    FlyCode: [(p, 5) for p in run(0, 2, 18)] + [(p, 1) for p in run(56, 62, 22)] + [((81, 11), 1)]
        + [(p, 1) for p in run(152, 154, 22)],
    ButterflyCode: [((13, 14), 10), ((13, 17), 7)] + [(p, 4) for p in run(38, 40, 13)]
        + [(p, 4) for p in run(115, 117, 16)],
    FallingButterflyCode: [((19, 22), 1), ((44, 13), 3), ((55, 9), 3), ((75, 3), 6), ((89, 19), 3), ((95, 11), 9),
                           ((95, 13), 7), ((102, 15), 1), ((137, 16), 3)],
    TreeCode: [(p, 1) for p in run(43, 45, 15) + run(54, 56, 11) + run(88, 90, 21) + run(136, 138, 18)],
    WaterCode: [(p, None) for p in run(10, 16, 24) + run(122, 126, 27)],
    SpringCode: [((13, 22), 2)],
    EnemyCode: [((28, 26), 1), ((83, 29), 1), ((111, 25), 1), ((136, 27), 1)],
    BeeCode: [((51, 12), 11), ((77, 19), 6), ((84, 6), 10), ((107, 13), 10), ((125, 16), 11), ((140, 15), 12)],
    EmptyLogCode: [((143, 11), 12), ((143, 15), 8), ((143, 19), 4), ((143, 22), 1)],
    FullLogCode: [((22, 26), 1), ((39, 16), 1), ((57, 18), 1), ((85, 15), 1), ((116, 19), 1), ((141, 25), 1)],
}
SUBCODES = {
    1: [(44, 12), (55, 8), (89, 18), (95, 12), (137, 15), (22, 25), (83, 28), (111, 24), (136, 26), (46, 22)],
    2: [(75, 2), (39, 15), (116, 18), (141, 24)],
    3: [(85, 14)],
    4: [(57, 17)],
}


# ---------------------------------------------------------------- checks of the stated figures

def verify(t, s, g):
    n = t.counts()
    check_tile_counts("Level0b", n, {
        108: 135, 107: 18, 92: 16, 117: 33, 101: 35, 125: 11, 148: 9, 239: 11, 242: 97, 243: 1, 244: 7, 245: 1,
        121: 1, 51: 46, 32: 3, 33: 3, 34: 5, 35: 7, 104: 2, 229: 11, 230: 2, 231: 12, 234: 3, 235: 3, 208: 3,
        236: 3, 89: 1, 90: 2, 99: 1, 100: 1, 95: 1, 96: 1})
    check(len(n) - 1 == 63, f"Level0b has {len(n) - 1} distinct tiles, want 63")
    check(max(n) == 245 and min(k for k in n if k) == 2, "Level0b tile range")
    check(all(v == 0 for r in range(9) for v in t.cells[r]), "Level0b rows 0-8 empty")
    check(any(t.cells[9]), "Level0b row 9 holds tiles")
    check_row(t, 23, "108 x 9, 92, 239 x 7, 107, 108 x 3, 92, 0 x 10, 107, 108 x 41, 92, 0 x 12, 67, 191, 77, "
              "78, 60, 0 x 13, 107, 108 x 3, 92, 0 x 22, 229, 0 x 2, 27, 28, 29, 30, 31, 0 x 3, 107, 92, 0 x 3, "
              "107, 108 x 10", "Level0b tiles")
    check_row(t, 27, "118 x 9, 101, 242 x 7, 117, 118 x 3, 148, 108 x 7, 125, 118 x 47, 148, 108, 92, 0 x 9, "
              "34, 0 x 12, 107, 108 x 2, 125, 118 x 15, 101, 244, 242 x 4, 117, 118 x 3, 148, 108 x 3, 92, 231, "
              "35, 0, 231, 107, 108 x 2, 125, 118 x 15", "Level0b tiles")
    check_row(t, 33, "118 x 9, 101, 242 x 7, 117, 118 x 103, 101, 244, 242 x 4, 117, 118 x 31", "Level0b tiles")
    check_level_figures("Level0b", t, s, g, {1: 200, 2: 23, 3: 25, 8: 25, 9: 12, 11: 1}, 94, 78, PLACEMENT)


def build():
    return build_level(build_tiles, build_sides, lambda: code_grid(W, H, PLACEMENT, SUBCODES), verify)
