// The dispatch of every engine event: which event function runs with which
// arguments, which records are read and written, and the reply.
#include <gtest/gtest.h>

#include "engine/OSPlayLevel.h"
#include "engine/StdGame.h"
#include "tests/engine/FakeRuntime.h"

namespace vesk::test {
namespace {

// The game state of these tests: what the game's functions saw, in order.
struct Spy {
  // Each event function appends a line here, so a test compares the whole sequence at once.
  std::vector<std::string> calls;
  int quits = 0;
};

using State = GameObjectState<Spy, int>;

// One letter per side in the order top, left, bottom, right, with a dash where the side is not
// set; top and bottom give "T-B-".
std::string sides(DirectionSet d) {
  return std::string(d.top ? "T" : "-") + (d.left ? "L" : "-") + (d.bottom ? "B" : "-") +
         (d.right ? "R" : "-");
}

// An object type whose every event function logs its arguments and the
// object's state, counts the state up and moves the object one pixel right.
GameObject<Spy> spyType(int32_t code) {
  auto o = defaultGameObject<Spy>(code, Size{16, 16}, 0);
  // Logs the state and x as they were before the event, then raises both by one. The tests
  // therefore expect s=2600 x=30 in the log and 2601 and 31 afterwards.
  auto step = [](std::string what, State st) {
    st.gamestate.gamestate.calls.push_back(what + " s=" + std::to_string(st.objstate) +
                                           " x=" + std::to_string(st.objrec.pos.x));
    ++st.objstate;
    ++st.objrec.pos.x;
    return st;
  };
  o.initobject = [code](int32_t sub, Point2 p, int32_t frame, GSt<Spy> g) {
    g.gamestate.calls.push_back("init " + std::to_string(code) + " sub=" + std::to_string(sub) +
                                " at " + std::to_string(p.x) + "," + std::to_string(p.y) +
                                " frame=" + std::to_string(frame));
    // The first state is 100 times the type code, so type 26 starts at 2600 and type 27 at 2700.
    return defaultInitObject(Size{16, 16}, 100 * code, sub, p, frame, std::move(g));
  };
  o.done = [](State st) {
    st.gamestate.gamestate.calls.push_back("done s=" + std::to_string(st.objstate));
    st.objrec.pos.x = -1000;  // cannot reach the runtime
    return st.gamestate;
  };
  o.move = [step](State st) { return step("move", std::move(st)); };
  o.animation = [step](State st) { return step("animation", std::move(st)); };
  o.frametimer = [step](State st) { return step("frametimer", std::move(st)); };
  o.touchbound = [step](DirectionSet d, int32_t mapcode, State st) {
    return step("touchbound " + sides(d) + " " + std::to_string(mapcode), std::move(st));
  };
  o.collide = [step](DirectionSet d, int32_t other, GameObjectRec rec, State st) {
    return step("collide " + sides(d) + " " + std::to_string(other) +
                    " other.x=" + std::to_string(rec.pos.x),
                std::move(st));
  };
  o.keydown = [step](int32_t k, State st) {
    return step("keydown " + std::to_string(k), std::move(st));
  };
  o.keyup = [step](int32_t k, State st) {
    return step("keyup " + std::to_string(k), std::move(st));
  };
  o.userevent = [step](int32_t e, int32_t a, int32_t b, State st) {
    return step(
        "userevent " + std::to_string(e) + " " + std::to_string(a) + " " + std::to_string(b),
        std::move(st));
  };
  return eraseGameObject(o);
}

// A 16×16 record at (x, 0) turned into runtime words under the given type code; the tests compare
// whole records with it.
ObjectRecWords recordAt(int32_t code, int32_t x) {
  auto [r, unused] = defaultObjectRec(0, Point2{x, 0}, Size{16, 16}, 0, 0);
  return toObjectRecWords(code, {}, r);
}

struct Fixture {
  FakeWorld w;
  OSGameData<Spy> data;
  int32_t tb = 1;

  // Type 26 sits at index 0 and type 27 at index 1; objects 3 (type 26, x=30) and 4 (type 27,
  // x=40) are the only live ids.
  Fixture() {
    LevelHandle<Spy> lh;
    lh.objects = {createObjectHandle(spyType(26)), createObjectHandle(spyType(27))};
    data.gamehandle.levels.push_back(std::move(lh));
    // Answers true from its second call on. The dispatch replies 0 for false and -1 for true, as
    // EventsWithoutAnObject shows.
    data.gamehandle.quitfunction = [](GSt<Spy> g) {
      ++g.gamestate.quits;
      return std::pair{g.gamestate.quits >= 2, g};
    };
    data.gamehandle.textitems = [](GSt<Spy> g) { return std::pair{std::vector<GameText>{}, g}; };
    // Key 2 is listed twice: its first entry wins, so (64, 8) becomes (69, 8), never (-9, -9). Key
    // 1 halves x and takes the frame as y: (64, 8) at frame 3 gives (32, 3).
    data.movements = {{1,
                       [](Point2 p, int32_t f) {
                         return Point2{p.x / 2, f};
                       }},
                      {2,
                       [](Point2 p, int32_t) {
                         return Point2{p.x + 5, p.y};
                       }},
                      {2, [](Point2, int32_t) {
                         return Point2{-9, -9};
                       }}};
    w.win.objects[3] = recordAt(26, 30);
    w.win.objects[4] = recordAt(27, 40);
  }

