#include "platform/MessageQueue.h"

#include <algorithm>
#include <limits>

namespace vesk {

namespace {

bool IsKey(const ScreenMessage& m) {
  return m.kind == ScreenMessage::Kind::KeyPressed || m.kind == ScreenMessage::Kind::KeyReleased;
}

}  // namespace

void MessageQueue::post(const ScreenMessage& message) {
  if (message.kind == ScreenMessage::Kind::KeyPressed && message.repeat) {
    // The latest waiting message of the same key: a press (the first or a
    // repeat) takes this repeat into its count; a release, or none, and the
    // repeat waits as a message of its own.
    const auto same = std::find_if(messages_.rbegin(), messages_.rend(), [&](const auto& m) {
      return IsKey(m) && m.virtualKey == message.virtualKey;
    });
    if (same != messages_.rend() && same->kind == ScreenMessage::Kind::KeyPressed) {
      const int32_t room = std::numeric_limits<int32_t>::max() - same->count;
      same->count += std::min(std::max(message.count, 1), room);
      return;
    }
  }
  if (message.kind == ScreenMessage::Kind::KeyReleased && !messages_.empty()) {
    // Repeats of this key, waiting last (their press long taken), go with
    // its release; a press that was never taken keeps its own message.
    const ScreenMessage& last = messages_.back();
    if (last.kind == ScreenMessage::Kind::KeyPressed && last.repeat &&
        last.virtualKey == message.virtualKey) {
      ScreenMessage release = message;
      release.repeatsBefore = last.count;
      messages_.back() = release;
      return;
    }
  }
  messages_.push_back(message);
}

std::optional<ScreenMessage> MessageQueue::take(Screen& screen) {
  while (const std::optional<ScreenMessage> m = screen.poll()) post(*m);
  return take();
}

std::optional<ScreenMessage> MessageQueue::take() {
  if (messages_.empty()) return std::nullopt;
  const ScreenMessage m = messages_.front();
  messages_.pop_front();
  return m;
}

}  // namespace vesk
