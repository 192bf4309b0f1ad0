// Fake platform devices for the runtime's device code, and a world that runs
// a runtime on them: a screen whose modes and set-up steps can fail, a sound
// device whose buffers play until told otherwise, a media control interface
// that records its command strings, fonts of plain boxes, and game files made
// in memory.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/runtime/PlatformBackend.h"
#include "tests/platform/Fixtures.h"
#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {

class FakeScreen : public Screen {
 public:
  std::vector<std::string> log;
  std::set<DisplayStep> failing;
  std::set<std::tuple<int32_t, int32_t, int32_t>> modes{{320, 240, 16}, {320, 240, 8}};
  std::deque<ScreenMessage> messages;
  int32_t presents = 0;
  Surface16 shown;

  bool openWindow(std::string_view, int32_t w, int32_t h, bool full) override {
    log.push_back("window " + std::to_string(w) + "x" + std::to_string(h) +
                  (full ? " full" : " windowed"));
    return true;
  }
  void closeWindow() override { log.push_back("close window"); }
  bool perform(DisplayStep step) override {
    log.push_back("step " + std::to_string(static_cast<int>(step)));
    return failing.count(step) == 0;
  }
  bool setDisplayMode(int32_t w, int32_t h, int32_t bits) override {
    log.push_back("mode " + std::to_string(w) + "x" + std::to_string(h) + "x" +
                  std::to_string(bits));
    return modes.count({w, h, bits}) != 0;
  }
  void releaseDisplay() override { log.push_back("release display"); }
  void showCursor(bool shown_) override { log.push_back(shown_ ? "cursor on" : "cursor off"); }
  void present(const Surface16& picture) override {
    ++presents;
    shown = picture;
  }
  std::optional<ScreenMessage> poll() override {
    if (messages.empty()) return std::nullopt;
    ScreenMessage m = messages.front();
    messages.pop_front();
    return m;
  }
};

class FakeSound : public SoundDevice {
 public:
  std::vector<std::string> log;
  bool opens = true;
  bool stillOpening = false;  // opens (or not) once this is false
  std::string whyNot;         // why an open fails
  bool duplicates = true;
  int32_t creations = 0;
  int32_t creationsAllowed = 1000;
  std::map<int32_t, bool> playing;  // buffer -> sounding
  int32_t next = 0;

  bool open() override {
    log.push_back("open");
    return opens && !stillOpening;
  }
  bool opening() const override { return stillOpening; }
  std::string whyNotOpen() const override { return whyNot; }
  void close() override { log.push_back("close"); }
  int32_t createBuffer(const WaveFormat&, std::span<const uint8_t> data) override {
    if (data.empty() || creations >= creationsAllowed) return NoSoundBuffer;
    ++creations;
    playing[next] = false;
    return next++;
  }
  int32_t duplicateBuffer(int32_t b) override {
    if (!duplicates || playing.count(b) == 0) return NoSoundBuffer;
    playing[next] = false;
    return next++;
  }
  void releaseBuffer(int32_t b) override {
    playing.erase(b);
    log.push_back("release " + std::to_string(b));
  }
  bool isPlaying(int32_t b) override { return playing.count(b) != 0 && playing[b]; }
  void stop(int32_t b) override {
    log.push_back("stop " + std::to_string(b));
    playing[b] = false;
  }
  void play(int32_t b, int32_t volume, int32_t pan, int32_t frequency) override {
    log.push_back("play " + std::to_string(b) + " " + std::to_string(volume) + " " +
                  std::to_string(pan) + " " + std::to_string(frequency));
    playing[b] = true;
  }
};

class RecordingMci : public MediaControl {
 public:
  std::vector<std::string> commands;
  std::set<std::string> refused;
  bool finished = false;
  bool command(std::string_view text) override {
    commands.emplace_back(text);
    const MediaCommand c = ParseMediaCommand(text);
    if (c.kind == MediaCommand::Kind::Invalid) return false;
    return refused.count(std::string(text)) == 0;
  }
  bool takeFinished() override {
    const bool f = finished;
    finished = false;
    return f;
  }
};

