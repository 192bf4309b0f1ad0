// The framework under real threads: requests, events, requests issued from
// inside an event's call-back, and the faults that must not leave a thread
// waiting.
#include "platform/Framework.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/FakeRuntime.h"
#include "tests/handoff/Watchdog.h"

namespace vesk::test {
namespace {

// Stand-in window side: logs every request it serves; its level is a script
// of events raised through the framework's link.
class StandIn : public RequestHandlers {
 public:
  // Set by the factory in run() when the framework builds the window side; raise and every level
  // script go through it.
  EventLink* link = nullptr;
  std::vector<std::string> log;  // window thread only
  // These hooks do nothing by default; tests replace them to raise events or throw from inside a
  // request handler.
  std::function<void(StandIn&)> level = [](StandIn&) {};
  std::function<void(StandIn&)> onCreate = [](StandIn&) {};
  std::function<void(StandIn&)> onInitObject = [](StandIn&) {};
  // Counts WinDestroyGameWindow calls; the tests expect exactly one once the framework has
  // returned.
  int destroyed = 0;
  int inits = 0;
  // The log's length when WinInitGameGlobals ran, so a test can check that initialisation came
  // before any request was logged.
  size_t logAtInit = 0;

  // The log line is written only after the reply comes back, so requests the logic side issues
  // while handling e appear in the log before e's own line.
  CrossCallInfo raise(CrossCallInfo e) {
    const CrossCallInfo r = RaiseEngineEvent(*link, e);
    log.push_back("event " + str(e) + " -> " + str(r));
    return r;
  }

