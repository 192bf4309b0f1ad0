#include <gtest/gtest.h>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

// The logic side reads the dying object's record during its done event and
// writes it back, as the dispatch does for every object event.
TEST(ObjectDone, TheDyingObjectIsStillThereDuringItsDoneEvent) {
  World w;
  w.Map(std::vector<std::string>(20, std::string(20, '.')));
  ObjectRecWords r = Rec(5, 60, 70);
  r[rw::Active] = 0;
  w.Spawn(Rec(4, 0, 0));
  w.Spawn(r);
  WinObjectRecResult seen;
  WinResult written{1, 0};
  WinResult focus{1, 0};
  w.hooks[EvObjectDone] = [&](const CrossCallInfo& e) {
    seen = w.rt.WinGetObjectRec(e.p2, 0);
    w.rt.WinInitGameObject(9, 0, 0, 0);  // may not take the dying object's id
    focus = w.rt.WinSetObjectFocus(0, 0, 0, 0, 1, 1, 0);
    written = w.rt.WinSetObjectRec(e.p2, seen.words, 0);
  };
  Internals(w.rt).StepObjects();
  EXPECT_EQ(w.Events(EvObjectDone), (std::vector<CrossCallInfo>{{EvObjectDone, 5, 2}}));
  EXPECT_EQ(seen.result, ResultOk);
  EXPECT_EQ(seen.words[rw::PosX], 60);
  EXPECT_EQ(seen.words[rw::PosY], 70);
  EXPECT_EQ(written.result, ResultOk);
  EXPECT_EQ(focus.result, ResultNotFound);  // a dying object cannot take the view
  ASSERT_EQ(w.rt.state().objectlist.size(), 2u);
  EXPECT_EQ(w.rt.state().objectlist.back().objectid, 3);
  EXPECT_EQ(w.rt.state().objectlist.back().objtype, 9);
  EXPECT_EQ(w.rt.WinGetObjectRec(2, 0).result, ResultNotFound);  // gone afterwards
}

// An object requested by a done event is appended after the dying one: the
// same walk reaches it (it is inactive), unless the dying one was last.
TEST(ObjectDone, ObjectsRequestedByDoneEventsFollowTheWalk) {
  for (const bool last : {true, false}) {
    World w;
    w.Map(std::vector<std::string>(20, std::string(20, '.')));
    ObjectRecWords dead = Rec(5, 0, 0);
    dead[rw::Active] = 0;
    w.Spawn(dead);
    if (!last) w.Spawn(Rec(6, 0, 0));
    w.hooks[EvObjectDone] = [&](const CrossCallInfo& e) {
      if (e.p1 == 5) w.rt.WinInitGameObject(7, 0, 0, 0);
    };
    Internals(w.rt).RemoveObjects(Removal::Inactive);
    std::vector<int32_t> done;
    for (const auto& e : w.Events(EvObjectDone)) done.push_back(e.p1);
    if (last) {
      EXPECT_EQ(done, (std::vector<int32_t>{5}));
      ASSERT_EQ(w.rt.state().objectlist.size(), 1u);
      EXPECT_EQ(w.rt.state().objectlist.front().objtype, 7);
      EXPECT_EQ(w.rt.state().objectlist.front().objectid, 2);
    } else {
      EXPECT_EQ(done, (std::vector<int32_t>{5, 7}));
      ASSERT_EQ(w.rt.state().objectlist.size(), 1u);
      EXPECT_EQ(w.rt.state().objectlist.front().objtype, 6);
    }
  }
}

}  // namespace
}  // namespace vesk::test
