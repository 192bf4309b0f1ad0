// Whole games as a player plays them, from recorded key scripts: the four
// play levels from their start to their ending ("Beginner" through to the
// title, and "Advanced"), and a game in which every life is lost. Each is
// checked against what it printed when it was recorded: the level-start and
// level-end lines (exit codes, lives, counters, score, seed), a digest of the
// game state and the live objects every 1500 frames, and beside each digest
// and at the last frame a checksum of every picture shown since the one
// before (the whole 320 x 240 display, every frame: the sprites' frames, how
// long each lasts, the colours, the text). A change that alters how the game
// plays or looks shows up here; re-record on purpose with
//
//     VESK_RERECORD=1 build/tests/game_tests --gtest_filter='Recorded*'
//
// (run from a shell where VESK_SOURCE_DIR names the source tree).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/game/GameFixture.h"
#include "tools/replay/Replay.h"

namespace vesk::game::test {
namespace {

constexpr int64_t CheckpointEvery = 1500;

// FNV-1a over the game state's fields and every live object's code,
// position, sprite and activity.
std::string digest(const GameState& s, OneThreadDriver& driver) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
      h *= 1099511628211ull;
    }
  };
  for (char c : describeState(s)) mix(c);
  for (const ObjectEntry& o : driver.runtime().state().objectlist) {
    for (int32_t v : {o.objtype, o.posx, o.posy, o.spriteslot, o.active}) mix(v);
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// A running checksum of pictures: every pixel of each, in four lanes of
// 64-bit words held in registers, so that the whole display of every frame
// costs little (also under the sanitizers). Each step of a lane is
// one-to-one, so a word that differs leaves its lane different to the end.
class PictureSum {
 public:
  void add(const Surface16& picture) {
    const uint16_t* p = picture.pixels().data();
    const uint16_t* const end = p + picture.pixels().size();
    const uint16_t* const whole = p + picture.pixels().size() / 16 * 16;
    uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
    for (; p != whole; p += 16) {
      a = step(a, word(p));
      b = step(b, word(p + 4));
      c = step(c, word(p + 8));
      d = step(d, word(p + 12));
    }
    for (; p != end; ++p) a = step(a, *p);
    lanes_ = {a, b, c, d};
  }
  // The checksum of the pictures added since the last take.
  std::string take() {
    uint64_t h = 1469598103934665603ull;
    for (uint64_t lane : lanes_) h = (h ^ lane ^ lane >> 32) * 1099511628211ull;
    lanes_ = Start;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
  }

 private:
  static uint64_t word(const uint16_t* pixels) {
    uint64_t w = 0;
    std::memcpy(&w, pixels, sizeof w);
    return w;
  }
  static uint64_t step(uint64_t lane, uint64_t w) { return (lane ^ w) * 0x9E3779B97F4A7C15ull; }
  static constexpr std::array<uint64_t, 4> Start{1, 2, 3, 4};
  std::array<uint64_t, 4> lanes_ = Start;
};

std::string sourcePath(const std::string& name) {
  const char* root = std::getenv("VESK_SOURCE_DIR");
  return std::string(root != nullptr ? root : ".") + "/tests/game/playthroughs/" + name;
}

struct Playthrough {
  const char* name;
  int32_t seed;
  int64_t frames;
  friend void PrintTo(const Playthrough& p, std::ostream* os) {
    *os << p.name << " (seed " << p.seed << ")";
  }
};

// What the game prints for the script, with the digests and picture
// checksums at the checkpoints, and the checksum of the pictures after the
// last checkpoint at the last frame.
std::string play(const Playthrough& p) {
  std::ifstream keys(sourcePath(std::string(p.name) + ".keys"));
  EXPECT_TRUE(keys) << "no key script " << p.name;
  KeyScript script = ReadKeyScript(keys);
  EXPECT_TRUE(script.ok()) << p.name << ": " << script.error;
  replay::Options options;
  options.seed = p.seed;
  options.frames = p.frames;
  options.keys = script.changes;
  std::ostringstream out;
  PictureSum pictures;
  // Called once the frame's picture is shown.
  options.onFrame = [&](int64_t frame, const GameState& s, OneThreadDriver& driver) {
    pictures.add(driver.picture());
    if (frame % CheckpointEvery == 0) out << frame << " digest " << digest(s, driver) << "\n";
    if (frame % CheckpointEvery == 0 || frame + 1 == p.frames)
      out << frame << " picture " << pictures.take() << "\n";
  };
  replay::play(options, embeddedResources(), out);
  return out.str();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of one kind.
std::vector<std::string> lines(const std::string& text, const std::string& kind) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(" " + kind) != std::string::npos) out.push_back(line);
  return out;
}

