/*
 * Plays sound buffers through SDL_mixer, where each buffer's index is also its mixer channel, so
 * the number of channels grows with the buffer list. Each buffer shares a sample that never
 * changes, and keeps one chunk converted to the output's format at the rate it last played. A play
 * at another rate converts the sample again. open() must succeed before any buffer call does
 * anything, since find() refuses every index while the device is closed, and close() frees every
 * chunk and channel.
 */
#include "platform/SdlSoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "platform/Mixer.h"
#include "platform/Report.h"
#include "platform/SoundLevels.h"

namespace vesk {

SdlSoundDevice::~SdlSoundDevice() { close(); }

bool SdlSoundDevice::open() {
  // Opening again once open changes nothing.
  if (open_) return true;
  const MixerOutput::State state = output_.open(whyNotOpen_);
  // opening_ is set from every answer the output gives, so it turns false once the output is open
  // or has failed.
  opening_ = state == MixerOutput::State::Opening;
  if (state != MixerOutput::State::Open) return false;
  whyNotOpen_.clear();
  // The output's rate, format and channel count are read once here, and convert() targets them for
  // every play.
  Mix_QuerySpec(&outRate_, &outFormat_, &outChannels_);
  open_ = true;
  return true;
}

void SdlSoundDevice::close() {
  if (!open_) return;
  // Releasing each slot halts its channel and frees its chunk before the list goes; slots already
  // released are passed over by find().
  for (size_t i = 0; i < buffers_.size(); ++i) releaseBuffer(static_cast<int32_t>(i));
  buffers_.clear();
  // Dropping every channel means a later open starts again from channel 0.
  Mix_AllocateChannels(0);
  open_ = false;
}

SdlSoundDevice::Buffer* SdlSoundDevice::find(int32_t buffer) {
  // Gives null for a closed device, a negative or too-large index, or a released slot, whose empty
  // unique_ptr yields null from get().
  if (!open_ || buffer < 0 || static_cast<size_t>(buffer) >= buffers_.size()) return nullptr;
  return buffers_[static_cast<size_t>(buffer)].get();
}

int32_t SdlSoundDevice::addBuffer(std::shared_ptr<const Sample> sample) {
  // Takes the first released slot so channel numbers stay dense: with slots 0 and 2 held and 1
  // released, the new buffer gets 1 and no channel is added.
  size_t slot = 0;
  while (slot < buffers_.size() && buffers_[slot]) ++slot;
  if (slot == buffers_.size()) {
    buffers_.emplace_back();
    // A new slot needs a channel of the same number; if the mixer allocates fewer, the slot is
    // removed again and no buffer is made.
    if (Mix_AllocateChannels(static_cast<int>(buffers_.size())) <
        static_cast<int>(buffers_.size())) {
      buffers_.pop_back();
      return NoSoundBuffer;
    }
  }
  buffers_[slot] = std::make_unique<Buffer>();
  buffers_[slot]->sample = std::move(sample);
  return static_cast<int32_t>(slot);
}

int32_t SdlSoundDevice::createBuffer(const WaveFormat& format, std::span<const uint8_t> data) {
  if (!open_ || data.empty()) return NoSoundBuffer;
  // Only 8- or 16-bit PCM in one or two channels at a nonzero rate is taken, the forms convert()
  // knows how to describe to SDL.
  if (format.formatTag != 1 || (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
      format.channels < 1 || format.channels > 2 || format.samplesPerSec == 0)
    return NoSoundBuffer;
  // The bytes are copied once here; duplicates share this copy.
  auto sample = std::make_shared<Sample>(Sample{format, {data.begin(), data.end()}});
  return addBuffer(std::move(sample));
}

int32_t SdlSoundDevice::duplicateBuffer(int32_t buffer) {
  const Buffer* b = find(buffer);
  if (b == nullptr) return NoSoundBuffer;
  // The duplicate shares the sample but has its own channel and chunk, so both can play at once.
  return addBuffer(b->sample);
}

void SdlSoundDevice::dropChunk(int32_t channel, Buffer& b) {
  // The channel is halted before its chunk is freed, because it may still be reading from it.
  Mix_HaltChannel(channel);
  if (b.chunk != nullptr) Mix_FreeChunk(b.chunk);
  b.chunk = nullptr;
  b.chunkRate = 0;
}

void SdlSoundDevice::releaseBuffer(int32_t buffer) {
  Buffer* b = find(buffer);
  if (b == nullptr) return;
  dropChunk(buffer, *b);
  // Removes the panning that play() set on this channel before the slot becomes free for reuse.
  Mix_UnregisterAllEffects(buffer);
  buffers_[static_cast<size_t>(buffer)].reset();
}

bool SdlSoundDevice::isPlaying(int32_t buffer) {
  return find(buffer) != nullptr && Mix_Playing(buffer) != 0;
}

void SdlSoundDevice::stop(int32_t buffer) {
  if (find(buffer) != nullptr) Mix_HaltChannel(buffer);
}

Mix_Chunk* SdlSoundDevice::convert(const Sample& sample, int32_t rate) const {
  // 8-bit WAV samples are unsigned, 16-bit ones signed little-endian.
  const SDL_AudioFormat from = sample.format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(sample.format.channels), rate, outFormat_,
                        static_cast<Uint8>(outChannels_), outRate_) < 0)
    return nullptr;
  const size_t len = sample.data.size();
  // len_mult gives the buffer size SDL_ConvertAudio needs; a sample played at a quarter of the
  // output's rate grows at least fourfold from resampling alone.
  const size_t converted = len * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1);
  if (converted > MaxConvertedSoundBytes) {
    // A long sample played far below its own rate would take gigabytes.
    warning("a sound of " + std::to_string(len) + " bytes played at " + std::to_string(rate) +
            " Hz would take " + std::to_string(converted >> 20) + " MB to convert, more than the " +
            std::to_string(MaxConvertedSoundBytes >> 20) + " MB a sound may take: not played");
    return nullptr;
  }
  // SDL converts in place in buf, reading len bytes and writing at most len times len_mult.
  cvt.len = static_cast<int>(len);
  cvt.buf = static_cast<Uint8*>(SDL_malloc(len * static_cast<size_t>(cvt.len_mult)));
  if (cvt.buf == nullptr) return nullptr;
  std::memcpy(cvt.buf, sample.data.data(), len);
  // needed is 0 when the formats already match; the plain copy is then the chunk, and its length
  // stays len.
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
    SDL_free(cvt.buf);
    return nullptr;
  }
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (chunk == nullptr) {
    SDL_free(cvt.buf);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the converted samples too
  chunk->abuf = cvt.buf;
  chunk->alen = static_cast<Uint32>(cvt.needed != 0 ? cvt.len_cvt : cvt.len);
  // The chunk stays at full volume; each play sets the volume on its channel instead.
  chunk->volume = MIX_MAX_VOLUME;
  return chunk;
}

void SdlSoundDevice::play(int32_t buffer, int32_t volume, int32_t pan, int32_t frequency) {
  Buffer* b = find(buffer);
  if (b == nullptr) return;
  // The asked frequency held within 100..200000 Hz, or the sample's own rate when 0 is asked.
  const int32_t rate =
      PlayFrequency(frequency, static_cast<int32_t>(b->sample->format.samplesPerSec));
  // Halting first restarts a buffer that is playing from its start, and stops it before
  // dropChunk() frees the chunk it plays.
  Mix_HaltChannel(buffer);
  // Playing again at the same rate reuses the chunk; a new rate converts the sample again.
  if (b->chunk == nullptr || b->chunkRate != rate) {
    dropChunk(buffer, *b);
    b->chunk = convert(*b->sample, rate);
    // A failed conversion leaves the buffer silent and without a chunk, so the next play tries
    // again.
    if (b->chunk == nullptr) return;
    b->chunkRate = rate;
  }
  Mix_Volume(buffer, MixerVolume(volume));
  const PanGains gains = MixerPan(pan);
  Mix_SetPanning(buffer, gains.left, gains.right);
  // Zero loops means the chunk plays once.
  Mix_PlayChannel(buffer, b->chunk, 0);
}

}  // namespace vesk
