#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

std::string Line(const CrossCallInfo& e) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%d %d %d %d %d %d %d", e.code, e.p1, e.p2, e.p3, e.p4, e.p5,
                e.p6);
  return buf;
}

// A small scene over three frames that raises every kind of engine event:
// a player (16) that falls onto a top side, plays a one-shot animation, takes
// keys, scrolls and sends itself a user event; a bee (17) that moves and ends
// itself on its frame timer; two boxes (18) that collide once; one layer.
void Scene(World& w) {
  w.Map({".3....", ".o.pq.", "TTTTq.", "......", "......"}, 20, 16, 1, 1);
  RuntimeState& s = w.rt.state();
  s.devices.bitmaps.push_back({1, nullptr, 20, 16, 20, 16, 1, 1, 0, {}, "b"});
  s.devices.layers.push_back({7, 1, 1, 1, {1}});
  s.devices.animations.push_back({8, 1, {{1, 5}}, 0, 5, 1});  // loops
  s.devices.animations.push_back({9, 1, {{1, 1}}, 0, 1, 0});  // once
  w.rt.WinSetLevelOptions(0, 0, 0, 1, 1, 0, 0, 0);

  ObjectRecWords player = Rec(16, 0, 0);
  player[rw::Sprite] = 9;
  player[rw::Options] = OptGetKeys;
  player[rw::SpeedY] = 1024;
  player[rw::BounceBounds] = MapBoundsBit;
  player[rw::CollideBounds] = MapBoundsBit;
  player[rw::SkipMove] = -1;
  w.Type(16, player);
  ObjectRecWords bee = Rec(17, 0, 0);
  bee[rw::Timer] = -2;
  bee[rw::Layer] = 1;
  w.Type(17, bee);
  ObjectRecWords box = Rec(18, 0, 0, 20, 20);
  box[rw::OwnBounds] = 1;
  box[rw::CollideBounds] = 1;
  box[rw::SkipMove] = -1;
  w.Type(18, box);

  const auto edit = [&w](int32_t id, size_t word, int32_t value) {
    ObjectRecWords r = w.rt.WinGetObjectRec(id, 0).words;
    r[word] = value;
    w.rt.WinSetObjectRec(id, r, 0);
  };
  w.hooks[EvObjectInit] = [&w](const CrossCallInfo& e) {
    if (e.p1 == 16) w.rt.WinPlaySoundSample(3, 0, 0, 0, 2);
  };
  w.hooks[EvObjectAnimation] = [edit](const CrossCallInfo& e) { edit(e.p2, rw::Sprite, 8); };
  w.hooks[EvObjectFrameTimer] = [edit](const CrossCallInfo& e) { edit(e.p2, rw::Active, 0); };
  w.hooks[EvObjectCollide] = [edit](const CrossCallInfo& e) { edit(e.p2, rw::CollideBounds, 0); };
  w.hooks[EvObjectKeyDown] = [&w](const CrossCallInfo&) {
    w.rt.WinCreateUserEvent(5, 6, 7, 0, -1, 1);
  };
  w.devices.messages.push_back({WindowMessage::Kind::KeyPressed, 37});
  w.devices.messages.push_back({WindowMessage::Kind::KeyReleased, 37});
  w.quitAtFrame = 3;
}

TEST(Golden, EventOrderOfASmallScene) {
  World w;
  Scene(w);
  const RuntimeState& s = w.rt.state();
  w.rt.WinPlayLevel();

  std::vector<std::string> got;
  for (const auto& e : w.events) got.push_back(Line(e));
  const std::vector<std::string> expected = {
      // starting scan, column by column; the subcode comes from the cell above
      "502 16 3 1 20 16 0",
      "502 17 0 2 60 16 0",
      "502 18 0 3 80 16 0",
      "502 18 0 4 80 32 0",
      // frame 0: the one message (left key), then the key scroll
      "509 16 1 12 0 0 0",
      "500 12 0 0 0 0 0",
      // the step: timed events, first pass, pairs, third pass, removal
      "512 16 1 5 6 7 0",
      "507 16 1 0 0 0 0",
      "503 17 2 0 0 0 0",
      "506 18 3 18 4 0 0",
      "506 18 4 18 3 0 0",
      "502 0 0 5 -1 -1 0",
      "504 0 5 0 0 0 0",
      // drawing, text, quit question
      "501 7 0 0 0 0 0",
      "511 0 0 0 0 0 0",
      "513 0 0 0 0 0 0",
      // frame 1: key up; the player lands; the bee's timer ends it
      "510 16 1 12 0 0 0",
      "503 17 2 0 0 0 0",
      "505 16 1 1 0 0 0",
      "508 17 2 0 0 0 0",
      "504 17 2 0 0 0 0",
      "501 7 0 0 1 0 0",
      "511 0 0 0 0 0 0",
      "513 0 0 0 0 0 0",
      // frame 2: the quit question answers True
      "501 7 0 0 2 0 0",
      "511 0 0 0 0 0 0",
      "513 0 0 0 0 0 0",
  };
  EXPECT_EQ(got, expected);
  const std::vector<std::string> drawn = {
      "fill 0",         "layer 7 at 0,0", "object 2",       "object 1", "object 3",
      "object 4",       "flip",           "sample 3 0 0 0", "fill 0",   "layer 7 at 0,0",
      "object 1",       "object 3",       "object 4",       "flip",     "fill 0",
      "layer 7 at 0,0", "object 1",       "object 3",       "object 4", "flip",
  };
  EXPECT_EQ(w.devices.log, drawn);
  // the level leaves nothing behind, and the bee's code is back in its cell
  EXPECT_TRUE(s.objectlist.empty());
  EXPECT_EQ(w.Cell(3, 1), 17 << 8);
  EXPECT_EQ(w.Cell(1, 1), 16 << 8);
  EXPECT_EQ(w.Cell(1, 0), 3 << 8);
}

// The level played frame by frame behaves as the whole loop.
TEST(Golden, FrameByFrameIsTheWholeLoop) {
  World whole;
  Scene(whole);
  whole.rt.WinPlayLevel();
  World stepped;
  Scene(stepped);
  stepped.rt.BeginLevel();
  int frames = 0;
  while (stepped.rt.PlayFrame()) ++frames;
  stepped.rt.EndLevel();
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(stepped.events, whole.events);
  EXPECT_EQ(stepped.devices.log, whole.devices.log);
  EXPECT_FALSE(stepped.rt.PlayFrame());
}

}  // namespace
}  // namespace vesk::test
