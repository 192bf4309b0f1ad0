// SDL's disk audio driver for one test: while it is in place, a device opened
// writes the mixed output to a file in the test's folder, in real time, as
// 16-bit stereo frames, instead of playing it.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

namespace vesk::test {

class DiskAudio {
 public:
  using Frame = std::array<int16_t, 2>;  // left, right

  explicit DiskAudio(const std::filesystem::path& folder) : file_(folder / "out.raw") {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  ~DiskAudio() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
  DiskAudio(const DiskAudio&) = delete;
  DiskAudio& operator=(const DiskAudio&) = delete;

  // Waits until the device has written at least `count` frames, or `limit`
  // has passed: a play that ends sooner than the sound it checks lets the
  // device write on, however fast the play ran.
  void waitForFrames(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (framesWritten() < count && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // The frames in the file now: at most those the device has mixed (the
  // driver writes each buffer after it is mixed, through a buffered file).
  size_t framesWritten() const {
    std::error_code e;
    const std::uintmax_t size = std::filesystem::file_size(file_, e);
    return e ? 0 : static_cast<size_t>(size / 4);
  }

  // The frames written; read them once the device is closed.
  std::vector<Frame> frames() const { return read(file_); }

  // The frames in a file that the disk driver wrote.
  static std::vector<Frame> read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    const auto sample = [&](size_t i) {
      return static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                  static_cast<uint8_t>(bytes[i + 1]) << 8);
    };
    std::vector<Frame> out(bytes.size() / 4);
    for (size_t f = 0; f < out.size(); ++f) out[f] = {sample(f * 4), sample(f * 4 + 2)};
    return out;
  }

 private:
  std::filesystem::path file_;
};

}  // namespace vesk::test
