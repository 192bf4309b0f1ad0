// Presenting one 320 x 240 picture to a real window, on its own, against
// what its bytes alone cost on the same screen. Run it on a desktop or under
// Xvfb, with each renderer:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/present [PRESENTS]
//   xvfb-run -a -s "-screen 0 1920x1080x24 -extension GLX" build/bench/present
//   SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/present
//
// First the game's own present, with the renderer the game would choose here:
// the upload or conversion, the whole-number scaling and the showing. Then,
// in a plain window of the same size, the bytes alone: the picture turned
// into 32-bit pixels, copied by whole numbers into the window's own
// framebuffer, and only the picture's rectangle shown. The two take turns
// four times. Each present comes a little over a frame after the last, so
// the frame pacer does not wait and the time is the presenting alone.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchArguments.h"
#include "platform/SdlScreen.h"

namespace {

constexpr const char* Usage =
    "usage: present [--] [PRESENTS]   (PRESENTS 20 or more, 200 by default)\n";

using Clock = std::chrono::steady_clock;

struct Times {
  double median = 0;
  double p90 = 0;
};

Times spreadOf(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[times.size() * 9 / 10]};
}

// Times `present` over `count` presents, each a little over a frame after
// the last, with the window's messages taken between them by `poll`; adds
// each time, in microseconds, to `times`.
void timePresents(int count, const std::function<void()>& poll,
                  const std::function<void()>& present, std::vector<double>& times) {
  for (int i = 0; i < count; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    poll();
    const Clock::time_point t0 = Clock::now();
    present();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
}

vesk::Surface16 testPicture() {
  vesk::Surface16 picture(320, 240);
  for (int32_t y = 0; y < 240; ++y)
    for (int32_t x = 0; x < 320; ++x) picture.at(x, y) = static_cast<uint16_t>(x * 31 + y * 17);
  return picture;
}

std::string rendererName(const vesk::RendererChoice& choice) {
  std::string name = choice.renderer;
  if (!choice.behind.empty())
    name += " (" + choice.behind + " behind its surface)";
  else if (choice.renderer == "software")
    name += " (the window's own framebuffer)";
  return name;
}

// The bytes alone, written plainly, without the game's code: 8-bit
// channels from 5-6-5 by shifts, then each row of the scaled picture made
// once and copied down its block.
void bytesAlone(const vesk::Surface16& picture, SDL_Window* window, std::vector<uint32_t>& pixels,
                std::vector<uint32_t>& row) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t v = picture.pixels()[i];
    pixels[i] = (v >> 11) << 19 | ((v >> 5) & 63) << 10 | (v & 31) << 3;
  }
  const int s = std::max(1, std::min(surface->w / 320, surface->h / 240));
  const int left = std::max(0, (surface->w - 320 * s) / 2);
  const int top = std::max(0, (surface->h - 240 * s) / 2);
  const int width = std::min(320 * s, surface->w), height = std::min(240 * s, surface->h);
  row.resize(static_cast<size_t>(320 * s));
  for (int y = 0; y < height; y += s) {
    uint32_t* out = row.data();
    for (int x = 0; x < 320; ++x)
      for (int k = 0; k < s; ++k) *out++ = pixels[static_cast<size_t>((y / s) * 320 + x)];
    for (int r = y; r < std::min(y + s, height); ++r)
      std::memcpy(static_cast<uint8_t*>(surface->pixels) + (top + r) * surface->pitch + left * 4,
                  row.data(), static_cast<size_t>(width) * 4);
  }
  const SDL_Rect shown{left, top, width, height};
  SDL_UpdateWindowSurfaceRects(window, &shown, 1);
}

// The game's present in its own window; false when it cannot be opened.
bool timeGamePresents(const vesk::Surface16& picture, int count, std::vector<double>& times,
                      std::string& renderer) {
  vesk::SdlScreen screen;
  if (!screen.openWindow("present", 320, 240, true) ||
      !screen.perform(vesk::DisplayStep::CreateDevice) || !screen.setDisplayMode(320, 240, 16))
    return false;
  renderer = rendererName(screen.renderers());
  timePresents(
      count,
      [&] {
        while (screen.poll()) {
        }
      },
      [&] { screen.present(picture); }, times);
  return true;
}

// The bytes alone in a plain full-screen window on the window's own
// framebuffer; false when there is none of 32 bits.
bool timeBytesAlone(const vesk::Surface16& picture, int count, std::vector<double>& times,
                    int& width, int& height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // As the game makes its window: at the desktop's size from the start.
  SDL_DisplayMode desktop{};
  SDL_GetDesktopDisplayMode(0, &desktop);
  SDL_Window* window =
      SDL_CreateWindow("present", 0, 0, std::max(desktop.w, 320), std::max(desktop.h, 240),
                       SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  const bool made = surface != nullptr && surface->format->BytesPerPixel == 4;
  if (made) {
    width = surface->w;
    height = surface->h;
    SDL_FillRect(surface, nullptr, 0);
    SDL_UpdateWindowSurface(window);
    std::vector<uint32_t> pixels(320 * 240), row;
    timePresents(
        count,
        [] {
          SDL_Event e;
          while (SDL_PollEvent(&e) != 0) {
          }
        },
        [&] { bytesAlone(picture, window, pixels, row); }, times);
  } else {
    std::fprintf(stderr, "present: no 32-bit window surface for the bytes alone (%s)\n",
                 surface != nullptr ? "another format" : SDL_GetError());
  }
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return made;
}

}  // namespace

int main(int argc, char** argv) {
  vesk::bench::Arguments args("present", Usage);
  if (const auto end = args.read(argc, argv, {}, 1)) return *end;
  vesk::bench::Number presents{"PRESENTS", 20, std::numeric_limits<int>::max(), 200};
  if (const auto end = args.numbers({&presents})) return *end;
  const auto count = static_cast<int>(presents.value);
  // The two take turns, a share of the presents each time, so that what
  // else the machine does at the time (and where the scheduler puts the
  // program and the X server) weighs on both alike.
  constexpr int kRounds = 4;
  // Held for the whole run: an X server that nobody is connected to resets
  // itself (Xvfb does), and refuses the next window while it does. SDL reads
  // SDL_FRAMEBUFFER_ACCELERATION once a connection, for its first window
  // surface: the game's own setting where the game draws into the surface.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "present: no display could be reached (%s)\n", SDL_GetError());
    return 1;
  }
  const vesk::Surface16 picture = testPicture();
  std::string renderer;
  std::vector<double> game, bytes;
  int width = 0, height = 0;
  for (int round = 0; round < kRounds; ++round) {
    if (!timeGamePresents(picture, count / kRounds, game, renderer)) {
      std::fprintf(stderr, "present: no window could be opened (is DISPLAY set?)\n");
      return 1;
    }
    if (!timeBytesAlone(picture, count / kRounds, bytes, width, height)) return 1;
  }
  const Times g = spreadOf(game), b = spreadOf(bytes);
  std::printf("screen %dx%d, renderer %s, over %zu presents each\n", width, height,
              renderer.c_str(), game.size());
  std::printf("present:         median %6.0f us, 90th percentile %6.0f us\n", g.median, g.p90);
  std::printf("the bytes alone: median %6.0f us, 90th percentile %6.0f us\n", b.median, b.p90);
  std::printf("ratio: %.2f (median), %.2f (90th percentile)\n", g.median / b.median, g.p90 / b.p90);
  return 0;
}
