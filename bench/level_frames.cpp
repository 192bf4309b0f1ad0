// Time per frame on the real levels, played as a player plays them: the
// recorded "Beginner" play-through (every play level from its start to its
// ending) on the real two threads, with the pictures drawn into our own
// buffers and nothing presented. For each level it reports the busiest
// stretch (the 120 frames with the largest mean time), split into the
// simulation (object step, scans, the runtime's own work), the engine events
// (the hand-off to the logic thread and back, with the game's work there)
// and the drawing (fill, layers, objects, texts), with the process pinned to
// one core, two cores and every core.
//
// Each present pauses as the game's frame pacer does, so that both threads go
// to sleep between frames as they do in the game; the pause is left out of
// the figures. `--unpaced` plays the frames back to back instead: the hardest
// case for the hand-off, where a thread's wait spans the other's drawing.
//
//   build/bench/level_frames [--unpaced] [KEYS]
//
// Without KEYS it plays tests/game/playthroughs/beginner.keys of the source
// tree it was built from (VESK_SOURCE_DIR names another), from any folder.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "assets/EmbeddedResources.h"
#include "bench/BenchArguments.h"
#include "bench/Timed.h"
#include "engine/GameProgram.h"
#include "engine/driver/KeyScript.h"
#include "engine/runtime/PlatformBackend.h"
#include "engine/runtime/Runtime.h"
#include "game/Vesk.h"
#include "platform/GameFiles.h"
#include "platform/Headless.h"
#include "platform/SdlFonts.h"
#include "tools/HeadlessSdl.h"
#include "tools/KeyScriptArgument.h"

namespace vesk {
namespace {

constexpr const char* Usage =
    "usage: level_frames [--unpaced] [--] [KEYS]\n"
    "       (KEYS: a key script, the recorded \"Beginner\" play-through by default)\n";

using bench::Clock;
using Micros = std::chrono::duration<double, std::micro>;

struct FrameTime {
  int32_t level = 0;
  double total = 0, events = 0, drawing = 0;
  double paused = 0;  // the presents' pauses, inside `drawing` until the frame ends
};

// Longer than any spin of the hand-off, so the waiting thread sleeps, as it
// does through the pacer's wait for the next sixtieth of a second.
constexpr std::chrono::microseconds PresentPause{2000};

// What one run measures, frame by frame.
struct Timing {
  std::vector<FrameTime> frames;
  FrameTime current;
  Clock::time_point frameStart = Clock::now();
  bool paced = true;
  int32_t level = 0;
  int64_t quitQuestions = 0;  // the frames played so far
};

// The window side's events, timed; each frame ends with its quit question.
struct AddEventTime {
  Timing& t;
  void operator()(const CrossCallInfo& e, Clock::time_point t0, Clock::time_point t1) const {
    t.current.events += Micros(t1 - t0).count();
    if (e.code == EvQuitLevel) {
      t.current.total = Micros(t1 - t.frameStart).count() - t.current.paused;
      t.current.drawing -= t.current.paused;
      t.current.level = t.level;
      t.frames.push_back(t.current);
      t.current = {};
      t.frameStart = Clock::now();
      ++t.quitQuestions;
    }
  }
};
struct AddDrawingTime {
  Timing& t;
  void operator()(Clock::duration d) const { t.current.drawing += Micros(d).count(); }
};

// A screen that shows nothing and hands out the script's keys in the frames they belong to.
class ScriptedScreen final : public SilentScreen {
 public:
  ScriptedScreen(const std::vector<KeyChange>& keys, Timing& t) : keys_(keys), t_(t) {}
  void present(const Surface16&) override {
    if (!t_.paced) return;
    const Clock::time_point t0 = Clock::now();
    std::this_thread::sleep_for(PresentPause);
    t_.current.paused += Micros(Clock::now() - t0).count();
  }
  std::optional<ScreenMessage> poll() override {
    if (next_ < keys_.size() && keys_[next_].frame <= t_.quitQuestions) {
      const KeyChange& k = keys_[next_++];
      return ScreenMessage{
          k.down ? ScreenMessage::Kind::KeyPressed : ScreenMessage::Kind::KeyReleased, k.virtualkey,
          false};
    }
    return std::nullopt;
  }

