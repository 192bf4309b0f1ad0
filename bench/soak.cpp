// The long soak, run by hand: a million frames of random keys over every play
// level, headless, with the game state and the objects checked after every
// frame and the resident memory watched for growth.
//
//   build/bench/soak [FRAMES] [SEED]
#include "tools/replay/Soak.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "assets/EmbeddedResources.h"
#include "bench/BenchArguments.h"
#include "tools/HeadlessSdl.h"

namespace {

constexpr const char* Usage =
    "usage: soak [--] [FRAMES [SEED]]\n"
    "       (FRAMES 1 or more, a million by default; SEED from 1 to 65536, 1 by default)\n";

// The resident memory now, in kB.
long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  vesk::bench::Arguments args("soak", Usage);
  if (const auto end = args.read(argc, argv, {}, 2)) return *end;
  vesk::bench::Number framesArgument{"FRAMES", 1, vesk::bench::kNoMost, 1000000};
  vesk::bench::Number seedArgument{"SEED", 1, 65536, 1};
  if (const auto end = args.numbers({&framesArgument, &seedArgument})) return *end;
  const int64_t frames = framesArgument.value;
  const auto seed = static_cast<uint32_t>(seedArgument.value);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  vesk::tools::KeepOffTheSessionBus();
  // Each level for at most 10000 frames at a time, round and round.
  const int64_t perLevel = std::min<int64_t>(10000, std::max<long>(frames / 4, 1));
  long firstTenth = 0, peak = 0;
  // The memory is read a hundred times over the run (every 10000 frames at
  // most), so that a short run has a reading at its first tenth too.
  const long every = std::clamp(frames / 100, 1L, 10000L);
  const auto start = std::chrono::steady_clock::now();
  const vesk::soak::Report report =
      vesk::soak::run(seed, perLevel, frames, vesk::embeddedResources(), [&](int64_t frame) {
        if (frame % every != 0) return;
        const long kb = residentKb();
        if (frame >= frames / 10 && firstTenth == 0) firstTenth = kb;
        peak = std::max(peak, kb);
      });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%lld frames over %d levels in %.1f s (%.0f frames a second)\n",
              static_cast<long long>(report.frames), report.levels, seconds,
              static_cast<double>(report.frames) / seconds);
  std::printf(
      "resident memory: %ld kB after a tenth of the run, %ld kB at the most, %ld kB at the end\n",
      firstTenth, peak, residentKb());
  for (const std::string& p : report.problems) std::printf("problem: %s\n", p.c_str());
  std::printf(report.problems.empty() ? "no problems\n" : "PROBLEMS FOUND\n");
  return report.problems.empty() ? 0 : 1;
}
