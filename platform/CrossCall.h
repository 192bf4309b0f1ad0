// The seven-word message in which the logic thread and the window thread
// speak: requests from the logic side, events from the window side, and the
// replies to both. The framework only carries them: what a request or an
// event means is for the two sides to know.
#pragma once

#include <cstdint>
#include <optional>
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

// Answer codes above this end the program ("HandleCallBacks " and the code).
inline constexpr int32_t FatalAnswerCode = 2000;

inline bool isReplyCode(int32_t code) {
  return code == ReplyNone || code == ReplyOne || code == ReplyTwo;
}

// The window side raises an event through this and gets its reply.
// In the program it is the hand-off to the logic thread; in tests, a script.
class EventLink {
 public:
  virtual ~EventLink() = default;
  // The logic side's reply, or nothing when the event did not reach it: no
  // request with event call-backs is being served, the event carries a
  // reply's code, or the logic side has ended.
  virtual std::optional<CrossCallInfo> raise(const CrossCallInfo& event) = 0;
  // True once the logic side has closed the process: whatever the window
  // side runs should come to its end.
  virtual bool closing() const = 0;
};

// The window thread's side of the framework: it serves the logic side's
// requests. Every request gets an answer (a reply code), also one it does
// not know.
class WindowSide {
 public:
  virtual ~WindowSide() = default;
  // Called once, on the window thread, before the logic thread starts.
  virtual void init() {}
  // One request. `duringEvent` is the event that waits for its reply when
  // the logic side made the request while it handled that event, else null.
  virtual CrossCallInfo serve(const CrossCallInfo& request, const CrossCallInfo* duringEvent) = 0;
  // The process closes. Called once, on the window thread, after the last
  // request.
  virtual void close() {}
};

// A non-owning reference to the logic side's event call-back: it gets each
// event and answers the reply to send back. The referenced callable
// must outlive the request it is given to.
class EventCallback {
 public:
  template <class F>
  explicit EventCallback(F& f)
      : target_(&f),
        call_([](void* t, const CrossCallInfo& event) { return (*static_cast<F*>(t))(event); }) {}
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
  // The process's toolbox word, which the logic side passes through every
  // call it makes.
  virtual int32_t getIOToolbox() = 0;
  virtual void setIOToolbox(int32_t toolbox) = 0;
  // Closes the process: the window side is closed, and the framework ends
  // once the logic side returns.
  virtual void closeProcess() = 0;
};

}  // namespace vesk
