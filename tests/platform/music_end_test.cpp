// When the music device tells of a looping piece's end: once the piece's own
// length has played, not when the synthesiser's last notes have died away
// after it; and never for a piece that ends as soon as it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/Mixer.h"
#include "platform/SdlMediaControl.h"
#include "tests/platform/DiskAudio.h"
#include "tests/platform/Fixtures.h"
#include "tests/platform/TempFolder.h"

namespace vesk::test {
namespace {

constexpr int Rate = MixerRate;

// The frames at which the output turns loud after at least `quiet` frames
// below the threshold (a tenth of its loudest sample).
std::vector<size_t> Onsets(const std::vector<DiskAudio::Frame>& out, size_t quiet) {
  int peak = 0;
  for (const auto& f : out) peak = std::max({peak, std::abs(int{f[0]}), std::abs(int{f[1]})});
  const int threshold = peak / 10;
  std::vector<size_t> onsets;
  size_t quietFor = quiet;
  for (size_t i = 0; i < out.size(); ++i) {
    const bool loud = std::abs(int{out[i][0]}) > threshold || std::abs(int{out[i][1]}) > threshold;
    if (loud && quietFor >= quiet) onsets.push_back(i);
    quietFor = loud ? 0 : quietFor + 1;
  }
  return onsets;
}

// Half a second at 96 ticks a quarter and 120 a minute: a short woodblock
// stroke on the drum channel at the start, then silence to the end of track.
//
// What is checked is where in the sound the device tells of each end, so
// that a busy machine, which runs this test's thread late, changes nothing:
// the output is counted in frames, as the disk driver writes it, not in
// time. Each replay starts after its end was told, so a play is at least
// the piece's length long (less the little by which its stroke may start
// after the play begins); and every time the device said the piece had not
// ended, less than the piece's length had been written since the piece's
// stroke began (the file holds no more than the device has mixed). How late
// this test's thread then starts the next play is its own delay, not the
// device's, and is not checked.
TEST(SdlMediaControlOnDisk, ALoopingPieceRestartsWhenItsLengthHasPlayed) {
  constexpr double PieceSeconds = 0.5;
  TempFolder dir;
  dir.write(
      "Beat.mid",
      MakeSmf(0, 96, {Join({{0x00, 0x99, 76, 127, 0x0C, 0x89, 76, 0}, VarLen(84), EndOfTrack})}));
  const DiskAudio disk(dir.path());
  int plays = 0;
  // For each play, the most frames written when the device last said it had
  // not ended.
  std::vector<size_t> notEndedAt;
  {
    const GameFiles files({}, {dir.path()});
    MixerOutput output;
    SdlMediaControl music(files, output);
    ASSERT_TRUE(music.command("open Beat.mid type sequencer alias MUSIC"));
    ASSERT_TRUE(music.command("play MUSIC from 0 notify"));
    plays = 1;
    notEndedAt.push_back(0);
    // As the window's procedure does: replay the piece when told of its end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (plays < 4 && std::chrono::steady_clock::now() < deadline) {
      const size_t written = disk.framesWritten();  // before the device is asked
      if (music.takeFinished()) {
        ASSERT_TRUE(music.command("play MUSIC from 0 notify"));
        ++plays;
        notEndedAt.push_back(0);
      } else {
        notEndedAt.back() = std::max(notEndedAt.back(), written);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(music.command("close all"));
  }
  ASSERT_EQ(plays, 4);
  const std::vector<size_t> starts = Onsets(disk.frames(), Rate / 10);
  ASSERT_EQ(starts.size(), 4u);
  constexpr double Leeway = 0.050;  // a mixing buffer and the stroke's attack, with room
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    const double play = static_cast<double>(starts[k + 1] - starts[k]) / Rate;
    EXPECT_GE(play, PieceSeconds - Leeway) << "play " << k + 1 << " ended early";
    const double notEnded =
        notEndedAt[k] > starts[k] ? static_cast<double>(notEndedAt[k] - starts[k]) / Rate : 0;
    EXPECT_LT(notEnded, PieceSeconds + Leeway / 5)
        << "play " << k + 1 << " was still not ended after " << notEnded << " s";
  }
}

TEST(SdlMediaControl, APieceThatEndsAsItStartsIsNotReplayed) {
  TempFolder dir;
  dir.write("Empty.mid", MakeSmf(0, 96, {Join({{0x00}, EndOfTrack})}));
  const GameFiles files({}, {dir.path()});
  MixerOutput output;
  SdlMediaControl music(files, output);
  ASSERT_TRUE(music.command("open Empty.mid type sequencer alias MUSIC"));
  ASSERT_TRUE(music.command("play MUSIC from 0 notify"));
  testing::internal::CaptureStderr();
  for (int i = 0; i < 20; ++i) {
    EXPECT_FALSE(music.takeFinished());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("\"Empty.mid\": the piece ends at once"),
            std::string::npos);
}

}  // namespace
}  // namespace vesk::test
