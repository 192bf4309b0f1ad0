// A sound output's opening held until the test lets it go, and its closing
// counted, for the tests of an output that is slow to open or never opens.
// Shared with the opening's thread, which may outlive the output.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Mixer.h"

namespace vesk::test {

struct HeldOpening {
  std::mutex lock;
  std::condition_variable changed;
  std::optional<bool> answer;  // whether the opening opens, once let go
  int opens = 0;
  int closes = 0;

  // Settings whose opening waits to be let go: then fails with "no card",
  // or opens by `opener` (none: opens without doing anything); whose closing
  // closes by `closer` (none: nothing) and is counted. An open() never waits.
  static MixerSettings settings(const std::shared_ptr<HeldOpening>& held,
                                std::function<bool(std::string& why)> opener = {},
                                std::function<void()> closer = {}) {
    return {.opener =
                [held, opener](std::string& why) {
                  {
                    std::unique_lock<std::mutex> hold(held->lock);
                    ++held->opens;
                    held->changed.notify_all();
                    held->changed.wait(hold, [&] { return held->answer.has_value(); });
                    if (!*held->answer) {
                      why = "no card";
                      return false;
                    }
                  }
                  return opener ? opener(why) : true;
                },
            .closer =
                [held, closer] {
                  if (closer) closer();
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
  int opened() {
    const std::lock_guard<std::mutex> hold(lock);
    return opens;
  }
  int closed() {
    const std::lock_guard<std::mutex> hold(lock);
    return closes;
  }
  // Waits (generously) until the opening's thread has ended: it lets go of
  // its share of `held` as it ends.
  static bool threadEnded(const std::shared_ptr<HeldOpening>& held) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (held.use_count() > 1 && std::chrono::steady_clock::now() < end)
      std::this_thread::yield();
    return held.use_count() == 1;
  }
};

}  // namespace vesk::test
