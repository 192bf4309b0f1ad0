// The status line reads cleanly: no opaque pixel of a status icon meets a
// pixel of a status text, shadow included, for any value the line can show
// (lives 0 to 99, counters 0 to 999, score 0 to 9,999,999), and a blank pixel
// at least lies between them. Both are drawn through the real engine, runtime
// and fonts, headless, over a plain backdrop: the texts alone in one play of
// a bare level, the icons alone in another.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assets/EmbeddedResources.h"
#include "engine/driver/PlayOnOneThread.h"
#include "game/Levels.h"
#include "game/Texts.h"
#include "game/Vesk.h"
#include "game/objects/Objects.h"

namespace vesk::game::test {
namespace {

constexpr int32_t W = 320;
constexpr int32_t H = 240;

// The backdrop is the pictures' key colour, which no picture shows as its own.
constexpr Colour Backdrop{255, 0, 255};
constexpr uint16_t Backdrop565 = 0xF81F;

// The pixels of a frame that are not the backdrop.
struct Mask {
  std::vector<bool> on = std::vector<bool>(W * H, false);
  bool at(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < W && y < H && on[static_cast<size_t>(y * W + x)];
  }
  int32_t count() const {
    int32_t n = 0;
    for (bool b : on) n += b ? 1 : 0;
    return n;
  }
};

Mask drawnPixels(const Surface16& picture) {
  Mask m;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      m.on[static_cast<size_t>(y * W + x)] = picture.at(x, y) != Backdrop565;
  return m;
}

// The mask grown by one pixel every way, diagonals included.
Mask grown(const Mask& m) {
  Mask g;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
          if (m.at(x + dx, y + dy)) g.on[static_cast<size_t>(y * W + x)] = true;
  return g;
}

// A play level reduced to the backdrop and the given object types: one
// layer of empty cells (objects above the layers are drawn after the last
// one), no wipes, no music, no sounds.
Level<GameState> bareLevel(std::vector<VeskObject> objects) {
  Level<GameState> level = Level0();
  Layer empty = level.layers.back();
  for (MapRow& row : empty.layermap) std::fill(row.begin(), row.end(), 0);
  level.layers = {empty};
  level.objects = std::move(objects);
  level.music.reset();
  level.soundsamples.clear();
  level.leveloptions = LevelOptions{Backdrop, false, false, false, false};
  return level;
}

// Plays the level until `frames` frames have drawn their text items; the
// items of the k-th are the game's own for the state `shown(k)`. Answers the
// picture each of those frames presented, k-th first.
std::vector<Mask> playFrames(Level<GameState> level, int64_t frames,
                             const std::function<GameState(int64_t)>& shown) {
  OneThreadDriver driver(embeddedResources());
  Game<GameState> game = VeskGame();
  game.levels = {std::move(level)};
  auto levelsAsked = std::make_shared<int>(0);
  game.nextlevelfunction = [levelsAsked](G g) {
    return std::pair{(*levelsAsked)++ == 0 ? 1 : 0, std::move(g)};
  };
  auto asked = std::make_shared<int64_t>(0);
  game.textitems = [shown, asked](G g) {
    return std::pair{TextItems(shown((*asked)++)).first, std::move(g)};
  };
  std::vector<Mask> masks;
  driver.afterFrame = [&](int64_t) {
    if (*asked > static_cast<int64_t>(masks.size())) masks.push_back(drawnPixels(driver.picture()));
    if (static_cast<int64_t>(masks.size()) >= frames) driver.stop();
  };
  GameState start = SeededGameState(1);
  start.curlevel = 2;
  playOnOneThread(driver, game, start, GameAttributes());
  return masks;
}

GameState statusLine(int32_t lives, int32_t counters, int32_t score) {
  GameState s;
  s.ingame = true;
  s.lives = lives;
  s.monbflys = counters;
  s.flies = counters;
  s.score = score;
  return s;
}

// Frame k shows lives k mod 100 and both counters k, so every value of
// theirs; the score shows each digit in all seven places (a digit repeated),
// its two ends, and a spread of values between.
constexpr int64_t TextFrames = 1000;
GameState shownInFrame(int64_t k) {
  const auto n = static_cast<int32_t>(k);
  int32_t score = n * 10007;
  if (n < 10) score = n * 1111111;
  if (n == 10) score = 0;
  if (n == 11) score = 9999999;
  return statusLine(n % 100, n, score);
}

std::string describeValues(const GameState& s) {
  std::ostringstream out;
  out << "lives " << s.lives << ", counters " << s.monbflys << ", score " << s.score;
  return out.str();
}

// The icons as the status objects draw them on the first frames of a level,
// with no text over them.
Mask iconsAlone() {
  const std::vector<Mask> frames =
      playFrames(bareLevel({LevelStartObject(), StatusObject()}), 3,
                 [](int64_t) { return GameState{}; });  // not in a game: no text
  EXPECT_EQ(frames.size(), 3u);
  return frames.empty() ? Mask{} : frames.back();
}

TEST(StatusLine, IconsStandAtTheirPlacesInsideTheirCells) {
  const Mask icons = iconsAlone();
  // The left edges of the nine status objects on row 7; every cell is 12 x 12.
  const std::array<int32_t, 9> lefts{181, 193, 205, 46, 257, 85, 94, 133, 142};
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      if (!icons.at(x, y)) continue;
      bool inside = false;
      for (int32_t left : lefts)
        inside = inside || (x >= left && x < left + 12 && y >= 7 && y < 19);
      EXPECT_TRUE(inside) << "a pixel at (" << x << ", " << y << ") outside every status cell";
    }
  for (int32_t left : lefts) {
    int32_t opaque = 0;
    for (int32_t y = 7; y < 19; ++y)
      for (int32_t x = left; x < left + 12; ++x) opaque += icons.at(x, y) ? 1 : 0;
    EXPECT_GE(opaque, 8) << "the cell at x " << left << " shows next to nothing";
  }
}

TEST(StatusLine, NoIconComesWithinAPixelOfAnyStatusText) {
  const Mask nearIcons = grown(iconsAlone());
  ASSERT_GT(nearIcons.count(), 0);
  const std::vector<Mask> texts =
      playFrames(bareLevel({}), TextFrames, [](int64_t k) { return shownInFrame(k); });
  ASSERT_EQ(static_cast<int64_t>(texts.size()), TextFrames);
  int32_t failures = 0;
  for (int64_t k = 0; k < TextFrames && failures < 10; ++k) {
    const Mask& text = texts[static_cast<size_t>(k)];
    // Fonts are there: the lives text alone covers far more than this.
    ASSERT_GT(text.count(), 200) << "no status text drawn for " << describeValues(shownInFrame(k));
    std::ostringstream where;
    int32_t met = 0;
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x)
        if (text.at(x, y) && nearIcons.at(x, y) && met++ < 6)
          where << " (" << x << ", " << y << ")";
    if (met > 0) {
      ++failures;
      ADD_FAILURE() << describeValues(shownInFrame(k)) << ": " << met
                    << " text pixels touch an icon or its one-pixel margin, at" << where.str();
    }
  }
}

}  // namespace
}  // namespace vesk::game::test
