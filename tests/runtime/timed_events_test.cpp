/*
 * Tests the runtime's queue of delayed user events and sound plays. WinCreateUserEvent and
 * WinPlaySoundSample put entries on state().eventlist, and StepObjects delivers each entry once
 * its delay has run out. A user event is raised as EvObjectUserEvent once for each receiving
 * object. World records every raised event and runs hooks, which lets a handler queue more events
 * in the middle of a step. The cases pin how a delay counts steps, how target and subcode choose
 * receivers, the order in which due events fire, and that ending a level clears the queue.
 */
#include <gtest/gtest.h>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

class Timed : public testing::Test {
 protected:
  World w;
  void SetUp() override { w.Map(std::vector<std::string>(20, std::string(20, '.'))); }
  // Spawns type 5 at (50, 50) with the given bound bits, subcode and options. Ids follow spawn
  // order from 1.
  ObjectEntry& Obj(int32_t own = 0, int32_t subcode = 0, int32_t options = 0) {
    ObjectRecWords r = Rec(5, 50, 50);
    r[rw::OwnBounds] = own;
    r[rw::SubCode] = subcode;
    r[rw::Options] = options;
    return w.Spawn(r);
  }
  std::vector<int32_t> Receivers() const {
    std::vector<int32_t> ids;
    // p2 of each user event is the id of the object that received it.
    for (const auto& e : w.Events(EvObjectUserEvent)) ids.push_back(e.p2);
    return ids;
  }
};

TEST_F(Timed, ADelayCountsTheStepsThatStartAfterQueueing) {
  struct Case {
    int32_t delay;
    int step;  // the step in which it fires
  };
  // Delays 0 and 1 both fire in the first step and a delay of 3 fires in the third. A negative
  // delay acts like 0.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{-7, 1}}) {
    World world;
    world.Map(std::vector<std::string>(20, std::string(20, '.')));
    world.Spawn(Rec(5, 50, 50));
    // The arguments are code 7, the values 11 and 12, target -1 and subcode -1 (no restriction, as
    // the selection test shows), then the delay.
    world.rt.WinCreateUserEvent(7, 11, 12, -1, -1, c.delay);
    int fired = 0;
    for (int step = 1; step <= 5 && fired == 0; ++step) {
      Internals(world.rt).StepObjects();
      if (!world.Events(EvObjectUserEvent).empty()) fired = step;
    }
    EXPECT_EQ(fired, c.step) << c.delay;
    // The raised event carries type 5, receiver id 1, code 7 and the two values.
    EXPECT_EQ(world.Events(EvObjectUserEvent)[0],
              (CrossCallInfo{EvObjectUserEvent, 5, 1, 7, 11, 12}));
  }
}

TEST_F(Timed, SelfFromAKeyEventReachesOnlyThatObject) {
  Obj(0, 0, OptGetKeys);
  Obj(0, 0, OptGetKeys);
  w.hooks[EvObjectKeyDown] = [&](const CrossCallInfo& e) {
    // Target 0 means the current object, which is object 2 while its key handler runs.
    if (e.p2 == 2) w.rt.WinCreateUserEvent(9, 0, 0, 0, -1, 1);
  };
  // Both objects get the key, but only object 2's handler queues an event.
  Internals(w.rt).GameWindowProc({WindowMessage::Kind::KeyPressed, 37});
  EXPECT_EQ(w.Events(EvObjectKeyDown).size(), 2u);
  Internals(w.rt).StepObjects();
  EXPECT_EQ(Receivers(), (std::vector<int32_t>{2}));
}

TEST_F(Timed, SelfWithoutACurrentObjectReachesEveryone) {
  Obj();
  Obj();
  // Target 0 outside any handler has no current object to name.
  w.rt.WinCreateUserEvent(9, 0, 0, 0, -1, 0);
  Internals(w.rt).StepObjects();
  EXPECT_EQ(Receivers(), (std::vector<int32_t>{1, 2}));
}

TEST_F(Timed, BoundTypeAndSubcodeSelectActiveObjectsInListOrder) {
  struct Case {
    const char* what;
    int32_t target, subcode;
    std::vector<int32_t> ids;
  };
  // A positive target is a set of bound bits matched against each object's own bounds, and -1
  // leaves the target open. Subcode -1 matches any subcode. Other negative targets name the object
  // whose id is their negation, and Int32Min matches none.
  const Case cases[] = {
      {"bound type 32", 32, -1, {1, 3}},
      {"bound type 33 reaches every object that shares a bit", 32 | 1, -1, {1, 2, 3}},
      {"all objects with subcode 2", -1, 2, {3, 4}},
      {"bound type 1 with subcode 0", 1, 0, {2}},
      {"object id 4 by its negative", -4, -1, {4}},
      {"the lowest word names an id no object can have", Int32Min, -1, {}},
  };
  for (const Case& c : cases) {
    World world;
    world.Map(std::vector<std::string>(20, std::string(20, '.')));
    const auto obj = [&](int32_t own, int32_t sub, bool active) {
      ObjectRecWords r = Rec(5, 50, 50);
      r[rw::OwnBounds] = own;
      r[rw::SubCode] = sub;
      r[rw::Active] = active ? 1 : 0;
      world.Spawn(r);
    };
    obj(32, 0, true);
    obj(1, 0, true);
    obj(32 | 1, 2, true);
    obj(0, 2, true);
    obj(32, 2, false);  // inactive: skipped
    world.rt.WinCreateUserEvent(3, 0, 0, c.target, c.subcode, 0);
    Internals(world.rt).StepObjects();
    std::vector<int32_t> ids;
    for (const auto& e : world.Events(EvObjectUserEvent)) ids.push_back(e.p2);
    EXPECT_EQ(ids, c.ids) << c.what;
  }
}

