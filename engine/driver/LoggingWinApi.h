// The runtime's direct entry points passed through unchanged, with a word to
// the driver each time the game sets the view's focus object.
#pragma once

#include <functional>

#include "engine/WinApi.h"

namespace vesk {

// Passes every call to the inner WinApi with the same arguments and returns its result unchanged.
// WinSetObjectFocus is the only entry point that does more: it also reports its six words.
class LoggingWinApi final : public WinApi {
 public:
  using FocusLog =
      std::function<void(int32_t l, int32_t t, int32_t r, int32_t b, int32_t sx, int32_t sy)>;
  // The inner WinApi is held by reference, not owned, so it must outlive this object. onFocus must
  // hold a callable, because it is invoked on every focus call.
  LoggingWinApi(WinApi& inner, FocusLog onFocus) : in_(inner), onFocus_(std::move(onFocus)) {}

  CountedString WinPackInt(int32_t n) override { return in_.WinPackInt(n); }
  WinResult WinInitGameBitmap(int32_t id, const CountedString& name, int32_t w, int32_t h,
                              int32_t uw, int32_t uh, int32_t tb) override {
    return in_.WinInitGameBitmap(id, name, w, h, uw, uh, tb);
  }
  WinResult WinClearGameBitmap(int32_t id, int32_t tb) override {
    return in_.WinClearGameBitmap(id, tb);
  }
  WinResult WinClearAllGameBitmaps(int32_t tb) override { return in_.WinClearAllGameBitmaps(tb); }
  WinResult WinSetTransparentColor(int32_t id, int32_t x, int32_t y, int32_t tb) override {
    return in_.WinSetTransparentColor(id, x, y, tb);
  }
  WinResult WinInitTileSequence(int32_t bitmapid, int32_t seqid, const CountedString& pairs,
                                int32_t tb) override {
    return in_.WinInitTileSequence(bitmapid, seqid, pairs, tb);
  }
  WinResult WinSetBoundMap(int32_t bw, int32_t bh, const CountedString& cells, int32_t w, int32_t h,
                           int32_t first, int32_t mx, int32_t my, int32_t tb) override {
    return in_.WinSetBoundMap(bw, bh, cells, w, h, first, mx, my, tb);
  }
  WinResult WinSetViewPosition(int32_t x, int32_t y, int32_t tb) override {
    return in_.WinSetViewPosition(x, y, tb);
  }
  WinResult WinInitLayer(int32_t key, int32_t bitmapid, const CountedString& tiles, int32_t w,
                         int32_t h, int32_t unused, int32_t tb) override {
    return in_.WinInitLayer(key, bitmapid, tiles, w, h, unused, tb);
  }
  WinResult WinClearLayer(int32_t key, int32_t tb) override { return in_.WinClearLayer(key, tb); }
  WinResult WinInitSpriteAnimation(int32_t bitmapid, const CountedString& pairs, int32_t loop,
                                   int32_t tb) override {
    return in_.WinInitSpriteAnimation(bitmapid, pairs, loop, tb);
  }
  // Parameter names are shortened here, but their order and meaning are those of WinApi.
  WinResult WinSetObjectFocus(int32_t l, int32_t t, int32_t r, int32_t b, int32_t sx, int32_t sy,
                              int32_t tb) override {
    // The callback gets the game's words before the runtime sees them, whatever the runtime then
    // answers. The toolbox word is not passed to it.
    onFocus_(l, t, r, b, sx, sy);
    return in_.WinSetObjectFocus(l, t, r, b, sx, sy, tb);
  }
  WinResult WinSetObjectRec(int32_t id, const ObjectRecWords& words, int32_t tb) override {
    return in_.WinSetObjectRec(id, words, tb);
  }
  WinObjectRecResult WinGetObjectRec(int32_t id, int32_t tb) override {
    return in_.WinGetObjectRec(id, tb);
  }
  WinResult WinDrawGameText(int32_t x, int32_t y, const CountedString& format, int32_t value,
                            int32_t red, int32_t green, int32_t blue, const CountedString& fontname,
                            int32_t height, int32_t bold, int32_t italic, int32_t shadow,
                            int32_t sdx, int32_t sdy, int32_t sred, int32_t sgreen, int32_t sblue,
                            int32_t alignment, int32_t tb) override {
    return in_.WinDrawGameText(x, y, format, value, red, green, blue, fontname, height, bold,
                               italic, shadow, sdx, sdy, sred, sgreen, sblue, alignment, tb);
  }
  WinResult WinPlayMusic(const CountedString& file, int32_t loop, int32_t tb) override {
    return in_.WinPlayMusic(file, loop, tb);
  }
  WinResult WinStopMusic(int32_t tb) override { return in_.WinStopMusic(tb); }
  WinResult WinSetLevelOptions(int32_t red, int32_t green, int32_t blue, int32_t escquit,
                               int32_t keyscroll, int32_t fadein, int32_t fadeout,
                               int32_t tb) override {
    return in_.WinSetLevelOptions(red, green, blue, escquit, keyscroll, fadein, fadeout, tb);
  }
  WinResult WinInitSoundSample(int32_t id, const CountedString& file, int32_t buffers,
                               int32_t tb) override {
    return in_.WinInitSoundSample(id, file, buffers, tb);
  }

 private:
  WinApi& in_;
  FocusLog onFocus_;
};

}  // namespace vesk
