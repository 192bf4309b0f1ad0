// The two cell encodings of the level maps, in one place: the runtime reads
// them, the content writes them and the tools show them.
//
// A tile cell (one cell of a layer map): 0 is empty; v >= 1 names tile
// (v - 1) mod T of the layer's bitmap (counted from 0) drawn with mirror code
// ((v - 1) div T) mod 4 (bit 0 left-right, bit 1 top-bottom), T being the
// bitmap's tile count; a negative value refers to the tile sequence of that id.
//
// A bound cell (one cell of a bound map): code * 256 + low byte, the code
// being the cell shifted right by 8 bits. Bits 0..3 of the low byte are the
// solid sides (`SideTop` 1, `SideLeft` 2, `SideBottom` 4, `SideRight` 8);
// when any of bits 4..7 is set the whole low byte is a special value instead
// (128..255: slopes). A code at or above the map's first object code places
// an object; a smaller code is a subcode of the object directly below it, or
// a lone marker.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/GameCodes.h"

namespace vesk {

// ---------------------------------------------------------------- tile cells

// Mirror codes of a tile value.
inline constexpr int32_t MirrorNone = 0;
inline constexpr int32_t MirrorLeftRight = 1;
inline constexpr int32_t MirrorTopBottom = 2;
inline constexpr int32_t MirrorBoth = 3;

constexpr bool isEmptyTile(int32_t v) { return v == 0; }
constexpr bool isSequenceRef(int32_t v) { return v < 0; }

// The tile of a value among a bitmap's `tileCount` tiles: its index (from 0)
// and its mirror code; nothing for an empty cell or a sequence reference.
struct TileCellFields {
  int32_t index = 0;
  int32_t mirror = 0;
  friend bool operator==(const TileCellFields&, const TileCellFields&) = default;
};
constexpr std::optional<TileCellFields> decodeTileCell(int32_t v, int32_t tileCount) {
  if (v < 1 || tileCount < 1) return std::nullopt;
  const int32_t t = v - 1;
  return TileCellFields{t % tileCount, (t / tileCount) % 4};
}

// The tile (from 1) that value v draws; 0 for an empty cell or a sequence reference.
constexpr int32_t tileNumber(int32_t v, int32_t tileCount) {
  const auto fields = decodeTileCell(v, tileCount);
  return fields ? fields->index + 1 : 0;
}

// The mirror code (0..3) of value v; 0 for an empty cell or a sequence reference.
constexpr int32_t tileMirrorCode(int32_t v, int32_t tileCount) {
  const auto fields = decodeTileCell(v, tileCount);
  return fields ? fields->mirror : 0;
}

constexpr bool mirrorsLeftRight(int32_t mirrorCode) { return (mirrorCode & MirrorLeftRight) != 0; }
constexpr bool mirrorsTopBottom(int32_t mirrorCode) { return (mirrorCode & MirrorTopBottom) != 0; }

// The value that draws tile `tile` (1..tileCount) with mirror code `mirror` (0..3).
constexpr int32_t tileValue(int32_t tile, int32_t mirror, int32_t tileCount) {
  return mirror * tileCount + tile;
}

// A plain tile number of the bitmap: 1..tileCount, no mirror code, no sequence.
constexpr bool isPlainTile(int32_t v, int32_t tileCount) { return v >= 1 && v <= tileCount; }

// ---------------------------------------------------------------- bound cells

inline constexpr int32_t SideAll = SideTop | SideLeft | SideBottom | SideRight;
inline constexpr int32_t SpecialBits = 0xF0;
inline constexpr int32_t FirstSlopeValue = 128;

// The code of `OutsideCell`, what a cell outside the map reads as.
inline constexpr int32_t OutsideCode = 255;

constexpr int32_t boundCell(int32_t code, int32_t lowByte = 0) { return code * 256 + lowByte; }
constexpr int32_t boundCode(int32_t cell) { return cell >> 8; }
constexpr int32_t boundLowByte(int32_t cell) { return cell & 0xFF; }

static_assert(OutsideCell == boundCell(OutsideCode, SideAll));

// A low byte with any of bits 4..7 set is a special value, not side bits.
constexpr bool isSpecialCell(int32_t cell) { return (cell & SpecialBits) != 0; }
constexpr bool isSlopeCell(int32_t cell) { return boundLowByte(cell) >= FirstSlopeValue; }

// The solid sides of a cell: its low four bits, none for a special cell.
constexpr int32_t boundSides(int32_t cell) { return isSpecialCell(cell) ? 0 : cell & SideAll; }

constexpr bool hasSide(int32_t cell, int32_t side) { return (boundSides(cell) & side) != 0; }

// The subcode that an object placed from a bound cell takes from `aboveCode`,
// the code of the cell directly above it: a code below the first object code
// (none when 0); an object code above is no subcode, it places an object of its
// own. A subcode above 0 is taken out of the cell above.
constexpr int32_t subcodeFromAbove(int32_t aboveCode, int32_t firstObjectCode) {
  return aboveCode < firstObjectCode ? aboveCode : 0;
}

}  // namespace vesk
