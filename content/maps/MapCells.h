// The two cell encodings of the level maps, as small pure helpers.
//
// A tile cell (one cell of a layer map): 0 is empty; v >= 1 names tile
// ((v - 1) mod T) + 1 of the layer's bitmap drawn with mirror code
// ((v - 1) div T) mod 4 (bit 0 left-right, bit 1 top-bottom), T being the
// bitmap's tile count; a negative value refers to the tile sequence of that id.
//
// A bound cell (one cell of a bound map): code * 256 + low byte. Bits 0..3 of
// the low byte are the solid sides; when any of bits 4..7 is set the whole low
// byte is a special value instead (128..255: slopes). A code at or above the
// map's first object code places an object; a smaller code is a subcode of the
// object directly below it, or a lone marker.
#pragma once

#include <cstdint>

#include "engine/StdGameDef.h"

namespace vesk {

// ---------------------------------------------------------------- tile cells

// Tile count of "Qx.bmp" (16 x 16 units) and of the background bitmaps (4 x 3).
inline constexpr int32_t QxTileCount = 256;
inline constexpr int32_t BackgroundTileCount = 12;

// Mirror codes of a tile value.
inline constexpr int32_t MirrorNone = 0;
inline constexpr int32_t MirrorLeftRight = 1;
inline constexpr int32_t MirrorTopBottom = 2;
inline constexpr int32_t MirrorBoth = 3;

constexpr bool isEmptyTile(int32_t v) { return v == 0; }
constexpr bool isSequenceRef(int32_t v) { return v < 0; }

// The tile (from 1) that value v >= 1 draws; 0 for an empty cell or a sequence reference.
constexpr int32_t tileNumber(int32_t v, int32_t tileCount = QxTileCount) {
  if (v <= 0 || tileCount <= 0) return 0;
  return (v - 1) % tileCount + 1;
}

// The mirror code (0..3) of value v >= 1; 0 for an empty cell or a sequence reference.
constexpr int32_t tileMirrorCode(int32_t v, int32_t tileCount = QxTileCount) {
  if (v <= 0 || tileCount <= 0) return 0;
  return (v - 1) / tileCount % 4;
}

constexpr bool mirrorsLeftRight(int32_t mirrorCode) { return (mirrorCode & 1) != 0; }
constexpr bool mirrorsTopBottom(int32_t mirrorCode) { return (mirrorCode & 2) != 0; }

// The value that draws tile `tile` (1..tileCount) with mirror code `mirror` (0..3).
constexpr int32_t tileValue(int32_t tile, int32_t mirror = MirrorNone,
                            int32_t tileCount = QxTileCount) {
  return mirror * tileCount + tile;
}

// A plain tile number of the bitmap: 1..tileCount, no mirror code, no sequence.
constexpr bool isPlainTile(int32_t v, int32_t tileCount = QxTileCount) {
  return v >= 1 && v <= tileCount;
}

// ---------------------------------------------------------------- bound cells

// The side bits (`SideTop` 1, `SideLeft` 2, `SideBottom` 4, `SideRight` 8) come with engine/StdGameDef.h.
inline constexpr int32_t SideAll = SideTop | SideLeft | SideBottom | SideRight;
inline constexpr int32_t SpecialBits = 0xF0;
inline constexpr int32_t FirstSlopeValue = 128;

// What a cell outside the map reads as: code 255 with all four sides.
inline constexpr int32_t OutsideCode = 255;
inline constexpr int32_t OutsideBoundCell = OutsideCell;
static_assert(OutsideBoundCell == OutsideCode * 256 + SideAll);

// The first object code of every level of the content.
inline constexpr int32_t ContentFirstObjectCode = 16;

constexpr int32_t boundCell(int32_t code, int32_t lowByte = 0) { return code * 256 + lowByte; }
constexpr int32_t boundCode(int32_t cell) { return (cell >> 8) & 0xFF; }
constexpr int32_t boundLowByte(int32_t cell) { return cell & 0xFF; }

// Bits 16..31 of a bound cell are always 0.
constexpr bool isValidBoundCell(int32_t cell) { return cell >= 0 && cell <= 0xFFFF; }

// A low byte with any of bits 4..7 set is a special value, not side bits.
constexpr bool isSpecialCell(int32_t cell) { return (cell & SpecialBits) != 0; }
constexpr bool isSlopeCell(int32_t cell) { return boundLowByte(cell) >= FirstSlopeValue; }

// The solid sides of a cell: its low four bits, none for a special cell.
constexpr int32_t boundSides(int32_t cell) { return isSpecialCell(cell) ? 0 : cell & SideAll; }

constexpr bool hasSide(int32_t cell, int32_t side) { return (boundSides(cell) & side) != 0; }

constexpr DirectionSet sidesToDirectionSet(int32_t sides) {
  return DirectionSet{(sides & SideTop) != 0, (sides & SideLeft) != 0, (sides & SideBottom) != 0,
                      (sides & SideRight) != 0};
}

// Codes: 0 none, 1 .. firstobjectcode - 1 a subcode or a marker, firstobjectcode .. 255 an object.
constexpr bool isObjectCode(int32_t code, int32_t firstObjectCode = ContentFirstObjectCode) {
  return code >= firstObjectCode && code <= 255;
}
constexpr bool isSubcodeOrMarker(int32_t code, int32_t firstObjectCode = ContentFirstObjectCode) {
  return code >= 1 && code < firstObjectCode;
}

// ---------------------------------------------------------------- whole maps

// True when every row has the first row's length (the engine takes the width from the first row).
inline bool isRectangular(const MapRows& rows) {
  for (const auto& row : rows) {
    if (row.size() != rows.front().size()) return false;
  }
  return true;
}

// Cell (c, r) of a map, or `outside` for a position beyond its edges.
inline int32_t cellAt(const MapRows& rows, int32_t c, int32_t r, int32_t outside = 0) {
  if (r < 0 || c < 0 || r >= mapHeight(rows)) return outside;
  const auto& row = rows[static_cast<size_t>(r)];
  if (static_cast<size_t>(c) >= row.size()) return outside;
  return row[static_cast<size_t>(c)];
}

// The subcode that the object placed from bound cell (c, r) takes: the code of
// the cell directly above when that is a subcode, else 0 (top row, an empty
// cell above, or another object code above).
inline int32_t subcodeAt(const MapRows& bounds, int32_t c, int32_t r,
                         int32_t firstObjectCode = ContentFirstObjectCode) {
  if (r <= 0) return 0;
  const int32_t above = boundCode(cellAt(bounds, c, r - 1));
  return isSubcodeOrMarker(above, firstObjectCode) ? above : 0;
}

// A marker: a subcode-range code with no object code in the cell directly below.
inline bool isLoneMarker(const MapRows& bounds, int32_t c, int32_t r,
                         int32_t firstObjectCode = ContentFirstObjectCode) {
  return isSubcodeOrMarker(boundCode(cellAt(bounds, c, r)), firstObjectCode) &&
         !isObjectCode(boundCode(cellAt(bounds, c, r + 1)), firstObjectCode);
}

}  // namespace vesk
