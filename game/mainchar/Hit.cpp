// A hit on the main character: a heart less and a while of blinking, or,
// with no heart left, the death: it jumps out of the picture and falls
// through everything, and the level ends a while later.
#include <array>

#include "game/Accessors.h"
#include "game/ObjectKit.h"
#include "game/mainchar/MainCharRules.h"

namespace vesk::game::mainchar {
namespace {

// "Au": five plays at falling pitches.
struct Cry {
  int32_t frequency;
  int32_t delay;
};
constexpr std::array<Cry, 5> Cries{{{48000, 0}, {46000, 4}, {42000, 7}, {38000, 9}, {30000, 10}}};

constexpr int32_t BlinkFrames = 225;
constexpr int32_t DeadStopDelay = 500;
constexpr int32_t DeadLevelDelay = 600;
constexpr int32_t GameOverDelay = 350;
constexpr int32_t Dead = -1;

G cry(G g) {
  for (const Cry& c : Cries)
    g = playSample(AuSample, VolumeNineTenths, 0, c.frequency, c.delay, std::move(g));
  return g;
}

}  // namespace

G showHealth(int32_t health, G g) {
  return sendUserEvent(HealthEvent, health, 0, BoundType{StatusBound}, 1, std::move(g));
}

MainChar mainCharHit(MainCharState s, GameObjectRec r, G g) {
  const int32_t h = s.health - 1;
  if (h != Dead) {
    s.health = h;
    g = cry(showHealth(h, std::move(g)));
    g = sendUserEvent(BlinkOffEvent, 0, 0, Self{}, BlinkFrames, std::move(g));
    r.displayoptions.blink = true;
    return MainChar{std::move(s), std::move(r), std::move(g)};
  }
  g = cry(showHealth(Dead, std::move(g)));
  g = sendUserEvent(StopEvent, 0, 0, Self{}, DeadStopDelay, std::move(g));
  g = followWithView(zeroObjectFocus, std::move(g));  // the view stays where it is
  g = sendUserEvent(EndLevelEvent, exitCodeWord(ExitDied), 0, Self{}, DeadLevelDelay, std::move(g));
  auto [lives, g2] = getgstlives(std::move(g));
  g = std::move(g2);
  if (lives == 0) g = sendUserEvent(GameOverEvent, 0, 0, Self{}, GameOverDelay, std::move(g));
  r.ownbounds = 0;
  r.bouncebounds = 0;
  r.collidebounds = 0;
  r.layer = InFront{};
  r.acceleration = {0.0, 1.0 / 24.0};
  r.speed = {0.0, -3.25};
  r.options.leavemap = true;
  r.options.getkeys = false;
  enterMode(DeadMode, s, r);
  s.health = Dead;
  return MainChar{std::move(s), std::move(r), std::move(g)};
}

}  // namespace vesk::game::mainchar
