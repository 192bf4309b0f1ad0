"""The title screen's maps: the frame, the tree, the block and the ground on 16 x 26 cells.

Rows 0 to 10 are empty; with the view at the bottom of the map the screen shows rows
11 to 25. The bound map closes the frame into a box, gives the tree's crown, the block
and the ground their floors, and places the title's objects.
"""

from cells import SIDE_ALL, SIDE_LEFT, SIDE_RIGHT, SIDE_TOP
from codes import ButterflyCode, ExtraLifeCode, FallingFlyCode, FlyCode, FullLogCode, MainCharCode, TreeCode
from grid import Grid, build_level, check, check_level_figures, code_grid, run, runs

W, H = 16, 26

# ---------------------------------------------------------------- tile map

FRAME_ROW = 11  # the frame's top; every row above it is empty
FRAME_TILE = 1
FRAME = run(0, W - 1, FRAME_ROW) + run(0, 0, FRAME_ROW + 1, 22) + run(W - 1, W - 1, FRAME_ROW + 1, 22)

# The tree's picture from its top-left cell (0 leaves a cell empty), and its trunk.
TREE_AT = (9, 13)
TREE = [
    [2, 3, 4, 5, 6],
    [7, 8, 9, 10, 11],
    [12, 13, 14, 15, 16],
    [17, 18, 19, 20, 21],
    [22, 23, 24, 25, 26],
    [27, 28, 29, 30, 31],
    [32, 33, 34, 0, 0],
]
TRUNK_TILE = 35
TRUNK = run(11, 11, 20, 22)

BLOCK_AT = (4, 21)
BLOCK = [[36, 37, 38], [39, 40, 41]]

# The ground's rows in the "a x n" run notation, column 0 first.
GROUND = {
    23: "42, 43 x 4, 44, 43, 44 x 8, 42",
    24: "45, 46 x 3, 47, 48, 46 x 5, 47, 46, 48, 46, 45",
    25: "45 x 16",
}
LARGEST_TILE = 48  # the title draws tiles 1 to 48, each at least once


def build_tiles():
    t = Grid(W, H)
    t.put_values({FRAME_TILE: FRAME, TRUNK_TILE: TRUNK})
    t.put_picture(*TREE_AT, TREE)
    t.put_picture(*BLOCK_AT, BLOCK)
    for r, text in GROUND.items():
        t.put_picture(0, r, [runs(text)])
    return t


# ---------------------------------------------------------------- sides

# {side bits: cells}. The frame is solid on all sides, and so are its walls in row 24
# and the bottom row; the ground's top row, the tree's crown and the block are floors,
# the block solid at its left and right.
SIDES = {
    SIDE_ALL: FRAME + [(0, 24), (W - 1, 24)] + run(0, W - 1, 25),
    SIDE_TOP: run(0, W - 1, 23) + run(10, 12, 14) + [(5, 21)],
    SIDE_TOP | SIDE_LEFT: [(4, 21)],
    SIDE_TOP | SIDE_RIGHT: [(6, 21)],
    SIDE_LEFT: [(4, 22)],
    SIDE_RIGHT: [(6, 22)],
}


def build_sides():
    s = Grid(W, H)
    s.put_values(SIDES)
    return s


# ---------------------------------------------------------------- codes

# Object cells: {object code: cells}. No cell holds a subcode, so every object placed
# here has subcode 0; the tree codes lie on the row above the crown's floor.
OBJECTS = {
    FlyCode: [(10, 12)],
    TreeCode: run(10, 12, 13),
    ButterflyCode: [(4, 14), (10, 20)],
    MainCharCode: [(7, 15)],
    FallingFlyCode: [(2, 17)],
    ExtraLifeCode: [(5, 17)],
    FullLogCode: [(13, 22)],
}
PLACEMENT = {code: [(cell, None) for cell in cells] for code, cells in OBJECTS.items()}


# ---------------------------------------------------------------- the figures the title states

SIDE_COUNTS = {SIDE_ALL: 56, SIDE_TOP: 20, SIDE_TOP | SIDE_LEFT: 1, SIDE_TOP | SIDE_RIGHT: 1, SIDE_LEFT: 1,
               SIDE_RIGHT: 1}


def verify(t, s, g):
    check(set(t.counts()) == set(range(LARGEST_TILE + 1)), "Title tiles are 0 and every tile from 1 to 48")
    check(all(v == 0 for r in range(FRAME_ROW) for v in t.cells[r]), "Title rows above the frame are empty")
    check(g.counts()[MainCharCode] == 1, "Title places its main character once")
    check_level_figures("Title", t, s, g, SIDE_COUNTS, 10, 10, PLACEMENT)


def build():
    return build_level(build_tiles, build_sides, lambda: code_grid(W, H, PLACEMENT, {}), verify)
