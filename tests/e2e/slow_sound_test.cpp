// A sound output that is slow to open, or never opens (a sound server that
// accepts and never answers), on the real two threads and SDL's devices: the
// window draws its frames and the game ends meanwhile, without waiting for
// it; a sound asked for before it opens is never heard, one asked for after
// it is.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/SdlRuntime.h"
#include "platform/Framework.h"
#include "platform/Mixer.h"
#include "tests/e2e/EndToEndFixture.h"
#include "tests/handoff/Watchdog.h"
#include "tests/platform/DiskAudio.h"
#include "tests/platform/HeldOpening.h"
#include "tests/platform/TempFolder.h"
#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

// SDL's own opening, held until the test lets it go.
MixerSettings HeldMixer(const std::shared_ptr<HeldOpening>& held) {
  return HeldOpening::settings(held, OpenMixer, CloseMixer);
}

constexpr int32_t SlowSoundFrames = 120;

// Plays a level of SlowSoundFrames frames on a runtime whose sound output
// opens only when let go at frame `letGoAt` (never, when beyond the level).
// The sample sounds panned fully left at frame 10, and panned fully right
// at the first frame its buffers are made; with `disk`, the game ends once
// half a second of sound is written from then on. Answers the frames played.
int32_t PlayWithHeldSound(const std::shared_ptr<HeldOpening>& held, int32_t letGoAt,
                          DiskAudio* disk = nullptr) {
  const Bytes tone = SimpleWave(22050, 4410);
  const Resource table[] = {{"TONE.WAV", tone}};
  SdlRuntime rt;
  int32_t frames = 0;
  int32_t rightAskedAt = 0;  // the frame the right-hand sound was asked for in
  size_t writtenAtPlay = 0;  // the frames the device had written when the sound was asked for
  runFramework(
      [&](EventLink& link) -> RequestHandlers& {
        rt = MakeSdlRuntime(link, table, nullptr, HeldMixer(held));
        return *rt.runtime;
      },
      [&](RequestLink& rq) {
        rq.request({RqCreateGameWindow, 320, 240, 16, 1, 0, 0}, "WinCreateGameWindow");
        Runtime& r = *rt.runtime;
        r.WinSetBoundMap(20, 16, PackCells(std::vector<int32_t>(20 * 15, 0)), 20, 15, 16, 2, 2, 0);
        EXPECT_EQ(r.WinInitSoundSample(1, Text("TONE.WAV"), 1, 0).result, ResultOk);
        r.WinSetLevelOptions(0, 0, 0, 1, 0, 0, 0, 0);
        auto onEvent = [&](const CrossCallInfo& e) -> CrossCallInfo {
          if (e.code == EvLayerMovement) return {ReplyTwo, e.p2, e.p3};
          if (e.code != EvQuitLevel) return {ReplyNone};
          ++frames;
          if (frames == 10) rq.request({RqPlaySoundSample, 1, -600, -10000, 0, 0, 0}, "left");
          if (frames == letGoAt) held->letGo(true);
          const SoundBufferSet& set = *r.state().devices.samples.front().set;
          if (rightAskedAt == 0 && !set.buffers.empty()) {
            rq.request({RqPlaySoundSample, 1, -600, 10000, 0, 0, 0}, "right");
            rightAskedAt = frames;
            if (disk != nullptr) writtenAtPlay = disk->frames().size();
          }
          if (frames < SlowSoundFrames) return {ReplyOne, 0};
          // The output may open after the last frame, when the machine is
          // busy: the level goes on until the right-hand sound has played (a
          // sound asked for plays at the next frame's step).
          const bool heard = rightAskedAt != 0 && frames > rightAskedAt + 2;
          return {ReplyOne, letGoAt > SlowSoundFrames || heard ? 1 : 0};
        };
        rq.requestWithCallbacks({RqPlayLevel, 0, 0, 0, 0, 0, 0}, EventCallback(onEvent));
        // The frames are not paced: the device writes on until the sound is in
        // the file, however late it was asked for.
        if (disk != nullptr) disk->waitForFrames(writtenAtPlay + MixerRate / 2);
        r.WinInitSoundSample(-1, {}, 0, 0);
        rq.closeProcess();
      });
  rt = SdlRuntime{};
  return frames;
}

// The output never opens while the game plays: every frame is drawn, the
// game ends without waiting for it, and the opening, let go afterwards,
// closes what it opened on its own thread.
TEST(SlowSound, AnOutputThatNeverOpensHoldsNeitherTheFramesNorTheEnd) {
  const Watchdog watchdog;  // a window or an end that waited would never come
  const auto held = std::make_shared<HeldOpening>();
  EXPECT_EQ(PlayWithHeldSound(held, SlowSoundFrames + 1), SlowSoundFrames);
  // The opening's own thread counts it, perhaps only after the game's end.
  EXPECT_TRUE(held->waitFor([&] { return held->opens > 0; })) << "the opening never started";
  EXPECT_EQ(held->opened(), 1);
  // The window has gone, but SDL was not shut down under the opening, which
  // is about to call it.
  EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u) << "SDL was quit while the opening was under way";
  held->letGo(true);
  EXPECT_TRUE(held->waitFor([&] { return held->closes == 1; }))
      << "the opening's thread closes what it opened";
  EXPECT_TRUE(HeldOpening::threadEnded(held));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // The hold on SDL that the runtime left for its opening, given back as the
  // process's end would.
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// The output opens during the level: the sound asked for before is not
// heard, neither then nor later; the one asked for after it opened is.
TEST(SlowSound, ASoundAskedBeforeTheOutputOpensIsNeverHeardAndOneAfterIs) {
  const Watchdog watchdog;
  TempFolder dir;
  DiskAudio disk(dir.path());
  const auto held = std::make_shared<HeldOpening>();
  EXPECT_GE(PlayWithHeldSound(held, 30, &disk), SlowSoundFrames);
  EXPECT_TRUE(HeldOpening::threadEnded(held));
  // Each play sounds in one channel only: the loudest of each channel shows
  // which played.
  int32_t left = 0, right = 0;
  for (const DiskAudio::Frame& f : disk.frames()) {
    left = std::max(left, std::abs(int32_t{f[0]}));
    right = std::max(right, std::abs(int32_t{f[1]}));
  }
  EXPECT_EQ(left, 0) << "the sound asked for before the output opened is not heard";
  EXPECT_GT(right, 3000) << "the sound asked for after it opened is, at half volume";
}

}  // namespace
}  // namespace vesk::test
