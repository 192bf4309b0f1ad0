// A small world for runtime tests: a scripted logic side that answers every
// engine event on the same thread, devices that record what was drawn and
// presented, and an ASCII bound-map builder.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "platform/LittleEndian.h"
#include "tests/runtime/RuntimeTestAccess.h"

namespace vesk::test {

// Devices that write one line per operation, in call order.
class RecordingDevices : public FrameDevices {
 public:
  std::vector<std::string> log;
  std::deque<WindowMessage> messages;

  std::optional<WindowMessage> TakeMessage() override {
    if (messages.empty()) return std::nullopt;
    WindowMessage m = messages.front();
    messages.pop_front();
    return m;
  }
  void FillGameArea(int32_t colour) override { log.push_back("fill " + std::to_string(colour)); }
  void DrawLayer(const LayerEntry& layer, int32_t x, int32_t y) override {
    log.push_back("layer " + std::to_string(layer.key) + " at " + std::to_string(x) + "," +
                  std::to_string(y));
  }
  void DrawObject(const ObjectEntry& o, int32_t, int32_t) override {
    log.push_back("object " + std::to_string(o.objectid));
  }
  void FlipDisplay() override { log.push_back("flip"); }
  void PresentRect(const GameRect& r) override { log.push_back("present " + Rect(r)); }
  void FillRectBlack(bool front, const GameRect& r) override {
    log.push_back(std::string(front ? "black front " : "black back ") + Rect(r));
  }
  void ClearFrontSurface() override { log.push_back("clear front"); }
  void PlaySample(int32_t id, int32_t volume, int32_t pan, int32_t frequency) override {
    log.push_back("sample " + std::to_string(id) + " " + std::to_string(volume) + " " +
                  std::to_string(pan) + " " + std::to_string(frequency));
  }
  void ReplayMusic() override { log.push_back("replay music"); }
  void ReleaseDevices() override { log.push_back("release"); }

  static std::string Rect(const GameRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
  }
};

// A record for an active object of the given code and box, with no speed
// limit in practice, drawn in front, forgotten one cell beyond the margins.
inline ObjectRecWords Rec(int32_t code, int32_t x, int32_t y, int32_t w = 10, int32_t h = 10) {
  ObjectRecWords r{};
  r[rw::ObjType] = code;
  r[rw::Active] = 1;
  r[rw::PosX] = x;
  r[rw::PosY] = y;
  r[rw::Width] = w;
  r[rw::Height] = h;
  r[rw::ForgetX] = 1;
  r[rw::ForgetY] = 1;
  r[rw::Layer] = LayerInFront;
  r[rw::MaxSpeedX] = Int32Max;
  r[rw::MaxSpeedY] = Int32Max;
  return r;
}

// Object type 5 at (x, y) with speeds in 1/256 pixels a frame.
inline ObjectRecWords Moving(int32_t x, int32_t y, int32_t sx, int32_t sy) {
  ObjectRecWords r = Rec(5, x, y);
  r[rw::SpeedX] = sx;
  r[rw::SpeedY] = sy;
  return r;
}

// Cell values of the ASCII maps: '.' empty, T L B R single sides, '#' all
// sides, digits 1-9 a code (subcode or marker), o p q object codes 16 17 18,
// O code 16 on a top side, '\' and '/' slope cells (descending, ascending).
inline int32_t CellOf(char c, const std::map<char, int32_t>& extra) {
  if (const auto it = extra.find(c); it != extra.end()) return it->second;
  switch (c) {
    case '.': return 0;
    case 'T': return SideTop;
    case 'L': return SideLeft;
    case 'B': return SideBottom;
    case 'R': return SideRight;
    case '#': return 15;
    case 'o': return 16 << 8;
    case 'p': return 17 << 8;
    case 'q': return 18 << 8;
    case 'O': return (16 << 8) | SideTop;
    case '\\': return 0x81;
    case '/': return 0x80;
    default: break;
  }
  if (c >= '1' && c <= '9') return (c - '0') << 8;
  return 0;
}

inline CountedString PackCells(const std::vector<int32_t>& cells) {
  CountedString bytes;
  for (int32_t v : cells) AppendLe32(bytes, static_cast<uint32_t>(v));
  return bytes;
}

// The scripted logic side: object types by code, whose init writes a record;
// optional hooks per event; the quit answer; and a log of every event.
class World : public EventLink {
 public:
  using InitFn =
      std::function<std::optional<ObjectRecWords>(int32_t subcode, int32_t x, int32_t y)>;
  using Hook = std::function<void(const CrossCallInfo&)>;

