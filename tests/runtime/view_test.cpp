/*
 * Tests how the view follows its target and how a focus object moves that target. FollowView steps
 * viewx and viewy toward viewtargetx and viewtargety by at most the view speeds and clamps them to
 * the level. That clamp also clamps the target and stops the autoscroll drift on the axis that hit
 * an edge. WinSetObjectFocus ties the view to the current object. StepObjects then pushes the
 * target when that object crosses a border, and losing the object hands the view back to the
 * drift.
 */
#include <gtest/gtest.h>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

TEST(View, MovesTowardItsTargetByItsSpeedWithoutOvershooting) {
  World w;
  w.Map(std::vector<std::string>(40, std::string(40, '.')));
  RuntimeState& s = w.rt.state();
  s.viewtargetx = 100;
  s.viewtargety = 6;
  s.viewspeedx = s.viewspeedy = 4;
  Internals(w.rt).FollowView();
  // Both axes move by the speed of 4.
  EXPECT_EQ(s.viewx, 4);
  EXPECT_EQ(s.viewy, 4);
  Internals(w.rt).FollowView();
  // The target y of 6 is only 2 away, so y stops there rather than at 8.
  EXPECT_EQ(s.viewy, 6);
  s.viewtargetx = 2;
  Internals(w.rt).FollowView();
  // x was 8 after the second call and now comes back by 4.
  EXPECT_EQ(s.viewx, 4);
  Internals(w.rt).FollowView();
  EXPECT_EQ(s.viewx, 2);
}

TEST(View, StaysInsideTheLevel) {
  World w;
  w.Map(std::vector<std::string>(34, std::string(159, '.')));  // 3180 x 544
  RuntimeState& s = w.rt.state();
  s.viewtargetx = 5000;
  s.viewspeedx = 1000;
  s.autoscrolldx = 7;
  for (int i = 0; i < 5; ++i) Internals(w.rt).FollowView();
  // The widest view start is 3180 - 320 = 2860. The target is clamped with the view and the drift
  // stops.
  EXPECT_EQ(s.viewx, 2860);
  EXPECT_EQ(s.viewtargetx, 2860);
  EXPECT_EQ(s.autoscrolldx, 0);
  w.rt.WinSetViewPosition(-50, 10000, 0);
  EXPECT_EQ(s.viewx, 0);
  // The lowest view start is 544 - 240 = 304, and -50 is clamped to 0.
  EXPECT_EQ(s.viewy, 304);
  EXPECT_EQ(s.viewtargety, 304);
}

// The drift stops on the axis whose edge the view reaches, and only there.
TEST(View, ReachingAnEdgeStopsTheDriftAlongIt) {
  struct Case {
    const char* edge;
    int32_t viewx, viewy, dx, dy;
    int32_t afterdx, afterdy;
  };
  // Each case starts 2 pixels from an edge and drifts 4 toward it, past 0 or past 2860 and 304.
  // The other axis keeps its drift.
  const Case cases[] = {
      {"left", 2, 100, -4, 1, 0, 1},
      {"top", 100, 2, 1, -4, 1, 0},
      {"right", 2858, 100, 4, 1, 0, 1},
      {"bottom", 100, 302, 1, 4, 1, 0},
  };
  for (const Case& c : cases) {
    World w;
    w.Map(std::vector<std::string>(34, std::string(159, '.')));  // 3180 x 544
    RuntimeState& s = w.rt.state();
    w.rt.WinSetViewPosition(c.viewx, c.viewy, 0);
    s.viewspeedx = s.viewspeedy = 8;
    s.autoscrolldx = c.dx;
    s.autoscrolldy = c.dy;
    // The drift is added to the target by hand before FollowView clamps it.
    s.viewtargetx += s.autoscrolldx;
    s.viewtargety += s.autoscrolldy;
    Internals(w.rt).FollowView();
    EXPECT_EQ(s.autoscrolldx, c.afterdx) << c.edge;
    EXPECT_EQ(s.autoscrolldy, c.afterdy) << c.edge;
  }
}

TEST(View, ALevelSmallerThanTheGameAreaShowsFromZero) {
  World w;
  w.Map({"...."});
  // An 80 x 16 level is smaller than the 320 x 240 game area in both directions.
  w.rt.WinSetViewPosition(30, 30, 0);
  EXPECT_EQ(w.rt.state().viewx, 0);
  EXPECT_EQ(w.rt.state().viewy, 0);
}

class Focus : public testing::Test {
 protected:
  World w;
  // The map is a 1600 x 640 level.
  void SetUp() override { w.Map(std::vector<std::string>(40, std::string(80, '.'))); }
  ObjectEntry& Focused(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t left, int32_t right) {
    ObjectEntry& o = w.Spawn(Moving(x, y, sx, sy));
    w.rt.state().currentobject = o.objectid;
    // The left and right borders are as given, top and bottom are 40, and both view speeds are 8.
    // The last argument comes back in the result.
    EXPECT_EQ(w.rt.WinSetObjectFocus(left, 40, right, 40, 8, 8, 3), (WinResult{ResultOk, 3}));
    // The focus stays set after the current object is cleared.
    w.rt.state().currentobject = 0;
    return o;
  }
};

