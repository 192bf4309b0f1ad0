#include "platform/Framework.h"

#include <SDL.h>

#include <exception>
#include <string>
#include <system_error>
#include <thread>

#include "platform/Report.h"

namespace vesk {
namespace {

constexpr CrossCallInfo kDone{ReplyNone, 0, 0, 0, 0, 0, 0};

// The framework's own requests. The close request is answered 10; the window
// side is then closed. The logic thread's last word is never answered.
constexpr int32_t RqLogicEnded = 1998;
constexpr int32_t RqCloseProcess = 1999;

// Both ends of one process's hand-off. The record `slot_` is written only by
// the thread whose turn it is; `set` and `wait` pass the turn (and make the
// writes visible to the other thread).
class Framework final : public EventLink, public RequestLink {
 public:
  explicit Framework(HandoffMode mode) : toWindow_(mode), toLogic_(mode) {}

  // ---- window side

  void serve(WindowSide& side) {
    toWindow_.wait();
    for (;;) {
      const CrossCallInfo rq = slot_;
      if (rq.code == RqLogicEnded) {
        closeWindow(side);
        return;
      }
      callbacksOpen_ = withCallbacks_;
      const CrossCallInfo answer = dispatch(side, rq);
      callbacksOpen_ = false;
      if (closePending_ || logicEnded_) {
        closeWindow(side);
      }
      if (logicEnded_) {  // the logic side ended inside the request just served
        return;
      }
      slot_ = answer;
      toLogic_.set();
      toWindow_.wait();
    }
  }

  std::optional<CrossCallInfo> raise(const CrossCallInfo& event) override {
    if (std::this_thread::get_id() != windowThread_) {
      // Both threads would wait for each other: end instead of hanging.
      fatalError("event " + std::to_string(event.code) +
                 " raised outside the window thread: the logic side cannot answer it");
    }
    if (!callbacksOpen_ || logicEnded_) {
      if (!logicEnded_) {
        warning("event " + std::to_string(event.code) +
                " raised while no request with event call-backs is served: not passed on");
      }
      return std::nullopt;
    }
    if (isReplyCode(event.code)) {
      // The logic side would take it for the answer to its request.
      warning("event " + std::to_string(event.code) + " has a reply's code: not passed on");
      return std::nullopt;
    }
    CrossCallInfo m = windowExchange(event);
    for (;;) {
      if (isReplyCode(m.code)) {
        return m;
      }
      CrossCallInfo answer = kDone;
      if (m.code == RqCloseProcess) {
        // Closed from inside the event's call-back: the window side is closed
        // once the request it serves is done.
        closePending_ = true;
      } else if (m.code == RqLogicEnded) {
        logicEnded_ = true;
        return std::nullopt;
      } else {
        answer = side_->serve(m, &event);
      }
      m = windowExchange(answer);
    }
  }

  bool closing() const override { return closePending_ || logicEnded_; }

  // ---- logic side

  CrossCallInfo request(const CrossCallInfo& rq, std::string_view label) override {
    withCallbacks_ = false;
    CrossCallInfo m = logicExchange(rq);
    for (;;) {
      if (isReplyCode(m.code)) {
        return m;
      }
      checkAnswer(m);
      warning("event " + std::to_string(m.code) + " during " + std::string(label) +
              ": not expected, answered without handling");
      m = logicExchange(kDone);
    }
  }

  CrossCallInfo requestWithCallbacks(const CrossCallInfo& rq, EventCallback onEvent) override {
    withCallbacks_ = true;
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
    } catch (...) {
      fatalErrorOfException("Run time error in the game's logic");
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
  CrossCallInfo dispatch(WindowSide& side, const CrossCallInfo& rq) {
    if (windowClosed_ && rq.code != RqCloseProcess) {
      warning("request " + std::to_string(rq.code) +
              " after the process closed: answered without handling");
      return kDone;
    }
    if (rq.code == RqCloseProcess) {
      closePending_ = true;
      return kDone;
    }
    return side.serve(rq, nullptr);
  }

  void closeWindow(WindowSide& side) {
    if (!windowClosed_) {
      windowClosed_ = true;
      side.close();
    }
  }

  static void checkAnswer(const CrossCallInfo& m) {
    if (m.code > FatalAnswerCode) {
      fatalError("HandleCallBacks " + std::to_string(m.code));
    }
  }

  CrossCallInfo windowExchange(const CrossCallInfo& m) {
    slot_ = m;
    toLogic_.set();
    toWindow_.wait();
    return slot_;
  }

  CrossCallInfo logicExchange(const CrossCallInfo& m) {
    slot_ = m;
    toWindow_.set();
    toLogic_.wait();
    return slot_;
  }

 public:
  WindowSide* side_ = nullptr;

 private:
  // Each on a cache line of its own: a waiter spinning on its event does not
  // slow down the other side writing the record.
  alignas(64) CrossCallInfo slot_;
  alignas(64) HandoffEvent toWindow_;
  alignas(64) HandoffEvent toLogic_;
  // Written by the logic thread with each request it sends; read by the
  // window thread when it takes the request.
  bool withCallbacks_ = false;
  // Window thread only.
  const std::thread::id windowThread_ = std::this_thread::get_id();
  bool callbacksOpen_ = false;  // the request being served came with event call-backs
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
  WindowSide& side = openWindowSide(framework);
  framework.side_ = &side;
  side.init();
  std::thread logic;
  try {
    logic = std::thread([&framework, &logicMain] { framework.runLogic(logicMain); });
  } catch (const std::system_error& e) {
    // The system refuses another thread (a limit on processes and threads):
    // the game cannot run without it.
    fatalError(std::string("the game's logic thread could not be started (") + e.what() + ")");
  }
  try {
    framework.serve(side);
  } catch (...) {
    // The logic thread waits in the hand-off: the process ends here, with
    // its line, rather than by the runtime's abort.
    fatalErrorOfException("Run time error in the game's window");
  }
  logic.join();
}

}  // namespace vesk
