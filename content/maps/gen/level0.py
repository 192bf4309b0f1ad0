"""Level0: the first play level (ground mass with pools, cave, ledges and pictures)."""

from cells import SIDE_BOTTOM as SB, SIDE_LEFT as SL, SIDE_RIGHT as SR, SIDE_TOP as ST
from codes import (ButterflyCode, EndingCode, EnemyCode, FallingButterflyCode, FallingFlyCode, FlyCode, FullLogCode,
                   MainCharCode, SpringCode, TreeCode, WaterCode)
from grid import (LARGE_PICTURE_ABOVE_FOOT, WIDE_FOOT, Grid, Ground, build_level, check, check_level_figures,
                  check_row, check_tile_counts, code_grid, run, runs, surface_rows)

W, H = 159, 34

# ---------------------------------------------------------------- tile map

# Ground profile: (first column, last column, surface row); None for the pools.
PROFILE = [
    (0, 7, 24), (8, 10, 21), (11, 13, None), (14, 18, 24), (19, 22, 25), (23, 26, 26),
    (27, 49, 23), (50, 52, 19), (53, 61, 23), (62, 62, 24), (63, 63, 25), (64, 64, 26),
    (65, 65, 31),
] + [(c, c, 30 - (c - 66)) for c in range(66, 73)] + [
    (73, 77, 23), (78, 78, 22), (79, 84, 21), (85, 85, 22), (86, 92, 24), (93, 94, 23),
    (95, 115, None), (116, 119, 24), (120, 143, 23), (144, 145, 22), (146, 158, 23),
]
POOL_ROWS = range(25, 31)  # pool cells; the pool columns are ground from row 31
CAVE = [((52, 61), (26, 30)), ((62, 64), (28, 30))]
ISLAND = [(c, 25) for c in range(103, 109)] + [(103, 24), (104, 24), (107, 24), (108, 24)]
ISLAND_TILES = {(103, 25): 117, (104, 25): 118, (105, 25): 118, (106, 25): 118, (107, 25): 118,
                (108, 25): 101, (103, 24): 107, (104, 24): 92, (107, 24): 107, (108, 24): 92}
BASIN = ([(c, 31) for c in range(8, 15)] + [(c, 31) for c in range(95, 116)]
         + [(9, r) for r in range(22, 31)] + [(8, r) for r in range(25, 31)])
LINING = ([(c, 25) for c in range(51, 62)] + [(51, r) for r in range(26, 31)]
          + [(62, 26), (62, 27), (63, 27), (64, 27)])

LEDGES = ([(32, 20), (33, 19), (34, 19), (35, 19), (36, 18), (37, 18)]
          + [(c, 20) for c in range(87, 92)] + [(119, 21), (120, 20), (121, 19), (125, 22)]
          + [(c, 17) for c in range(129, 136)])

LARGE_PICTURE = LARGE_PICTURE_ABOVE_FOOT + [WIDE_FOOT]
LARGE_COPIES = [(39, 14), (122, 15), (138, 13)]

# Smaller pictures: top-left cell and rows of tiles.
SMALL_PICTURES = [
    ((5, 22), [[234, 235], [208, 236]]),
    ((34, 21), [[232, 233], [208, 236]]),
    ((44, 22), [[232, 233, 234, 235]]),
    ((0, 23), [[237, 238]]), ((52, 30), [[237, 238]]), ((75, 22), [[237, 238]]),
    ((59, 30), [[240, 241]]),
    ((150, 22), [[95, 96]]),
]
DECORATIONS = {229: [(35, 18), (91, 19), (80, 20)],
               230: [(9, 20), (28, 22), (56, 22), (57, 22), (74, 22)],
               231: [(20, 24), (33, 22), (83, 20)]}


