// The runtime's test world, compiled once for every test file that uses it.
#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {

std::optional<WindowMessage> RecordingDevices::TakeMessage() {
  // Messages come out in the order they were queued, and an empty queue gives nullopt.
  if (messages.empty()) return std::nullopt;
  WindowMessage m = messages.front();
  messages.pop_front();
  return m;
}
void RecordingDevices::FillGameArea(int32_t colour) {
  // Each device call adds one line to log, which tests compare as strings, such as "sample 1 -1000
  // 0 0".
  log.push_back("fill " + std::to_string(colour));
}
void RecordingDevices::DrawLayer(const LayerEntry& layer, int32_t x, int32_t y) {
  log.push_back("layer " + std::to_string(layer.key) + " at " + std::to_string(x) + "," +
                std::to_string(y));
}
void RecordingDevices::DrawObject(const ObjectEntry& o, int32_t, int32_t) {
  log.push_back("object " + std::to_string(o.objectid));
}
void RecordingDevices::FlipDisplay() { log.push_back("flip"); }
void RecordingDevices::PresentRect(const GameRect& r) { log.push_back("present " + Rect(r)); }
void RecordingDevices::FillRectBlack(bool front, const GameRect& r) {
  log.push_back(std::string(front ? "black front " : "black back ") + Rect(r));
}
void RecordingDevices::ClearFrontSurface() { log.push_back("clear front"); }
void RecordingDevices::PlaySample(int32_t id, int32_t volume, int32_t pan, int32_t frequency) {
  log.push_back("sample " + std::to_string(id) + " " + std::to_string(volume) + " " +
                std::to_string(pan) + " " + std::to_string(frequency));
}
void RecordingDevices::ReplayMusic() { log.push_back("replay music"); }
void RecordingDevices::ReleaseDevices() { log.push_back("release"); }

std::string RecordingDevices::Rect(const GameRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// Every world uses a 320 x 240 game area, which the numbers in the runtime tests assume.
World::World() { rt.state().gamewidth = 320, rt.state().gameheight = 240; }

void World::Type(int32_t code, ObjectRecWords base) {
  // For each object created, the factory copies base and stamps the type, subcode and position
  // onto it.
  types[code] = [base, code](int32_t sub, int32_t x, int32_t y) {
    ObjectRecWords r = base;
    r[rw::ObjType] = code;
    r[rw::SubCode] = sub;
    r[rw::PosX] = x;
    r[rw::PosY] = y;
    return std::optional<ObjectRecWords>(r);
  };
}

std::optional<CrossCallInfo> World::raise(const CrossCallInfo& e) {
  // Every raised event is recorded before the reply is chosen.
  events.push_back(e);
  CrossCallInfo reply{ReplyNone};
  switch (e.code) {
    // Scroll and layer movement events get their p2 and p3 back unchanged.
    case EvKeyScroll: reply = {ReplyTwo, e.p2, e.p3}; break;
    case EvLayerMovement: reply = {ReplyTwo, e.p2, e.p3}; break;
    case EvObjectInit:
      // p1 picks the registered type, p2 is the subcode, p4 and p5 give the position, and p3 is
      // the object whose record is set. An unregistered type leaves the object as the runtime made
      // it.
      if (const auto it = types.find(e.p1); it != types.end()) {
        if (const auto rec = it->second(e.p2, e.p4, e.p5)) rt.WinSetObjectRec(e.p3, *rec, 0);
      }
      break;
    case EvQuitLevel:
      ++quitQuestions;
      // Answers -1 from the quitAtFrame-th question on, so quitAtFrame 1 quits at the first
      // question. A negative quitAtFrame never quits.
      reply = {ReplyOne, quitAtFrame >= 0 && quitQuestions >= quitAtFrame ? -1 : 0};
      break;
    default: break;
  }
  // Hooks run after the built-in handling, so a hook on EvObjectInit sees the record already set,
  // and hooks cannot change the reply.
  if (const auto it = hooks.find(e.code); it != hooks.end()) it->second(e);
  return reply;
}

void World::Map(const std::vector<std::string>& rows, int32_t bw, int32_t bh, int32_t marginx,
                int32_t marginy, const std::map<char, int32_t>& extra) {
  std::vector<int32_t> cells;
  for (const std::string& row : rows) {
    for (char c : row) cells.push_back(CellOf(c, extra));
  }
  // The width comes from the first row, and all rows are taken to be equally long.
  const auto w = static_cast<int32_t>(rows.empty() ? 0 : rows[0].size());
  rt.WinSetBoundMap(bw, bh, PackCells(cells), w, static_cast<int32_t>(rows.size()), 16, marginx,
                    marginy, 0);
}

int32_t World::Cell(int32_t col, int32_t row) const {
  const RuntimeState& s = rt.state();
  // Cells are stored row by row, so column 3 of row 2 in a 20-wide map is index 43.
  return s.boundcells[static_cast<size_t>(col + row * s.mapwidth)];
}

ObjectEntry& World::Spawn(const ObjectRecWords& rec) {
  // The object is created first and then given the whole record, marked as initialised and its
  // position synced. The returned reference is to the newest entry.
  rt.WinInitGameObject(rec[rw::ObjType], rec[rw::SubCode], rec[rw::PosX], rec[rw::PosY]);
  ObjectEntry& o = rt.state().objectlist.back();
  o.origin = ObjectOrigin::Initialised;
  rt.WinSetObjectRec(o.objectid, rec, 0);
  Internals(rt).SyncObjectPosition(o);
  return o;
}

std::vector<CrossCallInfo> World::Events(int32_t code) const {
  std::vector<CrossCallInfo> out;
  for (const auto& e : events) {
    if (e.code == code) out.push_back(e);
  }
  return out;
}

}  // namespace vesk::test