// Every character a box GlyphWidth wide and as high as the cell, blanks empty.
inline constexpr int32_t GlyphWidth = 6;
class BoxFont : public TextFont {
 public:
  explicit BoxFont(int32_t h) : height_(h) {}
  TextSize measure(std::string_view text) override {
    return {static_cast<int32_t>(text.size()) * GlyphWidth, height_};
  }
  void draw(Surface16& target, const Rect& clip, int32_t x, int32_t y, std::string_view text,
            Rgb c) override {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ') continue;
      const int32_t left = x + static_cast<int32_t>(i) * GlyphWidth;
      target.fill(Intersect(clip, {left, y, left + GlyphWidth, y + height_}),
                  Rgb565(c.red, c.green, c.blue));
    }
  }

 private:
  int32_t height_;
};

class BoxFonts : public FontMaker {
 public:
  std::vector<std::string> made;
  std::unique_ptr<TextFont> create(std::string_view family, int32_t height, bool bold,
                                   bool italic) override {
    made.push_back(std::string(family) + " " + std::to_string(height) + (bold ? " bold" : "") +
                   (italic ? " italic" : ""));
    if (height <= 0) return nullptr;
    return std::make_unique<BoxFont>(height);
  }
};

// A 24-bit colour whose RGB565 form is exactly v (for BMP fixtures).
inline uint32_t ColourOf565(uint16_t v) {
  const uint32_t r = (v >> 11) << 3, g = ((v >> 5) & 63) << 2, b = (v & 31) << 3;
  return r << 16 | g << 8 | b;
}

// The pixel code of position (x, y) in a fixture bitmap: never 0, distinct
// for pictures up to 256 pixels wide.
inline uint16_t Code(int32_t x, int32_t y) { return static_cast<uint16_t>(1 + y * 256 + x); }

inline Bytes CodedBmp(int32_t w, int32_t h) {
  return MakeBmp(w, h, 24, [](int x, int y) { return ColourOf565(Code(x, y)); });
}

inline CountedString Text(const std::string& s) { return {s.begin(), s.end()}; }

inline CountedString Pairs(const std::vector<std::pair<int32_t, int32_t>>& pairs) {
  std::vector<int32_t> words;
  for (const auto& [a, b] : pairs) {
    words.push_back(a);
    words.push_back(b);
  }
  return PackCells(words);
}

// A runtime on the fake devices, with game files held in memory as resources.
struct DeviceWorld {
  World world;
  FakeScreen screen;
  FakeSound sound;
  RecordingMci music;
  BoxFonts fonts;
  std::map<std::string, Bytes> fileBytes;
  std::vector<Resource> table;
  std::unique_ptr<GameFiles> files;
  std::unique_ptr<PlatformBackend> attached;  // gives the runtime back its own devices on going
  DeviceBackend* backend = nullptr;
  int32_t fatals = 0;

  explicit DeviceWorld(std::map<std::string, Bytes> contents = {})
      : fileBytes(std::move(contents)) {
    for (const auto& [name, bytes] : fileBytes) table.push_back({name, bytes});
    files = std::make_unique<GameFiles>(ResourceTable(table),
                                        std::vector<std::filesystem::path>{"/nonexistent"});
    attached = std::make_unique<PlatformBackend>(
        world.rt, PlatformDevices{*files, screen, sound, music, fonts});
    backend = &attached->backend();
    world.rt.onFatal = [this] { ++fatals; };
  }

  Runtime& rt() { return world.rt; }
  RuntimeState& state() { return world.rt.state(); }
  // Opens the game window full screen at 320 x 240 x 16.
  void Open() { ASSERT_EQ(rt().WinCreateGameWindow(320, 240, 16, 1), 1); }
  Surface16& back() { return backend->display().back(); }
  int32_t Bitmap(const std::string& name, int32_t w, int32_t h, int32_t uw, int32_t uh) {
    return rt().WinInitGameBitmap(0, Text(name), w, h, uw, uh, 0).result;
  }
};

}  // namespace vesk::test
