// The SDL devices under SDL's dummy drivers: no display, no speakers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/SdlMediaControl.h"
#include "platform/SdlScreen.h"
#include "platform/SdlSoundDevice.h"
#include "tests/platform/DiskAudio.h"
#include "tests/platform/Fixtures.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempFolder.h"
#include "tests/window/DisplayClaim.h"

namespace vesk::test {
namespace {

TEST(SdlSoundDevice, BuffersPlayStopAndAreReleased) {
  MixerOutput output;
  SdlSoundDevice device(output);
  ASSERT_TRUE(device.open()) << SDL_GetError();
  const Bytes file = SimpleWave(22050, 22050);  // one second
  const WaveImage wave = ParseWave(file, "tone.wav");
  ASSERT_TRUE(wave.ok());
  const int32_t first = device.createBuffer(wave.format, wave.data);
  ASSERT_NE(first, NoSoundBuffer);
  const int32_t second = device.duplicateBuffer(first);
  ASSERT_NE(second, NoSoundBuffer);
  EXPECT_NE(first, second);
  EXPECT_FALSE(device.isPlaying(first));
  device.play(first, -1000, 2000, 0);
  device.play(second, 0, 0, 44100);
  EXPECT_TRUE(device.isPlaying(first));
  EXPECT_TRUE(device.isPlaying(second));
  device.stop(first);
  EXPECT_FALSE(device.isPlaying(first));
  EXPECT_TRUE(device.isPlaying(second));
  device.releaseBuffer(second);
  EXPECT_FALSE(device.isPlaying(second));
  EXPECT_EQ(device.duplicateBuffer(first), 1);  // the freed channel is taken again
  EXPECT_EQ(device.createBuffer(WaveFormat{3, 1, 22050, 0, 4, 32}, wave.data), NoSoundBuffer);
  EXPECT_EQ(device.duplicateBuffer(99), NoSoundBuffer);
  device.play(99, 0, 0, 0);  // an unknown buffer does nothing
  device.close();
  EXPECT_FALSE(device.isPlaying(first));
}

TEST(SdlSoundDevice, APlayThatWouldTakeTooMuchMemoryToConvertIsNotPlayed) {
  MixerOutput output;
  SdlSoundDevice device(output);
  ASSERT_TRUE(device.open()) << SDL_GetError();
  // Forty-five seconds of 8-bit mono: fine at its own rate, gigabytes at 100 Hz.
  const std::vector<uint8_t> data(1 << 20, 0x80);
  const int32_t buffer = device.createBuffer(WaveFormat{1, 1, 22050, 22050, 1, 8}, data);
  ASSERT_NE(buffer, NoSoundBuffer);
  device.play(buffer, 0, 0, 100);
  EXPECT_FALSE(device.isPlaying(buffer));
  device.play(buffer, 0, 0, 0);
  EXPECT_TRUE(device.isPlaying(buffer));
  device.close();
}

TEST(SdlSoundDevice, AClosedDeviceMakesNoBuffers) {
  MixerOutput output;
  SdlSoundDevice device(output);
  const Bytes file = SimpleWave();
  const WaveImage wave = ParseWave(file, "tone.wav");
  EXPECT_EQ(device.createBuffer(wave.format, wave.data), NoSoundBuffer);
}

// SDL's drivers of a kind as the player is told them: "a, b, c".
std::string SdlDriverList(int count, const char* (*name)(int)) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i == 0 ? "" : ", ") + std::string(name(i));
  return list;
}

