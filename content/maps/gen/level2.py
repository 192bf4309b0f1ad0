"""Level2: the last play level (water pits, hazard fields, the box and eight large pictures)."""

from cells import SIDE_ALL, SIDE_LEFT as SL, SIDE_RIGHT as SR, SIDE_TOP as ST
from codes import (BeeCode, ButterflyCode, EmptyLogCode, EndingCode, EnemyCode, FallingButterflyCode,
                   FallingFlyCode, FlyCode, FullLogCode, HazardCode, HopperCode, InFront1Code, InFront2Code,
                   InFront3Code, MainCharCode, SpringCode, TreeCode, WaterCode)
from grid import (LARGE_PICTURE_ABOVE_FOOT, WIDE_FOOT, Grid, Ground, build_level, check, check_level_figures,
                  check_row, check_tile_counts, code_grid, run, runs, surface_rows)

W, H = 159, 33
BOTTOM = H - 1

# ---------------------------------------------------------------- tile map

# Ground: (first column, last column, surface row); None for the pits and the hazard fields.
PROFILE = [
    (0, 13, 24), (14, 16, None), (17, 22, 24), (23, 29, None), (30, 37, 24), (38, 38, 21), (39, 44, 19),
    (45, 47, 26), (48, 55, 19), (56, 64, 26), (65, 99, None), (100, 109, 26), (110, 111, None),
    (112, 114, 26), (115, 117, None), (118, 133, 26), (134, 146, None), (147, 158, 26),
]
# Pits: (number, first column, last column, top row, first column's tiles from the row below the top).
PITS = [
    (1, 14, 16, 24, [165, 174, 165, 174, 165, 174, 174, 174]),
    (2, 23, 29, 24, [165, 174, 165, 174, 165, 174, 174, 174]),
    (3, 110, 111, 26, [171, 177, 182, 177, 177, 177]),
    (4, 115, 117, 26, [165, 174, 165, 174, 165, 165]),
]
SPECIAL_PIT = 3  # its rim, wall and first top cell use tiles of their own
FIELD_TOP = 26
# Hazard fields: (first column, last column, pattern width, {row: {k: tile}}); rows 29-32 are all 225.
FIELDS = [
    (65, 99, 5, {26: {2: 223}, 27: {1: 223, 3: 223, 2: 225}, 28: {0: 223, 4: 223, 1: 225, 2: 225, 3: 225}}),
    (134, 146, 4, {26: {2: 223}, 27: {1: 223, 3: 223, 2: 225}, 28: {0: 223, 1: 225, 2: 225, 3: 225}}),
]

BLOCKS = ([(c, 7) for c in (34, 35, 36)] + [(c, 15) for c in (133, 134, 146, 147)]
          + [(c, 25) for c in (64, 65, 74, 75, 89, 90, 99, 100, 133, 134, 146, 147)])

# The first cell is 0 or 2, per copy.
LARGE_PICTURE = [[None] + LARGE_PICTURE_ABOVE_FOOT[0][1:]] + LARGE_PICTURE_ABOVE_FOOT[1:] + [WIDE_FOOT]
# (top-left, tile at (c, r), stem tile, stem base?, {cell: tile} changes, picture-row-1 columns with SideTop)
LARGE_COPIES = [
    ((-1, 14), 2, 104, False, {}, (1, 2, 3)),
    ((18, 14), 0, 104, True, {}, (1, 2, 3)),
    ((38, 10), 0, 122, False, {(40, 16): 110}, (1, 2, 3)),
    ((50, 10), 0, 104, True, {(53, 11): 189}, ()),
    ((61, 17), 0, 104, True, {(64, 18): 189}, (2,)),
    ((106, 16), 2, 104, False, {}, (2,)),
    ((111, 17), 2, 104, False, {}, (2,)),
    ((128, 16), 2, 104, False, {}, (2,)),
]

