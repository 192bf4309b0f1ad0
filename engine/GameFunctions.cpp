/*
 * Implements the engine's game-facing operations. Each one packs its arguments into the runtime's
 * byte forms: 32-bit little-endian integers, frame pairs, or map cells with width and height. It
 * then hands them, with the caller's tb, to the runtime through the EngineOS's WinApi. Object
 * creation and user events go through the OS helpers instead. Every WinResult is returned to the
 * caller unchanged.
 */
#include "engine/GameFunctions.h"

#include <algorithm>
#include <limits>

#include "engine/osgame.h"
#include "platform/LittleEndian.h"

namespace vesk {

// The cast to unsigned is modular, so -1 becomes 0xFFFFFFFF before AppendLe32 writes it.
void appendInt(CountedString& out, int32_t n) { AppendLe32(out, static_cast<uint32_t>(n)); }

CountedString packInt(int32_t n) {
  CountedString s;
  appendInt(s, n);
  return s;
}

CountedString countedString(std::string_view text) {
  // Copies the text's bytes only; no terminator or length is added here.
  return CountedString(text.begin(), text.end());
}

CountedString packPairs(const FramePairs& pairs) {
  CountedString s;
  // Each pair takes two 32-bit ints, 8 bytes, so this reserve avoids regrowth. The pair (5, 3)
  // becomes the four bytes of 5 followed by those of 3.
  s.reserve(pairs.size() * 8);
  for (const auto& [first, second] : pairs) {
    appendInt(s, first);
    appendInt(s, second);
  }
  return s;
}

PackedMap packMap(const MapRows& rows, std::string_view mapname) {
  // The width is computed once and used both for packrows and in the result, so the packed cells
  // and the stated width agree.
  const int32_t width = mapWidth(rows);
  return PackedMap{packrows(rows, width, mapname), width, mapHeight(rows)};
}

int32_t mulSize(int32_t a, int32_t b) {
  // The product is taken in 64 bits and clamped to the int32 range, so 65536 x 65536 gives
  // 2147483647 instead of overflowing.
  const int64_t p = static_cast<int64_t>(a) * b;
  return static_cast<int32_t>(std::clamp<int64_t>(p, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

WinResult InitGameBitmap(const EngineOS& os, int32_t id, std::string_view name, int32_t width,
                         int32_t height, int32_t unitwidth, int32_t unitheight, int32_t tb) {
  return os.win.WinInitGameBitmap(id, countedString(name), width, height, unitwidth, unitheight,
                                  tb);
}

WinResult InitSpriteAnimation(const EngineOS& os, int32_t bitmapid, const FramePairs& pairs,
                              bool loop, int32_t tb) {
  // The loop flag travels as 1 or 0.
  return os.win.WinInitSpriteAnimation(bitmapid, packPairs(pairs), loop ? 1 : 0, tb);
}

WinResult InitGameObject(const EngineOS& os, int32_t code, int32_t subcode, int32_t x, int32_t y,
                         int32_t tb) {
  // Object creation goes through OSInitGameObject, not straight to WinApi.
  return OSInitGameObject(os, code, subcode, x, y, tb);
}

WinResult SetObjectFocus(const EngineOS& os, int32_t borderleft, int32_t bordertop,
                         int32_t borderright, int32_t borderbottom, int32_t scrollspeedx,
                         int32_t scrollspeedy, int32_t tb) {
  return os.win.WinSetObjectFocus(borderleft, bordertop, borderright, borderbottom, scrollspeedx,
                                  scrollspeedy, tb);
}

WinResult CreateUserEvent(const EngineOS& os, int32_t event, int32_t p1, int32_t p2,
                          int32_t destination, int32_t subdestination, int32_t delay, int32_t tb) {
  return OSCreateUserEvent(os, event, p1, p2, destination, subdestination, delay, tb);
}

WinResult ClearGameBitmap(const EngineOS& os, int32_t id, int32_t tb) {
  return os.win.WinClearGameBitmap(id, tb);
}

WinResult ClearAllGameBitmaps(const EngineOS& os, int32_t tb) {
  return os.win.WinClearAllGameBitmaps(tb);
}

WinResult SetTransparentColor(const EngineOS& os, int32_t id, int32_t x, int32_t y, int32_t tb) {
  return os.win.WinSetTransparentColor(id, x, y, tb);
}

WinResult InitTileSequence(const EngineOS& os, int32_t bitmapid, int32_t seqid,
                           const FramePairs& pairs, int32_t tb) {
  return os.win.WinInitTileSequence(bitmapid, seqid, packPairs(pairs), tb);
}

WinResult InitLayer(const EngineOS& os, int32_t key, int32_t bitmapid, const MapRows& map,
                    int32_t extra, std::string_view mapname, int32_t tb) {
  // The map is packed into cells with its width and height; key, bitmap id and extra pass through
  // unchanged.
  const PackedMap m = packMap(map, mapname);
  return os.win.WinInitLayer(key, bitmapid, m.cells, m.width, m.height, extra, tb);
}

WinResult ClearLayer(const EngineOS& os, int32_t key, int32_t tb) {
  return os.win.WinClearLayer(key, tb);
}

WinResult InitBoundMap(const EngineOS& os, int32_t blockwidth, int32_t blockheight,
                       const MapRows& map, int32_t firstobjectcode, int32_t marginx,
                       int32_t marginy, std::string_view mapname, int32_t tb) {
  const PackedMap m = packMap(map, mapname);
  // The map is packed the same way as for InitLayer; block size, first object code and margins
  // pass through unchanged.
  return os.win.WinSetBoundMap(blockwidth, blockheight, m.cells, m.width, m.height, firstobjectcode,
                               marginx, marginy, tb);
}

WinResult SetViewPosition(const EngineOS& os, int32_t x, int32_t y, int32_t tb) {
  return os.win.WinSetViewPosition(x, y, tb);
}

WinResult PlayMusic(const EngineOS& os, std::string_view file, bool loop, int32_t tb) {
  // The file name is sent as its bytes, and the loop flag as 1 or 0.
  return os.win.WinPlayMusic(countedString(file), loop ? 1 : 0, tb);
}

WinResult StopMusic(const EngineOS& os, int32_t tb) { return os.win.WinStopMusic(tb); }

}  // namespace vesk
