#include "platform/SdlMediaControl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/Midi.h"
#include "platform/Mixer.h"
#include "platform/OpenMpThreads.h"
#include "platform/Report.h"

namespace vesk {

// The frames the mixer has put out since the music device opened it, counted
// by an effect on the mixed output. The effect holds its own reference, so
// the count lives until the mixer drops the effect.
struct MixedFrames {
  std::atomic<uint64_t> frames{0};
  int rate = 0;
  int bytesPerFrame = 0;
};

namespace {

void CountMixedFrames(int, void*, int bytes, void* data) {
  MixedFrames& mixed = **static_cast<std::shared_ptr<MixedFrames>*>(data);
  mixed.frames.fetch_add(static_cast<uint64_t>(bytes / mixed.bytesPerFrame),
                         std::memory_order_relaxed);
}

void ReleaseMixedFrames(int, void* data) {
  delete static_cast<std::shared_ptr<MixedFrames>*>(data);
}

}  // namespace

bool SoundfontPresent() {
  const char* fonts = Mix_GetSoundFonts();
  if (fonts == nullptr) return false;
  std::stringstream list{std::string(fonts)};
  std::string path;
  std::error_code ec;
  while (std::getline(list, path, ';'))
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return true;
  return false;
}

SdlMediaControl::SdlMediaControl(const GameFiles& files, MixerOutput& output)
    : files_(files), output_(output) {}

SdlMediaControl::~SdlMediaControl() {
  closeAll();
  if (mixerOpen_ && mixed_) Mix_UnregisterEffect(MIX_CHANNEL_POST, CountMixedFrames);
}

MixerOutput::State SdlMediaControl::openMixer() {
  if (mixerOpen_) return MixerOutput::State::Open;
  // Why there is no output is said once, by the sound device, which opens it
  // first; an output it found missing is not tried again.
  std::string why;
  const MixerOutput::State state = output_.open(why);
  if (state != MixerOutput::State::Open) return state;
  mixerOpen_ = true;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0) return state;
  auto mixed = std::make_shared<MixedFrames>();
  mixed->rate = rate;
  mixed->bytesPerFrame = std::max(1, channels * SDL_AUDIO_BITSIZE(format) / 8);
  auto* reference = new std::shared_ptr<MixedFrames>(mixed);
  if (Mix_RegisterEffect(MIX_CHANNEL_POST, CountMixedFrames, ReleaseMixedFrames, reference) == 0)
    delete reference;  // without the count, a piece's end is the mixer's own
  else
    mixed_ = std::move(mixed);
  return state;
}

uint64_t SdlMediaControl::mixedFrames() const {
  return mixed_ ? mixed_->frames.load(std::memory_order_relaxed) : 0;
}

bool SdlMediaControl::command(std::string_view text) {
  const MediaCommand c = ParseMediaCommand(text);
  switch (c.kind) {
    case MediaCommand::Kind::CloseAll: closeAll(); return true;
    case MediaCommand::Kind::Open: return open(c.file);
    case MediaCommand::Kind::Play: return play(c.notify);
    case MediaCommand::Kind::Invalid: break;
  }
  return false;
}

void SdlMediaControl::closeAll() {
  notify_ = false;
  waiting_.reset();
  lengthFrames_.reset();
  if (music_ != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  bytes_.clear();
  name_.clear();
}

bool SdlMediaControl::open(std::string_view file) {
  if (music_ != nullptr || waiting_) return false;  // the alias is taken until "close all"
  auto found = files_.find(file);
  if (!found) {
    warning("music \"" + std::string(file) + "\": " + found.problem);
    return false;
  }
  if (const std::string fault = CheckMidi(found->bytes, found->label(file)); !fault.empty()) {
    warning(fault);
    return false;
  }
  switch (openMixer()) {
    case MixerOutput::State::Failed: return false;
    case MixerOutput::State::Opening:
      // Loaded, and played if asked meanwhile, once the output is open.
      waiting_ = Waiting{std::move(found->bytes), found->label(file), std::string(file), {}};
      return true;
    case MixerOutput::State::Open: break;
  }
  return load(std::move(found->bytes), found->label(file), std::string(file));
}

bool SdlMediaControl::load(std::vector<uint8_t> bytes, const std::string& label, std::string name) {
  if (!SoundfontPresent()) {
    warning("music \"" + name + "\": no soundfont for MIDI is installed");
    return false;
  }
  bytes_ = std::move(bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  // The soundfont is loaded here: on this thread alone, so that a limit on
  // threads costs no more than the music.
  KeepOpenMpOnThisThread();
  music_ = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (music_ == nullptr) {
    warning("music \"" + label + "\": " + SDL_GetError());
    bytes_.clear();
    return false;
  }
  name_ = std::move(name);
  // A length beyond any playing time is held to one that stays in range.
  if (const auto seconds = MidiSeconds(bytes_); seconds && mixed_)
    lengthFrames_ = static_cast<uint64_t>(std::llround(std::min(*seconds * mixed_->rate, 0x1p62)));
  return true;
}

void SdlMediaControl::loadWhenOpen() {
  const MixerOutput::State state = openMixer();
  if (state == MixerOutput::State::Opening) return;
  Waiting w = std::move(*waiting_);
  waiting_.reset();
  if (state == MixerOutput::State::Open && load(std::move(w.bytes), w.label, std::move(w.name)) &&
      w.play)
    play(*w.play);
}

bool SdlMediaControl::play(bool notify) {
  if (waiting_) {
    waiting_->play = notify;
    return true;
  }
  if (music_ == nullptr) return false;
  notify_ = false;
  Mix_HaltMusic();
  startFrame_ = mixedFrames();  // with the music halted: what is mixed from here on is this play
  if (Mix_PlayMusic(music_, 1) != 0) return false;
  notify_ = notify;
  startedMs_ = SDL_GetTicks64();
  return true;
}

bool SdlMediaControl::takeFinished() {
  if (waiting_) loadWhenOpen();  // nothing more once the output has settled
  if (!notify_ || music_ == nullptr) return false;
  // Its length has played, or the mixer has stopped it (the only end known
  // when the length is not).
  const bool played = lengthFrames_ && mixedFrames() - startFrame_ >= *lengthFrames_;
  if (!played && Mix_PlayingMusic() != 0) return false;
  notify_ = false;
  if (SDL_GetTicks64() - startedMs_ < MinimumPieceMs) {
    warning("music \"" + name_ + "\": the piece ends at once; it is not replayed");
    return false;
  }
  return true;
}

}  // namespace vesk