PICTURE_205 = [[205, 206, 136], [208, 209, 146]]
PICTURE_85 = [[85, 86], [93, 94], [210, 211]]
PICTURE_74 = [[74, 75], [97, 98], [87, 88]]
PICTURE_111 = [[111, 112], [123, 124], [133, 134]]
JOINED = [[111, 112, 0, 0], [123, 124, 85, 86], [133, 218, 219, 94]]
SMALL_PICTURES = (
    [((c, r), PICTURE_205) for c, r in [(7, 22), (31, 22), (119, 24)]]
    + [((122, 25), [[142, 143]])]
    + [((c, r), PICTURE_85) for c, r in [(11, 21), (35, 21)]]
    + [((53, 17), PICTURE_85[:2]), ((148, 24), [PICTURE_85[0], PICTURE_85[2]])]
    + [((c, r), PICTURE_74) for c, r in [(127, 23), (156, 23)]]
    + [((13, 22), PICTURE_74[:2]), ((114, 24), PICTURE_74[:2]), ((22, 23), PICTURE_74[:1])]
    + [((c, r), PICTURE_111) for c, r in [(43, 16), (57, 23)]]
    + [((c, r), JOINED) for c, r in [(102, 23), (152, 23)]]
    + [((150, 25), [[220, 221]]), ((46, 25), [[54, 55]]), ((0, 22), [[204], [207]])]
)

VARIANT_212 = [(0, 24), (1, 24), (4, 24), (9, 24), (10, 24), (11, 24), (12, 24), (20, 24), (21, 24)]
VARIANT_200 = {
    20: [43, 54], 21: [40, 50], 22: [52], 23: [39], 25: [35, 42],
    26: [2, 7, 12, 19, 21, 32, 36, 37, 53],
    27: [60, 105, 122, 129, 152, 153],
    28: [1, 8, 18, 31, 39, 49, 58, 63, 103, 108, 120, 125, 127, 150, 157],
    29: [7, 35, 47, 53],
    30: [3, 5, 9, 19, 61, 106, 123, 130, 156],
}
VARIANT_215 = [(10, 25), (4, 27), (3, 28)]


def build_tiles():
    surf = surface_rows(PROFILE, W, "Level2")
    pit_of = {}  # (c, r) of a pit cell -> pit number
    for number, c1, c2, top, _first in PITS:
        for c in range(c1, c2 + 1):
            for r in range(top, H):
                pit_of[(c, r)] = number

    ground = Ground(surf)
    is_ground, is_surface = ground.is_ground, ground.is_surface

    def tile_of(c, r):
        right_pit, left_pit = pit_of.get((c + 1, r)), pit_of.get((c - 1, r))
        if is_surface(c, r):
            if right_pit:
                return 224 if right_pit == SPECIAL_PIT else 213
            if left_pit:
                return 214
            if not is_ground(c - 1, r):
                return 195
            if not is_ground(c + 1, r):
                return 197
            return 196
        if right_pit:
            return 226 if right_pit == SPECIAL_PIT else 216
        if left_pit:
            return 217
        if not is_ground(c - 1, r):
            return 202 if c == 48 else 198
        if not is_ground(c + 1, r):
            return 201
        if is_surface(c - 1, r):
            return 203
        if is_surface(c + 1, r):
            return 222
        return 199

    t = Grid(W, H)
    for c in range(W):
        if surf[c] is not None:
            for r in range(surf[c], H):
                t.set(c, r, tile_of(c, r))
    for number, c1, c2, top, first in PITS:
        for c in range(c1, c2 + 1):
            t.set(c, top, 149 if c == c1 and number != SPECIAL_PIT else 150)
            for i, r in enumerate(range(top + 1, H)):
                t.set(c, r, first[i] if c == c1 else 166)
        check(len(first) == BOTTOM - top, f"Level2 pit {number} first column runs to the bottom row")
    for c1, c2, width, pattern in FIELDS:
        for c in range(c1, c2 + 1):
            k = (c - c1) % width
            for r in range(FIELD_TOP, H):
                t.set(c, r, pattern[r].get(k, 0) if r in pattern else 225)
    for c, r in BLOCKS:
        t.put_empty(c, r, 188)
    for (c0, r0), corner, stem, base, changes, _tops in LARGE_COPIES:
        for dr, row in enumerate(LARGE_PICTURE):
            for dc, v in enumerate(row):
                v = corner if v is None else v
                v = changes.get((c0 + dc, r0 + dr), v)
                if v and t.inside(c0 + dc, r0 + dr):
                    t.put_empty(c0 + dc, r0 + dr, v)
        stem_col = c0 + 2
        stem_rows = list(range(r0 + 7, surf[stem_col]))
        for r in stem_rows:
            t.put_empty(stem_col, r, stem)
        if base:
            t.replace(stem_col, stem_rows[-1], stem, 194)
            t.put_empty(stem_col - 1, stem_rows[-1], 193)
    for (c0, r0), rows in SMALL_PICTURES:
        t.put_picture(c0, r0, rows)
    for c, r in VARIANT_212:
        t.replace(c, r, 196, 212)
    for r, cols in VARIANT_200.items():
        for c in cols:
            t.replace(c, r, 199, 200)
    for c, r in VARIANT_215:
        t.replace(c, r, 199, 215)
    return t


