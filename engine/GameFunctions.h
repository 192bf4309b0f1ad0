// The engine's calls into the runtime, with the byte forms in which strings
// and integer lists cross: counted strings (the vector's size is the count),
// packed pair lists and packed maps of 4-byte little-endian words. Every
// operation takes the toolbox word last and answers the result code with
// the word the runtime handed back.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/EngineOS.h"
#include "engine/StdGameDef.h"

namespace vesk {

// n as four little-endian bytes.
CountedString packInt(int32_t n);
void appendInt(CountedString& out, int32_t n);
CountedString countedString(std::string_view text);
// Each pair's first component, then its second, in list order.
CountedString packPairs(const FramePairs& pairs);

// A map as the runtime reads it: exactly width x height cells, width being
// the first row's length (see `packrows`).
struct PackedMap {
  CountedString cells;
  int32_t width = 0;
  int32_t height = 0;
};
PackedMap packMap(const MapRows& rows, std::string_view mapname);

// a x b for sizes in pixels, without overflow (saturated).
int32_t mulSize(int32_t a, int32_t b);

WinResult InitGameBitmap(const EngineOS& os, int32_t id, std::string_view name, int32_t width,
                         int32_t height, int32_t unitwidth, int32_t unitheight, int32_t tb);
WinResult InitSpriteAnimation(const EngineOS& os, int32_t bitmapid, const FramePairs& pairs,
                              bool loop, int32_t tb);
WinResult InitGameObject(const EngineOS& os, int32_t code, int32_t subcode, int32_t x, int32_t y,
                         int32_t tb);
WinResult SetObjectFocus(const EngineOS& os, int32_t borderleft, int32_t bordertop,
                         int32_t borderright, int32_t borderbottom, int32_t scrollspeedx,
                         int32_t scrollspeedy, int32_t tb);
WinResult CreateUserEvent(const EngineOS& os, int32_t event, int32_t p1, int32_t p2,
                          int32_t destination, int32_t subdestination, int32_t delay, int32_t tb);
WinResult ClearGameBitmap(const EngineOS& os, int32_t id, int32_t tb);
WinResult ClearAllGameBitmaps(const EngineOS& os, int32_t tb);
WinResult SetTransparentColor(const EngineOS& os, int32_t id, int32_t x, int32_t y, int32_t tb);
WinResult InitTileSequence(const EngineOS& os, int32_t bitmapid, int32_t seqid,
                           const FramePairs& pairs, int32_t tb);
// `mapname` names the map in the report of ragged rows.
WinResult InitLayer(const EngineOS& os, int32_t key, int32_t bitmapid, const MapRows& map,
                    int32_t extra, std::string_view mapname, int32_t tb);
WinResult ClearLayer(const EngineOS& os, int32_t key, int32_t tb);
WinResult InitBoundMap(const EngineOS& os, int32_t blockwidth, int32_t blockheight,
                       const MapRows& map, int32_t firstobjectcode, int32_t marginx,
                       int32_t marginy, std::string_view mapname, int32_t tb);
WinResult SetViewPosition(const EngineOS& os, int32_t x, int32_t y, int32_t tb);
WinResult PlayMusic(const EngineOS& os, std::string_view file, bool loop, int32_t tb);
WinResult StopMusic(const EngineOS& os, int32_t tb);

}  // namespace vesk
