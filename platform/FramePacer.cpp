#include "platform/FramePacer.h"

#include <SDL.h>

namespace vesk {

FramePacer::FramePacer(int32_t perSecond)
    : period_(SDL_GetPerformanceFrequency() /
              static_cast<uint64_t>(perSecond > 0 ? perSecond : 1)) {}

void FramePacer::wait() {
  uint64_t now = SDL_GetPerformanceCounter();
  if (deadline_ == 0 || now > deadline_ + period_) {
    deadline_ = now + period_;
    return;
  }
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  while (now < deadline_) {
    const uint64_t ms = (deadline_ - now) * 1000 / frequency;
    if (ms > 1) SDL_Delay(static_cast<uint32_t>(ms - 1));
    now = SDL_GetPerformanceCounter();
  }
  deadline_ += period_;
}

}  // namespace vesk
