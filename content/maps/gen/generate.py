#!/usr/bin/env python3
"""Writes the cell data of the title and of the play levels Level0, Level0b, Level1 and Level2.

Each level's layout lives as tables in its own module (ground profiles, pits, pictures,
side runs, placement lists); this script applies them, checks the figures the layout
promises (counts, telling rows, heights) and writes one include file per level:
content/maps/<Level>Data.inc. Run it from anywhere: python3 content/maps/gen/generate.py
(or name another folder to write into: python3 content/maps/gen/generate.py OUT_DIR).
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from grid import write_unit  # noqa: E402
import level0  # noqa: E402
import level0b  # noqa: E402
import level1  # noqa: E402
import level2  # noqa: E402
import title  # noqa: E402

LEVELS = [("QxTitle", title), ("QxLevel0", level0), ("QxLevel0b", level0b), ("QxLevel1", level1),
          ("QxLevel2", level2)]


def main():
    out_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if len(sys.argv) > 1:
        out_dir = sys.argv[1]
    for name, module in LEVELS:
        tiles, sides, codes = module.build()
        write_unit(os.path.join(out_dir, f"{name}Data.inc"), name, module.W, module.H, tiles, sides, codes)


if __name__ == "__main__":
    main()
