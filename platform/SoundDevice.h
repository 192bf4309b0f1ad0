// The sound device as the runtime's samples use it: buffers that each hold
// one sample and play it once at a time, with volume, pan and frequency.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/Wave.h"

namespace vesk {

inline constexpr int32_t NoSoundBuffer = -1;

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens the default output; false when there is none (the game goes on
  // silent). An output that takes its time opens meanwhile: open() answers
  // false and opening() true until it is open or has failed, and is asked
  // again.
  virtual bool open() = 0;
  virtual bool opening() const { return false; }
  // Why the last open() failed, for the player: one line, empty where the
  // device cannot tell.
  virtual std::string whyNotOpen() const { return {}; }
  // Releases every buffer and lets the output go.
  virtual void close() = 0;
  // A buffer holding a copy of the sample, or NoSoundBuffer.
  virtual int32_t createBuffer(const WaveFormat& format, std::span<const uint8_t> data) = 0;
  // A further buffer sharing the sample of an existing one, or NoSoundBuffer.
  virtual int32_t duplicateBuffer(int32_t buffer) = 0;
  virtual void releaseBuffer(int32_t buffer) = 0;
  virtual bool isPlaying(int32_t buffer) = 0;
  // Stops the buffer and rewinds it to its start.
  virtual void stop(int32_t buffer) = 0;
  // Plays the buffer once from its start: volume in hundredths of a decibel
  // (0 full, -10000 silent), pan -10000 left to 10000 right, frequency in
  // samples per second (0 = the sample's own).
  virtual void play(int32_t buffer, int32_t volume, int32_t pan, int32_t frequency) = 0;
};

}  // namespace vesk
