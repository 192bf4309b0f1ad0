// Presenting one 320 x 240 picture to a real window, on its own: the upload
// to the window's texture, the whole-number scaling and the swap. Run it on a
// desktop or under Xvfb:
//
//   xvfb-run -s "-screen 0 1024x768x24" build/bench/present
//
// Each present comes a little over a frame after the last, so the frame pacer
// does not wait and the time is the presenting alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/SdlScreen.h"

int main() {
  using Clock = std::chrono::steady_clock;
  vesk::SdlScreen screen;
  if (!screen.openWindow("present", 320, 240, true) ||
      !screen.perform(vesk::DisplayStep::CreateDevice) || !screen.setDisplayMode(320, 240, 16)) {
    std::fprintf(stderr, "present: no window could be opened (is DISPLAY set?)\n");
    return 1;
  }
  vesk::Surface16 picture(320, 240);
  for (int32_t y = 0; y < 240; ++y)
    for (int32_t x = 0; x < 320; ++x) picture.at(x, y) = static_cast<uint16_t>(x * 31 + y * 17);
  std::vector<double> times;
  for (int i = 0; i < 200; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    while (screen.poll()) {
    }
    const Clock::time_point t0 = Clock::now();
    screen.present(picture);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("present: median %.0f us, 90th percentile %.0f us, over %zu presents\n",
              times[times.size() / 2], times[times.size() * 9 / 10], times.size());
  return 0;
}
