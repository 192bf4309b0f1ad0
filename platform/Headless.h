// Devices for runs without a screen or a sound card (tests, replays, tools,
// benchmarks): a silent screen that shows and keeps nothing, so presenting
// costs nothing; a headless screen built on it that keeps the last picture
// shown and hands out the messages queued on it; a sound device that takes
// every sample and plays nothing; and a music player that accepts every
// well-formed command and never ends. They are deterministic: nothing depends
// on the wall clock.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/MediaControl.h"
#include "platform/Screen.h"
#include "platform/SoundDevice.h"

namespace vesk {

// No window: every set-up step succeeds, nothing is shown or kept and no
// message ever comes.
class SilentScreen : public Screen {
 public:
  bool openWindow(std::string_view, int32_t, int32_t, bool) override { return true; }
  void closeWindow() override {}
  bool perform(DisplayStep) override { return true; }
  bool setDisplayMode(int32_t, int32_t, int32_t) override { return true; }
  void releaseDisplay() override {}
  void showCursor(bool) override {}
  void present(const Surface16&) override {}
  std::optional<ScreenMessage> poll() override { return std::nullopt; }
};

class HeadlessScreen final : public SilentScreen {
 public:
  bool openWindow(std::string_view title, int32_t width, int32_t height, bool fullscreen) override;
  void present(const Surface16& picture) override;
  std::optional<ScreenMessage> poll() override;

  // Queues a message for the window, as the system would.
  void post(const ScreenMessage& message) { messages_.push_back(message); }
  // The last picture shown (black until the first).
  const Surface16& shown() const { return shown_; }
  int64_t presents() const { return presents_; }

 private:
  std::deque<ScreenMessage> messages_;
  Surface16 shown_;
  int64_t presents_ = 0;
};

class SilentSound final : public SoundDevice {
 public:
  bool open() override { return true; }
  void close() override {}
  int32_t createBuffer(const WaveFormat& format, std::span<const uint8_t> data) override;
  int32_t duplicateBuffer(int32_t buffer) override;
  void releaseBuffer(int32_t) override {}
  bool isPlaying(int32_t) override { return false; }
  void stop(int32_t) override {}
  void play(int32_t, int32_t, int32_t, int32_t) override {}

 private:
  int32_t next_ = 0;
};

class SilentMusic final : public MediaControl {
 public:
  bool command(std::string_view text) override;
  bool takeFinished() override { return false; }
};

}  // namespace vesk
