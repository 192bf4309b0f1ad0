"""The object codes the maps place, read from game/Codes.h, where the game's rules name them.

The header holds each number once; the generators place objects by these names, so the
maps and the rules cannot give one object two numbers. A name the header does not hold
stops the generator with a message, and a number changed there makes the generator write
other cells than the committed ones (a test compares them), until the maps are written again.
"""

import os
import re

HEADER = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                       "game", "Codes.h"))

# The header's lines as clang-format leaves them: `inline constexpr int32_t FlyCode = 16;`.
_CODE_LINE = re.compile(r"^inline constexpr int32_t (\w+Code) = (\d+);$", re.MULTILINE)


def _read_codes(path):
    with open(path) as f:
        return {name: int(number) for name, number in _CODE_LINE.findall(f.read())}


_CODES = _read_codes(HEADER)


def _code(name):
    if name not in _CODES:
        raise SystemExit(f"{HEADER} defines no {name} (it defines {', '.join(sorted(_CODES)) or 'no codes'})")
    return _CODES[name]


FlyCode = _code("FlyCode")
FallingFlyCode = _code("FallingFlyCode")
ButterflyCode = _code("ButterflyCode")
FallingButterflyCode = _code("FallingButterflyCode")
ExtraLifeCode = _code("ExtraLifeCode")
TreeCode = _code("TreeCode")
InFront1Code = _code("InFront1Code")
InFront2Code = _code("InFront2Code")
InFront3Code = _code("InFront3Code")
WaterCode = _code("WaterCode")
SpringCode = _code("SpringCode")
HazardCode = _code("HazardCode")
EnemyCode = _code("EnemyCode")
BeeCode = _code("BeeCode")
HopperCode = _code("HopperCode")
EmptyLogCode = _code("EmptyLogCode")
FullLogCode = _code("FullLogCode")
MainCharCode = _code("MainCharCode")
EndingCode = _code("EndingCode")
