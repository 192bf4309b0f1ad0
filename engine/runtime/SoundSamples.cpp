// Sound samples: WAV files parsed within their bytes, each held in a set of
// buffers so a sound can overlap itself; plays recycle the buffers in turn.
#include <algorithm>
#include <string>

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/Packed.h"
#include "engine/runtime/Runtime.h"
#include "platform/Report.h"
#include "platform/Wave.h"

namespace vesk {

// A set with no device holds no buffers to give back; otherwise every buffer it still holds goes
// back to the device it was made on. This is also how the partly made buffers of a failed
// CreateSoundBuffers are returned, when its set is dropped.
SoundBufferSet::~SoundBufferSet() {
  if (device == nullptr) return;
  for (int32_t b : buffers) device->releaseBuffer(b);
}

// An id of -1 drops every sample. With sound off nothing is added and ResultNoDevice comes back.
// Otherwise the entry goes in front, so a later registration of the same id is found before an
// older one. Its set may be null when the file failed; PlaySample skips such entries.
WinResult Runtime::WinInitSoundSample(int32_t id, const CountedString& file, int32_t buffers,
                                      int32_t toolbox) {
  auto& samples = state_.devices.samples;
  if (id == -1) {
    samples.clear();
    return {ResultOk, toolbox};
  }
  if (!devices_->SoundEnabled()) return {ResultNoDevice, toolbox};
  samples.insert(samples.begin(), {id, devices_->CreateSoundBuffers(TextOf(file), buffers)});
  return {ResultOk, toolbox};
}

// Marks the opening as pending and polls once. A device that opens or fails at once settles the
// state on this call.
void DeviceBackend::InitSound() {
  soundpending_ = true;
  PollSound();
}

// Called while the device may still be opening: until it is open or has given up, nothing changes.
// Once it settles, each live set still waiting gets its buffers made. With no device, the set only
// drops its waiting bytes and keeps no buffers.
void DeviceBackend::PollSound() {
  soundenabled_ = platform_.sound.open();
  soundpending_ = !soundenabled_ && platform_.sound.opening();
  if (soundpending_) return;
  if (!soundenabled_) {
    // Said once, when the device is found missing; the game then plays without sound.
    const std::string why = platform_.sound.whyNotOpen();
    warning("no sound device could be opened" + (why.empty() ? "" : " (" + why + ")") +
            ": the game plays silently");
  }
  // Sets already freed, and sets whose buffers were made at creation, are passed over.
  for (const std::weak_ptr<SoundBufferSet>& made : sets_) {
    const std::shared_ptr<SoundBufferSet> set = made.lock();
    if (!set || !set->waiting) continue;
    // The waiting data is taken out and cleared before the buffers are made, so a failed set is
    // not tried again on a later poll.
    const SoundBufferSet::Waiting sample = std::move(*set->waiting);
    set->waiting.reset();
    // On a failure the buffers made so far are given back, leaving an empty set that
    // PickSoundBuffer answers with NoSoundBuffer.
    if (soundenabled_ && !MakeSoundBuffers(*set, sample.format, sample.data, sample.count)) {
      for (int32_t b : set->buffers) platform_.sound.releaseBuffer(b);
      set->buffers.clear();
    }
  }
}

void DeviceBackend::ReleaseSound() {
  if (soundenabled_) platform_.sound.close();
  soundenabled_ = false;
  soundpending_ = false;
}

// The first buffer is made from the bytes and the rest are duplicated from it, or made afresh when
// duplication fails. On any failure it returns false with the buffers made so far still in the
// set, for the caller to give back.
bool DeviceBackend::MakeSoundBuffers(SoundBufferSet& set, const WaveFormat& format,
                                     std::span<const uint8_t> data, int32_t count) {
  const int32_t first = platform_.sound.createBuffer(format, data);
  if (first == NoSoundBuffer) return false;
  set.buffers.push_back(first);
  for (int32_t i = 1; i < count; ++i) {
    int32_t b = platform_.sound.duplicateBuffer(first);
    if (b == NoSoundBuffer) b = platform_.sound.createBuffer(format, data);
    if (b == NoSoundBuffer) return false;
    set.buffers.push_back(b);
  }
  return true;
}

std::shared_ptr<SoundBufferSet> DeviceBackend::CreateSoundBuffers(const std::string& name,
                                                                  int32_t count) {
  const auto found = platform_.files.find(name);
  if (!found) {
    warning("sound \"" + name + "\": " + found.problem);
    return nullptr;
  }
  const WaveImage wave = ParseWave(found->bytes, found->label(name));
  if (!wave.ok()) {
    warning(wave.error);
    return nullptr;
  }
  // A count of 0 or below becomes 1, and one above MaxSoundBuffers is cut to it with a warning.
  if (count > MaxSoundBuffers) {
    warning("sound \"" + name + "\": " + std::to_string(count) + " buffers asked, " +
            std::to_string(MaxSoundBuffers) + " made");
    count = MaxSoundBuffers;
  }
  count = std::max(count, 1);
  auto set = std::make_shared<SoundBufferSet>();
  set->device = &platform_.sound;
  // While the device is opening, the sample's bytes are copied into the set, and PollSound makes
  // the buffers later.
  if (soundpending_)
    set->waiting =
        SoundBufferSet::Waiting{wave.format, {wave.data.begin(), wave.data.end()}, count};
  else if (!MakeSoundBuffers(*set, wave.format, wave.data, count))
    return nullptr;  // the set gives back what it had
  // Freed sets are pruned before each addition, so the list holds only live ones.
  std::erase_if(sets_, [](const std::weak_ptr<SoundBufferSet>& made) { return made.expired(); });
  sets_.push_back(set);
  return set;
}

// The current buffer plays again if idle. If it is busy, the next one in turn is taken and cut off
// if it is still sounding. With one busy buffer the play is skipped. Example: with 3 buffers and
// buffer 0 playing, current becomes 1.
int32_t DeviceBackend::PickSoundBuffer(SoundBufferSet& set) {
  const auto count = static_cast<int32_t>(set.buffers.size());
  if (count == 0 || set.current < 0 || set.current >= count) return NoSoundBuffer;
  int32_t b = set.buffers[static_cast<size_t>(set.current)];
  if (platform_.sound.isPlaying(b)) {
    if (count == 1) return NoSoundBuffer;
    set.current = (set.current + 1) % count;
    b = set.buffers[static_cast<size_t>(set.current)];
    if (platform_.sound.isPlaying(b)) platform_.sound.stop(b);
  }
  return b;
}

// Nothing plays with sound off, for an unknown id, or for a sample whose buffers failed.
void DeviceBackend::PlaySample(int32_t id, int32_t volume, int32_t pan, int32_t frequency) {
  if (!soundenabled_) return;
  // The newest sample of the id plays.
  const SoundSampleEntry* sample = FindById(lists_.samples, id);
  if (sample == nullptr || sample->set == nullptr) return;
  const int32_t b = PickSoundBuffer(*sample->set);
  if (b != NoSoundBuffer) platform_.sound.play(b, volume, pan, frequency);
}

}  // namespace vesk
