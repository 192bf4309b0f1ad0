"""Level1: the second play level (hills, trees, pools and blocks on one long ground).

The tile map is painted back to front: the hills, then the ground in front of
them (profile, surface and edge tiles, body and its scattered tiles, pools),
the trees, the solid blocks and the decorations. The bound map then takes its side
bits from the tiles (one rule per tile, with a few cells that differ) and its
codes from the object, subcode and marker tables.
"""

from cells import SIDE_TOP, bound_cell, bound_code, bound_sides
from codes import (BeeCode, EmptyLogCode, EndingCode, EnemyCode, FallingButterflyCode, FallingFlyCode, FlyCode,
                   FullLogCode, HopperCode, MainCharCode, SpringCode, TreeCode, WaterCode)
from grid import Grid, check, run

W, H = 159, 34

# ---------------------------------------------------------------- the ground

# Column ranges and the row on whose top side objects walk there. Pools count
# with their surface row (27): the water lies beneath it.
PROFILE = [
    (0, 11, 25), (12, 14, 23), (15, 31, 27), (32, 34, 27), (35, 41, 27),
    (42, 46, 24), (47, 65, 27), (66, 70, 27), (71, 75, 27), (76, 87, 28),
    (88, 90, 26), (91, 97, 24), (98, 101, 27), (102, 104, 27), (105, 107, 27),
    (108, 110, 27), (111, 122, 27), (123, 129, 25), (130, 136, 22),
    (137, 140, 19), (141, 158, 22),
]

# Surface tiles of the ranges whose surface is not in row 27 (row 27 is given in
# full below); one tile per column from the range's first column.
SURFACE = [
    (0, 25, [108] * 12),
    (12, 23, [107, 108, 92]),
    (42, 24, [107, 119, 119, 119, 120]),
    (76, 28, [72, 71, 72, 71, 71, 72, 71, 71, 72, 71, 72, 71]),
    (88, 26, [36, 71, 71]),
    (91, 24, [36, 71, 71, 71, 71, 71, 38]),
    (123, 25, [36, 71, 71, 71, 71, 71, 71]),
    (130, 22, [36, 71, 71, 71, 71, 71, 72]),
    (137, 19, [36, 71, 72, 73]),
    (141, 22, [71] * 18),
]

# Row 27 across the whole level (0 where the ground lies one row lower).
ROW27 = [
    (0, 1, 126), (2, 2, 147), (3, 6, 126), (7, 7, 118), (8, 13, 126), (14, 14, 148),
    (15, 30, 108), (31, 31, 92), (32, 32, 149), (33, 34, 150), (35, 35, 107),
    (36, 37, 151), (38, 38, 152), (39, 40, 151), (41, 41, 152), (42, 42, 153),
    (43, 43, 121), (44, 44, 154), (45, 45, 121), (46, 46, 148), (47, 64, 108),
    (65, 65, 92), (66, 69, 150), (70, 70, 155), (71, 71, 156), (72, 74, 72),
    (75, 75, 73), (76, 76, 157), (77, 77, 158), (78, 81, 0), (82, 82, 159),
    (83, 83, 160), (84, 86, 0), (87, 87, 91), (88, 88, 39), (89, 89, 81), (90, 90, 82),
    (91, 94, 81), (95, 95, 82), (96, 96, 81), (97, 97, 106), (98, 98, 71),
    (99, 100, 72), (101, 101, 161), (102, 103, 150), (104, 104, 155), (105, 105, 156),
    (106, 106, 72), (107, 107, 161), (108, 110, 150), (111, 111, 162), (112, 115, 72),
    (116, 118, 71), (119, 119, 72), (120, 120, 71), (121, 121, 72), (122, 122, 71),
    (123, 123, 105), (124, 132, 81), (133, 133, 82), (134, 134, 81), (135, 135, 115),
    (136, 158, 81),
]

