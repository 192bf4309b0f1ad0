// What the loaders of outside files cost on the worst inputs they accept or
// refuse: a crafted header that once cost a gigabyte, the largest pictures
// the limits let through (in a file and bare), run-length data at its
// longest, the largest sound and MIDI files, a file too large to read. Each
// reports its time per load and its peak memory ("peak_MB", the growth of
// the resident set), and fails when a load takes more than a second or
// 64 MB (the promise the fuzz runs hold every input to as well).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/BmpLoader.h"
#include "platform/GameFiles.h"
#include "platform/Midi.h"
#include "platform/Wave.h"
#include "tests/platform/Fixtures.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

constexpr double SecondsBudget = 1.0;
constexpr int64_t BytesBudget = 64 * 1024 * 1024;

// A "VmXXX:" line of /proc/self/status, in bytes.
std::optional<int64_t> StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
  return std::nullopt;
}

// Runs the load in every iteration. The peak is the resident set's
// high-water mark, reset before the first load (5 to clear_refs), less the
// resident set then; memory freed by earlier benchmarks is first given back,
// so that a load that takes it again is seen to.
void Run(benchmark::State& state, const std::function<void()>& load) {
  ::malloc_trim(0);
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5" << std::flush;
  const std::optional<int64_t> before = StatusBytes("VmRSS");
  double slowest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    load();
    slowest = std::max(
        slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const std::optional<int64_t> peak = StatusBytes("VmHWM");
  if (clear.good() && before && peak) {
    state.counters["peak_MB"] = static_cast<double>(*peak - *before) / (1024.0 * 1024.0);
    if (*peak - *before > BytesBudget) state.SkipWithError("over the 64 MB budget");
  }
  state.counters["slowest_ms"] = slowest * 1000;
  if (slowest > SecondsBudget) state.SkipWithError("over the budget of a second");
}

// A BMP of 40-byte header with the pixel bytes given (after a colour table
// of `colours` entries), or bare without the file header.
Bytes Bmp(int32_t width, int32_t height, uint32_t bits, uint32_t compression, const Bytes& pixels,
          uint32_t colours = 0, bool fileHeader = true) {
  test::Crafted c;
  c.width = width;
  c.height = height;
  c.bits = bits;
  c.compression = compression;
  c.pixelBytes = Bytes(4 * colours, 0x40);
  c.pixelBytes.insert(c.pixelBytes.end(), pixels.begin(), pixels.end());
  c.offset = 14 + 40 + 4 * colours;
  c.fileHeader = fileHeader;
  return c.make();
}

void LoadEach(benchmark::State& state, const Bytes& file) {
  Run(state, [&] { benchmark::DoNotOptimize(LoadBmp(file, "bench.bmp")); });
}

void IssueCoreHeader(benchmark::State& state) {
  // 34 bytes whose core header says 4096 x 65520 at 24 bits.
  LoadEach(state, test::CoreBmp(4096, 0xFFF0, 24, 8));
}

void LargestPicture(benchmark::State& state) {
  LoadEach(state, Bmp(2048, 2048, 32, 0, Bytes(2048u * 2048u * 4u, 0x33), 0, state.range(0) != 0));
}

void LargestOneBitPicture(benchmark::State& state) {
  LoadEach(state, Bmp(4096, 1024, 1, 0, Bytes(512u * 1024u, 0x5A), 2));
}

void RunLengthsPaintingEveryPixel(benchmark::State& state) {
  Bytes runs;
  for (int32_t row = 0; row < 2048; ++row) {
    for (int32_t i = 0; i < 8; ++i) runs.insert(runs.end(), {0xFF, static_cast<uint8_t>(i)});
    runs.insert(runs.end(),
                {0x08, 0x01, 0x00, 0x00});  // 8 x 255 + 8 = 2048, then the end of the row
  }
  runs.insert(runs.end(), {0x00, 0x01});
  LoadEach(state, Bmp(2048, 2048, 8, 1, runs, 256));
}

void RunLengthsOfLineEndsOnly(benchmark::State& state) {
  Bytes runs(MaxGameFileBytes - 2000, 0x00);  // (0, 0) pairs: ends of lines that paint nothing
  runs.insert(runs.end(), {0x00, 0x01});
  LoadEach(state, Bmp(2048, 2048, 8, 1, runs, 256));
}

// A file of `size` bytes in a folder of its own, read through the game's
// files the way the runtime reads one.
struct FileOnDisk {
  fs::path dir = fs::temp_directory_path() / ("vesk-bench-" + std::to_string(::getpid()));
  GameFiles files{{}, {dir}};
  FileOnDisk(const std::string& name, const Bytes& bytes, uintmax_t size) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    fs::resize_file(dir / name, size);
  }
  ~FileOnDisk() { fs::remove_all(dir); }
};

void LargestSoundFromDisk(benchmark::State& state) {
  // 16-bit stereo as long as the file limit allows (about 95 seconds).
  const uint32_t dataBytes = static_cast<uint32_t>(MaxGameFileBytes - 44);
  Bytes wave;
  test::PutTag(wave, "RIFF");
  test::Put32(wave, 36 + dataBytes);
  test::PutTag(wave, "WAVE");
  test::PutTag(wave, "fmt ");
  test::Put32(wave, 16);
  const Bytes format = test::FormatBody(1, 2, 44100, 16);
  wave.insert(wave.end(), format.begin(), format.end());
  test::PutTag(wave, "data");
  test::Put32(wave, dataBytes);
  FileOnDisk disk("BIG.WAV", wave, MaxGameFileBytes);
  Run(state, [&] {
    const FileLookup found = disk.files.find("BIG.WAV");
    if (!found) return state.SkipWithError(found.problem.c_str());
    const WaveImage w = ParseWave(found->bytes, found->label("BIG.WAV"));
    if (!w.ok()) state.SkipWithError(w.error.c_str());
    benchmark::DoNotOptimize(w.data.data());
  });
}

void FileTooLargeToRead(benchmark::State& state) {
  FileOnDisk disk("Qx.bmp", {'B', 'M'}, 70u * 1024u * 1024u);
  Run(state, [&] { benchmark::DoNotOptimize(disk.files.find("Qx.bmp").problem); });
}

void LargestMidi(benchmark::State& state) {
  Bytes midi = test::MakeMidi();
  while (midi.size() + 16 <= MaxMidiBytes) {  // tracks of one note each
    const Bytes one = test::MakeMidi();
    midi.insert(midi.end(), one.begin() + 14, one.end());
  }
  Run(state, [&] { benchmark::DoNotOptimize(CheckMidi(midi, "bench.mid")); });
}

BENCHMARK(IssueCoreHeader);
BENCHMARK(LargestPicture)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("with_file_header")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LargestOneBitPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(RunLengthsPaintingEveryPixel)->Unit(benchmark::kMillisecond);
BENCHMARK(RunLengthsOfLineEndsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(LargestSoundFromDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(FileTooLargeToRead);
BENCHMARK(LargestMidi)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk

BENCHMARK_MAIN();
