#include "platform/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace vesk {

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The same settings every time, so a second opening only counts up.
  if (Mix_OpenAudio(MixerRate, AUDIO_S16SYS, 2, 512) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

void CloseMixer() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace vesk
