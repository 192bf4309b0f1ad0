/*
 * HeadlessScreen keeps the last picture presented, counts presents and hands out posted messages
 * oldest first; SilentSound numbers buffers from a counter; SilentMusic accepts only commands that
 * parse.
 */
#include "platform/Headless.h"

namespace vesk {

// The title and fullscreen flag are ignored; the kept picture becomes a new surface of the
// window's size.
bool HeadlessScreen::openWindow(std::string_view, int32_t width, int32_t height, bool) {
  shown_ = Surface16(width, height);
  return true;
}

void HeadlessScreen::present(const Surface16& picture) {
  shown_ = picture;
  ++presents_;
}

std::optional<ScreenMessage> HeadlessScreen::poll() {
  if (messages_.empty()) return std::nullopt;
  const ScreenMessage m = messages_.front();
  messages_.pop_front();
  return m;
}

// Empty data gets NoSoundBuffer; any other buffer takes the next number: 0, 1, 2 and so on.
int32_t SilentSound::createBuffer(const WaveFormat&, std::span<const uint8_t> data) {
  return data.empty() ? NoSoundBuffer : next_++;
}

// Any non-negative number, even one never handed out, gets a fresh one from the same counter.
int32_t SilentSound::duplicateBuffer(int32_t buffer) {
  return buffer < 0 ? NoSoundBuffer : next_++;
}

bool SilentMusic::command(std::string_view text) {
  return ParseMediaCommand(text).kind != MediaCommand::Kind::Invalid;
}

}  // namespace vesk
