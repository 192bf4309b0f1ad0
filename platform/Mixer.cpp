#include "platform/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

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
  if (Mix_OpenAudio(MixerRate, AUDIO_S16SYS, 2, 512) != 0) {
    why = EscapedForMessage(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

void CloseMixer() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

struct MixerOutput::Opening {
  std::mutex lock;
  std::condition_variable ended;
  State state = State::Opening;
  std::string why;
  bool abandoned = false;  // the output went before the opening ended
};

namespace {

// The opening's thread: opens, and tells the output; an output that has gone
// meanwhile is not there to close it, so the thread does.
void RunMixerOpening(const std::shared_ptr<MixerOutput::Opening>& opening,
                     const MixerSettings& settings) {
  std::string why;
  const bool opened = settings.opener(why);
  bool abandoned = false;
  {
    const std::lock_guard<std::mutex> hold(opening->lock);
    opening->state = opened ? MixerOutput::State::Open : MixerOutput::State::Failed;
    opening->why = std::move(why);
    abandoned = opening->abandoned;
  }
  opening->ended.notify_all();
  if (opened && abandoned) settings.closer();
  // SDL keeps per-thread data for the threads that call it, and frees it only
  // for threads it started itself.
  SDL_TLSCleanup();
}

}  // namespace

MixerOutput::MixerOutput(MixerSettings settings) : settings_(std::move(settings)) {}

MixerOutput::~MixerOutput() {
  if (!opening_) return;
  std::unique_lock<std::mutex> hold(opening_->lock);
  if (opening_->state == State::Opening) {
    // The thread closes what it opens. SDL stays held: shut down now, it
    // would be taken from under the opening.
    opening_->abandoned = true;
    return;
  }
  const bool open = opening_->state == State::Open;
  hold.unlock();
  if (open) settings_.closer();
  letGoOfSdl();
}

void MixerOutput::letGoOfSdl() {
  if (sdlHeld_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  sdlHeld_ = false;
}

MixerOutput::State MixerOutput::open(std::string& why) {
  if (!opening_) {
    opening_ = std::make_shared<Opening>();
    // Held from before the opening's thread starts until the opening is seen
    // to have ended: the window's end quits SDL only when nothing holds it,
    // and must not while the opening's thread is inside SDL or about to be.
    sdlHeld_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    try {
      // The thread holds its own share of the opening and its own settings:
      // it may outlive the output.
      std::thread(RunMixerOpening, opening_, settings_).detach();
    } catch (const std::system_error& e) {
      opening_->state = State::Failed;
      opening_->why = std::string("no thread could be started to open it: ") + e.what();
    }
  }
  std::unique_lock<std::mutex> hold(opening_->lock);
  const auto ended = [this] { return opening_->state != State::Opening; };
  if (!settings_.wait)
    opening_->ended.wait(hold, ended);
  else if (settings_.wait->count() > 0)
    opening_->ended.wait_for(hold, *settings_.wait, ended);
  const State state = opening_->state;
  if (state == State::Failed) why = opening_->why;
  hold.unlock();
  if (state != State::Opening) letGoOfSdl();
  return state;
}

}  // namespace vesk