# Faces of raised ground and banks: (column, first row, tiles down from there).
EDGES = [
    (12, 24, [117, 125]),          # left face of the block of columns 12-14
    (14, 24, [101, 101, 101]),     # its right face
    (31, 28, [101] * 4),           # pool A, left bank
    (42, 25, [117, 117]),          # left face of the block of columns 42-46
    (46, 25, [130, 130]),          # its right face
    (65, 28, [101] * 4),           # pool B, left bank
    (88, 28, [105]),               # the step up from the dip
    (91, 25, [39, 105]),           # the raised block of columns 91-97
    (97, 25, [41, 41]),
    (123, 26, [39]),               # the climb: rows 25, 22 and 19
    (130, 23, [39, 39, 105]),
    (137, 20, [39, 39, 105]),
    (140, 20, [83, 83, 106]),      # the highest block's right face
]

# Pools: (first column, first row, rows of tiles), walls included.
POOLS = [
    # pool A: water in columns 32-34, wall 167 in column 35
    (32, 28, [[165, 166, 166, 167],
              [174, 166, 166, 167],
              [165, 166, 166, 167],
              [174, 166, 166, 167]]),
    # pool B and its banks, columns 64-76, rows 28-31 (row 27 is in ROW27)
    (64, 28, [[64, 101, 166, 166, 166, 166, 168, 169, 81, 81, 81, 106, 72],
              [64, 101, 171, 166, 166, 166, 175, 176, 81, 115, 81, 81, 82],
              [64, 101, 177, 180, 181, 166, 168, 169, 81, 81, 81, 81, 81],
              [64, 101, 182, 185, 186, 166, 175, 169, 82, 81, 81, 81, 81]]),
    # pool C: walls 170 (column 101) and 169, 178, 183 (column 105)
    (101, 28, [[170, 165, 166, 168, 169],
               [170, 174, 166, 175, 178],
               [170, 179, 163, 164, 183],
               [170, 184, 187, 109, 183]]),
    # pool D: walls 172 (column 107) and 173 (column 111)
    (107, 28, [[172, 166, 166, 166, 173],
               [172, 166, 166, 166, 173],
               [172, 171, 166, 166, 173],
               [172, 177, 185, 186, 173]]),
]

# Body tiles: the left part (columns 0-65) and the right part (66-158) by default.
LEFT_BODY, RIGHT_BODY, LAST_LEFT_COLUMN = 121, 81, 65
# Runs of tile 126 just beneath a surface: (first column, last column, row).
BENEATH_126 = [(0, 11, 26), (13, 13, 25), (15, 30, 28), (36, 36, 28)]
# Tile 64 fills the body of columns 54-64, rows 28-31.
BODY_64 = (54, 64, 28, 31)

# Tiles scattered through the body: (tile, how many, regions as (first column,
# last column, first row, last row), the tile they replace). Each range of
# columns takes only the body tiles that belong beneath its surface. The cells
# are taken in a fixed spread-out order among those below the surface that
# still hold the replaced tile.
SCATTER = [
    (126, 11, [(0, 11, 25, 30), (13, 13, 25, 30), (15, 30, 25, 30), (36, 36, 25, 30)], LEFT_BODY),
    (118, 27, [(0, 11, 26, 31), (15, 30, 26, 31)], LEFT_BODY),
    (154, 3, [(54, 64, 28, 31)], 64),
    (154, 13, [(0, 11, 26, 31), (47, 53, 26, 31)], LEFT_BODY),
    (82, 40, [(77, 87, 20, 31), (112, 122, 20, 31), (141, 158, 20, 31)], RIGHT_BODY),
    (115, 9, [(77, 87, 20, 31), (141, 158, 20, 31)], RIGHT_BODY),
]

# ---------------------------------------------------------------- hills

# (first column, top row of each column, bottom row, top-edge tiles). Beneath
# the top edge the first column is the left side (tile 63), the last column the
# right side (66) and the rest the inside (64).
HILLS = [
    (25, [22] * 4, 26, [56, 57, 57, 58]),                      # hill 1
    (45, [21] * 5 + [22], 26, [56, 57, 57, 57, 92, 58]),       # hill 2, a shoulder on its right
    (72, [22] * 5, 26, [56, 57, 57, 57, 58]),                  # hill 3
    (139, [16] * 5, 21, [56, 57, 57, 57, 58]),                 # hill 4
]
# Hill 2 steps down to a one-column shoulder (column 50, top in row 22): tile
# 101 edges its upper part beside the step.
HILL_CELLS = [(49, 22, 101)]
# Cells of the hills' insides drawn with tile 65 instead of 64.
HILL_65 = [(26, 24), (46, 22), (47, 23), (49, 25), (74, 24), (141, 18), (142, 20)]

