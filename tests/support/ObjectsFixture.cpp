// The object types' test fixtures, compiled once for every test file that uses them.
#include "tests/game/ObjectsFixture.h"

namespace vesk::game::test {

// Builds a regular expression that matches text exactly by escaping each metacharacter and
// allowing one trailing newline. For example, "a.b" becomes ^a\.b\n?$.
std::string exactly(const std::string& text) {
  std::string out = "^";
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out + "\n?$";
}

// The message expected when a case expression has no matching branch at the given line.
std::string uncoveredCaseText(int32_t line) {
  return "Run time error, rule '<case expression> [line: " + std::to_string(line) +
         "]' in module 'Vesk' does not match";
}

const VeskObject& ProbeObject() {
  // Built once on first use and shared by every later call.
  static const VeskObject o = [] {
    using P = ObjState<Void>;
    TypedObject<Void> probe = newObjectType(MainCharCode, {20, 32}, Void{});
    probe.initobject = [](int32_t subcode, Point2 pos, int32_t time, G g) {
      // The position is moved right 10 and up 16, half of the 20 x 32 size.
      P st = newObjectState(Size{20, 32}, Void{}, subcode, {pos.x + 10, pos.y - 16}, time,
                            std::move(g));
      GameObjectRec& r = st.objrec;
      r.ownbounds = MainCharBound;
      r.bouncebounds = MapBoundsBit;
      r.collidebounds = WaterBound | EnemyBound | EndingBound | ItemBound | LogBound | HazardBound;
      r.forgetdistance = {10000, 10000};
      // Subcode 1 has no vertical acceleration, and every other subcode gets 1/8.
      r.acceleration = {0.0, subcode == 1 ? 0.0 : 1.0 / 8.0};
      r.maxspeed = {ProbePush, 6.0};
      r.options.getkeys = true;
      // The view follows the probe from its creation.
      st.gamestate = followWithView({132, 50, 132, 52, 8, 8}, std::move(st.gamestate));
      return st;
    };
    probe.keydown = [](int32_t key, P st) {
      RealXY& v = st.objrec.speed;
      if (key == KeyLeft) v.rx = -ProbePush;
      if (key == KeyRight) v.rx = ProbePush;
      if (key == KeyUp) v.ry = -ProbePush;
      if (key == KeyDown) v.ry = ProbePush;
      // Space creates a FlashCode object at the probe's position.
      if (key == KeySpace)
        st.gamestate = createObject(FlashCode, 0, st.objrec.pos, std::move(st.gamestate));
      return st;
    };
    probe.keyup = [](int32_t key, P st) {
      if (key == KeyLeft || key == KeyRight) st.objrec.speed.rx = 0.0;
      // Only subcode 1 stops vertically when a key is released. Other subcodes keep their vertical
      // speed.
      if ((key == KeyUp || key == KeyDown) && st.objrec.subcode == 1) st.objrec.speed.ry = 0.0;
      return st;
    };
    return eraseGameObject(std::move(probe));
  }();
  return o;
}

const VeskObject& GhostProbeObject() {
  static const VeskObject o = [] {
    VeskObject ghost = ProbeObject();
    // Wraps the probe's own init and then overrides the fields below.
    ghost.initobject = [init = ghost.initobject](int32_t subcode, Point2 pos, int32_t time, G g) {
      AnyState st = init(subcode, pos, time, std::move(g));
      st.objrec.subcode = 1;  // its keys stop it on release, up and down too
      // With acceleration cleared, no bounce bits and leavemap set, it neither falls nor bounces
      // and may leave the map.
      st.objrec.acceleration = {};
      st.objrec.bouncebounds = 0;
      st.objrec.options.leavemap = true;
      return st;
    };
    return ghost;
  }();
  return o;
}

Level<GameState> ProbeLevel(const std::vector<std::string>& rows,
                            const std::map<char, int32_t>& legend, Point2 view) {
  Level<GameState> level = FixtureLevel(rows, legend, view);
  // Only the type with MainCharCode is swapped for the probe.
  for (VeskObject& type : level.objects)
    if (type.objtype == MainCharCode) type = ProbeObject();
  return level;
}

void countTouches(Level<GameState>& level, int32_t code, int32_t& touches) {
  for (VeskObject& type : level.objects) {
    if (type.objtype != code) continue;
    // The wrapper counts every collide call before passing it on. touches is held by reference, so
    // it must outlive play of the level.
    type.collide = [&touches, inner = type.collide](DirectionSet d, int32_t other, GameObjectRec r,
                                                    AnyState st) {
      ++touches;
      return inner(d, other, std::move(r), std::move(st));
    };
  }
}

std::vector<GameRequest> sounds(const std::vector<GameRequest>& requests) {
  std::vector<GameRequest> out;
  for (const GameRequest& r : requests)
    if (r.kind == GameRequest::Kind::Sound) out.push_back(r);
  return out;
}

}  // namespace vesk::game::test
