// The sound device on SDL2_mixer: one mixer channel per buffer; each play is
// resampled to its frequency with SDL_AudioCVT (SDL_AudioStream drops the
// end of a resampled sample).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/Mixer.h"
#include "platform/SoundDevice.h"

struct Mix_Chunk;

namespace vesk {

// The most a play may take once converted to the output's rate and format.
inline constexpr size_t MaxConvertedSoundBytes = size_t{64} << 20;

class SdlSoundDevice final : public SoundDevice {
 public:
  // The device plays through `output`, which must outlive it and closes it.
  explicit SdlSoundDevice(MixerOutput& output) : output_(output) {}
  ~SdlSoundDevice() override;
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  bool open() override;
  bool opening() const override { return opening_; }
  std::string whyNotOpen() const override { return whyNotOpen_; }
  void close() override;
  int32_t createBuffer(const WaveFormat& format, std::span<const uint8_t> data) override;
  int32_t duplicateBuffer(int32_t buffer) override;
  void releaseBuffer(int32_t buffer) override;
  bool isPlaying(int32_t buffer) override;
  void stop(int32_t buffer) override;
  void play(int32_t buffer, int32_t volume, int32_t pan, int32_t frequency) override;

 private:
  struct Sample {
    WaveFormat format;
    std::vector<uint8_t> data;
  };
  struct Buffer {
    std::shared_ptr<const Sample> sample;
    Mix_Chunk* chunk = nullptr;  // the sample at chunkRate, in the output's format
    int32_t chunkRate = 0;
  };
  Buffer* find(int32_t buffer);
  int32_t addBuffer(std::shared_ptr<const Sample> sample);
  void dropChunk(int32_t channel, Buffer& b);
  Mix_Chunk* convert(const Sample& sample, int32_t rate) const;

  MixerOutput& output_;
  bool open_ = false;
  bool opening_ = false;  // the output is still opening
  std::string whyNotOpen_;
  int outRate_ = 0;
  uint16_t outFormat_ = 0;
  int outChannels_ = 0;
  std::vector<std::unique_ptr<Buffer>> buffers_;  // index = mixer channel
};

}  // namespace vesk
