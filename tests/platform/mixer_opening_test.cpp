// The sound output opens on a thread of its own: an opening that takes its
// time, or never ends, holds neither the one who asks nor the output's end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/Mixer.h"
#include "tests/handoff/Watchdog.h"
#include "tests/platform/HeldOpening.h"

namespace vesk::test {
namespace {

using State = MixerOutput::State;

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
    EXPECT_TRUE(HeldOpening::threadEnded(held));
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
    EXPECT_TRUE(HeldOpening::threadEnded(held));
    EXPECT_EQ(held->closed(), opens ? 1 : 0);
    // The hold on SDL the output left for its opening, given back as the
    // process's end would.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
}

}  // namespace
}  // namespace vesk::test
