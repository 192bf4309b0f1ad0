/*
 * These tests check sprite animation registration and how one object is drawn into the back
 * buffer. They cover frame choice, three sources of mirroring and their combination, stretching,
 * view offsets, screen-fixed objects and clipping at each screen edge. A last test composes a
 * whole frame to check blinking and draw order. Frames are cut from a bitmap whose pixels are
 * Code(column, row) of their source position. Each check reads one screen pixel and compares it
 * with the expected source pixel, or with Clear where nothing should be drawn.
 */
#include <gtest/gtest.h>

#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

// Frames of 24 x 16, two across and one down; each pixel coded by its position.
constexpr int32_t FW = 24, FH = 16, Frames = 2;
// The back buffer is filled with this before each draw, so a pixel still Clear was not drawn.
constexpr uint16_t Clear = 0x0001 + 0x7000;  // a value no fixture pixel has

// The same bitmap, pairs and loop flag return the existing id. Changing the loop flag, a count or
// the number of pairs gives ids 2, 3 and 4. A bad bitmap or an empty list is refused with a
// message on stderr.
TEST(SpriteAnimations, IdenticalRegistrationsShareAnId) {
  DeviceWorld w({{"S.bmp", CodedBmp(FW * Frames, FH)}});
  Runtime& rt = w.rt();
  ASSERT_EQ(w.Bitmap("S.bmp", FW * Frames, FH, FW, FH), 1);
  const auto reg = [&](std::vector<std::pair<int32_t, int32_t>> pairs, int32_t loop,
                       int32_t bitmap = 1) {
    return rt.WinInitSpriteAnimation(bitmap, Pairs(pairs), loop, 0).result;
  };
  EXPECT_EQ(reg({{1, 2}, {2, 2}}, 1), 1);
  EXPECT_EQ(reg({{1, 2}, {2, 2}}, 1), 1);
  EXPECT_EQ(reg({{1, 2}, {2, 2}}, 0), 2);
  EXPECT_EQ(reg({{1, 2}, {2, 3}}, 1), 3);
  EXPECT_EQ(reg({{1, 2}}, 1), 4);
  testing::internal::CaptureStderr();
  EXPECT_EQ(reg({{1, 2}}, 1, -6), ResultBadBitmapId);
  EXPECT_EQ(reg({}, 1), ResultNotFound);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("bitmap -6"), std::string::npos) << err;
  EXPECT_NE(err.find("no frames"), std::string::npos) << err;
  // The third stored entry starts at position 0 with framesleft 2, the count of its first pair.
  const AnimationEntry& a = w.state().devices.animations[2];
  EXPECT_EQ(a.framesleft, 2);
  EXPECT_EQ(a.pos, 0);
}

struct SpriteWorld : DeviceWorld {
  SpriteWorld() : DeviceWorld({{"S.bmp", CodedBmp(FW * Frames, FH)}}) {
    Open();
    EXPECT_EQ(Bitmap("S.bmp", FW * Frames, FH, FW, FH), 1);
    // Animation 1 shows frame 1, animation 2 frame 1 mirrored.
    EXPECT_EQ(rt().WinInitSpriteAnimation(1, Pairs({{1, 100}}), 1, 0).result, 1);
    EXPECT_EQ(rt().WinInitSpriteAnimation(1, Pairs({{1 + Frames, 100}}), 1, 0).result, 2);
  }
  // Draws one object on a cleared back buffer.
  void Draw(const ObjectEntry& o) {
    back().fill(Clear);
    // The view is passed so world positions become screen positions.
    backend->DrawObject(o, state().viewx, state().viewy);
  }
  // An active, front-layer object exactly one frame in size, showing the given animation.
  static ObjectEntry Object(int32_t x, int32_t y, int32_t animation = 1) {
    ObjectEntry o;
    o.active = 1;
    o.posx = x;
    o.posy = y;
    o.width = FW;
    o.height = FH;
    o.animationid = animation;
    o.layer = LayerInFront;
    return o;
  }
};

// The frame's source column shown at each of the listed screen columns on row y0 + 5.
struct DrawCase {
  const char* name;
  ObjectEntry object;
  int32_t viewx, viewy;
  int32_t y0;
  std::vector<std::pair<int32_t, int32_t>> columns;  // screen x -> frame column, -1: nothing drawn
};