// Without an output the device says why: SDL's own reason, or that
// SDL_AUDIODRIVER names no driver SDL has (and those it has). The output is
// tried once: a later opening, by the device or by the music, fails at once
// with the same reason, though a working driver is named by then. A device
// on an output that opens has nothing to say.
TEST(SdlSoundDevice, SaysWhyItCannotOpenAndTriesOnce) {
  TempFolder dir;
  dir.write("Vesk.mid", MakeMidi(960));
  const GameFiles files({}, {dir.path()});
  // SDL's reason names the file as set: a line break or an escape sequence in
  // it is shown escaped.
  const std::string missing = (dir.path() / "no such\x1b[2J\nfolder" / "out.raw").string();
  const std::string missingShown = dir.path().string() + "/no such\\x1b[2J\\x0afolder/out.raw";
  struct WhyCase {
    const char* driver;
    std::string why;  // what it says contains this
  };
  const WhyCase cases[] = {
      {"bogus", "SDL_AUDIODRIVER=\"bogus\" names no audio driver SDL has here: " +
                    SdlDriverList(SDL_GetNumAudioDrivers(), SDL_GetAudioDriver)},
      {"bogus,Wrong", "SDL_AUDIODRIVER=\"bogus,Wrong\" names no audio driver SDL has here: "},
      {"bogus,disk", missingShown},  // a driver SDL has, which cannot write its file
      // A setting from outside is quoted: no escape sequence or forged line.
      {"\x1b[31mX\nveskaroo: fake",
       "SDL_AUDIODRIVER=\"\\x1b[31mX\\x0aveskaroo: fake\" names no audio driver SDL has here: "},
  };
  for (const WhyCase& c : cases) {
    MixerOutput output;
    SdlSoundDevice device(output);
    {
      const ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
      const ScopedEnv file("SDL_DISKAUDIOFILE", missing);
      EXPECT_FALSE(device.open()) << c.driver;
      EXPECT_NE(device.whyNotOpen().find(c.why), std::string::npos)
          << c.driver << ": " << device.whyNotOpen();
    }
    const std::string why = device.whyNotOpen();
    EXPECT_FALSE(device.open()) << c.driver;
    EXPECT_EQ(device.whyNotOpen(), why);
    SdlMediaControl music(files, output);
    EXPECT_FALSE(music.command("open Vesk.mid type sequencer alias MUSIC")) << c.driver;

    MixerOutput working;
    SdlSoundDevice later(working);
    ASSERT_TRUE(later.open()) << SDL_GetError();
    EXPECT_EQ(later.whyNotOpen(), "");
    later.close();
  }
}

// The one try of an output, on an opener of the test's own.
TEST(MixerOutput, AFailedOpeningIsTheLastTried) {
  using State = MixerOutput::State;
  int tries = 0, closes = 0;
  bool works = false;
  const auto closer = [&] { ++closes; };
  {
    MixerOutput output({.opener =
                            [&](std::string& why) {
                              ++tries;
                              why = works ? "" : "no card";
                              return works;
                            },
                        .closer = closer,
                        .wait = {}});
    std::string why;
    EXPECT_EQ(output.open(why), State::Failed);
    EXPECT_EQ(why, "no card");
    works = true;  // a card that appears later is not looked for
    why.clear();
    EXPECT_EQ(output.open(why), State::Failed);
    EXPECT_EQ(why, "no card");
    EXPECT_EQ(tries, 1);
  }
  EXPECT_EQ(closes, 0);
  {
    MixerOutput found({.opener =
                           [&](std::string&) {
                             ++tries;
                             return true;
                           },
                       .closer = closer,
                       .wait = {}});
    std::string why;
    EXPECT_EQ(found.open(why), State::Open);
    EXPECT_EQ(found.open(why), State::Open);  // the sound and the music share one opening
    EXPECT_EQ(tries, 2);
  }
  EXPECT_EQ(closes, 1);  // closed once, as it goes
}

TEST(SdlMediaControl, OpensPlaysAndClosesCheckedMidiFiles) {
  TempFolder dir;
  dir.write("Vesk.mid", MakeMidi(960));
  Bytes broken{'M', 'T', 'h', 'd'};
  broken.resize(64, 0x55);
  dir.write("Broken.mid", broken);
  const GameFiles files({}, {dir.path()});
  MixerOutput output;
  SdlMediaControl music(files, output);
  EXPECT_FALSE(music.command("play MUSIC from 0 notify"));  // nothing open
  EXPECT_TRUE(music.command("close all"));
  EXPECT_FALSE(music.command("open Missing.mid type sequencer alias MUSIC"));
  EXPECT_FALSE(music.command("open Broken.mid type sequencer alias MUSIC"));
  ASSERT_TRUE(music.command("open vesk.MID type sequencer alias MUSIC"));
  EXPECT_FALSE(music.command("open Vesk.mid type sequencer alias MUSIC"));  // the alias is taken
  EXPECT_TRUE(music.command("play MUSIC from 0 notify"));
  EXPECT_FALSE(music.takeFinished());  // still playing
  EXPECT_TRUE(music.command("close all"));
  EXPECT_FALSE(music.takeFinished());  // closed, not ended
  EXPECT_FALSE(music.command("play MUSIC from 0"));
  EXPECT_FALSE(music.command("seek MUSIC to start"));
}