def build_tiles():
    surf = surface_rows(PROFILE, W, "Level0")
    ground = [[False] * W for _ in range(H)]
    pool = [[False] * W for _ in range(H)]
    for c in range(W):
        top = surf[c] if surf[c] is not None else 31
        for r in range(top, H):
            ground[r][c] = True
        if surf[c] is None:
            for r in POOL_ROWS:
                pool[r][c] = True
    for (c1, c2), (r1, r2) in CAVE:
        for c in range(c1, c2 + 1):
            for r in range(r1, r2 + 1):
                ground[r][c] = False
    for c, r in ISLAND:
        ground[r][c] = True
        pool[r][c] = False

    def is_ground(c, r):
        return True if c < 0 or c >= W else ground[r][c]

    def is_open(c, r):
        return not is_ground(c, r)

    def is_air(c, r):
        return not is_ground(c, r) and not pool[r][c]

    def is_surface(c, r):
        if c < 0 or c >= W:
            return False
        return ground[r][c] and r > 0 and is_air(c, r - 1)

    t = Grid(W, H)
    for r in range(H):
        for c in range(W):
            if not ground[r][c]:
                continue
            if is_surface(c, r):
                v = 107 if is_open(c - 1, r) else 92 if is_open(c + 1, r) else 108
            else:
                v = (117 if is_open(c - 1, r) else 101 if is_open(c + 1, r)
                     else 125 if is_surface(c - 1, r) else 148 if is_surface(c + 1, r) else 118)
            t.set(c, r, v)
    for r in range(H):
        for c in range(W):
            if pool[r][c]:
                t.set(c, r, 166)
                if r == 25:
                    t.set(c, 24, 239)
    for (c, r), v in ISLAND_TILES.items():
        t.set(c, r, v)
    for c, r in BASIN:
        t.set(c, r, 121)
    for c, r in LINING:
        t.set(c, r, 51)
    for c, r in LEDGES:
        t.put_empty(c, r, 51)
    for c0, r0 in LARGE_COPIES:
        t.put_picture(c0, r0, LARGE_PICTURE)
        for r in range(r0 + 7, surf[c0 + 2]):
            t.put_empty(c0 + 2, r, 104)
    for (c0, r0), rows in SMALL_PICTURES:
        t.put_picture(c0, r0, rows)
    t.put_values(DECORATIONS)
    return t


# ---------------------------------------------------------------- sides

# The terrain's runs: ("T"/"B", row, first column, last column) for SideTop/SideBottom,
# ("L"/"R", column, first row, last row) for SideLeft/SideRight.
SIDE_RUNS = [
    ("T", 24, 0, 7),
    ("T", 21, 8, 10), ("L", 8, 21, 23), ("R", 10, 22, 30),
    ("T", 25, 11, 13), ("T", 31, 11, 13), ("L", 14, 24, 30),
    ("T", 24, 14, 18), ("T", 25, 19, 22), ("T", 26, 23, 26), ("R", 18, 24, 24), ("R", 22, 25, 25),
    ("T", 23, 27, 49), ("L", 27, 23, 25),
    ("T", 20, 32, 32), ("T", 19, 33, 35), ("T", 18, 36, 37), ("L", 33, 19, 19), ("L", 36, 18, 18),
    ("T", 15, 40, 42),
    ("T", 19, 50, 52), ("L", 50, 19, 22), ("R", 52, 19, 22),
    ("T", 23, 53, 61), ("T", 24, 62, 62), ("T", 25, 63, 63), ("T", 26, 64, 64), ("L", 62, 26, 27),
    ("R", 61, 23, 23), ("R", 62, 24, 24), ("R", 63, 25, 25), ("R", 64, 26, 27),
    ("B", 25, 52, 61), ("B", 27, 62, 64),
    ("T", 31, 52, 65), ("R", 51, 26, 30),
] + [run for i in range(8)  # the rising stair: one step per column, (66, 30) to (73, 23)
     for run in (("T", 30 - i, 66 + i, 66 + i), ("L", 66 + i, 30 - i, 30 - i))] + [
    ("T", 23, 74, 77), ("T", 22, 78, 78), ("T", 21, 79, 84), ("T", 22, 85, 85),
    ("L", 78, 22, 22), ("L", 79, 21, 21), ("R", 84, 21, 21), ("R", 85, 22, 23),
    ("T", 24, 86, 92), ("T", 20, 87, 91),
    ("T", 23, 93, 94), ("L", 93, 23, 23), ("R", 94, 23, 30),
    ("T", 25, 95, 102), ("T", 25, 109, 115), ("T", 24, 103, 104), ("T", 24, 107, 108), ("T", 31, 95, 115),
    ("L", 103, 24, 25), ("L", 107, 24, 24), ("L", 116, 24, 30), ("R", 104, 24, 24), ("R", 108, 24, 25),
    ("B", 25, 103, 108),
    ("T", 24, 116, 119),
    ("T", 21, 119, 119), ("L", 119, 21, 21), ("T", 20, 120, 120), ("L", 120, 20, 20),
    ("T", 19, 121, 121), ("L", 121, 19, 19),
    ("T", 23, 120, 143), ("L", 120, 23, 23),
    ("T", 16, 123, 125),
    ("T", 22, 125, 125), ("L", 125, 22, 22), ("R", 125, 22, 22),
    ("T", 17, 129, 135),
    ("T", 14, 139, 141),
    ("T", 22, 144, 145), ("L", 144, 22, 22), ("R", 145, 22, 22),
    ("T", 23, 146, 158),
]


def apply_side_runs(grid, side_runs):
    bits = {"T": ST, "L": SL, "B": SB, "R": SR}
    for kind, line, a, b in side_runs:
        for i in range(a, b + 1):
            c, r = (i, line) if kind in "TB" else (line, i)
            grid.set(c, r, grid.get(c, r) | bits[kind])


def build_sides():
    s = Grid(W, H)
    apply_side_runs(s, SIDE_RUNS)
    return s


# ---------------------------------------------------------------- codes