  int32_t WinCreateGameWindow(int32_t w, int32_t h, int32_t d, int32_t f) override {
    log.push_back("create " + std::to_string(w) + " " + std::to_string(h) + " " +
                  std::to_string(d) + " " + std::to_string(f));
    onCreate(*this);
    // This value reaches the logic side as p1 of the reply, as RequestsAndEventsAlternateInOrder
    // checks with 77.
    return 77;
  }
  void WinPlayLevel() override {
    log.push_back("level");
    level(*this);
    log.push_back("level end");
  }
  void WinPlaySoundSample(int32_t id, int32_t v, int32_t p, int32_t f, int32_t d) override {
    log.push_back("sound " + std::to_string(id) + " " + std::to_string(v) + " " +
                  std::to_string(p) + " " + std::to_string(f) + " " + std::to_string(d));
  }
  void WinInitGameObject(int32_t c, int32_t s, int32_t x, int32_t y) override {
    log.push_back("object " + std::to_string(c) + " " + std::to_string(s) + " " +
                  std::to_string(x) + " " + std::to_string(y));
    onInitObject(*this);
  }
  void WinCreateUserEvent(int32_t e, int32_t a, int32_t b, int32_t t, int32_t s,
                          int32_t d) override {
    log.push_back("user " + std::to_string(e) + " " + std::to_string(a) + " " + std::to_string(b) +
                  " " + std::to_string(t) + " " + std::to_string(s) + " " + std::to_string(d));
  }
  void WinDestroyGameWindow() override { ++destroyed; }
  void WinInitGameGlobals() override {
    ++inits;
    logAtInit = log.size();
  }
};

// The factory receives the framework's EventLink, stores it in w.link and returns w as the request
// handlers; the logic runs in the given mode, Adaptive by default.
void run(StandIn& w, const LogicMain& logic, HandoffMode mode = HandoffMode::Adaptive) {
  runFramework(
      [&w](EventLink& link) -> RequestHandlers& {
        w.link = &link;
        return w;
      },
      logic, mode);
}

// The level request; issued with requestWithCallbacks, the events raised during WinPlayLevel reach
// the logic side's call-back.
constexpr CrossCallInfo kPlayLevel{RqPlayLevel, 0, 0, 0, 0, 0, 0};

TEST(Framework, RequestsAndEventsAlternateInOrder) {
  const Watchdog watchdog;
  // The same script runs in both hand-off modes, with a fresh StandIn each time, and must give the
  // same logs.
  for (HandoffMode mode : {HandoffMode::Adaptive, HandoffMode::Blocking}) {
    StandIn w;
    w.level = [](StandIn& s) {
      s.raise({EvObjectMove, 26, 3, 0, 0, 0, 0});
      s.raise({EvKeyScroll, 12, 2, 5, 0, 0, 0});
      s.raise({EvQuitLevel, 0, 0, 0, 0, 0, 0});
    };
    std::vector<std::string> logic;  // logic thread only until the join
    CrossCallInfo window{};
    run(
        w,
        [&](RequestLink& rq) {
          window = rq.request({RqCreateGameWindow, 320, 240, 16, -1, 0, 0}, "WinCreateGameWindow");
          auto onEvent = [&](const CrossCallInfo& e) {
            logic.push_back("got " + str(e));
            if (e.code == EvObjectMove) {
              // Requests from inside the call-back reach the window thread
              // before the event's reply.
              rq.request({RqInitGameObject, 26, 1, 36, 50, 0, 0}, "WinInitGameObject");
              rq.request({RqCreateUserEvent, 20, 3, 0, 128, -1, 0}, "WinCreateUserEvent");
              rq.request({RqPlaySoundSample, 1, -1000, 0, 0, 0, 0}, "WinPlaySoundSample");
              return CrossCallInfo{ReplyNone, 0, 0, 0, 0, 0, 0};
            }
            if (e.code == EvKeyScroll) {
              // For EvKeyScroll {12, 2, 5} this answers ReplyTwo with p2 - 1 = 1 and p3 = 5, which
              // the window log shows after the arrow.
              return CrossCallInfo{ReplyTwo, e.p2 - 1, e.p3, 0, 0, 0, 0};
            }
            return CrossCallInfo{ReplyOne, -1, 0, 0, 0, 0, 0};
          };
          // The answer to the level request itself is logged by the logic side; the test expects
          // it to read like the reply the EvObjectMove event got.
          const CrossCallInfo end = rq.requestWithCallbacks(kPlayLevel, EventCallback(onEvent));
          logic.push_back("level answered " + str(end));
          // After closeProcess the test expects WinDestroyGameWindow to have run exactly once.
          rq.closeProcess();
        },
        mode);
    EXPECT_EQ(window, (CrossCallInfo{ReplyOne, 77, 0, 0, 0, 0, 0}));
    // The three requests made inside the EvObjectMove call-back appear before that event's line,
    // because raise logs an event only after its reply.
    EXPECT_EQ(w.log, (std::vector<std::string>{
                         "create 320 240 16 -1",
                         "level",
                         "object 26 1 36 50",
                         "user 20 3 0 128 -1 0",
                         "sound 1 -1000 0 0 0",
                         "event 503 26 3 0 0 0 0 -> 10 0 0 0 0 0 0",
                         "event 500 12 2 5 0 0 0 -> 12 1 5 0 0 0 0",
                         "event 513 0 0 0 0 0 0 -> 11 -1 0 0 0 0 0",
                         "level end",
                     }));
    EXPECT_EQ(logic, (std::vector<std::string>{
                         "got 503 26 3 0 0 0 0",
                         "got 500 12 2 5 0 0 0",
                         "got 513 0 0 0 0 0 0",
                         "level answered 10 0 0 0 0 0 0",
                     }));
    EXPECT_EQ(w.destroyed, 1);
  }
}

TEST(Framework, InitialisesTheWindowSideOnceBeforeTheLogicStarts) {
  const Watchdog watchdog;
  StandIn w;
  int initsSeenByLogic = -1;
  run(w, [&](RequestLink& rq) {
    // Read from the logic thread; a value of 1 shows that WinInitGameGlobals had already run
    // before the logic started.
    initsSeenByLogic = w.inits;
    rq.request({RqCreateGameWindow, 320, 240, 16, -1, 0, 0}, "WinCreateGameWindow");
  });
  EXPECT_EQ(w.inits, 1);
  EXPECT_EQ(initsSeenByLogic, 1);
  EXPECT_EQ(w.logAtInit, 0u);  // before the first request
}

TEST(Framework, ManyRoundTripsCarryTheirWords) {
  const Watchdog watchdog;
  constexpr int kEvents = 10000;
  StandIn w;
  long sum = 0;
  w.level = [&sum](StandIn& s) {
    for (int i = 0; i < kEvents; ++i) {
      // raise returns an optional reply here; value() expects one because each event falls inside
      // the level.
      sum += s.link->raise({EvLayerMovement, 1, i, -i, i, 0, 0}).value().p1;
    }
  };
  int32_t counter = 0;
  run(w, [&](RequestLink& rq) {
    auto onEvent = [&](const CrossCallInfo& e) {
      ++counter;
      return CrossCallInfo{ReplyTwo, e.p2 + 1, e.p3, 0, 0, 0, 0};
    };
    rq.requestWithCallbacks(kPlayLevel, EventCallback(onEvent));
  });
  EXPECT_EQ(counter, kEvents);
  // Event i carries p2 = i and the call-back answers p2 + 1 in p1, so sum = 9999 * 10000 / 2 +
  // 10000 = 50005000.
  EXPECT_EQ(sum, static_cast<long>(kEvents) * (kEvents - 1) / 2 + kEvents);
  EXPECT_EQ(w.destroyed, 1);  // closed when the logic side returned
}

TEST(Framework, AnEventDuringARequestWithoutCallBacksIsAnswered) {
  const Watchdog watchdog;
  StandIn w;
  w.level = [](StandIn& s) { s.raise({EvObjectMove, 1, 1, 0, 0, 0, 0}); };
  // A request handler that (wrongly) raises an event: the logic side answers it.
  w.onInitObject = [](StandIn& s) { s.raise({EvObjectDone, 9, 9, 0, 0, 0, 0}); };
  // Only the level's EvObjectMove should reach onEvent; the event raised inside the nested
  // WinInitGameObject is answered without the call-back and reported on stderr.
  int callbacks = 0;
  ::testing::internal::CaptureStderr();
  run(w, [&](RequestLink& rq) {
    auto onEvent = [&](const CrossCallInfo&) {
      ++callbacks;
      rq.request({RqInitGameObject, 1, 0, 0, 0, 0, 0}, "WinInitGameObject");
      return CrossCallInfo{ReplyNone, 0, 0, 0, 0, 0, 0};
    };
    rq.requestWithCallbacks(kPlayLevel, EventCallback(onEvent));
  });
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(callbacks, 1);
  EXPECT_NE(err.find("event 504 during WinInitGameObject"), std::string::npos) << err;
  // The log holds "level", then the "object" line, then the nested event with its reply, since
  // WinInitGameObject logs before calling onInitObject.
  EXPECT_EQ(w.log[2], "event 504 9 9 0 0 0 0 -> 10 0 0 0 0 0 0");
}

TEST(Framework, UnknownRequestsAreReportedAndAnswered) {
  const Watchdog watchdog;
  StandIn w;
  w.level = [](StandIn& s) { s.raise({EvObjectMove, 1, 1, 0, 0, 0, 0}); };
  CrossCallInfo top{}, nested{};
  ::testing::internal::CaptureStderr();
  run(w, [&](RequestLink& rq) {
    // A request code the window side does not serve is answered with ReplyNone and reported on
    // stderr, without reaching any handler.
    top = rq.request({1902, 1, 2, 3, 4, 5, 6}, "test");
    auto onEvent = [&](const CrossCallInfo&) {
      nested = rq.request(kPlayLevel, "test");  // no level inside a level
      return CrossCallInfo{ReplyNone, 0, 0, 0, 0, 0, 0};
    };
    rq.requestWithCallbacks(kPlayLevel, EventCallback(onEvent));
  });
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(top.code, ReplyNone);
  // Both odd requests get ReplyNone, and the window log shows only one "level" line, so the nested
  // level request never ran.
  EXPECT_EQ(nested.code, ReplyNone);
  EXPECT_NE(err.find("unknown request 1902"), std::string::npos) << err;
  EXPECT_NE(err.find("request 1901 during event 503"), std::string::npos) << err;
  EXPECT_EQ(w.log, (std::vector<std::string>{"level", "event 503 1 1 0 0 0 0 -> 10 0 0 0 0 0 0",
                                             "level end"}));
}

TEST(Framework, NoEventReachesTheGameOutsideALevel) {
  const Watchdog watchdog;
  StandIn w;
  std::vector<CrossCallInfo> replies;
  std::vector<bool> passed;
  // Each event is raised twice: once through link->raise, recording whether a reply came, and once
  // through RaiseEngineEvent, keeping the reply it gives.
  const auto raise = [&](StandIn& s, const CrossCallInfo& e) {
    passed.push_back(s.link->raise(e).has_value());
    replies.push_back(RaiseEngineEvent(*s.link, e));
  };
  // onCreate runs inside WinCreateGameWindow, before the level request, so no call-back is waiting
  // for these two events.
  w.onCreate = [&raise](StandIn& s) {
    raise(s, {EvKeyScroll, 13, 3, 4, 0, 0, 0});
    raise(s, {EvObjectKeyDown, 1, 1, 13, 0, 0, 0});
  };
  // Inside a level, an "event" with a reply's code would end the level's
  // request on the logic side.
  w.level = [&raise](StandIn& s) { raise(s, {ReplyOne, 0, 0, 0, 0, 0, 0}); };
  int callbacks = 0;
  ::testing::internal::CaptureStderr();
  run(w, [&](RequestLink& rq) {
    rq.request({RqCreateGameWindow, 320, 240, 8, -1, 0, 0}, "WinCreateGameWindow");
    auto onEvent = [&](const CrossCallInfo&) {
      ++callbacks;
      return CrossCallInfo{ReplyNone, 0, 0, 0, 0, 0, 0};
    };
    rq.requestWithCallbacks(kPlayLevel, EventCallback(onEvent));
  });
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(callbacks, 0);
  // None of the three raises should yield a reply through link->raise, and the call-back should
  // never run.
  EXPECT_EQ(passed, (std::vector<bool>(3, false)));
  ASSERT_EQ(replies.size(), 3u);
  // Outside a level, EvKeyScroll {13, 3, 4} is answered with ReplyTwo, and its p2 and p3 come back
  // as 3 and 4.
  EXPECT_EQ(replies[0], (CrossCallInfo{ReplyTwo, 3, 4, 0, 0, 0, 0}));  // speeds kept
  EXPECT_EQ(replies[1].code, ReplyNone);
  EXPECT_EQ(replies[2].code, ReplyNone);
}

TEST(Framework, ClosingDuringAnEventEndsTheLevelAndTheProcess) {
  const Watchdog watchdog;
  StandIn w;
  int raised = 0;
  w.level = [&raised](StandIn& s) {
    // A frame loop that runs until it is told to quit.
    while (RaiseEngineEvent(*s.link, {EvQuitLevel, 0, 0, 0, 0, 0, 0}).p1 != -1) {
      ++raised;
    }
  };
  ::testing::internal::CaptureStderr();
  // The call-back closes the process during the first EvQuitLevel and returns p1 = 0, yet raised
  // must stay 0: the reply the level sees must already end its loop with p1 = -1.
  run(w, [&](RequestLink& rq) {
    auto onEvent = [&](const CrossCallInfo&) {
      rq.closeProcess();
      return CrossCallInfo{ReplyOne, 0, 0, 0, 0, 0, 0};
    };
    rq.requestWithCallbacks(kPlayLevel, EventCallback(onEvent));
  });
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(w.destroyed, 1);
}

TEST(FrameworkDeathTest, AnAnswerAbove2000EndsTheProgram) {
  const Watchdog watchdog;
  // The threadsafe style re-runs the test program for the death test's child, which the
  // framework's second thread needs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // 2001 is raised as an event inside the level, and the child must die with a message naming it.
  EXPECT_DEATH(
      {
        StandIn w;
        w.level = [](StandIn& s) { s.raise({2001, 0, 0, 0, 0, 0, 0}); };
        run(w, [](RequestLink& rq) {
          auto onEvent = [](const CrossCallInfo&) {
            return CrossCallInfo{ReplyNone, 0, 0, 0, 0, 0, 0};
          };
          rq.requestWithCallbacks(kPlayLevel, EventCallback(onEvent));
        });
      },
      "HandleCallBacks 2001");
}

TEST(FrameworkDeathTest, AnExceptionInTheLogicEndsTheProgram) {
  const Watchdog watchdog;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // An exception thrown on the logic thread, before any request, must end the child with its
  // message on stderr.
  EXPECT_DEATH(
      {
        StandIn w;
        run(w, [](RequestLink&) { throw std::runtime_error("boom"); });
      },
      "boom");
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

// An exception nothing caught, on the logic thread or on the window thread
// while it serves a request (memory running out under `prlimit --as`): one
// line and status 1, never the runtime's abort.
TEST(FrameworkDeathTest, AnExceptionOnEitherThreadEndsTheProgramWithOneLine) {
  const Watchdog watchdog;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // One case per thread and exception type, with the exact stderr line it must produce.
  struct ThrowCase {
    bool onWindow;  // else on the logic thread
    std::function<void()> fail;
    const char* line;
  };
  // Each pattern is anchored with ^ and \n$, so stderr must hold exactly one line; a thrown int
  // gives no text after "logic".
  const ThrowCase cases[] = {
      {false, [] { throw std::bad_alloc(); },
       "^Run time error in the game's logic: out of memory \\(std::bad_alloc\\)\n$"},
      {true, [] { throw std::bad_alloc(); },
       "^Run time error in the game's window: out of memory \\(std::bad_alloc\\)\n$"},
      {true, [] { throw std::runtime_error("boom"); },
       "^Run time error in the game's window: boom\n$"},
      {false, [] { throw 3; }, "^Run time error in the game's logic\n$"},
  };
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EXIT(
        {
          StandIn w;
          if (c.onWindow) w.onCreate = [&c](StandIn&) { c.fail(); };
          run(w, [&c](RequestLink& rq) {
            // On the logic thread the throw comes before the first request; on the window thread
            // it comes from onCreate, inside WinCreateGameWindow.
            if (!c.onWindow) c.fail();
            rq.request({RqCreateGameWindow, 320, 240, 16, -1, 0, 0}, "WinCreateGameWindow");
          });
        },
        testing::ExitedWithCode(1), c.line);
  }
}

TEST(Framework, RequestsAfterTheCloseAreAnsweredWithoutHandling) {
  const Watchdog watchdog;
  StandIn w;
  CrossCallInfo late{};
  ::testing::internal::CaptureStderr();
  run(w, [&](RequestLink& rq) {
    // Once the process is closed, a later request is answered with ReplyNone, never reaches the
    // window log, and is reported on stderr.
    rq.closeProcess();
    late = rq.request({RqInitGameObject, 1, 2, 3, 4, 0, 0}, "WinInitGameObject");
  });
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(late.code, ReplyNone);
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(w.destroyed, 1);
  EXPECT_NE(err.find("request 1904 after the process closed"), std::string::npos) << err;
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

TEST(FrameworkDeathTest, AnEventFromTheLogicThreadEndsInsteadOfHanging) {
  const Watchdog watchdog;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // raise is called here on the logic thread; the child must end with this message instead of
  // waiting for an answer.
  EXPECT_DEATH(
      {
        StandIn w;
        run(w, [&w](RequestLink&) { w.raise({EvObjectMove, 1, 1, 0, 0, 0, 0}); });
      },
      "raised outside the window thread");
}

}  // namespace
}  // namespace vesk::test
