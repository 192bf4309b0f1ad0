// What the engine and the runtime say to each other through the framework's
// seven-word messages: the requests the logic side makes, the events the
// runtime raises, and the window side's handlers of the requests.
#pragma once

#include <cstdint>

#include "platform/CrossCall.h"

namespace vesk {

// Requests, issued on the logic thread and carried out on the window thread.
inline constexpr int32_t RqCreateGameWindow = 1900;
inline constexpr int32_t RqPlayLevel = 1901;
inline constexpr int32_t RqPlaySoundSample = 1903;
inline constexpr int32_t RqInitGameObject = 1904;
inline constexpr int32_t RqCreateUserEvent = 1905;

// Engine events, raised on the window thread and answered on the logic thread.
inline constexpr int32_t EvKeyScroll = 500;
inline constexpr int32_t EvLayerMovement = 501;
inline constexpr int32_t EvObjectInit = 502;
inline constexpr int32_t EvObjectMove = 503;
inline constexpr int32_t EvObjectDone = 504;
inline constexpr int32_t EvObjectTouchBound = 505;
inline constexpr int32_t EvObjectCollide = 506;
inline constexpr int32_t EvObjectAnimation = 507;
inline constexpr int32_t EvObjectFrameTimer = 508;
inline constexpr int32_t EvObjectKeyDown = 509;
inline constexpr int32_t EvObjectKeyUp = 510;
inline constexpr int32_t EvTextItems = 511;
inline constexpr int32_t EvObjectUserEvent = 512;
inline constexpr int32_t EvQuitLevel = 513;

// Raises an engine event through the link and answers the game's reply. An
// event that does not reach the game gets an answer that changes nothing (a
// key scroll keeps its speeds); once the process is closing, a level asking
// whether to quit is told to.
CrossCallInfo RaiseEngineEvent(EventLink& link, const CrossCallInfo& event);

// What the window thread does for each request: the framework hands it the
// request's words (`serve`), which go to these handlers.
class RequestHandlers : public WindowSide {
 public:
  // 1900: answers the created window (code 11, p1).
  virtual int32_t WinCreateGameWindow(int32_t width, int32_t height, int32_t depth,
                                      int32_t fullscreen) = 0;
  // 1901: runs the level's frame loop until the level ends.
  virtual void WinPlayLevel() = 0;
  // 1903
  virtual void WinPlaySoundSample(int32_t id, int32_t volume, int32_t pan, int32_t frequency,
                                  int32_t delay) = 0;
  // 1904
  virtual void WinInitGameObject(int32_t code, int32_t subcode, int32_t x, int32_t y) = 0;
  // 1905
  virtual void WinCreateUserEvent(int32_t event, int32_t p1, int32_t p2, int32_t target,
                                  int32_t subcode, int32_t delay) = 0;
  // The process closes: the game window is destroyed, which releases the
  // runtime. Called once, on the window thread, after the last request.
  virtual void WinDestroyGameWindow() {}
  // The framework initialises: the runtime's globals are reset.
  virtual void WinInitGameGlobals() {}

  // ---- WindowSide
  // Calls the request's handler and builds its answer. While an event waits
  // for its reply only 1903 to 1905 are served; any other request, and an
  // unknown one, is reported on stderr and answered 10 unhandled.
  CrossCallInfo serve(const CrossCallInfo& request, const CrossCallInfo* duringEvent) final;
  void init() final { WinInitGameGlobals(); }
  void close() final { WinDestroyGameWindow(); }
};

}  // namespace vesk
