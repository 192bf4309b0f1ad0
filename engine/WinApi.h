// The runtime entry points that the engine calls directly from the logic
// thread, while the window thread waits in the hand-off.
//
// Every entry point takes its words, then the toolbox word, and hands back
// its result code with the toolbox word unchanged. Names, formats and map
// data cross as counted strings: the byte vector's size is the count.
// Integers inside packed pair lists and maps are 4-byte little-endian words.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vesk {

using CountedString = std::vector<uint8_t>;

struct WinResult {
  int32_t result = 0;
  int32_t toolbox = 0;
  friend bool operator==(const WinResult&, const WinResult&) = default;
};

// The 30 words in which one object's record crosses between engine and runtime.
using ObjectRecWords = std::array<int32_t, 30>;

// Positions of the fields in ObjectRecWords (word n is index n - 1).
namespace rw {
inline constexpr size_t ObjType = 0, SubCode = 1, Active = 2, PosX = 3, PosY = 4, Width = 5,
                        Height = 6, OffsetX = 7, OffsetY = 8, Sprite = 9, Display = 10,
                        OwnBounds = 11, BounceBounds = 12, CollideBounds = 13, ForgetX = 14,
                        ForgetY = 15, Timer = 16, Layer = 17, AccelX = 18, AccelY = 19, SpeedX = 20,
                        SpeedY = 21, BounceX = 22, BounceY = 23, MaxSpeedX = 24, MaxSpeedY = 25,
                        SlowdownX = 26, SlowdownY = 27, SkipMove = 28, Options = 29;
}  // namespace rw

struct WinObjectRecResult {
  int32_t result = 0;
  ObjectRecWords words{};
  int32_t toolbox = 0;
};

class WinApi {
 public:
  virtual ~WinApi() = default;

  virtual CountedString WinPackInt(int32_t n) = 0;
  virtual WinResult WinInitGameBitmap(int32_t id, const CountedString& name, int32_t width,
                                      int32_t height, int32_t unitwidth, int32_t unitheight,
                                      int32_t toolbox) = 0;
  virtual WinResult WinClearGameBitmap(int32_t id, int32_t toolbox) = 0;
  virtual WinResult WinClearAllGameBitmaps(int32_t toolbox) = 0;
  virtual WinResult WinSetTransparentColor(int32_t id, int32_t x, int32_t y, int32_t toolbox) = 0;
  virtual WinResult WinInitTileSequence(int32_t bitmapid, int32_t seqid, const CountedString& pairs,
                                        int32_t toolbox) = 0;
  virtual WinResult WinSetBoundMap(int32_t blockwidth, int32_t blockheight,
                                   const CountedString& cells, int32_t mapwidth, int32_t mapheight,
                                   int32_t firstobjectcode, int32_t marginx, int32_t marginy,
                                   int32_t toolbox) = 0;
  virtual WinResult WinSetViewPosition(int32_t x, int32_t y, int32_t toolbox) = 0;
  virtual WinResult WinInitLayer(int32_t key, int32_t bitmapid, const CountedString& tiles,
                                 int32_t mapwidth, int32_t mapheight, int32_t unused,
                                 int32_t toolbox) = 0;
  virtual WinResult WinClearLayer(int32_t key, int32_t toolbox) = 0;
  virtual WinResult WinInitSpriteAnimation(int32_t bitmapid, const CountedString& pairs,
                                           int32_t loop, int32_t toolbox) = 0;
  virtual WinResult WinSetObjectFocus(int32_t borderleft, int32_t bordertop, int32_t borderright,
                                      int32_t borderbottom, int32_t scrollspeedx,
                                      int32_t scrollspeedy, int32_t toolbox) = 0;
  virtual WinResult WinSetObjectRec(int32_t id, const ObjectRecWords& words, int32_t toolbox) = 0;
  virtual WinObjectRecResult WinGetObjectRec(int32_t id, int32_t toolbox) = 0;
  virtual WinResult WinDrawGameText(int32_t x, int32_t y, const CountedString& format,
                                    int32_t value, int32_t red, int32_t green, int32_t blue,
                                    const CountedString& fontname, int32_t height, int32_t bold,
                                    int32_t italic, int32_t shadow, int32_t shadowdx,
                                    int32_t shadowdy, int32_t shadowred, int32_t shadowgreen,
                                    int32_t shadowblue, int32_t alignment, int32_t toolbox) = 0;
  virtual WinResult WinPlayMusic(const CountedString& file, int32_t loop, int32_t toolbox) = 0;
  virtual WinResult WinStopMusic(int32_t toolbox) = 0;
  virtual WinResult WinSetLevelOptions(int32_t red, int32_t green, int32_t blue, int32_t escquit,
                                       int32_t keyscroll, int32_t fadein, int32_t fadeout,
                                       int32_t toolbox) = 0;
  virtual WinResult WinInitSoundSample(int32_t id, const CountedString& file, int32_t buffers,
                                       int32_t toolbox) = 0;
};

}  // namespace vesk
