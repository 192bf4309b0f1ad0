// The object types in the real levels: every type has its place, and every
// play level runs with all its objects from one end to the other.
#include <set>

#include "tests/game/ObjectsFixture.h"
#include "tests/maps/MapCellFacts.h"

namespace vesk::game::test {
namespace {

using vesk::test::cellAt;
using vesk::test::isObjectCode;
using vesk::test::subcodeAt;

struct Placed {
  int32_t code, subcode;
};

std::vector<Placed> placedIn(const Level<GameState>& level) {
  std::vector<Placed> out;
  const MapRows& rows = level.boundmap.map;
  EXPECT_EQ(level.boundmap.firstobjectcode, ContentFirstObjectCode);
  for (int32_t r = 0; r < mapHeight(rows); ++r)
    for (int32_t c = 0; c < mapWidth(rows); ++c) {
      const int32_t code = boundCode(cellAt(rows, c, r));
      if (isObjectCode(code)) out.push_back({code, subcodeAt(rows, c, r)});
    }
  return out;
}

const std::vector<std::pair<const char*, const Level<GameState>* (*)()>> PlayLevels{
    {"Level0", [] { return &Level0(); }},
    {"Level0b", [] { return &Level0b(); }},
    {"Level1", [] { return &Level1(); }},
    {"Level2", [] { return &Level2(); }}};

// What the levels make at run time, and what makes it.
TEST(LevelObjects, EveryObjectTypeOfThePlayLevelsAppearsInOne) {
  std::set<int32_t> placed;
  std::set<std::pair<int32_t, int32_t>> logs;  // (code, subcode)
  for (const auto& [name, level] : PlayLevels)
    for (const Placed& p : placedIn(*level())) {
      placed.insert(p.code);
      if (p.code == FullLogCode || p.code == EmptyLogCode) logs.insert({p.code, p.subcode});
    }
  std::set<int32_t> appears = placed;
  // The engine starts every level with code 0, which puts up the status line and the clouds.
  appears.insert({LevelStartCode, StatusCode, CloudCode});
  // Broken logs: debris and their items.
  for (const auto& [code, subcode] : logs) {
    appears.insert(DebrisCode);
    const bool full = code == FullLogCode;
    const std::vector<int32_t> released{full ? FallingFlyCode : FlyCode,
                                        full ? FallingButterflyCode : ButterflyCode,
                                        HeartCode,
                                        ExtraLifeCode,
                                        FallingFlyCode,
                                        FallingButterflyCode};
    appears.insert(released.at(static_cast<size_t>(subcode)));
  }
  // A stomp makes a flash; the main character or a hopper meeting water a splash.
  if (placed.count(EnemyCode) + placed.count(BeeCode) + placed.count(HopperCode) > 0)
    appears.insert(FlashCode);
  if (placed.count(WaterCode) > 0) appears.insert(SplashCode);
  for (const VeskObject& type : LevelObjects())
    EXPECT_EQ(appears.count(type.objtype), 1u) << "type " << type.objtype;
  EXPECT_EQ(appears.size(), LevelObjects().size());
}

// The ghost probe rises to the top of each play level, crosses it to the
// right, drops to the bottom and crosses back, so that every placed object
// comes to life and plays its part for a while.
TEST(LevelObjectsScenario, EveryPlayLevelRunsWithAllItsObjectsFromEndToEnd) {
  for (const auto& [name, level] : PlayLevels) {
    SCOPED_TRACE(name);
    Level<GameState> l = *level();
    for (VeskObject& type : l.objects)
      if (type.objtype == MainCharCode) type = GhostProbeObject();
    Scenario sc;
    sc.press(1, VkUp);
    sc.release(121, VkUp);
    sc.press(122, VkRight);
    sc.release(922, VkRight);
    sc.press(923, VkDown);
    sc.release(1043, VkDown);
    sc.press(1044, VkLeft);
    sc.release(1844, VkLeft);
    std::set<int32_t> seen;
    sc.play(l, 1850, PlayingState(7), [&](int64_t) {
      for (const ObjectEntry& o : sc.driver.runtime().state().objectlist) seen.insert(o.objtype);
    });
    EXPECT_EQ(sc.states.size(), 1850u) << "the level ended early";
    for (const Placed& p : placedIn(*level()))
      EXPECT_EQ(seen.count(p.code), 1u) << "never came to life: " << p.code;
    EXPECT_EQ(seen.count(StatusCode), 1u);
    EXPECT_EQ(seen.count(CloudCode), 1u);
  }
}

}  // namespace
}  // namespace vesk::game::test
