// The game's test fixtures, compiled once for every test file that uses them.
#include "tests/game/GameFixture.h"

#include <memory>

namespace vesk::game::test {

// Describes each request in order, or only those of the given kind when kind is set.
std::vector<std::string> described(const std::vector<GameRequest>& requests,
                                   std::optional<GameRequest::Kind> kind) {
  std::vector<std::string> out;
  for (const GameRequest& r : requests)
    if (!kind || r.kind == *kind) out.push_back(describe(r));
  return out;
}

// Converts the record to the runtime's record words and back, so a test sees only what survives
// that layout.
GameObjectRec throughRuntime(const GameObjectRec& r) {
  return fromObjectRecWords(toObjectRecWords(0, {}, r));
}

// Wraps a state into the G that object methods take, tied to this unit's driver.
G Unit::g(GameState s) { return toGSt(std::move(s), 0, &driver.os()); }

// Runs the type's initobject directly on a fresh G built from the given state.
AnyState Unit::init(const VeskObject& type, int32_t subcode, Point2 pos, GameState s,
                    int32_t frame) {
  return type.initobject(subcode, pos, frame, g(std::move(s)));
}

// The legend wins over the built-in meanings. Otherwise '#' is 15 and '=' is SideTop. 'M' and the
// digits put an object code in the bits above the low 8, so '3' gives 3 << 8 = 768. Any other
// character is 0.
int32_t FixtureCell(char c, const std::map<char, int32_t>& legend) {
  if (const auto it = legend.find(c); it != legend.end()) return it->second;
  switch (c) {
    case '#': return 15;
    case '=': return SideTop;
    case 'M': return MainCharCode << 8;
    default: break;
  }
  if (c >= '1' && c <= '9') return (c - '0') << 8;
  return 0;
}

// Rows become map rows cell by cell. The map gets fixed 20 x 16 blocks, margins of 4, and the
// game's own objects and samples, with view as the start position.
Level<GameState> FixtureLevel(const std::vector<std::string>& rows,
                              const std::map<char, int32_t>& legend, Point2 view) {
  Level<GameState> level;
  for (const std::string& row : rows) {
    MapRow cells;
    for (char c : row) cells.push_back(FixtureCell(c, legend));
    level.boundmap.map.push_back(std::move(cells));
  }
  level.boundmap.blocksize = {20, 16};
  level.boundmap.firstobjectcode = 16;
  level.boundmap.marginx = 4;
  level.boundmap.marginy = 4;
  level.initpos = view;
  level.objects = LevelObjects();
  level.soundsamples = SoundSamples();
  level.leveloptions = LevelOptions{std::nullopt, true, false, false, false};
  return level;
}

GameState PlayingState(int32_t seed) {
  GameState s = PlayState(SeededGameState(seed));
  // Sets curlevel to 2 on top of the seeded play state.
  s.curlevel = 2;
  return s;
}

void Scenario::play(const Level<GameState>& level, int64_t frames, GameState start,
                    std::function<void(int64_t frame)> watch) {
  Game<GameState> game = VeskGame();
  game.levels = {level};
  // The counter is shared through a pointer, so every copy of the function sees the same count.
  // The first request answers 1 and every later one answers 0.
  auto levelsAsked = std::make_shared<int>(0);
  game.nextlevelfunction = [levelsAsked](G g) {
    return std::pair{(*levelsAsked)++ == 0 ? 1 : 0, std::move(g)};
  };
  run(game, frames, std::move(start), std::move(watch));
}

void Scenario::playGame(std::vector<Level<GameState>> levels, int64_t frames, GameState start,
                        std::function<void(int64_t frame)> watch) {
  Game<GameState> game = VeskGame();
  game.levels = std::move(levels);
  run(game, frames, std::move(start), std::move(watch));
}

std::vector<const ObjectEntry*> Scenario::objects(int32_t code) {
  std::vector<const ObjectEntry*> out;
  for (const ObjectEntry& o : driver.runtime().state().objectlist)
    if (o.objtype == code) out.push_back(&o);
  return out;
}

void Scenario::run(const Game<GameState>& game, int64_t frames, GameState start,
                   std::function<void(int64_t frame)> watch) {
  // Before each frame, the presses and releases scheduled in keys_ for that frame are applied in
  // their stored order.
  driver.beforeFrame = [this](int64_t frame) {
    if (const auto it = keys_.find(frame); it != keys_.end())
      for (const auto& [vk, down] : it->second) down ? driver.press(vk) : driver.release(vk);
  };
  driver.afterFrame = [this, frames, watch](int64_t frame) {
    if (watch) watch(frame);
    // Frames are numbered from 0, so frames = 3 stops after frame 2, once watch has seen it.
    if (frame + 1 >= frames) driver.stop();
  };
  GameWatch<GameState> w;
  // States, level starts and level ends accumulate across runs, because nothing here clears them.
  w.afterFrame = [this](int64_t, const GameState& s) { states.push_back(s); };
  w.levelStart = [this](int64_t, int32_t level, const GameState& s) {
    levelStarts.push_back({level, s});
  };
  w.levelEnd = [this](int64_t, const GameState& s) { levelEnds.push_back(s); };
  playOnOneThread(driver, game, std::move(start), GameAttributes(), w);
}

}  // namespace vesk::game::test