# Object cells by code, with the height above the first SideTop below (None: not stated).
PLACEMENT = {
    MainCharCode: [((3, 23), 1)],
    EndingCode: [((150, 20), 3)],
    FlyCode: [(p, 6) for p in run(2, 4, 18)] + [((67, 23), 6), ((68, 23), 5)] + [(p, 4) for p in run(81, 82, 17)]
        + [((104, 16), 8)] + [(p, 17) for p in run(105, 106, 14)] + [((107, 16), 8), ((109, 20), 5),
        ((112, 19), 6), ((118, 15), 9), ((119, 15), 6), ((125, 21), 1)],
    FallingFlyCode: [((131, 13), 4), ((133, 13), 4)] + [(p, 3) for p in run(146, 147, 20)]
        + [((153, 20), 3), ((152, 21), 2)],
    ButterflyCode: [((8, 17), 4)] + [(p, 4) for p in run(33, 35, 15)] + [(p, 12) for p in run(56, 57, 11)]
        + [(p, 11) for p in run(55, 58, 12)] + [((76, 19), 4), ((78, 17), 5), ((88, 16), 4), ((95, 17), 8),
        ((96, 18), 7)] + [(p, 4) for p in run(100, 101, 21)] + [(p, 16) for p in run(105, 106, 15)]
        + [(p, 5) for p in run(136, 137, 18)],
    FallingButterflyCode: [((10, 17), 4), ((14, 15), 9), ((18, 15), 9), ((25, 19), 7), ((26, 20), 6),
                           ((41, 12), 3), ((51, 17), 2), ((124, 13), 3), ((129, 14), 3), ((135, 14), 3)]
        + [(p, 3) for p in run(139, 141, 11)],
    TreeCode: [(p, 1) for p in run(40, 42, 14) + run(123, 125, 15) + run(139, 141, 13)],
    WaterCode: [(p, None) for p in run(11, 13, 25) + run(95, 102, 25) + run(109, 115, 25)],
    SpringCode: [(p, 5) for p in run(56, 57, 18)] + [(p, None) for p in run(105, 106, 24)],
    EnemyCode: [((24, 25), 1), ((57, 30), 1), ((90, 23), 1), ((132, 22), 1)],
    FullLogCode: [(p, 1) for p in [(16, 23), (25, 25), (34, 18), (43, 22), (54, 30), (90, 19), (128, 22), (132, 16)]],
}
SUBCODES = {
    1: [(41, 11), (51, 16), (124, 12), (129, 13), (135, 13), (139, 10), (140, 10), (141, 10),
        (16, 22), (25, 24), (43, 21), (57, 29), (132, 21)],
    2: [(34, 17), (90, 18), (128, 21), (132, 15)],
    3: [(54, 29)],
}


# ---------------------------------------------------------------- checks of the stated figures

def verify(t, s, g):
    n = t.counts()
    check_tile_counts("Level0", n, {108: 118, 107: 20, 92: 14, 117: 20, 101: 21, 125: 16, 148: 10, 121: 43,
                                    166: 138, 239: 18, 51: 42, 104: 6, 229: 3, 230: 5, 231: 3, 95: 1, 96: 1})
    check(len(n) - 1 == 61, f"Level0 has {len(n) - 1} distinct tiles, want 61")
    check(all(v == 0 for r in range(13) for v in t.cells[r]), "Level0 rows 0-12 empty")
    check(all(v == 118 for r in (32, 33) for v in t.cells[r]), "Level0 rows 32-33 fill")
    check_row(t, 23, "237, 238, 0 x 3, 208, 236, 0, 117, 121, 101, 0 x 16, 107, 108 x 22, 125, 118, 148, "
              "108 x 8, 92, 0 x 11, 107, 108 x 4, 125, 118 x 6, 101, 0 x 7, 107, 92, 0 x 25, 107, 108 x 23, "
              "125, 148, 108 x 13", "Level0 tiles")
    check_row(t, 25, "118 x 8, 121 x 2, 101, 166 x 3, 117, 118 x 3, 148, 108 x 3, 92, 0 x 4, 117, 118 x 23, "
              "51 x 11, 148, 92, 0 x 7, 107, 125, 118 x 21, 101, 166 x 8, 117, 118 x 4, 101, 166 x 7, 117, "
              "118 x 42", "Level0 tiles")
    check_row(t, 31, "118 x 8, 121 x 7, 118 x 36, 148, 108 x 14, 125, 118 x 28, 121 x 21, 118 x 43",
              "Level0 tiles")
    check_level_figures("Level0", t, s, g, {1: 186, 2: 20, 3: 25, 4: 15, 6: 2, 8: 25, 9: 13, 11: 1, 12: 2},
                        119, 101, PLACEMENT)


def build():
    return build_level(build_tiles, build_sides, lambda: code_grid(W, H, PLACEMENT, SUBCODES), verify)