# ---------------------------------------------------------------- sides

# Ground surfaces: (first column, last column, row, {column: end value}); the rest of the run is SideTop.
SURFACES = [
    (0, 13, 24, {13: 9}), (17, 22, 24, {17: 3, 22: 9}), (30, 37, 24, {30: 3}), (38, 38, 21, {38: 3}),
    (39, 44, 19, {39: 3, 44: 9}), (45, 64, 26, {64: 9}), (100, 109, 26, {100: 3, 109: 9}),
    (112, 114, 26, {112: 3, 114: 9}), (118, 133, 26, {118: 3, 133: 9}), (147, 158, 26, {147: 3}),
]
# Faces running down a column: (column, first row, last row, side).
WALLS = [
    (38, 22, 23, SL), (39, 20, 20, SL), (44, 20, 25, SR),
    # pit rims, down to the bottom row
    (13, 25, BOTTOM, SR), (17, 25, BOTTOM, SL), (22, 25, BOTTOM, SR), (30, 25, BOTTOM, SL),
    (64, 27, BOTTOM, SR), (100, 27, BOTTOM, SL), (109, 27, BOTTOM, SR), (112, 27, BOTTOM, SL),
    (114, 27, BOTTOM, SR), (118, 27, BOTTOM, SL), (133, 27, BOTTOM, SR), (147, 27, BOTTOM, SL),
    # lone cells inside the hazard fields
    (65, 29, 30, SR), (75, 29, 29, SR), (90, 29, 29, SR), (134, 29, 30, SR),
]
WATER = [(14, 16, 25), (23, 29, 25), (110, 111, 27), (115, 117, 27)]  # (first column, last column, row)
BOX = {19: (3, 1, 9), 20: (2, 0, 8), 21: (2, 0, 8), 22: (6, 4, 12)}  # row: (column 48, 49-54, column 55)
TREE_TOPS = [(0, 2, 15), (19, 21, 15), (39, 41, 11), (63, 63, 18), (108, 108, 17), (113, 113, 18),
             (130, 130, 17)]


def build_sides():
    s = Grid(W, H)

    def put(c, r, v):
        s.put_empty(c, r, v)  # every cell with sides is named once

    for c1, c2, r, ends in SURFACES:
        for c in range(c1, c2 + 1):
            put(c, r, ends.get(c, ST))
    for c, r1, r2, side in WALLS:
        for r in range(r1, r2 + 1):
            put(c, r, side)
    for c1, c2, r in WATER + TREE_TOPS:
        for c in range(c1, c2 + 1):
            put(c, r, ST)
    for r, (left, middle, right) in BOX.items():
        put(48, r, left)
        for c in range(49, 55):
            if middle:
                put(c, r, middle)
        put(55, r, right)
    for c, r in BLOCKS:
        put(c, r, SIDE_ALL)
    return s


