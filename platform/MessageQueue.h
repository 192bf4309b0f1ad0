// The game window's waiting messages, kept as the window system keeps them:
// in the order they came, except that the keyboard's repeat of a key whose
// press is still waiting adds to that press's repeat count instead of
// queueing a message of its own. A level takes one message a frame, so a key
// held down while repeats come faster than frames never builds a queue that
// a release, another key or a close must wait behind. The key's release, when
// it comes right behind its waiting repeats, takes them in as well: they are
// delivered with it, so letting go of a held key is taken in the next frame.
#pragma once

#include <deque>
#include <optional>

#include "platform/Screen.h"

namespace vesk {

class MessageQueue {
 public:
  // Queues a message as it comes from the window.
  void post(const ScreenMessage& message);
  // Queues every message the screen has waiting, then hands out the oldest.
  std::optional<ScreenMessage> take(Screen& screen);
  // The oldest waiting message, taken off the queue.
  std::optional<ScreenMessage> take();

 private:
  std::deque<ScreenMessage> messages_;
};

}  // namespace vesk
