#include "platform/Framework.h"

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "platform/FrameworkFatal.h"

namespace vesk {
namespace {

constexpr CrossCallInfo kDone{ReplyNone, 0, 0, 0, 0, 0, 0};

// Sent by the logic thread as its last word; never answered.
constexpr int32_t RqLogicEnded = 1998;

void report(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

// Both ends of one process's hand-off. The record `slot_` is written only by
// the thread whose turn it is; `set` and `wait` pass the turn (and make the
// writes visible to the other thread).
class Framework final : public EventLink, public RequestLink {
 public:
  explicit Framework(HandoffMode mode) : toWindow_(mode), toLogic_(mode) {}

  // ---- window side

  void serve(RequestHandlers& handlers) {
    toWindow_.wait();
    for (;;) {
      const CrossCallInfo rq = slot_;
      if (rq.code == RqLogicEnded) {
        closeWindow(handlers);
        return;
      }
      const CrossCallInfo answer = dispatch(handlers, rq);
      if (closePending_ || logicEnded_) {
        closeWindow(handlers);
      }
      if (logicEnded_) {  // the logic side ended inside the level just run
        return;
      }
      slot_ = answer;
      toLogic_.set();
      toWindow_.wait(toLogic_);
    }
  }

  CrossCallInfo raise(const CrossCallInfo& event) override {
    if (std::this_thread::get_id() != windowThread_) {
      // Both threads would wait for each other: end instead of hanging.
      fatalError("event " + std::to_string(event.code) +
                 " raised outside the window thread: the game cannot answer it");
    }
    if (levelDepth_ == 0 || logicEnded_) {
      if (!logicEnded_) {
        report("event " + std::to_string(event.code) +
               " raised while no level is running: not passed to the game");
      }
      return neutralReply(event, closePending_);
    }
    if (isReplyCode(event.code)) {
      // The logic side would take it for the end of the level.
      report("event " + std::to_string(event.code) + " has a reply's code: not passed to the game");
      return neutralReply(event, closePending_);
    }
    CrossCallInfo m = windowExchange(event);
    for (;;) {
      if (isReplyCode(m.code)) {
        if (closePending_ && event.code == EvQuitLevel) {
          return neutralReply(event, true);  // the process is closing: end the level
        }
        return m;
      }
      switch (m.code) {
        case RqPlaySoundSample:
        case RqInitGameObject:
        case RqCreateUserEvent:
          dispatch(*handlers_, m);
          break;
        case RqCloseProcess:
          // Closed from inside the game's call-back: the level is asked to
          // end, and the window is destroyed once it has.
          closePending_ = true;
          break;
        case RqLogicEnded:
          logicEnded_ = true;
          return neutralReply(event, true);
        default:
          report("request " + std::to_string(m.code) + " during event " +
                 std::to_string(event.code) + ": not expected, answered without handling");
          break;
      }
      m = windowExchange(kDone);
    }
  }

  // ---- logic side

  CrossCallInfo request(const CrossCallInfo& rq, std::string_view label) override {
    CrossCallInfo m = logicExchange(rq);
    for (;;) {
      if (isReplyCode(m.code)) {
        return m;
      }
      checkAnswer(m);
      report("event " + std::to_string(m.code) + " during " + std::string(label) +
             ": not expected, answered without handling");
      m = logicExchange(kDone);
    }
  }

  CrossCallInfo requestWithCallbacks(const CrossCallInfo& rq, EventCallback onEvent) override {
    CrossCallInfo m = logicExchange(rq);
    for (;;) {
      if (isReplyCode(m.code)) {
        return m;
      }
      checkAnswer(m);
      m = logicExchange(onEvent(m));
    }
  }

  int32_t getIOToolbox() override { return toolbox_; }
  void setIOToolbox(int32_t toolbox) override { toolbox_ = toolbox; }

  void closeProcess() override {
    if (!closed_) {
      closed_ = true;
      request(CrossCallInfo{RqCloseProcess, 0, 0, 0, 0, 0, 0}, "closeProcess");
    }
  }

  // The logic thread's body. When the logic returns, the process is closed
  // (if it is not yet) and the window side is told, without waiting.
  void runLogic(const LogicMain& logicMain) {
    try {
      logicMain(*this);
    } catch (const std::exception& e) {
      fatalError(std::string("Run time error in the game's logic: ") + e.what());
    } catch (...) {
      fatalError("Run time error in the game's logic");
    }
    closeProcess();
    // SDL keeps per-thread data for the threads that call it (pictures are
    // loaded on this one), and frees it only for threads it started itself.
    // Freed here, while the window side still waits: once it is told the
    // logic has ended it may shut SDL down.
    SDL_TLSCleanup();
    slot_ = CrossCallInfo{RqLogicEnded, 0, 0, 0, 0, 0, 0};
    toWindow_.set();
  }

 private:
  CrossCallInfo dispatch(RequestHandlers& h, const CrossCallInfo& rq) {
    if (windowClosed_ && rq.code != RqCloseProcess) {
      report("request " + std::to_string(rq.code) +
             " after the process closed: answered without handling");
      return kDone;
    }
    switch (rq.code) {
      case RqCreateGameWindow:
        return CrossCallInfo{ReplyOne, h.WinCreateGameWindow(rq.p1, rq.p2, rq.p3, rq.p4), 0, 0,
                             0, 0, 0};
      case RqPlayLevel:
        ++levelDepth_;
        h.WinPlayLevel();
        --levelDepth_;
        return kDone;
      case RqPlaySoundSample:
        h.WinPlaySoundSample(rq.p1, rq.p2, rq.p3, rq.p4, rq.p5);
        return kDone;
      case RqInitGameObject:
        h.WinInitGameObject(rq.p1, rq.p2, rq.p3, rq.p4);
        return kDone;
      case RqCreateUserEvent:
        h.WinCreateUserEvent(rq.p1, rq.p2, rq.p3, rq.p4, rq.p5, rq.p6);
        return kDone;
      case RqCloseProcess:
        closePending_ = true;
        return kDone;
      default:
        report("unknown request " + std::to_string(rq.code) + ": answered without handling");
        return kDone;
    }
  }

  void closeWindow(RequestHandlers& h) {
    if (!windowClosed_) {
      windowClosed_ = true;
      h.WinDestroyGameWindow();
    }
  }

  static void checkAnswer(const CrossCallInfo& m) {
    if (m.code > FatalAnswerCode) {
      fatalError("HandleCallBacks " + std::to_string(m.code));
    }
  }

  // The answer to an event that did not reach the game: nothing changes (a
  // key scroll keeps its speeds), and once the process is closed every level
  // is asked to end.
  static CrossCallInfo neutralReply(const CrossCallInfo& event, bool closing) {
    if (event.code == EvKeyScroll) {
      return CrossCallInfo{ReplyTwo, event.p2, event.p3, 0, 0, 0, 0};
    }
    if (event.code == EvQuitLevel) {
      return CrossCallInfo{ReplyOne, closing ? -1 : 0, 0, 0, 0, 0, 0};
    }
    return kDone;
  }

  CrossCallInfo windowExchange(const CrossCallInfo& m) {
    slot_ = m;
    toLogic_.set();
    toWindow_.wait(toLogic_);
    return slot_;
  }

  CrossCallInfo logicExchange(const CrossCallInfo& m) {
    slot_ = m;
    toWindow_.set();
    toLogic_.wait(toWindow_);
    return slot_;
  }

 public:
  RequestHandlers* handlers_ = nullptr;

 private:
  // Each on a cache line of its own: a waiter spinning on its event does not
  // slow down the other side writing the record.
  alignas(64) CrossCallInfo slot_;
  alignas(64) HandoffEvent toWindow_;
  alignas(64) HandoffEvent toLogic_;
  // Window thread only.
  const std::thread::id windowThread_ = std::this_thread::get_id();
  int levelDepth_ = 0;
  bool closePending_ = false;
  bool windowClosed_ = false;
  bool logicEnded_ = false;
  // Logic thread only.
  int32_t toolbox_ = 0;
  bool closed_ = false;
};

}  // namespace

void runFramework(const OpenWindowSide& openWindowSide, const LogicMain& logicMain,
                  HandoffMode mode) {
  Framework framework(mode);
  RequestHandlers& handlers = openWindowSide(framework);
  framework.handlers_ = &handlers;
  std::thread logic([&framework, &logicMain] { framework.runLogic(logicMain); });
  framework.serve(handlers);
  logic.join();
}

}  // namespace vesk
