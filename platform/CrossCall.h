// The seven-word message in which the logic thread and the window thread
// speak: requests from the logic side, engine events from the window side,
// and the replies to both.
#pragma once

#include <cstdint>
#include <string_view>

namespace vesk {

struct CrossCallInfo {
  int32_t code = 0;
  int32_t p1 = 0;
  int32_t p2 = 0;
  int32_t p3 = 0;
  int32_t p4 = 0;
  int32_t p5 = 0;
  int32_t p6 = 0;
  friend bool operator==(const CrossCallInfo&, const CrossCallInfo&) = default;
};

// Reply codes: done with no value, with one value (p1), with two (p1, p2).
inline constexpr int32_t ReplyNone = 10;
inline constexpr int32_t ReplyOne = 11;
inline constexpr int32_t ReplyTwo = 12;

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

// The framework's own request that closes the process (answered 10; the
// window side then destroys the game window and the framework ends).
inline constexpr int32_t RqCloseProcess = 1999;

// Answer codes above this end the program ("HandleCallBacks " and the code).
inline constexpr int32_t FatalAnswerCode = 2000;

inline bool isReplyCode(int32_t code) {
  return code == ReplyNone || code == ReplyOne || code == ReplyTwo;
}

// The window side raises an engine event through this and gets its reply.
// In the program it is the hand-off to the logic thread; in tests, a script.
class EventLink {
 public:
  virtual ~EventLink() = default;
  virtual CrossCallInfo raise(const CrossCallInfo& event) = 0;
};

// What the window thread does for each request. The framework's dispatcher
// calls these with the request's words and builds the answer.
class RequestHandlers {
 public:
  virtual ~RequestHandlers() = default;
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
};

// A non-owning reference to the logic side's event call-back: it gets each
// engine event and answers the reply to send back. The referenced callable
// must outlive the request it is given to.
class EventCallback {
 public:
  template <class F>
  explicit EventCallback(F& f)
      : target_(&f), call_([](void* t, const CrossCallInfo& event) {
          return (*static_cast<F*>(t))(event);
        }) {}
  CrossCallInfo operator()(const CrossCallInfo& event) const { return call_(target_, event); }

 private:
  void* target_;
  CrossCallInfo (*call_)(void*, const CrossCallInfo&);
};

// The logic side's end of the framework: requests to the window thread and
// the process's toolbox word. In the program it is the hand-off to the window
// thread; in tests, a script.
class RequestLink {
 public:
  virtual ~RequestLink() = default;
  // A request without event call-backs. An event that arrives before the
  // answer is reported on stderr naming `label` and answered with code 10.
  virtual CrossCallInfo request(const CrossCallInfo& rq, std::string_view label) = 0;
  // A request with event call-backs: every event that arrives before the
  // answer goes to `onEvent`, and its reply is sent back.
  virtual CrossCallInfo requestWithCallbacks(const CrossCallInfo& rq, EventCallback onEvent) = 0;
  // The word that every runtime call passes through.
  virtual int32_t getIOToolbox() = 0;
  virtual void setIOToolbox(int32_t toolbox) = 0;
  // Closes the process: the window thread destroys the game window and the
  // framework ends once the logic side returns.
  virtual void closeProcess() = 0;
};

}  // namespace vesk
