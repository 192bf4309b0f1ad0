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

  std::optional<WindowMessage> TakeMessage() override;
  void FillGameArea(int32_t colour) override;
  void DrawLayer(const LayerEntry& layer, int32_t x, int32_t y) override;
  void DrawObject(const ObjectEntry& o, int32_t x, int32_t y) override;
  void FlipDisplay() override;
  void PresentRect(const GameRect& r) override;
  void FillRectBlack(bool front, const GameRect& r) override;
  void ClearFrontSurface() override;
  void PlaySample(int32_t id, int32_t volume, int32_t pan, int32_t frequency) override;
  void ReplayMusic() override;
  void ReleaseDevices() override;

  static std::string Rect(const GameRect& r);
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

  World();

  // A type whose objects are the record `base` moved to the cell's position.
  void Type(int32_t code, ObjectRecWords base);

  std::optional<CrossCallInfo> raise(const CrossCallInfo& e) override;
  bool closing() const override { return false; }

  void Map(const std::vector<std::string>& rows, int32_t bw = 20, int32_t bh = 16,
           int32_t marginx = 5, int32_t marginy = 5, const std::map<char, int32_t>& extra = {});

  int32_t Cell(int32_t col, int32_t row) const;

  // A live object made by request and initialised with the record at once.
  ObjectEntry& Spawn(const ObjectRecWords& rec);

  // Events of one code, in order.
  std::vector<CrossCallInfo> Events(int32_t code) const;
};

}  // namespace vesk::test
