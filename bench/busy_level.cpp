// A busy level played headless on the real two threads: two layers and 240
// objects that move, bounce off the map and each other, animate and raise
// events, with one text item. Reports the time per frame, split into the
// simulation (object step, scans), the engine events (the hand-off to the
// logic thread and back, with the logic side's work) and the drawing (fill,
// layers, objects, present).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/Timed.h"
#include "engine/runtime/PlatformBackend.h"
#include "engine/runtime/Runtime.h"
#include "platform/Framework.h"
#include "platform/Headless.h"
#include "platform/LittleEndian.h"
#include "platform/SdlFonts.h"

namespace vesk {
namespace {

using bench::Clock;
// The level ends when the quit question has been asked this many times, and that count is taken as
// the number of frames.
constexpr int32_t Frames = 300;
// A map of 32 by 15 blocks of 20 by 16 pixels is 640 by 240 pixels: twice the width of the 320 by
// 240 game window and the same height.
constexpr int32_t BlockW = 20, BlockH = 16, MapW = 32, MapH = 15;

// ---- pictures made in memory: a 24-bit BMP of w x h with a pattern
std::vector<uint8_t> Picture(int32_t w, int32_t h, uint32_t seed) {
  // Each BMP row is padded to a multiple of 4 bytes. For example, w = 5 gives (120 + 31) / 32 * 4
  // = 16 bytes: 15 of pixels and 1 of padding. For w = 80 it gives exactly 240.
  const uint32_t stride = ((static_cast<uint32_t>(w) * 24 + 31) / 32) * 4;
  std::vector<uint8_t> b{'B', 'M'};
  const auto put32 = [&](uint32_t v) { AppendLe32(b, v); };
  const auto put16 = [&](uint16_t v) { AppendLe16(b, v); };
  // File size: the 54 bytes of the two headers plus the pixel rows.
  put32(54 + stride * static_cast<uint32_t>(h));
  // Two reserved words, then the pixel offset of 54, then the 40-byte info header's size.
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<uint32_t>(w));
  put32(static_cast<uint32_t>(h));
  // One plane, 24 bits a pixel.
  put16(1);
  put16(24);
  // Compression, image size, both resolutions and both colour counts, all zero.
  for (int i = 0; i < 6; ++i) put32(0);
  for (int32_t y = 0; y < h; ++y) {
    // The padding bytes get the pattern too. Each byte is (7x + 13y + seed) mod 256.
    for (uint32_t x = 0; x < stride; ++x)
      b.push_back(static_cast<uint8_t>((x * 7 + static_cast<uint32_t>(y) * 13 + seed) & 0xFF));
  }
  return b;
}

// Each value becomes 4 little-endian bytes, in order.
CountedString Words(const std::vector<int32_t>& words) {
  CountedString bytes;
  for (int32_t v : words) AppendLe32(bytes, static_cast<uint32_t>(v));
  return bytes;
}
// The string's bytes with no terminator.
CountedString Text(const std::string& s) { return {s.begin(), s.end()}; }

// ---- the time split
struct Split {
  // `drawing` and `events` are filled by the timed link and devices. The simulation time is never
  // measured directly; it is what `total` leaves after both.
  Clock::duration drawing{}, events{}, total{};
  int32_t frames = 0;
  int64_t collisions = 0, raised = 0;
};

// Where the timed link and devices put their times.
struct AddEventTime {
  Split& split;
  void operator()(const CrossCallInfo&, Clock::time_point t0, Clock::time_point t1) const {
    split.events += t1 - t0;
  }
};
struct AddDrawingTime {
  Split& split;
  void operator()(Clock::duration d) const { split.drawing += d; }
};

// The window side: the runtime on the silent devices, timed.
struct WindowSide {
  // Members are built in declaration order, so the four silent devices and fonts exist before
  // `backend` takes them. Likewise `timedLink` exists before `runtime`, and `backend` before
  // `timedDevices` wraps it. Reordering the members would hand over unbuilt objects. Attaching the
  // timed devices makes the runtime's drawing go through the timer.
  WindowSide(EventLink& link, Split& split, GameFiles& files)
      : timedLink(link, AddEventTime{split}),
        runtime(timedLink),
        backend(runtime, PlatformDevices{files, screen, sound, music, fonts}),
        timedDevices(backend.backend(), AddDrawingTime{split}) {
    runtime.AttachDevices(timedDevices);
  }
  SilentScreen screen;
  SilentSound sound;
  SilentMusic music;
  SdlFonts fonts;
  bench::TimedEvents<AddEventTime> timedLink;
  Runtime runtime;
  PlatformBackend backend;
  bench::TimedDevices<AddDrawingTime> timedDevices;
};

// `sub` gives the variety: sprite and layer alternate between 1 and 2. `sub % 5` picks SpeedX from
// -300, -100, 100, 300 and 500, and `sub % 3` picks SpeedY from -100, 50 and 200.
ObjectRecWords Record(int32_t code, int32_t sub, int32_t x, int32_t y) {
  ObjectRecWords r{};
  r[rw::ObjType] = code;
  r[rw::SubCode] = sub;
  r[rw::Active] = 1;
  r[rw::PosX] = x;
  r[rw::PosY] = y;
  r[rw::Width] = 12;
  r[rw::Height] = 12;
  r[rw::Sprite] = 1 + sub % 2;
  r[rw::OwnBounds] = 1;
  r[rw::BounceBounds] = MapBoundsBit;
  r[rw::CollideBounds] = 1;
  r[rw::ForgetX] = 100;
  r[rw::ForgetY] = 100;
  r[rw::Layer] = 1 + sub % 2;
  r[rw::SpeedX] = (sub % 5 - 2) * 200 + 100;
  r[rw::SpeedY] = (sub % 3 - 1) * 150 + 50;
  r[rw::BounceX] = -256;  // a factor of 1: bounce back at the same speed
  r[rw::BounceY] = -256;
  r[rw::MaxSpeedX] = 2000;
  r[rw::MaxSpeedY] = 2000;
  return r;
}

// Each iteration runs a fresh window side through a whole level. `split` sums all iterations, so
// the counters below are averages per frame over every run.
void BusyLevel(benchmark::State& state) {
  const std::vector<uint8_t> tiles = Picture(4 * BlockW, 2 * BlockH, 3);
  const std::vector<uint8_t> back = Picture(320, 160, 9);
  const std::vector<uint8_t> sprites = Picture(4 * 12, 12, 5);
  const Resource table[] = {{"Tiles.bmp", tiles}, {"Back.bmp", back}, {"Sprites.bmp", sprites}};
  GameFiles files(table, {"/nonexistent"});
  Split split;
  int64_t objects = 0;
  for (auto _ : state) {
    // Made by the first callback and used by the second, so the second depends on the first having
    // run. It is destroyed only after `runFramework` returns.
    std::unique_ptr<WindowSide> window;
    // The callbacks add into `run` from the start. It is cleared just before the level, so times
    // from the set-up calls are dropped.
    Split run;
    Clock::time_point start;
    runFramework(
        [&](EventLink& link) -> RequestHandlers& {
          window = std::make_unique<WindowSide>(link, run, files);
          return window->runtime;
        },
        [&](RequestLink& requests) {
          Runtime& rt = window->runtime;
          requests.request({RqCreateGameWindow, 320, 240, 16, 1, 0, 0}, "WinCreateGameWindow");
          // A walled map with 240 objects in its left part.
          std::vector<int32_t> cells(MapW * MapH, 0);
          // Top and bottom rows first, then the left and right columns.
          for (int32_t c = 0; c < MapW; ++c) cells[c] = cells[(MapH - 1) * MapW + c] = 15;
          for (int32_t r = 0; r < MapH; ++r) cells[r * MapW] = cells[r * MapW + MapW - 1] = 15;
          int32_t placed = 0;
          // Rows from 2 and columns 2 to 25 give 24 cells a row, so the 240 cells fill rows 2 to
          // 11 exactly.
          for (int32_t r = 2; r < MapH - 1 && placed < 240; r += 1)
            for (int32_t c = 2; c < 26 && placed < 240; c += 1, ++placed)
              cells[r * MapW + c] = 16 << 8;
          rt.WinSetBoundMap(BlockW, BlockH, Words(cells), MapW, MapH, 16, 30, 30, 0);
          rt.WinSetViewPosition(0, 0, 0);
          const int32_t bg = rt.WinInitGameBitmap(0, Text("Back.bmp"), 320, 160, 80, 40, 0).result;
          const int32_t ts =
              rt.WinInitGameBitmap(0, Text("Tiles.bmp"), 4 * BlockW, 2 * BlockH, BlockW, BlockH, 0)
                  .result;
          rt.WinSetTransparentColor(ts, 0, 0, 0);
          rt.WinInitTileSequence(ts, -1, Words({1, 5, 2, 5, 3, 5}), 0);
          std::vector<int32_t> bgmap(4 * 4);
          // A 4 by 4 map holding the values 1 to 16.
          for (size_t i = 0; i < bgmap.size(); ++i) bgmap[i] = static_cast<int32_t>(i % 16) + 1;
          rt.WinInitLayer(1, bg, Words(bgmap), 4, 4, 1, 0);
          std::vector<int32_t> front(MapW * MapH);
          // Every seventh cell is -1; the rest hold i % 9, from 0 to 8.
          for (size_t i = 0; i < front.size(); ++i)
            front[i] = i % 7 == 0 ? -1 : static_cast<int32_t>(i % 9);
          rt.WinInitLayer(2, ts, Words(front), MapW, MapH, 1, 0);
          const int32_t sp = rt.WinInitGameBitmap(0, Text("Sprites.bmp"), 48, 12, 12, 12, 0).result;
          rt.WinSetTransparentColor(sp, 0, 0, 0);
          rt.WinInitSpriteAnimation(sp, Words({1, 4, 2, 4, 3, 4}), 1, 0);
          rt.WinInitSpriteAnimation(sp, Words({4, 6, 5, 6}), 0, 0);
          rt.WinSetLevelOptions(0, 0, 0, 1, 0, 0, 0, 0);
          int32_t questions = 0;
          int32_t sub = 0;
          int64_t collisions = 0;
          int64_t raised = 0;
          // Called for every event of the level. `raised` counts them all, whatever the code.
          auto onEvent = [&](const CrossCallInfo& e) -> CrossCallInfo {
            ++raised;
            switch (e.code) {
              case EvLayerMovement:
                // Layer 1 gets back half of both values (100 becomes 50, integer division); other
                // layers get them back unchanged.
                return {ReplyTwo, e.p1 == 1 ? e.p2 / 2 : e.p2, e.p1 == 1 ? e.p3 / 2 : e.p3};
              case EvObjectInit:
                // The object in `e.p3` gets a record with code `e.p1` at position (`e.p4`,
                // `e.p5`). `sub` advances, so each new object takes the next variant of speed,
                // sprite and layer.
                rt.WinSetObjectRec(e.p3, Record(e.p1, sub++, e.p4, e.p5), 0);
                return {ReplyNone};
              // A collision is counted and then handled as an animation event. Both read the
              // record, negate its horizontal speed and write it back.
              case EvObjectCollide: ++collisions; [[fallthrough]];
              case EvObjectAnimation: {
                WinObjectRecResult r = rt.WinGetObjectRec(e.p2, 0);
                r.words[rw::SpeedX] = -r.words[rw::SpeedX];
                rt.WinSetObjectRec(e.p2, r.words, 0);
                return {ReplyNone};
              }
              case EvTextItems:
                // Drawn on each text event, with the number of quit questions so far as the score.
                rt.WinDrawGameText(4, 4, Text("Score  %07d"), questions, 255, 255, 255,
                                   Text("Arial"), 14, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0);
                return {ReplyNone};
              case EvQuitLevel:
                // The largest object count seen at any quit question, over all runs.
                objects =
                    std::max<int64_t>(objects, static_cast<int64_t>(rt.state().objectlist.size()));
                // Answers 1 on the 300th question, which ends the level; every earlier answer is
                // 0.
                return {ReplyOne, ++questions >= Frames ? 1 : 0};
              default: return {ReplyNone};
            }
          };
          run = {};
          start = Clock::now();
          requests.requestWithCallbacks({RqPlayLevel, 0, 0, 0, 0, 0, 0}, EventCallback(onEvent));
          // `total` is the span of the level request, so it contains the events and drawing
          // measured inside it.
          run.total = Clock::now() - start;
          run.frames = questions;
          run.collisions = collisions;
          run.raised = raised;
          requests.closeProcess();
        });
    window.reset();
    split.drawing += run.drawing;
    split.events += run.events;
    split.total += run.total;
    split.frames += run.frames;
    split.collisions += run.collisions;
    split.raised += run.raised;
  }
  // Microseconds per frame. The divisor is at least 1, so a run with no frames cannot divide by
  // zero.
  const auto us = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / std::max(1, split.frames);
  };
  state.counters["frame_us"] = us(split.total);
  state.counters["simulation_us"] = us(split.total - split.drawing - split.events);
  state.counters["events_us"] = us(split.events);
  state.counters["drawing_us"] = us(split.drawing);
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["events_per_frame"] =
      static_cast<double>(split.raised) / std::max(1, split.frames);
  state.counters["collisions_per_frame"] =
      static_cast<double>(split.collisions) / std::max(1, split.frames);
}
// Three iterations, each a whole level of 300 frames.
BENCHMARK(BusyLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vesk

BENCHMARK_MAIN();