 private:
  const std::vector<KeyChange>& keys_;
  Timing& t_;
  size_t next_ = 0;
};

struct WindowSide {
  WindowSide(EventLink& link, Timing& t, const std::vector<KeyChange>& keys)
      : screen(keys, t),
        files(embeddedResources()),
        events(link, AddEventTime{t}),
        runtime(events),
        backend(runtime, PlatformDevices{files, screen, sound, music, fonts}),
        devices(backend.backend(), AddDrawingTime{t}) {
    runtime.AttachDevices(devices);
  }
  ScriptedScreen screen;
  SilentSound sound;
  SilentMusic music;
  SdlFonts fonts;
  GameFiles files;
  bench::TimedEvents<AddEventTime> events;
  Runtime runtime;
  PlatformBackend backend;
  bench::TimedDevices<AddDrawingTime> devices;
};

// Plays the script's game once on the given number of cores (0: all).
Timing play(const std::vector<KeyChange>& keys, int32_t cores, bool paced) {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int32_t all = static_cast<int32_t>(std::thread::hardware_concurrency());
  for (int32_t c = 0; c < (cores > 0 ? std::min(cores, all) : all); ++c) CPU_SET(c, &set);
  sched_setaffinity(0, sizeof set, &set);  // the logic thread, made later, inherits it

  Timing t;
  t.paced = paced;
  Game<game::GameState> played = game::VeskGame();
  auto next = played.nextlevelfunction;
  auto started = std::make_shared<int32_t>(0);
  // The play-through's levels, then the title once more, then the end.
  played.nextlevelfunction = [next, started, &t](game::G g) {
    auto [level, g2] = next(std::move(g));
    if ((*started)++ >= 5) level = 0;
    t.level = level;
    return std::pair{level, std::move(g2)};
  };
  played.quitfunction = [quit = played.quitfunction, started](game::G g) {
    auto [q, g2] = quit(std::move(g));
    return std::pair{q || *started > 5, std::move(g2)};
  };
  std::shared_ptr<WindowSide> window;
  startGame(played, game::SeededGameState(1), game::GameAttributes(), [&](EventLink& link) {
    window = std::make_shared<WindowSide>(link, t, keys);
    return std::shared_ptr<Runtime>(window, &window->runtime);
  });
  window.reset();
  return t;
}

// The mean of the 120 frames of the level with the largest mean time.
FrameTime busiest(const std::vector<FrameTime>& frames, int32_t level) {
  std::vector<FrameTime> f;
  for (const FrameTime& x : frames)
    if (x.level == level) f.push_back(x);
  constexpr size_t Window = 120;
  FrameTime best;
  if (f.size() < Window) return best;
  double sum = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    sum += f[i].total;
    if (i >= Window) sum -= f[i - Window].total;
    if (i + 1 >= Window && sum / Window > best.total) {
      FrameTime mean{level, sum / Window, 0, 0, 0};
      for (size_t j = i + 1 - Window; j <= i; ++j)
        mean.events += f[j].events / Window, mean.drawing += f[j].drawing / Window;
      best = mean;
    }
  }
  return best;
}

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
  vesk::bench::Arguments args("level_frames", vesk::Usage);
  if (const auto end = args.read(argc, argv, {"--unpaced"}, 1, false)) return *end;
  const bool paced = !args.given("--unpaced");
  // The source tree: VESK_SOURCE_DIR as the tests take it, else the one built from.
  const char* root = std::getenv("VESK_SOURCE_DIR");
  if (root == nullptr || *root == '\0') root = VESK_BUILT_FROM;
  const std::string path = !args.words().empty()
                               ? args.words().front()
                               : std::string(root) + "/tests/game/playthroughs/beginner.keys";
  if (path.empty()) return args.refuse("the key script's name is empty");
  const vesk::KeyScript script = vesk::tools::ReadKeyScriptArgument(path);
  if (!script.ok()) {
    std::fprintf(stderr, "level_frames: %s: %s\n", vesk::QuoteForMessage(path).c_str(),
                 script.error.c_str());
    return vesk::tools::ExitBadArguments;
  }
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  vesk::tools::KeepOffTheSessionBus();
  const char* names[] = {"", "Title", "Level0", "Level0b", "Level1", "Level2"};
  std::printf("%-6s %-8s %7s %9s %13s %10s %11s   (busiest 120 frames, microseconds a frame, %s)\n",
              "cores", "level", "frames", "total", "simulation", "events", "drawing",
              paced ? "paused between frames" : "frames back to back");
  for (int32_t cores : {1, 2, 0}) {
    const vesk::Timing t = vesk::play(script.changes, cores, paced);
    for (int32_t level = 2; level <= 5; ++level) {
      const vesk::FrameTime b = vesk::busiest(t.frames, level);
      const auto n = std::count_if(t.frames.begin(), t.frames.end(),
                                   [&](const auto& f) { return f.level == level; });
      std::printf("%-6s %-8s %7ld %9.1f %13.1f %10.1f %11.1f\n",
                  cores == 0 ? "all" : std::to_string(cores).c_str(), names[level],
                  static_cast<long>(n), b.total, b.total - b.events - b.drawing, b.events,
                  b.drawing);
    }
  }
  return 0;
}
