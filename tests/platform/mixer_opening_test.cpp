// The sound output opens on a thread of its own: an opening that takes its
// time, or never ends, holds neither the one who asks nor the output's end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Mixer.h"
#include "tests/handoff/Watchdog.h"

namespace vesk::test {
namespace {

using State = MixerOutput::State;

// An opener held until the test lets it answer, and a closer that counts.
// Shared with the opening's thread, which may outlive the output.
struct HeldOpening {
  std::mutex lock;
  std::condition_variable changed;
  std::optional<bool> answer;  // what the opener answers once let go
  int opens = 0;
  int closes = 0;

  static MixerSettings settings(const std::shared_ptr<HeldOpening>& held) {
    return {.opener =
                [held](std::string& why) {
                  std::unique_lock<std::mutex> hold(held->lock);
                  ++held->opens;
                  held->changed.notify_all();
                  held->changed.wait(hold, [&] { return held->answer.has_value(); });
                  if (!*held->answer) why = "no card";
                  return *held->answer;
                },
            .closer =
                [held] {
                  const std::lock_guard<std::mutex> hold(held->lock);
                  ++held->closes;
                  held->changed.notify_all();
                },
            .wait = std::chrono::milliseconds(0)};
  }
  void letGo(bool opens_) {
    const std::lock_guard<std::mutex> hold(lock);
    answer = opens_;
    changed.notify_all();
  }
  // Waits (generously) until `done` holds.
  template <class Check>
  bool waitFor(Check done) {
    std::unique_lock<std::mutex> hold(lock);
    return changed.wait_for(hold, std::chrono::seconds(30), done);
  }
  int closed() {
    const std::lock_guard<std::mutex> hold(lock);
    return closes;
  }
};

// Waits (generously) until the opening's thread has ended: it lets go of its
// share of `held` as it ends.
bool threadEnded(const std::shared_ptr<HeldOpening>& held) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (held.use_count() > 1 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  return held.use_count() == 1;
}

// Asks the output until its opening has ended (generously).
State openingEnd(MixerOutput& output, std::string& why) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  State s = output.open(why);
  while (s == State::Opening && std::chrono::steady_clock::now() < end) {
    std::this_thread::yield();
    s = output.open(why);
  }
  return s;
}

TEST(MixerOpening, AnOpeningThatTakesItsTimeIsAnsweredAtOnceUntilItEnds) {
  const Watchdog watchdog;  // an open() that waited for the opening would never end
  struct Case {
    bool opens;
    State ends;
    const char* why;
    int closes;  // when the output goes
  };
  for (const Case c : {Case{true, State::Open, "", 1}, Case{false, State::Failed, "no card", 0}}) {
    const auto held = std::make_shared<HeldOpening>();
    {
      MixerOutput output(HeldOpening::settings(held));
      std::string why;
      EXPECT_EQ(output.open(why), State::Opening);
      ASSERT_TRUE(held->waitFor([&] { return held->opens == 1; }));
      EXPECT_EQ(output.open(why), State::Opening);  // asked again: the same one opening
      held->letGo(c.opens);
      EXPECT_EQ(openingEnd(output, why), c.ends);
      EXPECT_EQ(why, c.why);
      EXPECT_EQ(held->opens, 1);
      EXPECT_EQ(held->closed(), 0);
    }
    EXPECT_TRUE(threadEnded(held));
    EXPECT_EQ(held->closed(), c.closes);
  }
}

// The output goes while its opening still waits (a sound server that never
// answers, the game ending): it does not wait, and the thread closes what it
// opens once it is let go.
TEST(MixerOpening, AnOutputThatGoesLeavesItsOpeningToCloseWhatItOpens) {
  const Watchdog watchdog;  // nor an output that waited for it as it goes
  for (const bool opens : {true, false}) {
    const auto held = std::make_shared<HeldOpening>();
    {
      MixerOutput output(HeldOpening::settings(held));
      std::string why;
      EXPECT_EQ(output.open(why), State::Opening);
      ASSERT_TRUE(held->waitFor([&] { return held->opens == 1; }));
    }
    EXPECT_EQ(held->closed(), 0);
    held->letGo(opens);
    EXPECT_TRUE(threadEnded(held));
    EXPECT_EQ(held->closed(), opens ? 1 : 0);
    // The hold on SDL the output left for its opening, given back as the
    // process's end would.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
}

}  // namespace
}  // namespace vesk::test