  CrossCallInfo event(CrossCallInfo e) {
    // Log and calls are cleared per event so each check sees one event's traffic, while tb and
    // instance states carry over from event to event.
    w.log.clear();
    data.gamestate.calls.clear();
    return handleGameEvents(e, data, tb, w.os);
  }
  Instances<std::any>& instances(size_t type) {
    return data.gamehandle.levels[0].objects[type].instances;
  }
};

TEST(Dispatch, ObjectEventsReachTheirFunctions) {
  struct Case {
    CrossCallInfo e;
    std::string call;
    std::vector<int32_t> reads;
  };
  // Collide reads the other object's record (id 4) before its own. Touch-bound sides come from the
  // fourth word (5 gives T-B-; the bits of 0x30 beside it change no side), and collide's from the
  // sixth (8 gives ---R).
  const Case cases[] = {
      {{EvObjectMove, 26, 3}, "move s=2600 x=30", {3}},
      {{EvObjectAnimation, 26, 3}, "animation s=2600 x=30", {3}},
      {{EvObjectFrameTimer, 26, 3}, "frametimer s=2600 x=30", {3}},
      {{EvObjectTouchBound, 26, 3, 5 | 0x30, 17}, "touchbound T-B- 17 s=2600 x=30", {3}},
      {{EvObjectCollide, 26, 3, 27, 4, 8}, "collide ---R 27 other.x=40 s=2600 x=30", {4, 3}},
      {{EvObjectKeyDown, 26, 3, 12}, "keydown 12 s=2600 x=30", {3}},
      {{EvObjectKeyUp, 26, 3, 13}, "keyup 13 s=2600 x=30", {3}},
      {{EvObjectUserEvent, 26, 3, 20, 7, -8}, "userevent 20 7 -8 s=2600 x=30", {3}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.instances(0) = {{3, std::any(2600)}};
    EXPECT_EQ(f.event(c.e), kReplyNone);
    EXPECT_EQ(f.data.gamestate.calls, std::vector<std::string>{c.call});
    // The extra log line is the single write-back, which always comes after every read.
    ASSERT_EQ(f.w.log.size(), c.reads.size() + 1) << c.call;
    for (size_t i = 0; i < c.reads.size(); ++i) {
      EXPECT_EQ(f.w.log[i],
                "WinGetObjectRec " + std::to_string(c.reads[i]) + " tb=" + std::to_string(1 + i));
    }
    // Only the object's own record goes back, with the function's changes.
    EXPECT_EQ(f.w.win.objects[3], recordAt(26, 31)) << c.call;
    EXPECT_EQ(f.w.win.objects[4], recordAt(27, 40)) << c.call;
    EXPECT_EQ(std::any_cast<int>(*lookupinstance(3, f.instances(0))), 2601);
    // tb starts at 1 and each runtime call adds one. Collide, for example, reads at 1 and 2 and
    // writes at 3, leaving 4.
    EXPECT_EQ(f.tb, static_cast<int32_t>(c.reads.size()) + 2);
  }
}

TEST(Dispatch, InitReadsNothingAndKeepsTheNewStateFirst) {
  Fixture f;
  f.instances(1) = {{9, std::any(1)}};
  f.w.win.objects[9] = ObjectRecWords{};
  EXPECT_EQ(f.event({EvObjectInit, 27, 4, 9, 36, 50, 12}), kReplyNone);
  EXPECT_EQ(f.data.gamestate.calls, std::vector<std::string>{"init 27 sub=4 at 36,50 frame=12"});
  ASSERT_EQ(f.w.log.size(), 1u);
  // Init writes the record built by defaultInitObject without reading any record first.
  EXPECT_EQ(f.w.log[0].rfind("WinSetObjectRec 9 27 4 1 36 50 16 16 0 0 65536 ", 0), 0u)
      << f.w.log[0];
  ASSERT_EQ(f.instances(1).size(), 2u);
  // The new state is put before the existing entry for id 9 rather than replacing it, and lookups
  // find the first entry.
  EXPECT_EQ(f.instances(1)[0].first, 9);
  EXPECT_EQ(std::any_cast<int>(f.instances(1)[0].second), 2700);
  // A second init for the same id: later events see the second state.
  f.event({EvObjectInit, 27, 4, 9, 36, 50, 13});
  f.event({EvObjectMove, 27, 9});
  EXPECT_EQ(f.data.gamestate.calls, std::vector<std::string>{"move s=2700 x=36"});
  EXPECT_EQ(std::any_cast<int>(f.instances(1)[0].second), 2701);
}

TEST(Dispatch, DoneDropsTheStateAndWritesTheRecordBackAsRead) {
  Fixture f;
  f.instances(0) = {{5, std::any(1)}, {3, std::any(2600)}};
  // Entry 5 stays and only id 3's state goes; the record returns at x=30, so done's change of x is
  // dropped.
  f.event({EvObjectDone, 26, 3});
  EXPECT_EQ(f.data.gamestate.calls, std::vector<std::string>{"done s=2600"});
  EXPECT_EQ(f.w.win.objects[3], recordAt(26, 30));
  ASSERT_EQ(f.instances(0).size(), 1u);
  EXPECT_EQ(f.instances(0)[0].first, 5);
  // The object's later events find no state: nothing is called, the record
  // goes back as read.
  f.w.win.objects[3] = recordAt(26, 77);
  f.event({EvObjectMove, 26, 3});
  EXPECT_TRUE(f.data.gamestate.calls.empty());
  // Without a state the event still reads the record and writes it back unchanged: two runtime
  // calls and no function.
  EXPECT_EQ(f.w.log.size(), 2u);
  EXPECT_EQ(f.w.win.objects[3], recordAt(26, 77));
}

TEST(Dispatch, AnUnknownObjectCodeCallsNothing) {
  Fixture f;
  f.instances(0) = {{3, std::any(2600)}};
  const int32_t tb = f.tb;
  EXPECT_EQ(f.event({EvObjectMove, 99, 3}), kReplyNone);
  // An unknown type code is dropped before any record is read, so tb is untouched.
  EXPECT_TRUE(f.w.log.empty());
  EXPECT_TRUE(f.data.gamestate.calls.empty());
  EXPECT_EQ(f.tb, tb);
}

TEST(Dispatch, EventsWithoutAnObject) {
  Fixture f;
  struct Case {
    CrossCallInfo e;
    CrossCallInfo reply;
  };
  // The fourth case shows the change wraps: 2147483647 goes to the lowest int32 instead of
  // stopping. Code 32 leaves both words as given.
  const Case cases[] = {
      {{EvKeyScroll, 12, 0, 0}, {ReplyTwo, -1, 0}},
      {{EvKeyScroll, 15, 3, -2}, {ReplyTwo, 3, -1}},
      {{EvKeyScroll, 32, 5, 5}, {ReplyTwo, 5, 5}},
      {{EvKeyScroll, 13, 2147483647, 0}, {ReplyTwo, -2147483647 - 1, 0}},
      {{EvLayerMovement, 1, 64, 8, 3}, {ReplyTwo, 32, 3}},
      {{EvLayerMovement, 2, 64, 8, 3}, {ReplyTwo, 69, 8}},  // the first pair of key 2
      {{EvQuitLevel}, {ReplyOne, 0}},
      {{EvQuitLevel}, {ReplyOne, -1}},  // the second call sees the first's state
      {{499}, {ReplyNone}},
      {{514}, {ReplyNone}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.event(c.e), c.reply) << str(c.e);
  }
  EXPECT_EQ(f.data.gamestate.quits, 2);
  EXPECT_EQ(f.w.beeps, 2);
  // The log only keeps the last event's traffic (514, which beeps 64), while the count shows two
  // beeps over all the events.
  EXPECT_EQ(f.w.log, std::vector<std::string>{"beep 64"});
  // None of these events calls the runtime, so no toolbox word is used.
  EXPECT_EQ(f.tb, 1);
}

TEST(DispatchDeathTest, AMissingLayerKeyIsARunTimeError) {
  Fixture f;
  // Key 3 is not in movements, so the lookup fails and the process ends with the runtime's rule
  // message.
  EXPECT_DEATH(f.event({EvLayerMovement, 3, 0, 0, 0}),
               "Run time error, rule 'FindMovement' in module 'osgame' does not match");
}

TEST(DispatchDeathTest, TypedStateOfTheWrongTypeIsFatal) {
  Fixture f;
  // The state is held as std::any; a value that is not int cannot be read as the type's state, and
  // the run ends naming type 26.
  f.instances(0) = {{3, std::any(std::string("not an int"))}};
  EXPECT_DEATH(f.event({EvObjectMove, 26, 3}), "state of an object of type 26");
}

}  // namespace
}  // namespace vesk::test
