#include <gtest/gtest.h>

#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

std::map<std::string, Bytes> Waves() {
  return {{"JUMP.WAV", SimpleWave()}, {"BAD.WAV", Bytes(40, 7)}};
}

struct SoundWorld : DeviceWorld {
  SoundWorld() : DeviceWorld(Waves()) { Open(); }
  int32_t Load(int32_t id, const char* name, int32_t buffers) {
    return rt().WinInitSoundSample(id, Text(name), buffers, 0).result;
  }
  std::vector<std::string> Plays() {
    std::vector<std::string> out;
    for (const std::string& l : sound.log)
      if (l.rfind("play", 0) == 0 || l.rfind("stop", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST(SoundSamples, OverlappingPlaysTakeTheBuffersInTurn) {
  SoundWorld w;
  ASSERT_EQ(w.backend->SoundEnabled(), true);
  ASSERT_EQ(w.Load(5, "JUMP.WAV", 3), ResultOk);
  // Eight plays while every earlier one still sounds: each reaches the device, the oldest
  // buffer stopped for it once all three are taken, round and round.
  for (int i = 0; i < 8; ++i) w.backend->PlaySample(5, -100 * i, 0, 0);
  EXPECT_EQ(w.Plays(),
            (std::vector<std::string>{"play 0 0 0 0", "play 1 -100 0 0", "play 2 -200 0 0",
                                      "stop 0", "play 0 -300 0 0", "stop 1", "play 1 -400 0 0",
                                      "stop 2", "play 2 -500 0 0", "stop 0", "play 0 -600 0 0",
                                      "stop 1", "play 1 -700 0 0"}));
}

TEST(SoundSamples, OneBufferDropsARepeatAndAFreeBufferIsReused) {
  SoundWorld w;
  ASSERT_EQ(w.Load(1, "JUMP.WAV", 1), ResultOk);
  w.backend->PlaySample(1, 0, 0, 0);
  w.backend->PlaySample(1, 0, 0, 0);  // still sounding: dropped
  EXPECT_EQ(w.Plays().size(), 1u);
  ASSERT_EQ(w.Load(2, "JUMP.WAV", 3), ResultOk);
  w.backend->PlaySample(2, 0, 0, 22050);
  w.sound.playing[1] = false;  // it ended
  w.backend->PlaySample(2, 0, -500, 0);
  EXPECT_EQ(w.Plays(),
            (std::vector<std::string>{"play 0 0 0 0", "play 1 0 0 22050", "play 1 0 -500 0"}));
}

TEST(SoundSamples, TheNewestOfAnIdPlaysAndBrokenFilesKeepAnEntry) {
  SoundWorld w;
  ASSERT_EQ(w.Load(3, "JUMP.WAV", 1), ResultOk);
  ASSERT_EQ(w.Load(3, "JUMP.WAV", 1), ResultOk);
  w.backend->PlaySample(3, 0, 0, 0);
  EXPECT_EQ(w.Plays(), std::vector<std::string>{"play 1 0 0 0"});
  testing::internal::CaptureStderr();
  EXPECT_EQ(w.Load(4, "BAD.WAV", 2), ResultOk);
  EXPECT_EQ(w.Load(6, "MISSING.WAV", 2), ResultOk);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\"BAD.WAV\""), std::string::npos) << err;
  EXPECT_NE(err.find("\"MISSING.WAV\""), std::string::npos) << err;
  EXPECT_EQ(w.state().devices.samples.size(), 4u);
  w.backend->PlaySample(4, 0, 0, 0);
  w.backend->PlaySample(6, 0, 0, 0);
  w.backend->PlaySample(99, 0, 0, 0);
  EXPECT_EQ(w.Plays().size(), 1u);
  EXPECT_EQ(w.Load(-1, "", 0), ResultOk);
  EXPECT_TRUE(w.state().devices.samples.empty());
  EXPECT_EQ(std::count(w.sound.log.begin(), w.sound.log.end(), "release 0"), 1);
}

TEST(SoundSamples, DuplicatesFallBackToFreshBuffersOrTheSetIsDropped) {
  SoundWorld w;
  w.sound.duplicates = false;
  ASSERT_EQ(w.Load(1, "JUMP.WAV", 3), ResultOk);
  EXPECT_EQ(w.sound.creations, 3);
  EXPECT_EQ(w.state().devices.samples[0].set->buffers.size(), 3u);
  w.sound.creationsAllowed = 4;
  ASSERT_EQ(w.Load(2, "JUMP.WAV", 3), ResultOk);  // only one more buffer can be had
  EXPECT_EQ(w.state().devices.samples[0].set, nullptr);
  EXPECT_EQ(std::count(w.sound.log.begin(), w.sound.log.end(), "release 3"), 1);  // given back
  ASSERT_EQ(w.Load(7, "JUMP.WAV", 0), ResultOk);  // no count: one buffer
  ASSERT_EQ(w.Load(8, "JUMP.WAV", -3), ResultOk);
}

TEST(SoundSamples, SamplesThatOutliveTheirDevicesGiveTheirBuffersBackOnce) {
  SoundWorld w;
  ASSERT_EQ(w.Load(1, "JUMP.WAV", 2), ResultOk);
  w.sound.log.clear();
  w.attached.reset();  // the devices go first, as in the program
  EXPECT_EQ(std::count(w.sound.log.begin(), w.sound.log.end(), "release 0"), 1);
  EXPECT_EQ(std::count(w.sound.log.begin(), w.sound.log.end(), "release 1"), 1);
  const size_t logged = w.sound.log.size();
  w.state().devices.samples.clear();  // the runtime's entries go later
  EXPECT_EQ(w.sound.log.size(), logged);
}

TEST(SoundSamples, WithoutADeviceSamplesAreRefusedButFreeingAnswersOk) {
  DeviceWorld w(Waves());
  w.sound.opens = false;
  w.Open();
  EXPECT_EQ(w.backend->SoundEnabled(), false);
  EXPECT_EQ(w.rt().WinInitSoundSample(1, Text("JUMP.WAV"), 1, 9), (WinResult{ResultNoDevice, 9}));
  EXPECT_EQ(w.rt().WinInitSoundSample(-1, {}, 0, 9), (WinResult{ResultOk, 9}));
  w.backend->PlaySample(1, 0, 0, 0);
  EXPECT_TRUE(w.sound.log.size() == 1);  // only the attempt to open
}

TEST(SoundSamples, WithoutADeviceTheWindowSaysOnceWhyTheGamePlaysSilently) {
  struct WhyCase {
    const char* whyNot;
    const char* said;
  };
  const WhyCase cases[] = {
      {"SDL_AUDIODRIVER=x names no audio driver SDL has here: alsa",
       "no sound device could be opened (SDL_AUDIODRIVER=x names no audio driver SDL has here: "
       "alsa): the game plays silently\n"},
      {"", "no sound device could be opened: the game plays silently\n"},  // the device cannot tell
  };
  for (const WhyCase& c : cases) {
    DeviceWorld w;
    w.sound.opens = false;
    w.sound.whyNot = c.whyNot;
    testing::internal::CaptureStderr();
    w.Open();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
  }
}

// A device still opening as the window opens (a slow sound server): the
// window does not wait for it. Samples asked for meanwhile get their buffers
// when it opens, and play from then on; a play asked before is dropped, never
// heard late. A device that fails at last is said once.
TEST(SoundSamples, ADeviceStillOpeningGetsTheSamplesAskedMeanwhileWhenItOpens) {
  for (const bool opens : {true, false}) {
    DeviceWorld w(Waves());
    w.sound.stillOpening = true;
    w.sound.opens = opens;
    w.sound.whyNot = "no card";
    testing::internal::CaptureStderr();
    w.Open();
    EXPECT_EQ(w.backend->SoundEnabled(), true);
    EXPECT_EQ(w.rt().WinInitSoundSample(2, Text("JUMP.WAV"), 1, 0).result, ResultOk);
    EXPECT_EQ(w.rt().WinInitSoundSample(-1, {}, 0, 0).result, ResultOk);  // gone before it opens
    EXPECT_EQ(w.rt().WinInitSoundSample(1, Text("JUMP.WAV"), 2, 0).result, ResultOk);
    w.backend->PlaySample(1, 0, 0, 0);
    w.backend->TakeMessage();  // a frame
    EXPECT_EQ(w.sound.creations, 0);
    w.sound.stillOpening = false;
    w.backend->TakeMessage();
    w.backend->TakeMessage();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              opens ? "" : "no sound device could be opened (no card): the game plays silently\n");
    EXPECT_EQ(w.backend->SoundEnabled(), opens);
    EXPECT_EQ(w.sound.playing.size(), opens ? 2u : 0u);  // sample 1's two buffers only
    w.backend->PlaySample(1, -300, 0, 0);
    std::vector<std::string> plays;
    for (const std::string& l : w.sound.log)
      if (l.rfind("play", 0) == 0) plays.push_back(l);
    EXPECT_EQ(plays,
              opens ? std::vector<std::string>{"play 0 -300 0 0"} : std::vector<std::string>{});
  }
}

TEST(SoundSamples, QueuedPlaysReachTheDeviceFromTheObjectStep) {
  SoundWorld w;
  ASSERT_EQ(w.Load(2, "JUMP.WAV", 2), ResultOk);
  w.rt().WinPlaySoundSample(2, -600, 300, 11025, 0);
  w.state().running = true;
  Internals(w.rt()).StepObjects();
  EXPECT_EQ(w.Plays(), std::vector<std::string>{"play 0 -600 300 11025"});
}

}  // namespace
}  // namespace vesk::test
