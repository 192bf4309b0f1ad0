// What a meeting with another object does to the main character, decided by
// the other's code, then by the sides touched and what the other is (its own
// bound bits): water, a hazard, a springboard, the level's end, a heart, a
// log, an enemy landed on (a stomp) or met from the side.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/Accessors.h"
#include "game/Notes.h"
#include "game/ObjectKit.h"
#include "game/mainchar/MainCharRules.h"
#include "game/objects/Objects.h"

namespace vesk::game::mainchar {
namespace {

constexpr int32_t MaxHealth = 3;
// Landed on a springboard: thrown up by twice the speed it came with and more.
constexpr double SpringThrow = 5.25;
constexpr int32_t SpringFromAboveFrequency = 70000;
// Hit a springboard from below: pushed back down.
constexpr double SpringPushDown = 3.0;
constexpr int32_t SpringFromBelowFrequency = 60000;
constexpr double LogBounce = -4.25;
constexpr int32_t LogFrequency = 12000;
constexpr int32_t LogFrequencySpread = 4000;
constexpr double StompBounce = -4.35;
// The stomp sound rises a whole tone with each stomp of a chain.
constexpr int32_t StompFirstNote = 114;
constexpr int32_t StompPoints = 100;
// The flash of a stomp: between the two, 20 pixels below the character's top.
constexpr int32_t FlashDrop = 20;

constexpr int32_t EndingStopDelay = 125;
constexpr int32_t EndingLevelDelay = 800;
// At the level's end the view lets the character walk off to the right.
constexpr ObjectFocus EndingFocus{0, 0, 160, 0, 1, 0};

constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();

MainChar enterWater(RealXY watermax, Point2 normaloff, const GameObjectRec& water, MainChar st) {
  if (st.objstate.movemode == WaterMode) return st;
  GameObjectRec& r = st.objrec;
  r.offset = {normaloff.x, 2};  // the sprite sinks in
  r.maxspeed = watermax;
  enterMode(WaterMode, st.objstate, r);
  G g = spawnSplash(r.pos.x, water.pos.y, std::move(st.gamestate));
  st.gamestate = playSample(WaterSample, VolumeEightNinths, 0, 0, 0, std::move(g));
  return st;
}

MainChar springboard(DirectionSet d, MainChar st) {
  GameObjectRec& r = st.objrec;
  MoveMode mode{};
  int32_t frequency = 0;
  if (d.top) {
    r.speed.ry = -(2.0 * std::abs(r.speed.ry) + SpringThrow);
    mode = JumpMode;
    frequency = SpringFromAboveFrequency;
  } else if (d.bottom) {
    r.speed.ry += SpringPushDown;
    mode = FallMode;
    frequency = SpringFromBelowFrequency;
  } else {
    return st;
  }
  enterMode(mode, st.objstate, r);
  st.gamestate =
      playSample(WaterJumpSample, VolumeEightNinths, 0, frequency, 0, std::move(st.gamestate));
  return st;
}

// The level is done: the character walks off to the right by itself, takes
// no more keys, meets only items, and the level ends a while later.
MainChar reachEnding(double runacc, MainChar st) {
  G g = sendUserEvent(StopEvent, 0, 0, Self{}, EndingStopDelay, std::move(st.gamestate));
  g = followWithView(EndingFocus, std::move(g));
  st.gamestate = sendUserEvent(EndLevelEvent, exitCodeWord(ExitLevelDone), 0, Self{},
                               EndingLevelDelay, std::move(g));
  GameObjectRec& r = st.objrec;
  r.acceleration.rx = runacc;
  r.collidebounds = ItemBound;
  r.options.leavemap = true;
  r.options.getkeys = false;
  return st;
}

MainChar takeHeart(MainChar st) {
  if (st.objstate.health >= MaxHealth) return st;
  st.objstate.health += 1;
  st.gamestate = showHealth(st.objstate.health, std::move(st.gamestate));
  return st;
}

MainChar landOnLog(MainChar st) {
  st.objrec.speed.ry = LogBounce;
  enterMode(JumpMode, st.objstate, st.objrec);
  auto [spread, g] = randomIntRange(LogFrequencySpread, std::move(st.gamestate));
  st.gamestate =
      playSample(LogsSample, VolumeFiveSixths, 0, LogFrequency + spread, 0, std::move(g));
  return st;
}

// 100 x 2^n points for a stomp after n others of one chain. A long chain
// would run past what an Int holds (from its 25th stomp on), so the points,
// and the score they are added to, stop at the largest Int.
int32_t stompPoints(int32_t n, int32_t score) {
  const int32_t shift = std::clamp(n, 0, 31);
  const int64_t points = std::min<int64_t>((int64_t{2} << shift) * StompPoints / 2, Int32Max);
  return static_cast<int32_t>(std::min<int64_t>(points, int64_t{Int32Max} - std::max(score, 0)));
}

// The note of that stomp: a whole tone up per stomp, the table's highest
// from the 16th stomp of a chain on.
int32_t stompNote(int32_t n) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(StompFirstNote + 2 * int64_t{n}, 0, NoteCount - 1));
}

MainChar stomp(const GameObjectRec& enemy, MainChar st) {
  GameObjectRec& r = st.objrec;
  const int32_t n = st.objstate.enemynote;
  auto [score, g] = getgstscore(std::move(st.gamestate));
  g = addgstscore(stompPoints(n, score), std::move(g));
  g = playSample(HitSample, VolumeNineTenths, 0, NoteFrequency(stompNote(n)), 0, std::move(g));
  const auto between = static_cast<int32_t>((int64_t{r.pos.x} + enemy.pos.x) / 2);
  st.gamestate = createObject(FlashCode, 0, {between, satAdd(r.pos.y, FlashDrop)}, std::move(g));
  r.speed.ry = StompBounce;
  st.objstate.enemynote = satAdd(n, 1);
  enterMode(JumpMode, st.objstate, r);
  return st;
}

// Any other object: what it is and where it was touched decide.
MainChar meet(DirectionSet d, const GameObjectRec& other, MainChar st) {
  const bool log = (other.ownbounds & LogBound) != 0;
  const bool enemy = (other.ownbounds & EnemyBound) != 0;
  if (d.top) {
    if (log) return landOnLog(std::move(st));
    if (enemy) return stomp(other, std::move(st));
    return st;
  }
  // Blinking from an earlier hit protects it.
  if (enemy && !st.objrec.displayoptions.blink) {
    return mainCharHit(std::move(st.objstate), std::move(st.objrec), std::move(st.gamestate));
  }
  return st;
}

}  // namespace

MainChar newcollide(double runacc, RealXY watermax, Point2 normaloff, DirectionSet d,
                    int32_t othercode, const GameObjectRec& other, MainChar st) {
  switch (othercode) {
    case WaterCode: return enterWater(watermax, normaloff, other, std::move(st));
    case HazardCode:
      st.objstate.health = 0;  // always fatal
      return mainCharHit(std::move(st.objstate), std::move(st.objrec), std::move(st.gamestate));
    case SpringCode: return springboard(d, std::move(st));
    case EndingCode: return reachEnding(runacc, std::move(st));
    case HeartCode: return takeHeart(std::move(st));
    default: return meet(d, other, std::move(st));
  }
}

}  // namespace vesk::game::mainchar
