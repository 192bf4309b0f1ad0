// The runtime's devices on the platform layer: the display with its front and
// back buffers, game pictures and their blits, text, sound buffers and music,
// and the game window's messages.
//
// The runtime reaches it through FrameDevices only. It reads the runtime's
// device lists (the pictures, animations and samples it draws and plays) and
// so is made after the runtime and destroyed before it:
//
//     Runtime runtime(link);
//     DeviceBackend devices(runtime.state().devices, platform);
//     runtime.AttachDevices(devices);
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/Display.h"
#include "engine/runtime/FrameDevices.h"
#include "engine/runtime/MapCells.h"
#include "engine/runtime/RuntimeState.h"
#include "platform/Blitter.h"
#include "platform/Fonts.h"
#include "platform/GameFiles.h"
#include "platform/MediaControl.h"
#include "platform/MessageQueue.h"
#include "platform/Screen.h"
#include "platform/SoundDevice.h"

namespace vesk {

// The platform devices a backend drives; each must outlive it.
struct PlatformDevices {
  GameFiles& files;
  Screen& screen;
  SoundDevice& sound;
  MediaControl& music;
  FontMaker& fonts;
};

// The picture of a game bitmap (held by GameBitmapEntry::picture).
struct GamePicture {
  Surface16 pixels;
  uint16_t colourkey = 0;  // used when the entry's transparent flag is 1
};

// The buffers of one sound sample (held by SoundSampleEntry::set). They go
// back to the device when the set goes, or when the device goes first. A set
// made while the device is still opening holds its sample until the device
// opens, and has its buffers then.
struct SoundBufferSet {
  SoundDevice* device = nullptr;
  std::vector<int32_t> buffers;  // count = buffers.size(), at least 1 once made
  int32_t current = 0;
  struct Waiting {
    WaveFormat format;
    std::vector<uint8_t> data;
    int32_t count = 1;
  };
  std::optional<Waiting> waiting;  // the sample, until the device opens
  SoundBufferSet() = default;
  SoundBufferSet(const SoundBufferSet&) = delete;
  SoundBufferSet& operator=(const SoundBufferSet&) = delete;
  ~SoundBufferSet();
};

// A sound set of this many buffers at most (the game's largest is 20).
inline constexpr int32_t MaxSoundBuffers = 64;

// The tile value a negative layer cell shows: the current pair of the last
// sequence of that id on the bitmap; 0 when there is none.
int32_t CurrentSequenceTile(const GameBitmapEntry& bitmap, int32_t sequenceid);

// Where a text of size tw x th goes on a W x H game area (before the game
// area's offset), by the alignment bits: 4 from the screen centre x, 1 centred
// x, 8 from the screen centre y, 2 centred y. A negative result measures from
// the far edge unless the text starts with a blank.
struct TextPlace {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};
TextPlace PlaceText(int32_t x, int32_t y, int32_t alignment, int32_t tw, int32_t th, int32_t width,
                    int32_t height, bool startsWithBlank);

class DeviceBackend final : public FrameDevices {
 public:
  DeviceBackend(const DeviceState& lists, const PlatformDevices& platform);
  ~DeviceBackend() override;
  DeviceBackend(const DeviceBackend&) = delete;
  DeviceBackend& operator=(const DeviceBackend&) = delete;

  // ---- FrameDevices
  std::optional<int32_t> CreateGameWindow(const GameWindowSettings& window) override;
  std::optional<WindowMessage> TakeMessage() override;
  void FillGameArea(int32_t colour) override;
  void DrawLayer(const LayerEntry& layer, int32_t layerx, int32_t layery) override;
  void DrawObject(const ObjectEntry& object, int32_t viewx, int32_t viewy) override;
  void DrawText(const TextItem& text) override;
  void FlipDisplay() override;
  void PresentRect(const GameRect& rect) override;
  void FillRectBlack(bool front, const GameRect& rect) override;
  void ClearFrontSurface() override;
  std::shared_ptr<GamePicture> LoadPicture(const std::string& name, int32_t width,
                                           int32_t height) override;
  // True also while the device is still opening: the samples asked for
  // meanwhile are made when it opens.
  bool SoundEnabled() const override { return soundenabled_ || soundpending_; }
  std::shared_ptr<SoundBufferSet> CreateSoundBuffers(const std::string& name,
                                                     int32_t count) override;
  void PlaySample(int32_t id, int32_t volume, int32_t pan, int32_t frequency) override;
  bool PlayMusic(const std::string& name, bool loop) override;
  bool StopMusic() override;
  void ReplayMusic() override;
  void ReleaseDevices() override;

  Display& display() { return display_; }
  const Display& display() const { return display_; }

 private:
  // One blit of a tile or sprite frame of a game bitmap into the back buffer.
  void BlitTile(const GameRect& destination, const GameBitmapEntry& bitmap, const GameRect& source,
                bool mirrorleftright, bool mirrorupdown, int32_t rotation);
  // The buffer a play of the set takes, or NoSoundBuffer (the play is dropped).
  int32_t PickSoundBuffer(SoundBufferSet& set);
  // Makes the set's `count` buffers of the sample; false when the device
  // cannot (the buffers made so far stay in the set).
  bool MakeSoundBuffers(SoundBufferSet& set, const WaveFormat& format,
                        std::span<const uint8_t> data, int32_t count);
  // Opens the device as the window opens: PollSound's first ask.
  void InitSound();
  // Asked each frame while the device is opening (soundpending_): once it is
  // open, the sets asked for meanwhile get their buffers; once it has failed,
  // it is said, once.
  void PollSound();
  void ReleaseSound();

  const DeviceState& lists_;
  PlatformDevices platform_;
  Display display_;
  MessageQueue messages_;               // the window's messages, repeats of a waiting key folded
  int32_t width_ = 320, height_ = 240;  // the game area of the window
  bool soundenabled_ = false;
  bool soundpending_ = false;                        // the device is still opening
  std::vector<std::weak_ptr<SoundBufferSet>> sets_;  // every set made, to detach when we go
  std::set<std::string> reportedFormats_;            // text formats already reported as unusable
};

}  // namespace vesk