// Some worked cases: at x -10, screen column 0 shows frame column 10 and column 13 shows 23.
// Mirrored, column 0 shows 23 - 10 = 13. Stretched to 48 pixels, each source column covers two
// screen columns: 100 and 101 show 0, and 147 shows 23. At x 299, stretched, the 21 visible pixels
// reach column 10. Three mirrors together act as one.
TEST(ObjectDrawing, OffsetsViewMirrorsAndClipping) {
  SpriteWorld w;
  const auto at = [](int32_t x, int32_t y, int32_t animation = 1) {
    return SpriteWorld::Object(x, y, animation);
  };
  const auto with = [](ObjectEntry o, auto change) {
    change(o);
    return o;
  };
  const auto mirroredX = [](ObjectEntry o) {
    o.displayoptions = DispMirrorX;
    return o;
  };
  // Stretched to a box twice the frame's size.
  const auto stretched = [](ObjectEntry o) {
    o.displayoptions = DispStretch;
    o.width = 2 * FW;
    o.height = 2 * FH;
    return o;
  };
  const DrawCase cases[] = {
      {"plain", at(100, 50), 0, 0, 50, {{99, -1}, {100, 0}, {123, 23}, {124, -1}}},
      {"view", at(100, 50), 30, 20, 30, {{70, 0}, {93, 23}}},
      {"offset",
       with(at(100, 50),
            [](ObjectEntry& o) {
              o.offsetx = -4;
              o.offsety = 2;
            }),
       0,
       0,
       52,
       {{96, 0}, {119, 23}, {120, -1}}},
      {"screen fixed",
       with(at(10, 10), [](ObjectEntry& o) { o.options = OptScreenFixed; }),
       500,
       300,
       10,
       {{10, 0}, {33, 23}}},
      {"past the left edge", at(-10, 50), 0, 0, 50, {{0, 10}, {13, 23}, {14, -1}}},
      {"past the left edge mirrored",
       mirroredX(at(-10, 50)),
       0,
       0,
       50,
       {{0, 13}, {13, 0}, {14, -1}}},
      {"past the right edge", at(310, 50), 0, 0, 50, {{309, -1}, {310, 0}, {319, 9}}},
      {"past the right edge mirrored", mirroredX(at(310, 50)), 0, 0, 50, {{310, 23}, {319, 14}}},
      {"mirror code", at(100, 50, 2), 0, 0, 50, {{100, 23}, {123, 0}}},
      {"mirrorx undoes the mirror code",
       mirroredX(at(100, 50, 2)),
       0,
       0,
       50,
       {{100, 0}, {123, 23}}},
      {"mirrorleft moving left",
       with(at(100, 50), [](ObjectEntry& o) { o.options = OptMirrorLeft | OptMovedLeft; }),
       0,
       0,
       50,
       {{100, 23}, {123, 0}}},
      {"mirrorleft moving right",
       with(at(100, 50), [](ObjectEntry& o) { o.options = OptMirrorLeft; }),
       0,
       0,
       50,
       {{100, 0}}},
      {"all three mirror",
       with(at(100, 50, 2),
            [](ObjectEntry& o) {
              o.displayoptions = DispMirrorX;
              o.options = OptMirrorLeft | OptMovedLeft;
            }),
       0,
       0,
       50,
       {{100, 23}}},
      {"stretched to its box",
       stretched(at(100, 50)),
       0,
       0,
       55,
       {{100, 0}, {101, 0}, {102, 1}, {147, 23}, {148, -1}}},
      // A cut stretched frame keeps the source columns its visible part
      // covers, rounded up: 43 of 48 pixels show 21.5 of 24 columns, so 22.
      {"stretched past the left edge",
       stretched(at(-5, 50)),
       0,
       0,
       55,
       {{0, 2}, {42, 23}, {43, -1}}},
      {"stretched past the right edge",
       stretched(at(299, 50)),
       0,
       0,
       55,
       {{298, -1}, {299, 0}, {319, 10}}},
      {"off screen", at(320, 50), 0, 0, 50, {{319, -1}}},
      {"unknown animation", at(100, 50, 9), 0, 0, 50, {{100, -1}}},
  };
  for (const DrawCase& c : cases) {
    // The view applies to every case except the screen-fixed one, which draws at (10, 10) despite
    // view (500, 300).
    w.state().viewx = c.viewx;
    w.state().viewy = c.viewy;
    w.Draw(c.object);
    for (const auto& [x, column] : c.columns) {
      const uint16_t expect = column < 0 ? Clear : Code(column, 5);
      EXPECT_EQ(w.back().at(x, c.y0 + 5), expect) << c.name << " at x " << x;
    }
  }
}

