// The 30-word form of an object record, both ways.
#include <gtest/gtest.h>

#include "engine/StdGame.h"
#include "engine/gameobjectutils.h"
#include "tests/engine/FakeRuntime.h"

namespace vesk::test {
namespace {

// Every field gets a value unlike the others and unlike its default, so a word in the wrong place,
// or a field lost on the way back, fails the comparison.
GameObjectRec distinctRecord() {
  GameObjectRec r;
  r.active = true;
  r.subcode = 2;
  r.size = {3, 4};
  r.pos = {5, 6};
  r.offset = {-7, 8};
  r.currentsprite = 2;
  r.displayoptions = {true, false, true, false, Rotation::Rotate270};
  r.ownbounds = 9;
  r.bouncebounds = MapBoundsBit | 10;
  r.collidebounds = MapCodesBit | 11;
  r.forgetdistance = {12, 13};
  r.timer = -14;
  r.layer = AtLayer{15};
  r.acceleration = {0.5, -0.25};
  r.speed = {1.0, -2.0};
  r.bounce = {Factor{0.5}, Value{2.0}};
  r.maxspeed = {3.0, 4.0};
  r.slowdown = {Value{0.125}, Factor{0.75}};
  r.skipmove = 16;
  r.options = {true,  false, true,  false, XDirection::DirLeft, YDirection::DirDown,
               false, true,  false, true};
  return r;
}

TEST(ObjectRec, EveryFieldHasItsWord) {
  const int32_t sprite = 2 * 65536 + 9;      // sprite 2 of [7, 9]
  const int32_t display = 0x1 | 0x4 | 0x40;  // blink mirrorx Rotate270
  const int32_t bouncing = MapBoundsBit | 10, colliding = MapCodesBit | 11;
  const int32_t options = 0x4 | 0x40 | 0x100 | 0x800 | 0x2000;
  // In word order: code, subcode, active, pos, size, offset, sprite, display,
  // own bounds, bounce and collide bounds, forget distance, timer, layer,
  // acceleration, speed, bounce, maxspeed, slowdown, skipmove, options.
  const ObjectRecWords expected{77,  2,      1,       5,    6,        3,         4,    -7,
                                8,   sprite, display, 9,    bouncing, colliding, 12,   13,
                                -14, 15,     128,     -64,  256,      -512,      -128, 512,
                                768, 1024,   32,      -192, 16,       options};
  // The reals are words in 1/256ths with factors negated: acceleration 0.5 gives 128, speed -2
  // gives -512, the bounce factor 0.5 gives -128 and its value 2 gives 512, and the slowdown
  // factor 0.75 gives -192.
  EXPECT_EQ(toObjectRecWords(77, {7, 9}, distinctRecord()), expected);
  EXPECT_EQ(fromObjectRecWords(expected), distinctRecord());
}

TEST(ObjectRec, SpriteWord) {
  struct Case {
    int32_t k;
    std::vector<int32_t> ids;
    int32_t word;
    int32_t back;
  };
  // For a sprite number from 1 up, the word is that number times 65536 plus the low 16 bits of the
  // id at that place in the ids, counted from 1, or plus 0 when there is no such id, as for sprite
  // 3 of two ids or sprite 1 of none; reading back gives the high half as a signed number.
  const Case cases[] = {
      {2, {7, 9}, 2 * 65536 + 9, 2},
      {3, {7, 9}, 3 * 65536, 3},
      {-4, {7}, -4 * 65536 + 4, -4},
      {-4, {}, -4 * 65536, -4},
      {1, {}, 65536, 1},
      {0, {7}, 0, 0},
      // A failed registration left -3 among the ids: only the low half holds it.
      {1, {-3}, 65536 + 0xfffd, 1},
      {1, {0x12345}, 65536 + 0x2345, 1},
      {std::numeric_limits<int32_t>::min(), {7}, 0xffff, 0},
  };
  for (const Case& c : cases) {
    GameObjectRec r;
    r.currentsprite = c.k;
    const ObjectRecWords w = toObjectRecWords(1, c.ids, r);
    EXPECT_EQ(w[9], c.word) << c.k;
    EXPECT_EQ(fromObjectRecWords(w).currentsprite, c.back) << c.k;
  }
}

TEST(ObjectRec, FactorsValuesDisplayAndLayers) {
  struct FvCase {
    FV fv;
    int32_t word;
    FV back;
  };
  const FvCase fvs[] = {
      {Factor{0.5}, -128, Factor{0.5}},
      {Value{2.0}, 512, Value{2.0}},
      {Factor{0.0}, 0, Value{0.0}},
      {Value{1.0 / 512}, 0, Value{0.0}},
  };
  for (const FvCase& c : fvs) {
    EXPECT_EQ(fvword(c.fv), c.word);
    EXPECT_EQ(wordfv(c.word), c.back);
  }
  // The first and third flags are 0x1 and 0x4, and the rotation takes one of 0x10, 0x20 and 0x40
  // (Rotate90, Rotate180, Rotate270), so the third flag with Rotate180 is 0x24.
  EXPECT_EQ(displayword({false, false, true, false, Rotation::Rotate180}), 0x24);
  EXPECT_EQ(worddisplay(0x70).rotation, Rotation::Rotate90);  // the lowest rotation bit wins
  EXPECT_EQ(worddisplay(0x60).rotation, Rotation::Rotate180);
  ObjectOptions o;
  o.getkeys = true;
  o.xdirection = XDirection::DirLeft;
  o.keepmapcode = true;
  // getkeys, DirLeft and keepmapcode together give 0x2120; on reading, bits 0x1, 0x2, 0x8, 0x10
  // and 0x4000 do not change the options.
  EXPECT_EQ(optionword(o), 0x2120);
  EXPECT_EQ(wordoptions(0x2120 | 0x1 | 0x2 | 0x8 | 0x10 | 0x4000), o);  // stray bits ignored
  // InFront is the largest int32, so AtLayer at that same number reads back as InFront.
  EXPECT_EQ(layerword(InFront{}), 2147483647);
  EXPECT_EQ(wordlayer(2147483647), LayerPosition{InFront{}});
  EXPECT_EQ(wordlayer(layerword(AtLayer{2147483647})), LayerPosition{InFront{}});
  EXPECT_EQ(wordlayer(-3), LayerPosition{AtLayer{-3}});
  EXPECT_EQ(packbools({true, false, false, false, false, false, false, true}), 0x81);
  // Bit 0 is the first direction: 5 sets the first and third, and bits above 0x8 are ignored, so
  // 0xf8 sets only the fourth.
  EXPECT_EQ(makedirectionset(5), (DirectionSet{true, false, true, false}));
  EXPECT_EQ(makedirectionset(0xf0 | 8), (DirectionSet{false, false, false, true}));
}

TEST(ObjectRec, DefaultRecordHasNoSpeedLimit) {
  const auto [r, x] = defaultObjectRec(3, Point2{10, 20}, Size{16, 8}, 42, std::string("same"));
  EXPECT_EQ(x, "same");
  // The default maximum speed is the largest real a word can hold, 2147483647 / 256, so both its
  // words are 2147483647.
  EXPECT_EQ(r.maxspeed.rx, 2147483647 / 256.0);
  EXPECT_EQ(r.maxspeed.rx, 8388607.99609375);
  const ObjectRecWords w = toObjectRecWords(5, {}, r);
  // As words: active 1, sprite word 65536 (sprite 1, no ids), forget distance 1 by 1, the fourth
  // argument 42 in the timer word, layer in front, skipmove -1, and everything else 0.
  EXPECT_EQ(w, (ObjectRecWords{5, 3, 1, 10, 20,         16,         8,  0,          0,  65536,
                               0, 0, 0, 0,  1,          1,          42, 2147483647, 0,  0,
                               0, 0, 0, 0,  2147483647, 2147483647, 0,  0,          -1, 0}));
}

TEST(ObjectRec, ReadsAndWritesThroughTheRuntime) {
  FakeWorld w;
  w.win.objects[4] = ObjectRecWords{};
  // Each read or write through the runtime advances the toolbox word by one and reports the
  // runtime's result.
  EXPECT_EQ(setobjectrec(w.win, 4, 77, {7, 9}, distinctRecord(), 10), (WinResult{ResultOk, 11}));
  const ObjectRecRead back = getobjectrec(w.win, 4, 11);
  EXPECT_EQ(back.result, ResultOk);
  EXPECT_EQ(back.toolbox, 12);
  EXPECT_EQ(back.rec, distinctRecord());
  // An id that is not live: the runtime reports it and the game sees zeros.
  const ObjectRecRead missing = getobjectrec(w.win, 99, 12);
  EXPECT_EQ(missing.result, ResultNotFound);
  EXPECT_EQ(missing.rec, fromObjectRecWords(ObjectRecWords{}));
}

TEST(Instances, FirstMatchAndPrefixReversal) {
  // Ids may repeat, and lookups take the first entry of an id.
  Instances<int> list{{1, 10}, {2, 20}, {3, 30}, {2, 99}};
  ASSERT_NE(lookupinstance(2, list), nullptr);
  EXPECT_EQ(*lookupinstance(2, list), 20);
  EXPECT_EQ(lookupinstance(5, list), nullptr);
  // Replacing reverses the entries before the match, puts the new entry where the match was and
  // keeps the rest in order.
  replaceinstance(3, 31, list);
  EXPECT_EQ(list, (Instances<int>{{2, 20}, {1, 10}, {3, 31}, {2, 99}}));
  removeinstance(1, list);
  EXPECT_EQ(list, (Instances<int>{{2, 20}, {3, 31}, {2, 99}}));
  replaceinstance(7, 0, list);  // no such id: the whole list reversed
  EXPECT_EQ(list, (Instances<int>{{2, 99}, {3, 31}, {2, 20}}));
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

TEST(Handles, LookupsTakeTheFirstTypeOfACode) {
  Game<int> game;
  Level<int> level;
  auto a = eraseGameObject(defaultGameObject<int>(26, Size{}, 0));
  auto b = eraseGameObject(defaultGameObject<int>(26, Size{}, 1));
  auto c = eraseGameObject(defaultGameObject<int>(27, Size{}, 2));
  a.sprites = {Sprite{}};
  level.objects = {a, b, c};
  // Two copies of one level give the handle one entry per level; the test drops the second so that
  // lookups see only the first.
  game.levels = {level, level};
  GameHandle<int> gh = createGameHandle(game);
  ASSERT_EQ(gh.levels.size(), 2u);
  gh.levels.pop_back();
  // Types a and b share code 26, and the lookup returns the first, a.
  GameObjectHandle<int>* first = findobjecthandle(26, gh);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, &gh.levels[0].objects[0]);
  EXPECT_EQ(findobjecthandle(28, gh), nullptr);

  GameObjectHandle<int> changed = gh.levels[0].objects[1];
  changed.spriteids = {5};
  // changed is b's handle, which has no sprites, given ids 5; it overwrites a's entry whole, so
  // a's sprites are gone while b's entry is left as it was.
  gh = putobject(std::move(gh), changed);  // replaces the first of code 26
  EXPECT_EQ(gh.levels[0].objects[0].spriteids, std::vector<int32_t>{5});
  EXPECT_TRUE(gh.levels[0].objects[0].sprites.empty());
  EXPECT_TRUE(gh.levels[0].objects[1].spriteids.empty());
  GameObjectHandle<int> stranger;
  stranger.objtype = 99;
  // A handle of a code no type has changes nothing: the level still holds its three types in
  // order.
  gh = putobject(std::move(gh), stranger);
  EXPECT_EQ(gh.levels[0].objects.size(), 3u);
  EXPECT_EQ(gh.levels[0].objects[2].objtype, 27);
}

}  // namespace
}  // namespace vesk::test
