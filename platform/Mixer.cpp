#include "platform/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/DriverNames.h"
#include "platform/QuoteForMessage.h"

namespace vesk {

bool OpenMixer(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    const std::string sdlReason = EscapedForMessage(SDL_GetError());
    const char* asked = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    why = UnknownAudioDriver(asked != nullptr ? asked : "",
                             DriverList(SDL_GetNumAudioDrivers(), SDL_GetAudioDriver));
    if (why.empty()) why = sdlReason;
    return false;
  }
  // The same settings every time, so a second opening only counts up.
  if (Mix_OpenAudio(MixerRate, AUDIO_S16SYS, 2, 512) != 0) {
    why = EscapedForMessage(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool MixerOutput::open(std::string& why) {
  if (!failed_) {
    if (opener_(why)) return true;
    failed_ = why;
  }
  why = *failed_;
  return false;
}

void CloseMixer() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace vesk