# ---------------------------------------------------------------- codes

def hazards():
    cells = []
    for c in range(65, 100):
        k = (c - 65) % 5
        cells.append((c, 28 if k in (0, 4) else 27 if k in (1, 3) else 26))
    for c in range(134, 147):
        k = (c - 134) % 4
        cells.append((c, 28 if k == 0 else 27 if k % 2 else 26))
    return cells


BEES = [(8, 16), (13, 19), (18, 21), (32, 2), (39, 0), (45, 14), (46, 21), (48, 16), (58, 5), (60, 15), (61, 13),
        (62, 22), (73, 19), (85, 21), (90, 17), (108, 7), (115, 11), (116, 21), (118, 23), (123, 19), (125, 22),
        (129, 24), (131, 20), (133, 22), (152, 12)]
PIT = "pit"  # no SideTop anywhere below

PLACEMENT = {
    MainCharCode: [((3, 23), 1)],
    EndingCode: [((150, 23), 3)],
    TreeCode: ([(p, 1) for p in run(0, 2, 14) + run(19, 21, 14) + run(39, 41, 10)] + [(p, 9) for p in run(51, 53, 10)]
         + [((62, 17), 9), ((63, 17), 1), ((64, 17), 8), ((107, 16), 10), ((108, 16), 1), ((109, 16), 10),
            ((112, 17), 9), ((113, 17), 1), ((114, 17), 9), ((129, 16), 10), ((130, 16), 1), ((131, 16), 10)]),
    InFront1Code: [(p, None) for p in run(48, 48, 23, 25)],
    InFront2Code: [(p, None) for p in run(49, 54, 23, 25)],
    InFront3Code: [(p, None) for p in run(55, 55, 23, 25)],
    WaterCode: [(p, None) for c1, c2, r in WATER for p in run(c1, c2, r)],
    SpringCode: ([((26, 20), 5)] + [(p, 7) for p in run(45, 47, 19)] + [((56, 19), 7)]
         + [(p, PIT) for p in [(68, 25), (82, 25), (93, 25), (137, 25), (143, 15)]]),
    HazardCode: [(p, None) for p in hazards()],
    EnemyCode: [(p, 1) for p in [(21, 23), (61, 25), (102, 25), (107, 25)]],
    BeeCode: [(p, None) for p in BEES],
    HopperCode: [((25, 22), 3), ((30, 22), 2), ((37, 22), 2)],
    FullLogCode: [(p, 1) for p in [(6, 23), (10, 23), (33, 23), (35, 6), (46, 25), (90, 24), (120, 25), (121, 25),
                           (122, 25)]],
    EmptyLogCode: [((63, 11), 7), ((63, 12), 6), ((63, 13), 5), ((63, 14), 4)],
    FlyCode: [(p, None) for p in [(26, 9)] + run(25, 27, 10, 11) + [(26, 12), (68, 16)] + run(69, 70, 15)
         + [(71, 16), (78, 16)] + run(79, 85, 15) + [(86, 16), (93, 16)] + run(94, 95, 15) + [(96, 16)]
         + run(136, 144, 5, 6)],
    FallingFlyCode: [((58, 21), 5), ((59, 20), 6), ((60, 19), 7), ((99, 20), 5), ((99, 21), 4), ((100, 21), 4),
                     ((154, 20), 6), ((155, 19), 7), ((156, 18), 8)],
    ButterflyCode: [(p, None) for p in run(45, 47, 8, 9)],
    FallingButterflyCode: [((20, 7), 8), ((38, 15), 6), ((64, 21), 4), ((65, 20), 5), ((74, 22), 3), ((75, 21), 4),
                           ((112, 22), 4), ((113, 21), 5), ((114, 20), 6)],
}
SUBCODES = {
    1: ([(0, 13), (19, 13), (39, 9), (51, 9), (62, 16), (107, 15), (112, 16), (129, 15)]  # left trees
        + [(99, 19)] + [(68, 24), (82, 24), (93, 24), (137, 24), (143, 14)]  # a fly, moving springboards
        + [(61, 24), (102, 24), (107, 24)] + run(120, 122, 24)  # enemies, logs
        + [(16, 23), (23, 23), (110, 25)]),  # the enemies' turn-around marks
    2: [(2, 13), (21, 13), (41, 9), (53, 9), (64, 16), (109, 15), (114, 16), (131, 15)] + [(35, 5), (90, 23)],
    3: [(46, 24)],
    4: [(33, 22)],
}