# ---------------------------------------------------------------- trees

# The full crown, seven rows of five tiles (0 = empty), top row first.
CROWN = [
    [2, 3, 52, 5, 6],
    [59, 8, 9, 10, 11],
    [67, 13, 14, 15, 60],
    [68, 18, 19, 20, 21],
    [22, 23, 24, 25, 26],
    [27, 28, 29, 30, 31],
    [32, 33, 34, 0, 0],
]
# (first crown column, first crown row, trunk tiles from the row below the
# crown down to the ground, changes: crown row (1-7) -> its tiles, or the
# leading tiles of that row when shorter than five).
TREES = [
    (6, 16, [35, 35], {1: [0, 3, 52, 5, 0], 5: [27]}),
    (18, 18, [35, 35], {}),
    (37, 18, [35, 35], {3: [67, 76, 77, 78, 60]}),
    (52, 18, [35, 35], {2: [7]}),
    (81, 17, [122, 122, 122], {2: [7], 3: [12], 7: [32, 33, 110, 0, 0]}),
    (115, 17, [104, 104, 144], {2: [7], 3: [12]}),
    (124, 15, [104, 104, 104], {1: [0, 3, 52, 5, 0], 2: [7], 3: [12], 7: [32, 0, 34, 0, 0]}),
]
# The foot of tree 5 in the dip.
TREE_FOOT = [(82, 27, 159), (83, 27, 160)]

# ---------------------------------------------------------------- blocks

# Cells solid on all four sides (tile 51, and 141 set into hill 3).
SOLID = [(95, 10, 51), (96, 10, 51), (97, 10, 51), (90, 14, 51), (80, 22, 51),
         (30, 26, 51), (75, 26, 141)]

# ---------------------------------------------------------------- decorations

# Small groups of tiles standing on a surface or a block: (first column, top
# row, rows of tiles). 0 leaves a cell as it is.
DECORATIONS = [
    (96, 9, [[49, 50]]),                       # on the ledge of row 10
    (139, 15, [[53]]),                         # above hill 4
    (142, 15, [[54, 55]]),
    (0, 23, [[89, 90], [116, 100]]),           # the start area
    (12, 21, [[89, 90], [99, 100]]),           # the block of columns 12-14
    (42, 22, [[89, 90], [99, 100]]),           # the block of columns 42-46
    (156, 19, [[74, 75], [87, 88], [97, 98]]),  # the end of the plateau
    (10, 23, [[85, 86], [93, 94]]),            # beside tree 1
    (15, 25, [[131, 132], [87, 88]]),
    (21, 25, [[135, 136], [145, 146]]),
    (26, 25, [[102, 103], [113, 114]]),        # in front of hill 1
    (35, 25, [[89, 90], [137, 138]]),
    (40, 26, [[79, 80]]),
    (50, 25, [[61, 62], [69, 70]]),            # in front of hill 2's shoulder
    (60, 24, [[111, 112], [123, 124], [133, 134]]),
    (62, 26, [[142, 143]]),
    (73, 25, [[131, 132], [87, 88]]),          # in front of hill 3
    (89, 25, [[89, 90]]),                      # on the step
    (95, 22, [[74, 75], [97, 98]]),            # on the raised block
    (100, 25, [[135, 136], [145, 146]]),
    (113, 25, [[102, 103], [113, 114]]),
    (118, 25, [[85, 86], [93, 94]]),           # beside tree 6
    (120, 25, [[127, 128, 129], [139, 140]]),
    (124, 24, [[95, 96]]),
    (128, 23, [[61, 62], [69, 70]]),
    (131, 19, [[111, 112], [123, 124], [133, 134]]),
    (143, 21, [[142, 143]]),                   # in front of hill 4's foot
    (146, 20, [[74, 75], [97, 98]]),           # on the plateau
    (152, 20, [[89, 90], [116, 100]]),
    (154, 21, [[84]]),
]