// At y -6, screen rows 0 to 9 show frame rows 6 to 15. Mirrored up-down, row y shows frame row 9 -
// y. At y 236 only frame rows 0 to 3 fit above the bottom edge.
TEST(ObjectDrawing, TopAndBottomEdgesAndMirrorUpDown) {
  SpriteWorld w;
  ObjectEntry o = SpriteWorld::Object(100, -6);
  w.Draw(o);
  EXPECT_EQ(w.back().at(100, 0), Code(0, 6));
  EXPECT_EQ(w.back().at(100, 9), Code(0, 15));
  EXPECT_EQ(w.back().at(100, 10), Clear);
  o.displayoptions = DispMirrorY;
  w.Draw(o);
  EXPECT_EQ(w.back().at(100, 0), Code(0, 9));
  EXPECT_EQ(w.back().at(100, 9), Code(0, 0));
  o.posy = 236;
  o.displayoptions = 0;
  w.Draw(o);
  EXPECT_EQ(w.back().at(100, 236), Code(0, 0));
  EXPECT_EQ(w.back().at(100, 239), Code(0, 3));
}

TEST(ObjectDrawing, OwnAnimationPositionAndEndedAnimations) {
  SpriteWorld w;
  ASSERT_EQ(w.rt().WinInitSpriteAnimation(1, Pairs({{1, 2}, {2, 2}}), 0, 0).result, 3);
  ObjectEntry o = SpriteWorld::Object(100, 50, 3);
  // animpos 1 selects the second pair, frame 2, whose first source column is FW.
  o.animpos = 1;
  w.Draw(o);
  EXPECT_EQ(w.back().at(100, 55), Code(FW, 5));  // frame 2
  // An ended animation (animpos -1) draws nothing.
  o.animpos = -1;
  w.Draw(o);
  EXPECT_EQ(w.back().at(100, 55), Clear);
}

// Object 2 at x 110 uses mirrored animation 2, so x 115 shows its column 5 mirrored, FW - 1 - 5.
// Being later in the list, it is drawn over object 1. When blinking, it is left out on odd frame
// counters, and x 115 then shows object 1's column 15.
TEST(ObjectDrawing, BlinkingObjectsShowOnEvenFramesAndLaterObjectsOnTop) {
  SpriteWorld w;
  ObjectRecWords first = Rec(7, 100, 50, FW, FH);
  first[rw::Sprite] = 1;
  ObjectRecWords second = Rec(7, 110, 50, FW, FH);
  second[rw::Sprite] = 2;
  w.world.Spawn(first);
  w.world.Spawn(second);
  w.state().running = true;
  w.state().fillenabled = true;
  w.state().fillcolour = 0;
  Internals(w.rt()).ComposeFrame(Wipe::Plain);
  // flipped: the frame is in front now
  const Surface16& shown = w.screen.shown;
  EXPECT_EQ(shown.at(105, 55), Code(5, 5));           // only the first
  EXPECT_EQ(shown.at(115, 55), Code(FW - 1 - 5, 5));  // the second (mirrored) over the first
  for (int32_t frame : {1, 2, 3}) {
    w.state().objectlist.back().displayoptions = DispBlink;
    w.state().framecounter = frame;
    Internals(w.rt()).ComposeFrame(Wipe::Plain);
    EXPECT_EQ(w.screen.shown.at(115, 55), frame % 2 ? Code(115 - 100, 5) : Code(FW - 1 - 5, 5))
        << frame;
  }
}

}  // namespace
}  // namespace vesk::test