# ---------------------------------------------------------------- checks of the stated figures

TILE_COUNTS = {
    199: 575, 200: 51, 215: 3, 196: 70, 212: 9, 195: 5, 197: 4, 198: 15, 202: 6, 201: 24, 203: 3, 222: 2,
    213: 3, 216: 22, 224: 1, 226: 6, 214: 4, 217: 28, 149: 3, 150: 12, 165: 10, 174: 12, 171: 1, 177: 4,
    182: 1, 166: 82, 223: 48, 225: 232, 188: 19, 104: 15, 122: 2, 193: 3, 194: 3,
}


def verify(t, s, g):
    n = t.counts()
    check_tile_counts("Level2", n, TILE_COUNTS)
    check(len(n) - 1 == 101, f"Level2 has {len(n) - 1} distinct tiles, want 101")
    check(max(n) == 226 and min(k for k in n if k) == 2, "Level2 tile range")
    for r in list(range(7)) + [8, 9]:
        check(not any(t.cells[r]), f"Level2 row {r} empty")
    check([c for c in range(W) if t.get(c, 7)] == [34, 35, 36], "Level2 row 7 holds three blocks")
    for r in range(28, H):
        check(all(t.cells[r]), f"Level2 row {r} full")
    check_row(t, 26, "199 x 2, 200, 199 x 4, 200, 199 x 4, 200, 216, 174, 166 x 2, 217, 199, 200, 199, 200, 216, "
              "174, 166 x 6, 217, 199, 200, 199 x 3, 200 x 2, 199 x 6, 222, 196 x 3, 203, 199 x 4, 200, 199, 222, "
              "196 x 8, 197, 0 x 2, 223, 0 x 4, 223, 0 x 4, 223, 0 x 4, 223, 0 x 4, 223, 0 x 4, 223, 0 x 4, 223, "
              "0 x 2, 195, 196 x 8, 224, 150 x 2, 214, 196, 213, 149, 150 x 2, 214, 196 x 14, 197, 0 x 2, 223, "
              "0 x 3, 223, 0 x 3, 223, 0 x 2, 195, 196 x 11", "Level2 tiles")
    check_row(t, 32, "199 x 13, 216, 174, 166 x 2, 217, 199 x 4, 216, 174, 166 x 6, 217, 199 x 33, 201, 225 x 35, "
              "198, 199 x 8, 226, 177, 166, 217, 199, 216, 165, 166 x 2, 217, 199 x 14, 201, 225 x 13, 198, "
              "199 x 11", "Level2 tiles")
    check_level_figures("Level2", t, s, g, {1: 115, 2: 45, 3: 9, 4: 6, 6: 1, 8: 54, 9: 8, 12: 1, 15: 19}, 270, 235,
                        {code: [(p, h) for p, h in cells if h != PIT] for code, cells in PLACEMENT.items()})


def build():
    return build_level(build_tiles, build_sides, lambda: code_grid(W, H, PLACEMENT, SUBCODES), verify)