# ---------------------------------------------------------------- the bound map

# Side bits of the tiles; every other tile, and the empty cell, has none.
TILE_SIDES = {tile: sides for tiles, sides in [
    ([8, 9, 10, 56, 57, 58, 71, 72, 108, 119, 151, 152], 1),
    ([39, 117, 125, 167, 169, 173, 176, 178, 183], 2),
    ([41, 83, 130, 170, 172], 8),
    ([36, 156, 162], 3),
    ([38, 73, 120, 161], 9),
    ([51, 141], 15),
] for tile in tiles}

# Cells whose side bits differ from their tile's.
SIDE_EXCEPTIONS = {
    (14, 23): 9, (31, 27): 9, (65, 27): 9, (49, 21): 1,   # tile 92
    (12, 23): 3, (42, 24): 3, (35, 27): 1,                 # tile 107
    (14, 24): 8, (14, 25): 8, (14, 26): 8,                 # tile 101
}
# WaterCode is the only code whose cell keeps a side: the water's surface is a floor.
WATER_CELLS = run(32, 34, 28) + run(66, 70, 28) + run(102, 104, 28) + run(108, 110, 28)

TREE_CELLS = (run(7, 9, 16) + run(19, 21, 18) + run(38, 40, 18) + run(53, 55, 18) +
              run(82, 84, 17) + run(116, 118, 17) + run(125, 127, 15))

# Objects: code -> cells (column, row) or (column, row, subcode).
OBJECTS = {
    FlyCode: [(2, 18), (3, 18), (4, 18), (65, 10), (65, 11), (65, 12)],
    FallingFlyCode: [(37, 16), (46, 16), (47, 15), (48, 14), (106, 25), (146, 18), (147, 17), (148, 16),
         (152, 18), (153, 17), (154, 16)],
    FallingButterflyCode: [(7, 15, 1), (9, 15, 1), (15, 13), (15, 15, 1), (20, 17, 1), (39, 17, 1), (75, 23),
         (80, 19), (85, 15), (88, 21, 1), (89, 20), (89, 22, 1), (90, 10), (132, 16),
         (133, 15), (134, 14)],
    TreeCode: TREE_CELLS,
    WaterCode: WATER_CELLS,
    SpringCode: [(64, 26), (65, 21)],
    EnemyCode: [(17, 26), (27, 21), (93, 23, 1)],
    BeeCode: [(33, 15), (62, 22), (67, 18), (82, 14), (85, 8), (92, 12), (100, 20), (121, 12),
          (122, 20), (134, 18)],
    HopperCode: [(79, 26), (84, 26), (105, 25), (112, 25)],
    EmptyLogCode: [(54, 9), (54, 12), (54, 15), (106, 17), (106, 20), (106, 23), (117, 13, 3)],
    FullLogCode: [(48, 26, 1), (49, 26, 2), (57, 26, 1), (58, 26, 1), (74, 21, 4), (96, 9, 3),
          (98, 26, 1), (99, 26, 1), (120, 26, 2), (126, 24, 4)],
    MainCharCode: [(3, 24)],
    EndingCode: [(150, 19)],
}
# Lone code-1 cells just beyond the ends of platforms.
MARKER_CODE = 1
MARKERS = [(24, 21), (29, 21), (34, 26), (90, 23), (98, 23)]


# ---------------------------------------------------------------- painting

def spread_order(cells):
    """A fixed order that spreads picks over a region: by a small multiplicative hash."""
    return sorted(cells, key=lambda cr: ((cr[0] * 7919 + cr[1] * 104729) * 2654435761) % 4294967296)


def given(c, r):
    """Cells given outright (row 27, pool B and its banks): the scatter leaves them be."""
    return r == 27 or (64 <= c <= 76 and 27 <= r <= 31)


