// Start-up: the time from the program's start to the first title frame
// composed (and presented right after it), on the real two threads with
// SDL's devices, and the memory and threads of the process then. Headless
// unless a video driver is chosen; in a real window (on a desktop, or under
// Xvfb) it also times the window's own steps, and can stay at the title for a
// while to measure the CPU it takes there. Each start asks about OpenGL in a
// process of its own, as the program does at its beginning; compare an X
// server with GLX against one without (add -extension GLX to its options):
//
//   build/bench/startup [RUNS]
//   SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1024x768x24" build/bench/startup [RUNS [SECONDS]]
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "assets/EmbeddedResources.h"
#include "bench/BenchArguments.h"
#include "engine/GameProgram.h"
#include "game/Vesk.h"
#include "platform/DriverNames.h"
#include "platform/OpenGlCheck.h"
#include "platform/SdlScreen.h"
#include "tools/HeadlessSdl.h"

namespace {

constexpr const char* Usage =
    "usage: startup [--] [RUNS [SECONDS]]\n"
    "       (RUNS 1 or more, 5 by default; SECONDS at the title in a window, 0 by default)\n";

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A "Name: value kB" line of a /proc file, in MB.
double procMegabytes(const char* file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  double total = 0;
  while (std::getline(in, line))
    if (line.rfind(name + ":", 0) == 0) total += std::atof(line.c_str() + name.size() + 1) / 1024.0;
  return total;
}

// The process as it stands: memory, the largest mappings, and its threads by name.
struct Snapshot {
  double resident = 0, privateMb = 0, anonymous = 0, sharedFiles = 0;
  int threads = 0;
  std::vector<std::pair<double, std::string>> mappings;  // MB resident, file (or kind)
  std::map<std::string, int> threadNames;
};

Snapshot snapshot() {
  Snapshot s;
  s.resident = procMegabytes("/proc/self/status", "VmRSS");
  s.privateMb = procMegabytes("/proc/self/smaps_rollup", "Private_Clean") +
                procMegabytes("/proc/self/smaps_rollup", "Private_Dirty");
  s.anonymous = procMegabytes("/proc/self/status", "RssAnon");
  s.sharedFiles = procMegabytes("/proc/self/status", "RssFile");
  std::ifstream smaps("/proc/self/smaps");
  std::map<std::string, double> byFile;
  std::string line, current;
  while (std::getline(smaps, line)) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
        line.find('-') < line.find(' ')) {
      std::istringstream fields(line);
      std::string range, perms, offset, device, inode, path;
      fields >> range >> perms >> offset >> device >> inode;
      std::getline(fields >> std::ws, path);
      current = path.empty() ? "[anonymous]" : std::filesystem::path(path).filename().string();
    } else if (line.rfind("Rss:", 0) == 0) {
      byFile[current] += std::atof(line.c_str() + 4) / 1024.0;
    }
  }
  for (const auto& [file, mb] : byFile) s.mappings.emplace_back(mb, file);
  std::sort(s.mappings.rbegin(), s.mappings.rend());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    ++s.threadNames[name];
    ++s.threads;
  }
  return s;
}

struct Start {
  double firstFrameMs = 0;
  std::optional<Snapshot> atTitle;
  double titleCpu = 0;  // cores used at the title, when it stayed there
};

// Plays the game until the first title frame is composed, and `titleSeconds`
// longer at the title; the snapshot is taken at the first title frame.
Start playStart(bool takeSnapshot, double titleSeconds) {
  using namespace vesk;
  using namespace vesk::game;
  Start result;
  const Clock::time_point start = Clock::now();
  // As the program does first: OpenGL asked about in a process of its own.
  OpenGlCheck openGl = OpenGlCheck::Start();
  std::optional<Clock::time_point> composed;
  double cpuAtFirst = 0;
  Game<GameState> game = VeskGame();
  auto texts = game.textitems;
  game.textitems = [&, texts](G g) {
    if (!composed) {
      composed = Clock::now();
      result.firstFrameMs = std::chrono::duration<double, std::milli>(*composed - start).count();
      if (takeSnapshot) result.atTitle = snapshot();
      cpuAtFirst = cpuSeconds();
    }
    return texts(std::move(g));
  };
  game.quitfunction = [&](G g) {
    const double stayed = composed ? msSince(*composed) / 1000.0 : 0;
    const bool quit = composed && stayed >= titleSeconds;
    if (quit && titleSeconds > 0) result.titleCpu = (cpuSeconds() - cpuAtFirst) / stayed;
    return std::pair{quit, std::move(g)};
  };
  auto levels = std::make_shared<int>(0);
  auto next = game.nextlevelfunction;
  game.nextlevelfunction = [levels, next](G g) {
    auto [level, g2] = next(std::move(g));
    return std::pair{(*levels)++ == 0 ? level : 0, std::move(g2)};
  };
  startGameWithResources(game, SeededGameState(1), GameAttributes(), embeddedResources(), &openGl);
  return result;
}

