/*
 * Runs whole levels through WinPlayLevel, and single frames through Internals' ComposeFrame, on a
 * World whose devices log fills, flips, presents, black bars and draws as strings and whose queue
 * feeds window messages. Tests set level options, queue messages or set quitAtFrame, then compare
 * the device log and the cross-call events in order. Tests that call ComposeFrame directly set
 * running to true first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

// Counts log lines that start with prefix; rfind from position 0 only matches there.
size_t Count(const std::vector<std::string>& log, const std::string& prefix) {
  return static_cast<size_t>(std::count_if(
      log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

class Loop : public testing::Test {
 protected:
  World w;
  // Every Loop test starts on a map of 20 rows of 30 empty cells.
  void SetUp() override { w.Map(std::vector<std::string>(20, std::string(30, '.'))); }
  // Adds bitmaps 1 to n and layers 101 to 100 + n, where layer i draws bitmap i. The log and
  // EvLayerMovement name layers by these ids.
  void Layers(int n) {
    for (int i = 1; i <= n; ++i) {
      w.rt.state().devices.bitmaps.push_back({i, nullptr, 20, 16, 20, 16, 1, 1, 0, {}, "b"});
      w.rt.state().devices.layers.push_back({100 + i, i, 1, 1, {1}});
    }
  }
  void Obj(int32_t layer, int32_t display = 0) {
    ObjectRecWords r = Rec(5, 50, 50);
    r[rw::Layer] = layer;
    r[rw::Display] = display;
    w.Spawn(r);
  }
};

TEST_F(Loop, QuitOnTheFirstFrameComposesOneFrame) {
  for (const int fadein : {0, 1}) {
    World world;
    world.Map(std::vector<std::string>(20, std::string(30, '.')));
    world.rt.WinSetLevelOptions(0, 0, 0, 1, 0, fadein, 0, 0);
    world.quitAtFrame = 1;
    world.rt.WinPlayLevel();
    EXPECT_EQ(world.Events(EvTextItems).size(), 1u);
    EXPECT_EQ(world.Events(EvQuitLevel).size(), 1u);
    const auto& log = world.devices.log;
    EXPECT_EQ(Count(log, "fill"), 1u);
    if (fadein != 0) {
      EXPECT_EQ(Count(log, "flip"), 0u);
      // With a fade-in, the first frame is shown by a wipe instead of a flip: 119 steps, each with
      // four black bars on the front and one present.
      EXPECT_EQ(Count(log, "present"), 119u);
      EXPECT_EQ(Count(log, "black front"), 4u * 119u);
      // the opening wipe starts from a black front and widens the picture
      const auto first = std::find(log.begin(), log.end(), "clear front");
      ASSERT_NE(first, log.end());
      // The wipe begins with a bar across 0,0,320,119 and a present of the centre strip, and its
      // last present covers 1,1,319,239.
      EXPECT_EQ(*(first + 1), "black front 0,0,320,119");
      EXPECT_EQ(*(first + 5), "present 119,119,201,121");
      EXPECT_EQ(log.back(), "present 1,1,319,239");
    } else {
      // Without a fade-in, the quit frame is one fill and one flip.
      EXPECT_EQ(log, (std::vector<std::string>{"fill 0", "flip"}));
    }
    EXPECT_FALSE(world.rt.state().running);
  }
}

TEST_F(Loop, EscapeEndsTheLevelAfterItsTurnThenTheClosingWipe) {
  // With this option set, Escape ends the level after the turn's flip. The closing wipe then logs
  // 119 steps of four black bars on the back, each presented whole, from 0,0,320,0 up to
  // 0,0,320,118, and ends by clearing the front.
  w.rt.WinSetLevelOptions(0, 0, 0, 1, 0, 0, 1, 0);
  w.devices.messages.push_back({WindowMessage::Kind::KeyPressed, 27});
  w.rt.WinPlayLevel();
  // the turn composes nothing (no step, no text items) but still presents
  EXPECT_TRUE(w.Events(EvTextItems).empty());
  EXPECT_EQ(w.Events(EvQuitLevel).size(), 1u);
  const auto& log = w.devices.log;
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "flip");
  EXPECT_EQ(Count(log, "present 0,0,320,240"), 119u);
  EXPECT_EQ(Count(log, "black back"), 4u * 119u);
  EXPECT_EQ(log[1], "black back 0,0,320,0");
  EXPECT_EQ(log[log.size() - 6], "black back 0,0,320,118");
  EXPECT_EQ(log.back(), "clear front");
}

TEST_F(Loop, CloseEndsTheLevelAfterTheCurrentFrame) {
  w.devices.messages.push_back({WindowMessage::Kind::Close, 0});
  w.rt.WinPlayLevel();
  EXPECT_EQ(w.Events(EvQuitLevel).size(), 1u);
}

TEST_F(Loop, TheFirstTwoFramesAreAlwaysFilled) {
  w.rt.state().fillcolour = 0x123456;
  // Level options of -1 still leave the first two frames filled with fillcolour, since 0x123456
  // logs as 1193046; frames 3 and 4 only flip.
  w.rt.WinSetLevelOptions(-1, -1, -1, 1, 0, 0, 0, 0);
  w.quitAtFrame = 4;
  w.rt.WinPlayLevel();
  EXPECT_EQ(w.devices.log, (std::vector<std::string>{"fill 1193046", "flip", "fill 1193046", "flip",
                                                     "flip", "flip"}));
}

TEST_F(Loop, LayersAndObjectsAreDrawnInLayerOrder) {
  Layers(2);
  Obj(LayerInFront);  // 1
  Obj(5);             // 2
  Obj(0);             // 3
  Obj(2);             // 4
  Obj(1);             // 5
  Obj(-3);            // 6
  Obj(7, DispBlink);  // 7: shown on even frames only
  w.rt.state().framecounter = 2;
  w.rt.state().running = true;
  Internals(w.rt).ComposeFrame(Wipe::Plain);
  // Objects on layer 0 and below come first in spawn order (3, then 6 on -3). Each layer is
  // followed by its objects, then come the objects above the last layer (2 and 7), and
  // LayerInFront comes last. Each drawn layer also raises EvLayerMovement.
  EXPECT_EQ(w.devices.log,
            (std::vector<std::string>{"fill 0", "object 3", "object 6", "layer 101 at 0,0",
                                      "object 5", "layer 102 at 0,0", "object 4", "object 2",
                                      "object 7", "object 1", "flip"}));
  EXPECT_EQ(w.Events(EvLayerMovement),
            (std::vector<CrossCallInfo>{{EvLayerMovement, 101, 0, 0, 2},
                                        {EvLayerMovement, 102, 0, 0, 2}}));
  w.devices.log.clear();
  w.rt.state().framecounter = 3;
  // At the odd framecount 3, the DispBlink object 7 is not drawn.
  Internals(w.rt).ComposeFrame(Wipe::Plain);
  EXPECT_EQ(std::count(w.devices.log.begin(), w.devices.log.end(), "object 7"), 0);
}

TEST_F(Loop, WithoutLayersOnlyObjectsAtZeroOrBelowAndInFrontAreDrawn) {
  Obj(1);
  Obj(0);
  Obj(LayerInFront);
  Obj(2147483646);
  w.rt.state().running = true;
  Internals(w.rt).ComposeFrame(Wipe::Plain);
  // Without layers, the objects on 1 and on 2147483646 are skipped, while those on 0 and
  // LayerInFront are drawn.
  EXPECT_EQ(w.devices.log, (std::vector<std::string>{"fill 0", "object 2", "object 3", "flip"}));
}

TEST_F(Loop, ALayerWhoseBitmapIsGoneIsNeitherAskedNorDrawn) {
  Layers(2);
  w.rt.state().devices.bitmaps.erase(w.rt.state().devices.bitmaps.begin());
  Obj(1);
  w.rt.state().running = true;
  Internals(w.rt).ComposeFrame(Wipe::Plain);
  // Layer 101 now refers to a missing bitmap, so it gets neither a draw nor an EvLayerMovement,
  // yet object 1 on it is still drawn in its place.
  EXPECT_EQ(w.devices.log,
            (std::vector<std::string>{"fill 0", "object 1", "layer 102 at 0,0", "flip"}));
  EXPECT_EQ(w.Events(EvLayerMovement).size(), 1u);
}

TEST_F(Loop, TheLayerPositionComesFromTheLogicSide) {
  Layers(1);
  w.hooks[EvLayerMovement] = [](const CrossCallInfo&) {};
  w.rt.WinSetViewPosition(40, 32, 0);
  w.rt.state().running = true;
  Internals(w.rt).ComposeFrame(Wipe::Plain);
  // With a hook on EvLayerMovement installed, the layer is drawn at the view position set by
  // WinSetViewPosition, right after the fill.
  EXPECT_EQ(w.devices.log[1], "layer 101 at 40,32");
}

TEST_F(Loop, WindowedFramesArePresentedAsARectangle) {
  w.rt.state().fullscreen = 0;
  w.rt.state().running = true;
  Internals(w.rt).ComposeFrame(Wipe::Plain);
  EXPECT_EQ(w.devices.log.back(), "present 0,0,320,240");
  w.devices.log.clear();
  // A Paint message composes and presents a frame only when windowed; in fullscreen it logs
  // nothing.
  Internals(w.rt).GameWindowProc({WindowMessage::Kind::Paint, 0});  // a repaint composes a frame
  EXPECT_EQ(w.devices.log.back(), "present 0,0,320,240");
  w.rt.state().fullscreen = 1;
  w.devices.log.clear();
  Internals(w.rt).GameWindowProc({WindowMessage::Kind::Paint, 0});
  EXPECT_TRUE(w.devices.log.empty());
}

TEST_F(Loop, TheLevelStartObjectIsInitialisedInTheFirstStep) {
  w.Type(0, Rec(0, 0, 0));
  w.hooks[EvObjectInit] = [&](const CrossCallInfo& e) {
    if (e.p1 == 0) {
      for (int i = 0; i < 3; ++i) w.rt.WinInitGameObject(7, i, 10 * i, 0);
    }
  };
  w.quitAtFrame = 1;
  w.rt.WinPlayLevel();
  const auto inits = w.Events(EvObjectInit);
  ASSERT_EQ(inits.size(), 4u);
  EXPECT_EQ(inits[0], (CrossCallInfo{EvObjectInit, 0, 0, 1, -1, -1, 0}));
  // The type-0 object's init runs in the first step, and the three type-7 objects its hook creates
  // are initialised in the same step. The last of them carries the 2, 20 and 0 passed to
  // WinInitGameObject, with 4 where the first had 1.
  EXPECT_EQ(inits[3], (CrossCallInfo{EvObjectInit, 7, 2, 4, 20, 0, 0}));
  // all of them before the frame's text items
  EXPECT_EQ(w.events.back().code, EvQuitLevel);
  EXPECT_EQ(w.events[w.events.size() - 2].code, EvTextItems);
}

TEST_F(Loop, OneMessagePerFrame) {
  ObjectRecWords r = Rec(5, 50, 50);
  r[rw::Options] = OptGetKeys;
  w.Type(16, r);
  w.Map({"o..", "..."});
  for (int vk : {37, 39}) w.devices.messages.push_back({WindowMessage::Kind::KeyPressed, vk});
  w.quitAtFrame = 1;
  w.rt.WinPlayLevel();
  // Two presses are queued, but a one-frame level takes only the first, so one key-down reaches
  // the OptGetKeys object and one message stays queued.
  EXPECT_EQ(w.Events(EvObjectKeyDown).size(), 1u);
  EXPECT_EQ(w.devices.messages.size(), 1u);
}

TEST_F(Loop, RunningALevelInsideALevelIsRefused) {
  w.hooks[EvQuitLevel] = [&](const CrossCallInfo&) {
    testing::internal::CaptureStderr();
    // A WinPlayLevel call from the quit hook, while a level is still running, only writes a
    // message naming WinPlayLevel, so just one EvQuitLevel is seen.
    w.rt.WinPlayLevel();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("WinPlayLevel"), std::string::npos);
  };
  w.quitAtFrame = 1;
  w.rt.WinPlayLevel();
  EXPECT_EQ(w.Events(EvQuitLevel).size(), 1u);
}

TEST_F(Loop, TheWindowsDestructionReleasesEverything) {
  Layers(1);
  w.rt.state().devices.animations.push_back({1, 1, {{1, 1}}, 0, 1, 1});
  w.Spawn(Rec(5, 0, 0));
  w.rt.WinCreateUserEvent(1, 0, 0, -1, -1, 3);
  // Destroy frees objects, events, layers, animations and bitmaps without any EvObjectDone and
  // logs only the device release. A later MusicEnded still replays the music.
  Internals(w.rt).GameWindowProc({WindowMessage::Kind::Destroy, 0});
  const RuntimeState& s = w.rt.state();
  EXPECT_TRUE(s.objectlist.empty());
  EXPECT_TRUE(s.eventlist.empty());
  EXPECT_TRUE(s.devices.layers.empty());
  EXPECT_TRUE(s.devices.animations.empty());
  EXPECT_TRUE(s.devices.bitmaps.empty());
  EXPECT_TRUE(w.Events(EvObjectDone).empty());
  EXPECT_EQ(w.devices.log, (std::vector<std::string>{"release"}));
  Internals(w.rt).GameWindowProc({WindowMessage::Kind::MusicEnded, 0});
  EXPECT_EQ(w.devices.log.back(), "replay music");
}

TEST_F(Loop, LoopingAnimationsAndTileSequencesAdvanceOncePerFrame) {
  RuntimeState& s = w.rt.state();
  s.devices.animations.push_back({1, 1, {{1, 2}, {2, 1}}, 0, 2, 1});
  GameBitmapEntry bitmap{1, nullptr, 20, 16, 20, 16, 1, 1, 0, {}, "b"};
  bitmap.sequences.push_back({-1, {{5, 3}, {6, 1}}, 2, 0});
  s.devices.bitmaps.push_back(bitmap);
  std::vector<int32_t> anim, tile;
  s.running = true;
  for (int i = 0; i < 8; ++i) {
    Internals(w.rt).ComposeFrame(Wipe::Plain);
    anim.push_back(s.devices.animations[0].pos);
    const TileSequenceEntry& t = s.devices.bitmaps[0].sequences[0];
    tile.push_back(t.pairs[static_cast<size_t>(t.pos)].first);
  }
  // The second number of each pair sets how many frames its entry stays: tile 5 shows for three
  // frames and 6 for one. The animation holds entry 0 for two frames and entry 1 for one, its
  // first run being one frame short.
  EXPECT_EQ(anim, (std::vector<int32_t>{0, 1, 0, 0, 1, 0, 0, 1}));
  EXPECT_EQ(tile, (std::vector<int32_t>{5, 5, 5, 6, 5, 5, 5, 6}));
}

}  // namespace
}  // namespace vesk::test
