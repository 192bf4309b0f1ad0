// The five level records, and checks that keep the shipped maps sound for the
// game's rules: every log's subcode names something it can release, every
// object a map places has a type in its level, and no enemy or heart is
// created before the main character when a play level starts (collision
// pairs are handled in creation order, so such an enemy would swallow the
// stomp and such a heart its extra health).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/game/GameFixture.h"

namespace vesk::game::test {
namespace {

struct Named {
  const char* name;
  const Level<GameState>* levelp;
  const Level<GameState>& level() const { return *levelp; }
};

std::vector<Named> levels() {
  return {{"Title", &TitleLevel()},
          {"Level0", &Level0()},
          {"Level0b", &Level0b()},
          {"Level1", &Level1()},
          {"Level2", &Level2()}};
}
std::vector<Named> playLevels() {
  std::vector<Named> all = levels();
  all.erase(all.begin());
  return all;
}

std::vector<int32_t> codes(const std::vector<VeskObject>& objects) {
  std::vector<int32_t> out;
  for (const VeskObject& o : objects) out.push_back(o.objtype);
  return out;
}

TEST(Levels, TheGameListsTheTitleThenTheFourPlayLevels) {
  const auto& game = VeskGame();
  ASSERT_EQ(game.levels.size(), 5u);
  const std::vector<std::string> tiles{"Qx.bmp", "Qx.bmp", "Qx.bmp", "Qx.bmp", "Qx.bmp"};
  const std::vector<std::string> backgrounds{"BackGr3.bmp", "BackGr1.bmp", "BackGr2.bmp",
                                             "BackGr1.bmp", "BackGr2.bmp"};
  const std::vector<int32_t> widths{16, 159, 159, 159, 159};
  for (size_t i = 0; i < 5; ++i) {
    const Level<GameState>& l = game.levels[i];
    SCOPED_TRACE(levels()[i].name);
    ASSERT_EQ(l.layers.size(), 2u);
    EXPECT_EQ(l.layers[0].bitmap.bitmapname, backgrounds[i]);
    EXPECT_EQ(l.layers[1].bitmap.bitmapname, tiles[i]);
    EXPECT_EQ(mapWidth(l.layers[1].layermap), widths[i]);
    EXPECT_EQ(l.initpos, (Point2{0, 216}));
    EXPECT_EQ(l.boundmap.blocksize, (Size{20, 16}));
    EXPECT_EQ(l.boundmap.firstobjectcode, 16);
  }
}

TEST(Levels, TheTitleHasItsOwnObjectsMusicAndNoSamples) {
  const Level<GameState>& title = TitleLevel();
  EXPECT_EQ(codes(title.objects), (std::vector<int32_t>{240, 18, 19, 16, 17, 192, 21, 0}));
  ASSERT_TRUE(title.music);
  EXPECT_EQ(title.music->musicfile, "Vesk.mid");
  EXPECT_TRUE(title.music->loop);
  EXPECT_FALSE(title.music->keepplaying);
  EXPECT_TRUE(title.soundsamples.empty());
  EXPECT_EQ(title.boundmap.marginx, 1);
  EXPECT_EQ(title.boundmap.marginy, 1);
  const LevelOptions& o = title.leveloptions;
  EXPECT_FALSE(o.fillbackground);
  EXPECT_TRUE(o.escquit);
  EXPECT_FALSE(o.keyscroll);
  EXPECT_FALSE(o.fadein);
  EXPECT_FALSE(o.fadeout);
}

TEST(Levels, PlayLevelsShareTheirObjectsSamplesAndOptions) {
  const std::vector<int32_t> expected{0,   240, 16, 17, 18,  19, 20,  21,  192, 176, 256, 128, 129,
                                      130, 26,  27, 31, 257, 32, 258, 254, 272, 28,  29,  30,  34};
  EXPECT_EQ(codes(LevelObjects()), expected);
  for (const Named& n : playLevels()) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(codes(n.level().objects), expected);
    EXPECT_FALSE(n.level().music);
    ASSERT_EQ(n.level().soundsamples.size(), 14u);
    EXPECT_EQ(n.level().boundmap.marginx, 4);
    EXPECT_EQ(n.level().boundmap.marginy, 4);
    const LevelOptions& o = n.level().leveloptions;
    EXPECT_FALSE(o.fillbackground);
    EXPECT_TRUE(o.escquit);
    EXPECT_FALSE(o.keyscroll);
    EXPECT_TRUE(o.fadein);
    EXPECT_TRUE(o.fadeout);
  }
}

TEST(Levels, TheSamplesInTheirListOrder) {
  std::vector<std::tuple<int32_t, std::string, int32_t>> got;
  for (const SoundSample& s : SoundSamples())
    got.emplace_back(s.soundid, s.soundfile, s.soundbuffers);
  const std::vector<std::tuple<int32_t, std::string, int32_t>> want{
      {1, "JUMP.WAV", 1},      {3, "WATER.WAV", 3}, {2, "WATERJMP.WAV", 8},  {4, "FLIES.WAV", 20},
      {5, "LOGS.WAV", 2},      {6, "ENEMY.WAV", 3}, {7, "PLOF.WAV", 1},      {8, "HIT.WAV", 3},
      {9, "HOPPER.WAV", 2},    {10, "BEE.WAV", 2},  {11, "XYLOFOON.WAV", 8}, {12, "FLUTE.WAV", 8},
      {13, "CLARINET.WAV", 8}, {14, "AU.WAV", 5}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(VolumeNineTenths, 9000);
  EXPECT_EQ(VolumeEightNinths, 8888);
  EXPECT_EQ(VolumeSevenEighths, 8750);
  EXPECT_EQ(VolumeFiveSixths, 8333);
}

// ---------------------------------------------------------------- content checks

int32_t codeOf(int32_t cell) { return cell >> 8; }

TEST(LevelContent, EveryLogSubcodeNamesWhatALogCanRelease) {
  for (const Named& n : levels()) {
    const MapRows& map = n.level().boundmap.map;
    for (size_t r = 0; r < map.size(); ++r)
      for (size_t c = 0; c < map[r].size(); ++c) {
        const int32_t code = codeOf(map[r][c]);
        if (code != FullLogCode && code != EmptyLogCode) continue;
        const int32_t above = r > 0 ? codeOf(map[r - 1][c]) : 0;
        const int32_t subcode = above < n.level().boundmap.firstobjectcode ? above : 0;
        EXPECT_GE(subcode, 0) << n.name << " column " << c << " row " << r;
        EXPECT_LE(subcode, 5) << n.name << " column " << c << " row " << r;
      }
  }
}

TEST(LevelContent, EveryObjectAMapPlacesHasATypeInItsLevel) {
  for (const Named& n : levels()) {
    const std::vector<int32_t> types = codes(n.level().objects);
    std::set<int32_t> placed;
    for (const MapRow& row : n.level().boundmap.map)
      for (int32_t cell : row)
        if (codeOf(cell) >= n.level().boundmap.firstobjectcode) placed.insert(codeOf(cell));
    std::set<int32_t> unlisted;
    for (int32_t code : placed)
      if (std::find(types.begin(), types.end(), code) == types.end()) unlisted.insert(code);
    // The title's trees are part of its tile map; its three tree cells bring
    // nothing onto the screen, as its object list has no trees.
    const std::set<int32_t> allowed =
        std::string(n.name) == "Title" ? std::set<int32_t>{TreeCode} : std::set<int32_t>{};
    EXPECT_EQ(unlisted, allowed) << n.name;
  }
}

// The cells of the starting scan in the order the runtime creates their
// objects: column by column from the left, each top to bottom, over the
// view at its start with one cell and the margins around it.
std::vector<int32_t> startingScan(const Level<GameState>& level) {
  const BoundMap& b = level.boundmap;
  const int64_t width = mapWidth(b.map), height = mapHeight(b.map);
  const int64_t viewx =
      std::clamp<int64_t>(level.initpos.x, 0, std::max<int64_t>(width * 20 - 320, 0));
  const int64_t viewy =
      std::clamp<int64_t>(level.initpos.y, 0, std::max<int64_t>(height * 16 - 240, 0));
  const int64_t c0 = viewx / 20, r0 = viewy / 16;
  std::vector<int32_t> out;
  for (int64_t c = std::max<int64_t>(c0 - 1 - b.marginx, 0);
       c <= std::min(c0 + 16 + b.marginx + 1, width - 1); ++c)
    for (int64_t r = std::max<int64_t>(r0 - 1 - b.marginy, 0);
         r <= std::min(r0 + 15 + b.marginy + 1, height - 1); ++r) {
      const int32_t code = codeOf(b.map[static_cast<size_t>(r)][static_cast<size_t>(c)]);
      if (code >= b.firstobjectcode) out.push_back(code);
    }
  return out;
}

TEST(LevelContent, NoEnemyOrHeartIsCreatedBeforeTheMainCharacter) {
  for (const Named& n : playLevels()) {
    const std::vector<int32_t> scan = startingScan(n.level());
    const auto hero = std::find(scan.begin(), scan.end(), MainCharCode);
    ASSERT_NE(hero, scan.end()) << n.name << ": the main character is not in the starting scan";
    for (auto it = scan.begin(); it != hero; ++it) {
      EXPECT_FALSE(*it == EnemyCode || *it == BeeCode || *it == HopperCode || *it == HeartCode)
          << n.name << ": code " << *it << " comes before the main character";
    }
  }
}

}  // namespace
}  // namespace vesk::game::test
