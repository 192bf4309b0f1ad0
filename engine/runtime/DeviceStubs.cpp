// Stand-ins for the device entry points until the device code provides them:
// each answers as its device would with no device present. The device code
// replaces them one by one (moving a definition into its own file and
// deleting it here); see the notes at the top of Runtime.h.
#include "engine/runtime/Runtime.h"

namespace vesk {

int32_t Runtime::WinCreateGameWindow(int32_t width, int32_t height, int32_t depth,
                                     int32_t fullscreen) {
  state_.bitsperpixel = depth;
  state_.fullscreen = fullscreen;
  state_.gamewidth = width;
  state_.gameheight = height;
  state_.gamewindow = 1;
  state_.framecounter = 0;
  return state_.gamewindow;
}

WinResult Runtime::WinInitGameBitmap(int32_t, const CountedString&, int32_t, int32_t, int32_t,
                                     int32_t, int32_t toolbox) {
  return {ResultNotFound, toolbox};
}

WinResult Runtime::WinClearGameBitmap(int32_t, int32_t toolbox) {
  return {ResultBadBitmapId, toolbox};
}

WinResult Runtime::WinClearAllGameBitmaps(int32_t toolbox) {
  state_.devices.animations.clear();
  state_.devices.bitmaps.clear();
  return {ResultOk, toolbox};
}

WinResult Runtime::WinSetTransparentColor(int32_t, int32_t, int32_t, int32_t toolbox) {
  return {ResultBadBitmapId, toolbox};
}

WinResult Runtime::WinInitTileSequence(int32_t, int32_t, const CountedString&, int32_t toolbox) {
  return {ResultBadBitmapId, toolbox};
}

WinResult Runtime::WinInitLayer(int32_t, int32_t, const CountedString&, int32_t, int32_t, int32_t,
                                int32_t toolbox) {
  return {ResultBadBitmapId, toolbox};
}

WinResult Runtime::WinClearLayer(int32_t, int32_t toolbox) { return {ResultBadLayerId, toolbox}; }

WinResult Runtime::WinInitSpriteAnimation(int32_t, const CountedString&, int32_t,
                                          int32_t toolbox) {
  return {ResultBadBitmapId, toolbox};
}

WinResult Runtime::WinDrawGameText(int32_t, int32_t, const CountedString&, int32_t, int32_t,
                                   int32_t, int32_t, const CountedString&, int32_t, int32_t,
                                   int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                   int32_t, int32_t toolbox) {
  return {ResultOk, toolbox};
}

WinResult Runtime::WinPlayMusic(const CountedString&, int32_t, int32_t toolbox) {
  return {ResultNoDevice, toolbox};
}

WinResult Runtime::WinStopMusic(int32_t toolbox) { return {0, toolbox}; }

WinResult Runtime::WinInitSoundSample(int32_t id, const CountedString&, int32_t, int32_t toolbox) {
  if (id == -1) {
    state_.devices.samples.clear();
    return {ResultOk, toolbox};
  }
  return {ResultNoDevice, toolbox};
}

}  // namespace vesk
