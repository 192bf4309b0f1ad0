#include "platform/SdlMediaControl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "platform/Midi.h"
#include "platform/Mixer.h"

namespace vesk {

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

SdlMediaControl::SdlMediaControl(const GameFiles& files) : files_(files) {}

SdlMediaControl::~SdlMediaControl() {
  closeAll();
  if (mixerOpen_) CloseMixer();
}

bool SdlMediaControl::command(std::string_view text) {
  const MediaCommand c = ParseMediaCommand(text);
  switch (c.kind) {
    case MediaCommand::Kind::CloseAll:
      closeAll();
      return true;
    case MediaCommand::Kind::Open:
      return open(c.file);
    case MediaCommand::Kind::Play:
      return play(c.notify);
    case MediaCommand::Kind::Invalid:
      break;
  }
  return false;
}

void SdlMediaControl::closeAll() {
  notify_ = false;
  if (music_ != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  bytes_.clear();
  name_.clear();
}

bool SdlMediaControl::open(std::string_view file) {
  if (music_ != nullptr) return false;  // the alias is taken until "close all"
  auto found = files_.find(file);
  if (!found) {
    std::cerr << "music \"" << file << "\": " << found.problem << '\n';
    return false;
  }
  if (const std::string fault = CheckMidi(found->bytes, found->label(file)); !fault.empty()) {
    std::cerr << fault << '\n';
    return false;
  }
  if (!mixerOpen_) {
    if (!OpenMixer()) return false;
    mixerOpen_ = true;
  }
  if (!SoundfontPresent()) {
    std::cerr << "music \"" << file << "\": no soundfont for MIDI is installed\n";
    return false;
  }
  bytes_ = std::move(found->bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  music_ = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (music_ == nullptr) {
    std::cerr << "music \"" << found->label(file) << "\": " << SDL_GetError() << '\n';
    bytes_.clear();
    return false;
  }
  name_ = std::string(file);
  return true;
}

bool SdlMediaControl::play(bool notify) {
  if (music_ == nullptr) return false;
  notify_ = false;
  Mix_HaltMusic();
  if (Mix_PlayMusic(music_, 1) != 0) return false;
  notify_ = notify;
  startedMs_ = SDL_GetTicks64();
  return true;
}

bool SdlMediaControl::takeFinished() {
  if (!notify_ || music_ == nullptr || Mix_PlayingMusic() != 0) return false;
  notify_ = false;
  if (SDL_GetTicks64() - startedMs_ < MinimumPieceMs) {
    std::cerr << "music \"" << name_ << "\": the piece ends at once; it is not replayed\n";
    return false;
  }
  return true;
}

}  // namespace vesk