def paint_tiles():
    t = Grid(W, H)
    put = t.set

    # Hills first: the ground and the blocks stand in front of them.
    for c0, tops, bottom, top_tiles in HILLS:
        last = c0 + len(tops) - 1
        for i, top in enumerate(tops):
            c = c0 + i
            put(c, top, top_tiles[i])
            side = 63 if c == c0 else 66 if c == last else 64
            for r in range(top + 1, bottom + 1):
                put(c, r, side)
    for c, r, v in HILL_CELLS:
        put(c, r, v)
    for c, r in HILL_65:
        check(t.get(c, r) == 64, f"Level1 tile 65 at ({c}, {r}) lies outside a hill's inside")
        put(c, r, 65)

    # The ground: body below each column's surface down to row 31.
    surface_row = {}
    for c0, c1, s in PROFILE:
        for c in range(c0, c1 + 1):
            surface_row[c] = s
            for r in range(s + 1, 32):
                put(c, r, LEFT_BODY if c <= LAST_LEFT_COLUMN else RIGHT_BODY)
    for c0, r, tiles in SURFACE:
        for i, v in enumerate(tiles):
            put(c0 + i, r, v)
    for c0, c1, v in ROW27:
        for c in range(c0, c1 + 1):
            put(c, 27, v)
    c0, c1, r0, r1 = BODY_64
    for c in range(c0, c1 + 1):
        for r in range(r0, r1 + 1):
            put(c, r, 64)
    for c0, c1, r in BENEATH_126:
        for c in range(c0, c1 + 1):
            put(c, r, 126)
    for c, r0, tiles in EDGES:
        for i, v in enumerate(tiles):
            put(c, r0 + i, v)
    for c0, r0, rows in POOLS:
        for i, row in enumerate(rows):
            for j, v in enumerate(row):
                put(c0 + j, r0 + i, v)
    for tile, count, regions, over in SCATTER:
        free = [(c, r) for c0, c1, r0, r1 in regions
                for c in range(c0, c1 + 1) for r in range(r0, r1 + 1)
                if t.get(c, r) == over and r > surface_row[c] and not given(c, r)]
        picks = spread_order(free)[:count]
        check(len(picks) == count, f"Level1 scatter of tile {tile}: {len(picks)} free cells, want {count}")
        for c, r in picks:
            put(c, r, tile)

    # Trees.
    for c0, r0, trunk, changes in TREES:
        crown = [list(row) for row in CROWN]
        for row, tiles in changes.items():
            crown[row - 1][:len(tiles)] = tiles
        t.put_picture(c0, r0, crown)
        for i, v in enumerate(trunk):
            put(c0 + 2, r0 + 7 + i, v)
    for c, r, v in TREE_FOOT:
        put(c, r, v)

    for c, r, v in SOLID:
        put(c, r, v)
    for c0, r0, rows in DECORATIONS:
        for i, row in enumerate(rows):
            for j, v in enumerate(row):
                if v:
                    # A decoration stands in open air or in front of a hill's body.
                    check(t.get(c0 + j, r0 + i) in (0, 64, 65, 66),
                          f"Level1 decoration at ({c0 + j}, {r0 + i}) over a tile")
                    put(c0 + j, r0 + i, v)
        bottom = r0 + len(rows)
        for j, v in enumerate(rows[-1]):
            check(not v or t.get(c0 + j, bottom) != 0, f"Level1 decoration floats over ({c0 + j}, {bottom})")
    return t


def paint_bounds(tiles):
    b = [[TILE_SIDES.get(tiles.get(c, r), 0) for c in range(W)] for r in range(H)]
    for (c, r), sides in SIDE_EXCEPTIONS.items():
        b[r][c] = sides
    for code, cells in OBJECTS.items():
        for cell in cells:
            c, r = cell[0], cell[1]
            b[r][c] = bound_cell(code, SIDE_TOP if code == WaterCode else 0)
            if len(cell) == 3:
                b[r - 1][c] = bound_cell(cell[2])
    for c, r in MARKERS:
        b[r][c] = bound_cell(MARKER_CODE)
    return b


# ---------------------------------------------------------------- output

def grid_of(rows):
    g = Grid(W, H)
    g.cells = rows
    return g


def build():
    """The tile grid, and the bound map split into its side bits (low byte) and codes."""
    tiles = paint_tiles()
    bounds = paint_bounds(tiles)
    sides = [[bound_sides(v) for v in row] for row in bounds]
    codes = [[bound_code(v) for v in row] for row in bounds]
    return tiles, grid_of(sides), grid_of(codes)
