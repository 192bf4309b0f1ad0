/*
 * These tests cover the record and option calls. They check the round trip of an object's thirty
 * words through WinSetObjectRec and WinGetObjectRec, the answer for an unknown id, when a written
 * sprite word restarts the object's own animation, and how new objects get ids. They also check
 * how WinSetLevelOptions decides the fill and esc-quit flags, the byte order of WinPackInt and the
 * values of a fresh RuntimeState. Each call hands its last argument back as the result's toolbox
 * value.
 */
#include <gtest/gtest.h>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

// Word i gets i * 7 + 1, so every word is distinct. Three words are then set to values their
// fields accept. The sprite word packs slot -4 and animation 4 as slot * 65536 + animation.
ObjectRecWords AllWords() {
  ObjectRecWords w{};
  for (size_t i = 0; i < w.size(); ++i) w[i] = static_cast<int32_t>(i * 7 + 1);
  w[rw::Sprite] = (-4 * 65536) + 4;  // negative sprite slot, animation 4
  w[rw::BounceBounds] = MapBoundsBit | 3;
  w[rw::Layer] = LayerInFront;
  return w;
}

TEST(Records, GetAfterSetGivesTheSameThirtyWords) {
  World w;
  w.rt.WinInitGameObject(5, 0, 0, 0);
  const ObjectRecWords words = AllWords();
  EXPECT_EQ(w.rt.WinSetObjectRec(1, words, 77), (WinResult{ResultOk, 77}));
  const WinObjectRecResult back = w.rt.WinGetObjectRec(1, 78);
  EXPECT_EQ(back.result, ResultOk);
  EXPECT_EQ(back.toolbox, 78);
  EXPECT_EQ(back.words, words);
  // Setting the record splits the sprite word into spriteslot and animationid.
  EXPECT_EQ(w.rt.state().objectlist.front().spriteslot, -4);
  EXPECT_EQ(w.rt.state().objectlist.front().animationid, 4);
}

TEST(Records, UnknownIdIsNotFoundAndChangesNothing) {
  World w;
  w.rt.WinInitGameObject(5, 0, 3, 4);
  const ObjectEntry before = w.rt.state().objectlist.front();
  EXPECT_EQ(w.rt.WinSetObjectRec(2, AllWords(), 9), (WinResult{ResultNotFound, 9}));
  const WinObjectRecResult got = w.rt.WinGetObjectRec(2, 9);
  EXPECT_EQ(got.result, ResultNotFound);
  EXPECT_EQ(got.toolbox, 9);
  // A failed get returns all-zero words.
  EXPECT_EQ(got.words, ObjectRecWords{});
  EXPECT_EQ(w.rt.state().objectlist.front().posx, before.posx);
  EXPECT_EQ(w.rt.state().objectlist.front().objtype, 5);
}

TEST(Records, OwnAnimationRestartsOnlyWhenTheSpriteWordChanges) {
  World w;
  w.rt.WinInitGameObject(5, 0, 0, 0);
  ObjectRecWords r = Rec(5, 0, 0);
  r[rw::Sprite] = 3;
  w.rt.WinSetObjectRec(1, r, 0);
  ObjectEntry& o = w.rt.state().objectlist.front();
  o.animpos = 2;
  o.animframesleft = 5;
  // Writing the same sprite word again leaves a running animation untouched.
  w.rt.WinSetObjectRec(1, r, 0);  // same word: keeps running
  EXPECT_EQ(o.animpos, 2);
  EXPECT_EQ(o.animframesleft, 5);
  o.lastanimation = -1;  // as after its end event
  w.rt.WinSetObjectRec(1, r, 0);
  // Once lastanimation is -1 the same word restarts the animation: animpos and animframesleft are
  // reset, and lastanimation takes the word.
  EXPECT_EQ(o.animpos, 0);
  EXPECT_EQ(o.animframesleft, 0);
  EXPECT_EQ(o.lastanimation, 3);
}

// With id 2 freed, the new type 6 object takes id 2 but is appended, so list order is 1, 3, 2.
TEST(Records, NewObjectsTakeTheSmallestFreeId) {
  World w;
  for (int i = 0; i < 3; ++i) w.rt.WinInitGameObject(5, 0, 0, 0);
  Internals(w.rt).RemoveObjects(Removal::ById, 2);
  w.rt.WinInitGameObject(6, 0, 0, 0);
  std::vector<int32_t> ids;
  for (const auto& o : w.rt.state().objectlist) ids.push_back(o.objectid);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 3, 2}));
  EXPECT_EQ(w.rt.state().objectlist.back().objtype, 6);
}

// The product r * g * b decides. Zero or more fills, with colour r | g << 8 | b << 16, each part
// masked to a byte, so (-1, -1, 1) gives 0x01ffff. A negative product, including one that wraps,
// leaves fill off and the colour unchanged.
TEST(Records, LevelOptionsDecideTheFill) {
  struct Case {
    int32_t r, g, b;
    bool enabled;
    int32_t colour;
  };
  const Case cases[] = {
      {0, 0, 0, true, 0},
      {255, 0, 128, true, 255 | (128 << 16)},
      {-1, -1, -1, false, 0x123456},  // Nothing: no fill, colour kept
      {-1, -1, 1, true, 0x01ffff},    // product 1: filled
      // 50000 x 50000 x 1 wraps in 32 bits to a negative product: no fill
      {50000, 50000, 1, false, 0x123456},
  };
  for (const Case& c : cases) {
    World w;
    w.rt.state().fillcolour = 0x123456;
    EXPECT_EQ(w.rt.WinSetLevelOptions(c.r, c.g, c.b, 0, 1, 1, 0, 5), (WinResult{ResultOk, 5}));
    EXPECT_EQ(w.rt.state().fillenabled, c.enabled) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(w.rt.state().fillcolour, c.colour) << c.r << "," << c.g << "," << c.b;
    EXPECT_FALSE(w.rt.state().escquit);
    EXPECT_EQ(w.rt.state().keyscroll, 1);
    EXPECT_EQ(w.rt.state().fadein, 1);
  }
}

TEST(Records, LevelOptionsTakeAnyNonZeroEscQuitWordAsSet) {
  for (const int32_t word : {0, 1, 2, -1}) {
    World w;
    w.rt.WinSetLevelOptions(-1, -1, -1, word, 0, 0, 0, 0);
    EXPECT_EQ(w.rt.state().escquit, word != 0) << word;
  }
}

// The bytes come lowest first: 227 gives e3 00 00 00. The result is also kept in packbuffer.
TEST(Records, PackIntIsFourLittleEndianBytes) {
  World w;
  EXPECT_EQ(w.rt.WinPackInt(227), (CountedString{0xe3, 0, 0, 0}));
  EXPECT_EQ(w.rt.WinPackInt(-1), (CountedString{0xff, 0xff, 0xff, 0xff}));
  EXPECT_EQ(w.rt.state().packbuffer, (CountedString{0xff, 0xff, 0xff, 0xff}));
}

TEST(Records, LoadValues) {
  const RuntimeState fresh;
  EXPECT_EQ(fresh.viewspeedx, 1);
  EXPECT_EQ(fresh.marginx, 5);
  EXPECT_TRUE(fresh.escquit);
  EXPECT_TRUE(fresh.fillenabled);
  EXPECT_EQ(fresh.gamewidth, 320);
  EXPECT_EQ(fresh.bitsperpixel, 8);
  EXPECT_EQ(fresh.fullscreen, 1);
}

}  // namespace
}  // namespace vesk::test