TEST(SdlMediaControl, APieceThatEndsIsReportedOnceAndOnlyWithNotify) {
  TempFolder dir;
  dir.write("Short.mid", MakeMidi(40));  // about a fifth of a second
  const GameFiles files({}, {dir.path()});
  MixerOutput output;
  SdlMediaControl music(files, output);
  ASSERT_TRUE(music.command("open Short.mid type sequencer alias MUSIC"));
  ASSERT_TRUE(music.command("play MUSIC from 0 notify"));
  bool ended = false;
  for (int i = 0; i < 1000 && !ended; ++i) {
    ended = music.takeFinished();
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(ended);
  // Until the mixer has played the piece to its very end (its notes die away
  // for seconds after its length), no end is told again.
  const auto untoldToTheEnd = [&music]() -> std::string {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Mix_PlayingMusic() != 0 && std::chrono::steady_clock::now() < deadline) {
      if (music.takeFinished()) return "an end was told";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (Mix_PlayingMusic() != 0) return "still playing after 30 s";
    return music.takeFinished() ? "an end was told" : "";
  };
  EXPECT_EQ(untoldToTheEnd(), "");
  // Played again without notify: it plays to its end, and the end is not told.
  ASSERT_TRUE(music.command("play MUSIC from 0"));
  EXPECT_NE(Mix_PlayingMusic(), 0) << "the piece does not play";
  EXPECT_EQ(untoldToTheEnd(), "");
}

TEST(SdlScreen, OpensPresentsAndTranslatesKeys) {
  SdlScreen screen;
  ASSERT_TRUE(screen.openWindow("Veskaroo", 320, 240, true)) << SDL_GetError();
  EXPECT_TRUE(screen.headless());
  for (DisplayStep step :
       {DisplayStep::CreateDevice, DisplayStep::CooperativeLevel, DisplayStep::FrontSurface,
        DisplayStep::CreateClipper, DisplayStep::ClipperWindow, DisplayStep::ClipperOnFront,
        DisplayStep::BackBuffer, DisplayStep::Palette})
    EXPECT_TRUE(screen.perform(step));
  EXPECT_TRUE(screen.setDisplayMode(320, 240, 16));
  Surface16 picture(320, 240);
  picture.fill(Rgb565(255, 0, 0));
  screen.present(picture);
  while (screen.poll()) {
  }

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LEFT;
  e.key.repeat = 1;
  SDL_PushEvent(&e);
  e.key.keysym.sym = SDLK_LALT;  // no virtual key: passed over
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_EQ(screen.poll(), (ScreenMessage{ScreenMessage::Kind::KeyPressed, 37, true}));
  EXPECT_EQ(screen.poll(), (ScreenMessage{ScreenMessage::Kind::KeyReleased, 32, false}));
  EXPECT_EQ(screen.poll(), (ScreenMessage{ScreenMessage::Kind::Close, 0, false}));
  EXPECT_EQ(screen.poll(), std::nullopt);
  screen.releaseDisplay();
  EXPECT_FALSE(screen.setDisplayMode(320, 240, 16));
  screen.closeWindow();
}

// Headless play only where it is asked for; where SDL falls back to a driver
// without a screen by itself, the window is refused and the reason said.
struct DisplayCase {
  std::optional<std::string> driver;   // SDL_VIDEODRIVER
  std::optional<std::string> display;  // DISPLAY
  bool opens;
  std::string said;
  std::string notSaid;  // nothing: no check
};

// Opens the screen as the case asks and says on stderr what differs from what
// it expects; true when nothing does.
bool OpensAsExpected(const DisplayCase& c) {
  const ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
  const ScopedEnv display("DISPLAY", c.display);
  const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  SdlScreen screen;
  testing::internal::CaptureStderr();
  const bool opened = screen.openWindow("Veskaroo", 320, 240, true);
  const std::string said = testing::internal::GetCapturedStderr();
  bool ok = opened == c.opens;
  if (c.opens) {
    ok = ok && screen.headless() && screen.perform(DisplayStep::CreateDevice) && said.empty();
  } else {
    ok = ok && said.find(c.said) != std::string::npos && !screen.perform(DisplayStep::CreateDevice);
    ok = ok && (c.notSaid.empty() || said.find(c.notSaid) == std::string::npos);
  }
  screen.closeWindow();
  if (!ok) std::fprintf(stderr, "opened: %d, said: %s\n", opened ? 1 : 0, said.c_str());
  return ok;
}

// Each case runs in a child process of its own that ends without the leak
// check: SDL's probe of the X and Wayland libraries for a display that is not
// there leaves allocations of those libraries behind, after it has unloaded them.
TEST(SdlScreen, OpensHeadlessOnlyWhenAskedAndOtherwiseSaysNoDisplayWasReached) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string noDriver = " names no video driver SDL has here: " +
                               SdlDriverList(SDL_GetNumVideoDrivers(), SDL_GetVideoDriver);
  // A display that cannot be reached: a number the test holds with nothing
  // answering there (each case's process holds one of its own).
  DisplayClaim refusing = DisplayClaim::Free();
  ASSERT_TRUE(refusing.held()) << "no display number is free to hold";
  const std::string none = refusing.display();
  const DisplayCase cases[] = {
      {"dummy", std::nullopt, true, "", ""},
      {"offscreen", std::nullopt, true, "", ""},
      {"x11,offscreen", none, true, "", ""},
      {"", std::nullopt, false, "no display could be reached (DISPLAY is not set)",
       ""},  // as unset
      {std::nullopt, std::nullopt, false, "no display could be reached (DISPLAY is not set)", ""},
      {std::nullopt, none, false, "no display could be reached (DISPLAY=\"" + none + "\")", ""},
      {"x11", none, false,
       "no display could be reached with SDL_VIDEODRIVER=\"x11\" (DISPLAY=\"" + none + "\")", ""},
      {std::nullopt, "\x1b[2J" + none + "\n", false,
       "no display could be reached (DISPLAY=\"\\x1b[2J" + none + "\\x0a\")", ""},
      // A setting that names no driver SDL has is said as such, display or not.
      {"bogus", std::nullopt, false, "SDL_VIDEODRIVER=\"bogus\"" + noDriver, "no display"},
      {"bogus,Wrong", none, false, "SDL_VIDEODRIVER=\"bogus,Wrong\"" + noDriver, "no display"},
  };
  for (const DisplayCase& c : cases) {
    const std::string what =
        c.driver.value_or("no driver") + ", " + c.display.value_or("no display");
    EXPECT_EXIT(
        {
          const bool expected = OpensAsExpected(c);
          refusing.release();
          std::_Exit(expected ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << what;
  }
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

// Plays a 441 Hz sine (22050 frames a second) at twice its rate, panned right
// by 20 dB and at -6 dB, into SDL's disk driver, and measures the file.
TEST(SdlSoundDeviceOnDisk, PitchVolumeAndPanReachTheOutput) {
  TempFolder dir;
  const DiskAudio disk(dir.path());
  {
    MixerOutput output;
    SdlSoundDevice device(output);
    ASSERT_TRUE(device.open()) << SDL_GetError();
    Bytes data;
    for (int i = 0; i < 22050; ++i)
      Put16(data, static_cast<uint16_t>(static_cast<int16_t>(
                      std::lround(16000 * std::sin(2 * M_PI * 441 * i / 22050.0)))));
    const Bytes file = MakeWave({{"fmt ", FormatBody(1, 1, 22050, 16)}, {"data", data}});
    const WaveImage wave = ParseWave(file, "sine.wav");
    ASSERT_TRUE(wave.ok());
    const int32_t b = device.createBuffer(wave.format, wave.data);
    device.play(b, -600, 2000, 44100);  // half a second at twice the pitch
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    device.close();
  }
  const std::vector<DiskAudio::Frame> out = disk.frames();
  const size_t frames = out.size();
  ASSERT_GT(frames, 44100u / 10);
  const auto at = [&](size_t frame, int side) { return out[frame][static_cast<size_t>(side)]; };
  int32_t peakLeft = 0, peakRight = 0, crossings = 0, first = -1, last = -1;
  for (size_t f = 1; f < frames; ++f) {
    peakLeft = std::max<int32_t>(peakLeft, std::abs(at(f, 0)));
    peakRight = std::max<int32_t>(peakRight, std::abs(at(f, 1)));
    if (at(f - 1, 1) < 0 && at(f, 1) >= 0) {
      ++crossings;
      if (first < 0) first = static_cast<int32_t>(f);
      last = static_cast<int32_t>(f);
    }
  }
  // -6 dB: half of 16000 on the right; the left 20 dB below that.
  EXPECT_NEAR(peakRight, 8000, 300);
  EXPECT_NEAR(static_cast<double>(peakLeft) / peakRight, 0.1, 0.01);
  // Twice the pitch: 882 Hz at 44100 frames a second.
  ASSERT_GT(crossings, 20);
  EXPECT_NEAR(44100.0 * (crossings - 1) / (last - first), 882.0, 882.0 * 0.03);
}

}  // namespace
}  // namespace vesk::test