class PlaythroughTest : public ::testing::TestWithParam<Playthrough> {};

TEST_P(PlaythroughTest, PlaysAsRecorded) {
  const Playthrough& p = GetParam();
  const std::string got = play(p);
  const std::string expectedPath = sourcePath(std::string(p.name) + ".expected");
  if (std::getenv("VESK_RERECORD") != nullptr) {
    std::ofstream(expectedPath) << got;
    GTEST_SKIP() << "re-recorded " << expectedPath;
  }
  const std::string expected = readFile(expectedPath);
  ASSERT_FALSE(expected.empty()) << "nothing recorded in " << expectedPath;
  // The level lines first, for a readable failure, then the pictures, then everything.
  EXPECT_EQ(lines(got, "level-"), lines(expected, "level-"));
  EXPECT_EQ(lines(got, "picture "), lines(expected, "picture "))
      << "the pictures shown differ from those recorded; where the digests still match, the game "
         "plays as recorded but looks otherwise";
  EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Recorded, PlaythroughTest,
                         ::testing::Values(Playthrough{"beginner", 1, 10600},
                                           Playthrough{"advanced", 7, 6000},
                                           Playthrough{"gameover", 1, 8800}),
                         [](const ::testing::TestParamInfo<Playthrough>& recorded) {
                           return std::string(recorded.param.name);
                         });

// What the recordings must show, whatever their details.
TEST(Playthrough, BeginnerFinishesEveryPlayLevelAndReturnsToTheTitle) {
  const std::string text = readFile(sourcePath("beginner.expected"));
  const std::vector<std::string> ends = lines(text, "level-end");
  ASSERT_GE(ends.size(), 5u);
  for (int32_t level = 2; level <= 5; ++level) {
    const std::string& end = ends[static_cast<size_t>(level - 1)];
    EXPECT_NE(end.find("curlevel=" + std::to_string(level) + " "), std::string::npos) << end;
    EXPECT_NE(end.find(" exitcode=1 "), std::string::npos)
        << "level " << level << " is finished: " << end;
    EXPECT_NE(end.find(" lives=3 "), std::string::npos) << end;
  }
  const std::vector<std::string> starts = lines(text, "level-start");
  ASSERT_GE(starts.size(), 6u);
  EXPECT_NE(
      starts[5].find(
          "curlevel=1 nlevels=5 titlemode=true ingame=false exitcode=1 lives=3 flies=0 monbflys=0 "
          "score=0 "),
      std::string::npos)
      << "after the last level the title, with the counters reset: " << starts[5];
}

TEST(Playthrough, EveryLifeLostLeadsToGameOverTheTitleAndANewGame) {
  const std::string text = readFile(sourcePath("gameover.expected"));
  const std::vector<std::string> ends = lines(text, "level-end");
  const std::vector<std::string> starts = lines(text, "level-start");
  ASSERT_GE(ends.size(), 5u);
  for (size_t i = 1; i <= 4; ++i)
    EXPECT_NE(ends[i].find(" exitcode=2 "), std::string::npos) << ends[i];
  EXPECT_NE(ends[4].find(" lives=0 "), std::string::npos);
  EXPECT_NE(ends[4].find(" gameover=true "), std::string::npos) << "\"GAME OVER\" was shown";
  ASSERT_GE(starts.size(), 7u);
  EXPECT_NE(starts[5].find("curlevel=1 nlevels=5 titlemode=true"), std::string::npos) << starts[5];
  EXPECT_NE(starts[5].find(" gameover=false "), std::string::npos);
  EXPECT_NE(
      starts[6].find(
          "curlevel=2 nlevels=5 titlemode=false ingame=true exitcode=1 lives=3 flies=0 monbflys=0 "
          "score=0 "),
      std::string::npos)
      << "\"Beginner\" starts a new game with three lives: " << starts[6];
}

}  // namespace
}  // namespace vesk::game::test
