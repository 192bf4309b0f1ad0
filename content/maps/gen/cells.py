"""The bound-cell encoding as the runtime reads it (engine/runtime/MapCells.h).

A bound cell is code * 256 + low byte; in the content's maps the low byte holds
only side bits. The generators write and split cells through these helpers alone.
"""

SIDE_TOP, SIDE_LEFT, SIDE_BOTTOM, SIDE_RIGHT = 1, 2, 4, 8
SIDE_ALL = SIDE_TOP | SIDE_LEFT | SIDE_BOTTOM | SIDE_RIGHT

# Codes from this one up place objects; smaller ones are subcodes of the object below, or markers.
FIRST_OBJECT_CODE = 16

CODE_SHIFT = 8
LOW_BYTE = 0xFF


def bound_cell(code, sides=0):
    """The cell that holds `code` (0 to 255) over the side bits `sides`."""
    if not 0 <= code <= 255 or not 0 <= sides <= LOW_BYTE:
        raise ValueError(f"bound cell of code {code} and sides {sides}: each must fit in a byte")
    return code << CODE_SHIFT | sides


def bound_code(cell):
    return cell >> CODE_SHIFT


def bound_sides(cell):
    return cell & LOW_BYTE