TEST_F(Focus, TheRightBorderPushesTheTarget) {
  Focused(190, 100, 512, 0, 120, 120);  // right edge 202 passes 320 - 120
  Internals(w.rt).StepObjects();
  // After the step the object's right edge is at 192 + 10 = 202, which is 2 past 320 - 120. The
  // target moves to 2, and speed 8 reaches it at once.
  EXPECT_EQ(w.rt.state().viewtargetx, 192 + 10 + 120 - 320);
  EXPECT_EQ(w.rt.state().viewx, 2);
}

TEST_F(Focus, NoBorderTurnsThatSideOff) {
  w.rt.WinSetViewPosition(400, 0, 0);
  Focused(420, 100, -512, 0, NoBorder, 120);
  for (int i = 0; i < 5; ++i) Internals(w.rt).StepObjects();
  // The object moves left, where there is no left border, so neither the target nor the view
  // moves.
  EXPECT_EQ(w.rt.state().viewtargetx, 400);
  EXPECT_EQ(w.rt.state().viewx, 400);
}

TEST_F(Focus, StandingStillDoesNotPush) {
  Focused(5, 5, 0, 0, 120, 120);
  Internals(w.rt).StepObjects();
  // An object that has not moved pushes nothing, even inside a border.
  EXPECT_EQ(w.rt.state().viewtargetx, 0);
  EXPECT_EQ(w.rt.state().viewtargety, 0);
}

// An object riding a slope pushes the target on both vertical borders even
// when it has not moved up or down in this step.
TEST(FocusOnSlopes, RidingASlopePushesTheVerticalTarget) {
  struct Case {
    int32_t y;
    int32_t onslope;
    int32_t target;
  };
  // View at y 100 in a 240-pixel game area; top and bottom borders of 40.
  for (const Case c : {Case{120, 0, 100}, Case{120, 1, 80}, Case{300, 0, 100}, Case{300, 1, 110}}) {
    World w;
    w.Map(std::vector<std::string>(40, std::string(80, '.')));
    w.rt.WinSetViewPosition(0, 100, 0);
    ObjectEntry& o = w.Spawn(Rec(5, 150, c.y));
    w.rt.state().currentobject = o.objectid;
    ASSERT_EQ(w.rt.WinSetObjectFocus(10, 40, 10, 40, 8, 8, 0).result, ResultOk);
    w.rt.state().currentobject = 0;
    o.onslope = c.onslope;
    Internals(w.rt).StepObjects();
    EXPECT_EQ(w.rt.state().viewtargety, c.target) << "y " << c.y << " onslope " << c.onslope;
  }
}

TEST_F(Focus, SettingTheFocusHoldsTheViewAndStopsTheDrift) {
  RuntimeState& s = w.rt.state();
  w.rt.WinSetViewPosition(100, 50, 0);
  s.viewtargetx = 300;
  s.autoscrolldx = 5;
  Focused(150, 100, 0, 0, 10, 10);
  EXPECT_EQ(s.focusobject, 1);
  // The target is reset to the current view x of 100, and the drift to 0.
  EXPECT_EQ(s.viewtargetx, 100);
  EXPECT_EQ(s.autoscrolldx, 0);
  EXPECT_EQ(s.viewspeedx, 8);
  EXPECT_EQ(s.focusborderleft, 10);
}

TEST_F(Focus, WithoutACurrentObjectTheFocusIsRefused) {
  w.Spawn(Rec(5, 0, 0));
  EXPECT_EQ(w.rt.WinSetObjectFocus(1, 2, 3, 4, 5, 6, 9), (WinResult{ResultNotFound, 9}));
  EXPECT_EQ(w.rt.state().focusobject, 0);
  // A refused focus leaves the view speed at its value of 1.
  EXPECT_EQ(w.rt.state().viewspeedx, 1);
}

TEST_F(Focus, RemovingTheFocusObjectHandsTheViewToTheDrift) {
  ObjectEntry& o = Focused(150, 100, 0, 0, 10, 10);
  o.active = 0;
  Internals(w.rt).StepObjects();
  // An inactive focus object is dropped in the next step.
  EXPECT_EQ(w.rt.state().focusobject, 0);
  w.rt.state().autoscrolldx = 3;
  w.rt.BeginLevel();
  w.rt.PlayFrame();
  // With no focus, a frame adds the drift of 3 to the target.
  EXPECT_EQ(w.rt.state().viewtargetx, 3);
  w.rt.EndLevel();
}

}  // namespace
}  // namespace vesk::test