  RecordingDevices devices;
  Runtime rt{*this, devices};
  std::vector<CrossCallInfo> events;
  std::map<int32_t, InitFn> types;
  std::map<int32_t, Hook> hooks;  // by event code, run after the default handling
  int32_t quitAtFrame = -1;       // EvQuitLevel answers True once this many have been asked
  int32_t quitQuestions = 0;

  World() { rt.state().gamewidth = 320, rt.state().gameheight = 240; }

  // A type whose objects are the record `base` moved to the cell's position.
  void Type(int32_t code, ObjectRecWords base) {
    types[code] = [base, code](int32_t sub, int32_t x, int32_t y) {
      ObjectRecWords r = base;
      r[rw::ObjType] = code;
      r[rw::SubCode] = sub;
      r[rw::PosX] = x;
      r[rw::PosY] = y;
      return std::optional<ObjectRecWords>(r);
    };
  }

  std::optional<CrossCallInfo> raise(const CrossCallInfo& e) override {
    events.push_back(e);
    CrossCallInfo reply{ReplyNone};
    switch (e.code) {
      case EvKeyScroll: reply = {ReplyTwo, e.p2, e.p3}; break;
      case EvLayerMovement: reply = {ReplyTwo, e.p2, e.p3}; break;
      case EvObjectInit:
        if (const auto it = types.find(e.p1); it != types.end()) {
          if (const auto rec = it->second(e.p2, e.p4, e.p5)) rt.WinSetObjectRec(e.p3, *rec, 0);
        }
        break;
      case EvQuitLevel:
        ++quitQuestions;
        reply = {ReplyOne, quitAtFrame >= 0 && quitQuestions >= quitAtFrame ? -1 : 0};
        break;
      default: break;
    }
    if (const auto it = hooks.find(e.code); it != hooks.end()) it->second(e);
    return reply;
  }
  bool closing() const override { return false; }

  void Map(const std::vector<std::string>& rows, int32_t bw = 20, int32_t bh = 16,
           int32_t marginx = 5, int32_t marginy = 5, const std::map<char, int32_t>& extra = {}) {
    std::vector<int32_t> cells;
    for (const std::string& row : rows) {
      for (char c : row) cells.push_back(CellOf(c, extra));
    }
    const auto w = static_cast<int32_t>(rows.empty() ? 0 : rows[0].size());
    rt.WinSetBoundMap(bw, bh, PackCells(cells), w, static_cast<int32_t>(rows.size()), 16, marginx,
                      marginy, 0);
  }

  int32_t Cell(int32_t col, int32_t row) const {
    const RuntimeState& s = rt.state();
    return s.boundcells[static_cast<size_t>(col + row * s.mapwidth)];
  }

  // A live object made by request and initialised with the record at once.
  ObjectEntry& Spawn(const ObjectRecWords& rec) {
    rt.WinInitGameObject(rec[rw::ObjType], rec[rw::SubCode], rec[rw::PosX], rec[rw::PosY]);
    ObjectEntry& o = rt.state().objectlist.back();
    o.origin = ObjectOrigin::Initialised;
    rt.WinSetObjectRec(o.objectid, rec, 0);
    Internals(rt).SyncObjectPosition(o);
    return o;
  }

  // Events of one code, in order.
  std::vector<CrossCallInfo> Events(int32_t code) const {
    std::vector<CrossCallInfo> out;
    for (const auto& e : events) {
      if (e.code == code) out.push_back(e);
    }
    return out;
  }
};

}  // namespace vesk::test