// The game window's own steps, timed in a fresh process (as cold as the
// game's start): SDL's video and the window, the renderer, the first present.
void timeWindowSteps() {
  int fds[2];
  if (pipe(fds) != 0) return;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    Clock::time_point t = Clock::now();
    vesk::OpenGlCheck openGl = vesk::OpenGlCheck::Start();
    vesk::SdlScreen screen(&openGl);
    double steps[3] = {-1, -1, -1};
    if (screen.openWindow("startup", 320, 240, true)) {
      steps[0] = msSince(t);
      t = Clock::now();
      if (screen.perform(vesk::DisplayStep::CreateDevice) && screen.setDisplayMode(320, 240, 16)) {
        steps[1] = msSince(t);
        t = Clock::now();
        screen.present(vesk::Surface16(320, 240));
        steps[2] = msSince(t);
      }
    }
    if (write(fds[1], steps, sizeof steps) != sizeof steps) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  double steps[3] = {-1, -1, -1};
  if (read(fds[0], steps, sizeof steps) != sizeof steps) std::printf("window steps: not timed\n");
  close(fds[0]);
  waitpid(child, nullptr, 0);
  std::printf(
      "window steps, cold: video and window %.1f ms, renderer %.1f ms, first present %.1f ms\n",
      steps[0], steps[1], steps[2]);
}

}  // namespace

int main(int argc, char** argv) {
  vesk::bench::Arguments args("startup", Usage);
  if (const auto end = args.read(argc, argv, {}, 2)) return *end;
  vesk::bench::Number runsArgument{"RUNS", 1, std::numeric_limits<int>::max(), 5};
  vesk::bench::Number secondsArgument{"SECONDS", 0, vesk::bench::kNoMost, 0};
  if (const auto end = args.numbers({&runsArgument, &secondsArgument})) return *end;
  const int runs = static_cast<int>(runsArgument.value);
  const double titleSeconds = static_cast<double>(secondsArgument.value);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Driver names in either case, as SDL reads them.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool window =
      !vesk::SameDriverName(driver, "dummy") && !vesk::SameDriverName(driver, "offscreen");
  if (window)
    timeWindowSteps();
  else
    vesk::tools::KeepOffTheSessionBus();

  const Start first = playStart(true, titleSeconds);
  std::vector<double> times{first.firstFrameMs};
  // The memory of one start, as the program makes it; later runs only time it.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  for (int i = 1; i < runs; ++i) times.push_back(playStart(false, 0).firstFrameMs);
  std::sort(times.begin(), times.end());
  std::printf("first title frame: median %.1f ms, best %.1f ms, worst %.1f ms over %d runs (%s)\n",
              times[times.size() / 2], times.front(), times.back(), runs,
              window ? "in a window" : "headless");
  std::printf("peak memory of one start: %.1f MB resident\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  if (first.atTitle) {
    const Snapshot& s = *first.atTitle;
    std::printf(
        "at the first title frame: %.1f MB resident, %.1f MB private; %.1f MB anonymous (heap, "
        "stacks), %.1f MB of mapped files\n",
        s.resident, s.privateMb, s.anonymous, s.sharedFiles);
    std::printf("largest mappings (MB resident):");
    for (size_t i = 0; i < std::min<size_t>(8, s.mappings.size()); ++i)
      std::printf(" %s %.1f;", s.mappings[i].second.c_str(), s.mappings[i].first);
    std::printf("\n%d threads:", s.threads);
    for (const auto& [name, count] : s.threadNames) std::printf(" %s x%d;", name.c_str(), count);
    std::printf("\n");
  }
  if (titleSeconds > 0)
    std::printf("CPU at the title over %.0f s: %.2f of a core\n", titleSeconds, first.titleCpu);
  return 0;
}