TEST_F(Timed, NegativeEventCodesAreNotQueued) {
  w.rt.WinCreateUserEvent(-5, 0, 0, -1, -1, 0);
  // A negative code never reaches the event list.
  EXPECT_TRUE(w.rt.state().eventlist.empty());
}

TEST_F(Timed, AnEventQueuedByAFiringEventIsNotLost) {
  Obj();
  w.rt.WinCreateUserEvent(1, 0, 0, -1, -1, 5);  // older, still waiting
  w.rt.WinCreateUserEvent(2, 0, 0, -1, -1, 0);  // newest, fires first
  w.hooks[EvObjectUserEvent] = [&](const CrossCallInfo& e) {
    // Code 2's handler queues code 3 for object 1 with delay 1, while code 1 still waits behind
    // it.
    if (e.p3 == 2) w.rt.WinCreateUserEvent(3, 0, 0, 0, -1, 1);
  };
  std::vector<int32_t> codes;
  for (int i = 0; i < 5; ++i) {
    Internals(w.rt).StepObjects();
    codes.push_back(static_cast<int32_t>(w.Events(EvObjectUserEvent).size()));
  }
  std::vector<int32_t> order;
  for (const auto& e : w.Events(EvObjectUserEvent)) order.push_back(e.p3);
  EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 1}));
  // The counts after each step show code 2 in step 1, code 3 in step 2, and code 1 only in step 5,
  // its delay of 5.
  EXPECT_EQ(codes, (std::vector<int32_t>{1, 2, 2, 2, 3}));
  EXPECT_TRUE(w.rt.state().eventlist.empty());
}

// Events due in one step fire newest first (the list's order: each is queued
// at its front), and one queued by a firing handler waits for a later step
// even with delay 1 and older events still to be walked behind it.
TEST_F(Timed, EventsDueInOneStepFireNewestFirstAndNoneQueuedThenJoinsThem) {
  struct Queued {
    int32_t code, delay;
  };
  struct Case {
    const char* what;
    std::vector<Queued> queued;  // in this order, before the first step
    int32_t queuer;              // the handler of this code queues `queues`
    Queued queues;
    std::vector<std::vector<int32_t>> fired;  // the codes fired in steps 1, 2, 3
  };
  // In the third case the list holds 2, 1, 4, front first. Codes 2 and 1 fire in step 1. Code 3,
  // queued by 1, fires in step 2 even though 4 was still behind it. Code 4 fires in step 3.
  const Case cases[] = {
      {"three due in step 2", {{1, 2}, {2, 2}, {3, 2}}, -1, {}, {{}, {3, 2, 1}, {}}},
      {"due ones and waiting ones mixed",
       {{1, 1}, {2, 3}, {3, 1}, {4, 0}},
       -1,
       {},
       {{4, 3, 1}, {}, {2}}},
      {"queued by the oldest with older ones waiting behind",
       {{4, 3}, {1, 1}, {2, 1}},
       1,
       {3, 1},
       {{2, 1}, {3}, {4}}},
      {"queued by the newest, delay 0", {{1, 1}, {2, 1}}, 2, {3, 0}, {{2, 1}, {3}, {}}},
  };
  for (const Case& c : cases) {
    World world;
    world.Map(std::vector<std::string>(20, std::string(20, '.')));
    world.Spawn(Rec(5, 50, 50));
    world.hooks[EvObjectUserEvent] = [&](const CrossCallInfo& e) {
      if (e.p3 == c.queuer)
        world.rt.WinCreateUserEvent(c.queues.code, 0, 0, -1, -1, c.queues.delay);
    };
    for (const Queued& q : c.queued) world.rt.WinCreateUserEvent(q.code, 0, 0, -1, -1, q.delay);
    std::vector<std::vector<int32_t>> fired;
    // seen marks how many user events earlier steps already took, so each step's slice holds only
    // its own events.
    size_t seen = 0;
    for (int step = 1; step <= 3; ++step) {
      Internals(world.rt).StepObjects();
      const auto events = world.Events(EvObjectUserEvent);
      fired.emplace_back();
      for (; seen < events.size(); ++seen) fired.back().push_back(events[seen].p3);
    }
    EXPECT_EQ(fired, c.fired) << c.what;
    EXPECT_TRUE(world.rt.state().eventlist.empty()) << c.what;
  }
}

TEST_F(Timed, SoundPlaysReachTheDeviceWhenDue) {
  // With delay 2, nothing happens in step 1. In step 2 the sample reaches the device with its id,
  // volume, pan and frequency as given.
  w.rt.WinPlaySoundSample(1, -1000, 0, 0, 2);
  Internals(w.rt).StepObjects();
  EXPECT_TRUE(w.devices.log.empty());
  Internals(w.rt).StepObjects();
  EXPECT_EQ(w.devices.log, (std::vector<std::string>{"sample 1 -1000 0 0"}));
}

TEST_F(Timed, PendingEventsDieWithTheLevel) {
  w.Type(5, Rec(5, 50, 50));
  w.Map({"o....", "....."});
  // The first EvQuitLevel question gets -1, which ends the level after one frame.
  w.quitAtFrame = 1;
  w.hooks[EvObjectInit] = [&](const CrossCallInfo&) {
    // A delay of 3 cannot run out before the level ends, so the entry is still queued when it
    // does.
    w.rt.WinCreateUserEvent(4, 0, 0, -1, -1, 3);
  };
  w.rt.WinPlayLevel();
  // Ending the level empties the queue and the object list, and the event never fires.
  EXPECT_TRUE(w.rt.state().eventlist.empty());
  EXPECT_TRUE(w.rt.state().objectlist.empty());
  EXPECT_TRUE(w.Events(EvObjectUserEvent).empty());
}

}  // namespace
}  // namespace vesk::test
