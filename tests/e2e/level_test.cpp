// A small level played end to end on the real two threads and SDL's devices,
// headless: two layers, objects with sprites, a key-driven hero, a sound
// sample, music and a text item. Keys are pushed into SDL's queue from the
// logic side; frames are read from the back buffer while the window thread
// waits on the text event; the sound goes to SDL's disk driver and is measured.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/SdlRuntime.h"
#include "platform/Framework.h"
#include "platform/Mixer.h"
#include "tests/e2e/EndToEndFixture.h"
#include "tests/handoff/Watchdog.h"
#include "tests/platform/DiskAudio.h"
#include "tests/platform/TempFolder.h"
#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

// A 16-bit mono sine: smooth enough that resampling keeps its peak.
Bytes SineWave(uint32_t rate, uint32_t frames, double hz, double amplitude) {
  Bytes d;
  for (uint32_t i = 0; i < frames; ++i)
    Put16(d, static_cast<uint16_t>(static_cast<int16_t>(
                 std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)))));
  return MakeWave({{"fmt ", FormatBody(1, 1, rate, 16)}, {"data", d}});
}

TEST(EndToEnd, ALevelPlaysWithKeysPicturesTextSoundAndMusic) {
  const Watchdog watchdog;
  TempFolder dir;
  // The sound goes to a file: set before the window side opens the sound device.
  DiskAudio disk(dir.path());

  const Bytes back = CodedBmp(80, 48);     // 2 x 3 tiles of 40 x 16
  const Bytes sprites = CodedBmp(48, 16);  // 2 frames of 24 x 16
  const Bytes jump = SineWave(22050, 4410, 441, 8000);
  const Bytes tune = QuietMidi();
  const Resource table[] = {
      {"Back.bmp", back}, {"Sprites.bmp", sprites}, {"JUMP.WAV", jump}, {"Tune.mid", tune}};

  SdlRuntime rt;
  int32_t window = 0, music = -1, sample = -1;
  int32_t keydowns = 0, keyups = 0, frames = 0;
  int32_t heroXAtKeyUp = 0;
  bool textSeen = false, heroSeen = false, layerSeen = false, walkerSeen = false;

  runFramework(
      [&](EventLink& link) -> RequestHandlers& {
        rt = MakeSdlRuntime(link, table, nullptr, MixerSettings{});
        return *rt.runtime;
      },
      [&](RequestLink& rq) {
        window = rq.request({RqCreateGameWindow, 320, 240, 16, 1, 0, 0}, "WinCreateGameWindow").p1;
        Runtime& r = *rt.runtime;
        std::vector<int32_t> cells(20 * 15, 0);
        cells[6 * 20 + 3] = Hero << 8;
        cells[10 * 20 + 8] = Walker << 8;
        r.WinSetBoundMap(20, 16, PackCells(cells), 20, 15, 16, 2, 2, 0);
        r.WinSetViewPosition(0, 0, 0);
        const int32_t bg = r.WinInitGameBitmap(0, Text("Back.bmp"), 80, 48, 40, 16, 0).result;
        r.WinInitLayer(1, bg, PackCells({1, 2, 3, 4, 5, 6}), 2, 3, 1, 0);  // the background
        r.WinInitLayer(2, bg, PackCells({0, 0, 0, -1}), 2, 2, 1, 0);       // sparse, animated
        r.WinInitTileSequence(bg, -1, Pairs({{1, 2}, {2, 2}}), 0);
        r.WinSetTransparentColor(bg, 0, 0, 0);
        sample = r.WinInitSoundSample(1, Text("JUMP.WAV"), 2, 0).result;
        music = r.WinPlayMusic(Text("Tune.mid"), 1, 0).result;
        const int32_t sp = r.WinInitGameBitmap(0, Text("Sprites.bmp"), 48, 16, 24, 16, 0).result;
        const int32_t still = r.WinInitSpriteAnimation(sp, Pairs({{1, 100}}), 1, 0).result;
        const int32_t walk = r.WinInitSpriteAnimation(sp, Pairs({{1, 3}, {2, 3}}), 0, 0).result;
        r.WinSetLevelOptions(0, 0, 0, 1, 0, 0, 0, 0);

        auto onEvent = [&](const CrossCallInfo& e) -> CrossCallInfo {
          switch (e.code) {
            case EvObjectInit: {
              ObjectRecWords w = Rec(e.p1, e.p4, e.p5, 24, 16);
              w[rw::Sprite] = e.p1 == Hero ? still : walk;
              w[rw::Layer] = 2;
              if (e.p1 == Hero) w[rw::Options] = OptGetKeys;
              if (e.p1 == Walker) w[rw::SpeedX] = 256;
              w[rw::ForgetX] = w[rw::ForgetY] = 100;
              r.WinSetObjectRec(e.p3, w, 0);
              break;
            }
            case EvObjectKeyDown:
              if (e.p3 == KeyRight) {
                ++keydowns;
                WinObjectRecResult w = r.WinGetObjectRec(e.p2, 0);
                w.words[rw::SpeedX] = 512;
                r.WinSetObjectRec(e.p2, w.words, 0);
                rq.request({RqPlaySoundSample, 1, -600, -10000, 0, 0, 0},
                           "WinPlaySoundSample");  // half, left
              }
              break;
            case EvObjectKeyUp:
              if (e.p3 == KeyRight) {
                ++keyups;
                WinObjectRecResult w = r.WinGetObjectRec(e.p2, 0);
                w.words[rw::SpeedX] = 0;
                heroXAtKeyUp = w.words[rw::PosX];
                r.WinSetObjectRec(e.p2, w.words, 0);
              }
              break;
            case EvLayerMovement: return {ReplyTwo, e.p2, e.p3};
            case EvTextItems: {
              r.WinDrawGameText(4, 4, Text("Lives %d"), 3, 255, 255, 255, Text("Arial"), 14, 1, 0,
                                1, 1, 1, 0, 0, 0, 0, 0);
              if (frames == 100) {
                // The frame as composed, before it is shown.
                const Surface16& b = rt.display->back();
                textSeen = LivesTextShows(b);
                const WinObjectRecResult h = r.WinGetObjectRec(1, 0);
                heroSeen = b.at(h.words[rw::PosX] + 5, h.words[rw::PosY] + 5) == Code(5, 5);
                // Background cell (2, 12) repeats cell (0, 0): tile 1, from (20, 8).
                layerSeen = b.at(100, 200) == Code(20, 8);
                int32_t walkers = 0;
                for (const ObjectEntry& o : r.state().objectlist)
                  walkers += o.objtype == Walker && o.posx > 160;
                walkerSeen = walkers == 1;
              }
              break;
            }
            case EvQuitLevel:
              HoldRightKeyFrom20To60(++frames);
              return {ReplyOne, frames >= 200 ? 1 : 0};
            default: break;
          }
          return {ReplyNone};
        };
        rq.requestWithCallbacks({RqPlayLevel, 0, 0, 0, 0, 0, 0}, EventCallback(onEvent));
        // The frames are not paced and may all pass within the sample's 0.2 s:
        // the device writes on until half a second of sound is in the file.
        disk.waitForFrames(MixerRate / 2);
        r.WinStopMusic(0);
        r.WinInitSoundSample(-1, {}, 0, 0);
        rq.closeProcess();
      });
  rt = SdlRuntime{};

  EXPECT_EQ(window, 1);
  EXPECT_EQ(sample, ResultOk);
  EXPECT_EQ(music, ResultOk);
  EXPECT_EQ(frames, 200);
  EXPECT_EQ(keydowns, 1);
  EXPECT_EQ(keyups, 1);
  // 2 pixels a frame for the frames the key was held (give or take the frame the keys arrived in).
  EXPECT_NEAR(heroXAtKeyUp, HeroXAtKeyUp, 4);
  EXPECT_TRUE(textSeen);
  EXPECT_TRUE(heroSeen);
  EXPECT_TRUE(layerSeen);
  EXPECT_TRUE(walkerSeen);

  // The mixed sound: the sample, at half volume and panned fully left, is the
  // difference of the two channels (the music sounds in both alike).
  const std::vector<DiskAudio::Frame> out = disk.frames();
  ASSERT_GE(out.size(), static_cast<size_t>(MixerRate / 2));
  int32_t peak = 0;
  for (const DiskAudio::Frame& f : out) peak = std::max(peak, std::abs(f[0] - f[1]));
  EXPECT_NEAR(peak, 4000, 120);
}

}  // namespace
}  // namespace vesk::test
