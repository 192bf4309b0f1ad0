/*
 * Checks how MessageQueue folds key repeats, both when messages are posted straight into it and
 * when they are drawn from a HeadlessScreen. A repeat joins the waiting press or repeat message of
 * the same key and raises its count, even with other messages between them. A release posted right
 * behind a key's folded repeats takes them in as repeatsBefore. Presses that are not repeats, and
 * repeats posted after their key's release, keep messages of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Headless.h"
#include "platform/MessageQueue.h"

namespace vesk::test {
namespace {

// Press and Repeat differ only in the repeat flag: a Press never joins an earlier message, while a
// Repeat may.
ScreenMessage Press(int32_t vk) { return {ScreenMessage::Kind::KeyPressed, vk, false}; }
ScreenMessage Repeat(int32_t vk) { return {ScreenMessage::Kind::KeyPressed, vk, true}; }
ScreenMessage Release(int32_t vk) { return {ScreenMessage::Kind::KeyReleased, vk, false}; }
ScreenMessage Close() { return {ScreenMessage::Kind::Close, 0, false}; }
ScreenMessage Paint() { return {ScreenMessage::Kind::Paint, 0, false}; }

// "press 39 x3", "release 39", "release 39 after x3", "close", "paint".
std::string Describe(const ScreenMessage& m) {
  switch (m.kind) {
    case ScreenMessage::Kind::KeyPressed:
      return std::string(m.repeat ? "repeat " : "press ") + std::to_string(m.virtualKey) + " x" +
             std::to_string(m.count);
    case ScreenMessage::Kind::KeyReleased:
      // repeatsBefore counts the repeats a release took in; a count of zero adds nothing to the
      // text.
      return "release " + std::to_string(m.virtualKey) +
             (m.repeatsBefore != 0 ? " after x" + std::to_string(m.repeatsBefore) : "");
    case ScreenMessage::Kind::Close: return "close";
    case ScreenMessage::Kind::Paint: return "paint";
  }
  return "?";
}

std::vector<std::string> Drain(MessageQueue& queue) {
  std::vector<std::string> out;
  while (const auto m = queue.take()) out.push_back(Describe(*m));
  return out;
}

TEST(MessageQueue, RepeatsOfAKeyStillWaitingFoldIntoItsMessage) {
  struct Case {
    const char* name;
    std::vector<ScreenMessage> posted;
    std::vector<std::string> taken;
  };
  const Case cases[] = {
      {"repeats of a held key become one message",
       {Repeat(39), Repeat(39), Repeat(39), Press(32)},
       {"repeat 39 x3", "press 32 x1"}},
      {"the release right behind them takes them in",
       {Repeat(39), Repeat(39), Repeat(39), Release(39), Press(32)},
       {"release 39 after x3", "press 32 x1"}},
      {"a release behind another key keeps the repeats apart",
       {Repeat(39), Press(32), Release(39)},
       {"repeat 39 x1", "press 32 x1", "release 39"}},
      {"a release right behind another key's repeats leaves them to that key",
       {Repeat(39), Repeat(39), Release(32)},
       {"repeat 39 x2", "release 32"}},
      {"a press never taken keeps its message before its release",
       {Press(39), Repeat(39), Release(39)},
       {"press 39 x2", "release 39"}},
      {"a press still waiting takes its repeats",
       {Press(39), Repeat(39), Repeat(39)},
       {"press 39 x3"}},
      {"other keys and messages between do not keep a repeat apart",
       {Repeat(39), Press(32), Close(), Repeat(39)},
       {"repeat 39 x2", "press 32 x1", "close"}},
      {"a repeat after the key's release waits behind it",
       {Repeat(39), Release(39), Press(39), Repeat(39), Release(39), Repeat(39)},
       {"release 39 after x1", "press 39 x2", "release 39", "repeat 39 x1"}},
      {"presses that are not repeats each keep their message",
       {Press(39), Press(39), Paint(), Paint()},
       {"press 39 x1", "press 39 x1", "paint", "paint"}},
      {"repeats of two keys each fold into their own",
       {Repeat(37), Repeat(39), Repeat(37), Repeat(39)},
       {"repeat 37 x2", "repeat 39 x2"}},
  };
  // Each case starts from an empty queue and posts every message before taking any.
  for (const Case& c : cases) {
    MessageQueue queue;
    for (const ScreenMessage& m : c.posted) queue.post(m);
    EXPECT_EQ(Drain(queue), c.taken) << c.name;
  }
}

TEST(MessageQueue, TakesWhatTheScreenHasWaitingAndFoldsItOneAtATime) {
  HeadlessScreen screen;
  for (int i = 0; i < 200; ++i) screen.post(Repeat(39));
  screen.post(Release(39));
  screen.post(Press(32));
  MessageQueue queue;
  std::vector<std::string> taken;
  while (const auto m = queue.take(screen)) taken.push_back(Describe(*m));
  EXPECT_EQ(taken, (std::vector<std::string>{"release 39 after x200", "press 32 x1"}));
  // A repeat that comes after its folded message was taken waits on its own.
  screen.post(Repeat(37));
  screen.post(Repeat(37));
  ASSERT_EQ(Describe(*queue.take(screen)), "repeat 37 x2");
  screen.post(Repeat(37));
  EXPECT_EQ(Describe(*queue.take(screen)), "repeat 37 x1");
  // With the screen and the queue both emptied, take gives nothing.
  EXPECT_FALSE(queue.take(screen));
}

}  // namespace
}  // namespace vesk::test
