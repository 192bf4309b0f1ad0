// What the main character's scenarios share: small levels drawn in ASCII,
// and the character's place, speed and mode after every frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/mainchar/MainChar.h"
#include "tests/game/GameFixture.h"

namespace vesk::game::test {

// The character as the runtime holds it at the end of a frame.
struct Seen {
  int64_t frame = 0;
  int32_t x = 0, y = 0;    // box position
  int32_t vx = 0, vy = 0;  // speed in 1/256 pixel per frame
  int32_t ax = 0;          // horizontal acceleration in 1/256
  int32_t maxvx = 0;       // horizontal speed limit in 1/256
  int32_t offsety = 0;     // where the sprite is drawn below the box's top
  MoveMode mode{};         // the movement mode, as the sprite shown tells it
  bool blink = false;
  int32_t ownbounds = 0;
  int32_t collidebounds = 0;
  bool getkeys = false;
};

// The bit of the runtime's options word that delivers keys.
inline int32_t getkeysBit() {
  ObjectOptions o;
  o.getkeys = true;
  return optionword(o);
}

class CharScenario : public Scenario {
 public:
  std::vector<Seen> seen;  // every frame in which a character lived

  // Records the character after every frame, then calls `react`.
  std::function<void(int64_t)> tracking(std::function<void(const Seen&)> react = {}) {
    return [this, react](int64_t frame) {
      const auto chars = objects(MainCharCode);
      if (chars.empty()) return;
      const ObjectEntry& o = *chars.front();
      seen.push_back(Seen{frame, o.posx, o.posy, o.speedx, o.speedy, o.accelx, o.maxspeedx,
                          o.offsety, static_cast<MoveMode>(o.spriteslot),
                          (o.displayoptions & 1) != 0, o.ownbounds, o.collidebounds,
                          (o.options & getkeysBit()) != 0});
      if (react) react(seen.back());
    };
  }

  void playLevel(const Level<GameState>& level, int64_t frames, GameState start = PlayingState(),
                 std::function<void(const Seen&)> react = {}) {
    play(level, frames, std::move(start), tracking(std::move(react)));
  }

  // The modes shown, each change once.
  std::vector<MoveMode> modes() const {
    std::vector<MoveMode> out;
    for (const Seen& s : seen)
      if (out.empty() || out.back() != s.mode) out.push_back(s.mode);
    return out;
  }

  // What was seen at the end of that frame.
  const Seen& at(int64_t frame) const {
    const auto it =
        std::find_if(seen.begin(), seen.end(), [frame](const Seen& s) { return s.frame == frame; });
    EXPECT_NE(it, seen.end()) << "no character at frame " << frame;
    return it == seen.end() ? seen.back() : *it;
  }

  // The frames of the requests of a kind whose first word is `first`.
  std::vector<int64_t> framesOf(GameRequest::Kind kind, int32_t first) const {
    std::vector<int64_t> out;
    for (const GameRequest& r : driver.requests())
      if (r.kind == kind && r.words[0] == first) out.push_back(r.frame);
    return out;
  }

  // The frames in which a sound of that sample was asked for.
  std::vector<int64_t> sounds(int32_t id) const { return framesOf(GameRequest::Kind::Sound, id); }

  // The requests of a kind made in that frame, described.
  std::vector<std::string> saidAt(int64_t frame, GameRequest::Kind kind) const {
    std::vector<GameRequest> in;
    for (const GameRequest& r : driver.requests())
      if (r.frame == frame && r.kind == kind) in.push_back(r);
    return described(in);
  }
};

// Object codes placed through the ASCII levels.
inline const std::map<char, int32_t>& WorldLegend() {
  static const std::map<char, int32_t> legend{
      {'E', EnemyCode << 8},  {'W', WaterCode << 8},   {'S', SpringCode << 8},
      {'H', HazardCode << 8}, {'L', FullLogCode << 8}, {'X', EndingCode << 8},
      {'F', FlyCode << 8},
  };
  return legend;
}

// A level 16 cells wide and 15 high (the view's size) from the rows given,
// padded above with empty rows.
inline Level<GameState> ScreenLevel(std::vector<std::string> rows,
                                    const std::map<char, int32_t>& legend = WorldLegend()) {
  while (rows.size() < 15) rows.insert(rows.begin(), std::string(rows.front().size(), '.'));
  return FixtureLevel(rows, legend);
}

}  // namespace vesk::game::test
