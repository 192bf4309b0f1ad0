// SIGINT, SIGQUIT, SIGTERM and SIGHUP, which end a tool by default (a
// terminal's Ctrl-C and Ctrl-\ among them), kept from ending it in the middle
// of a write: a file written in place waits for its write to end, and a
// temporary file is removed before the tool ends.
#pragma once

#include <signal.h>

namespace vesk::tools {

inline constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
inline constexpr int kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// The ending signals held back on this thread while it lives.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// What a handler stands in for: each ending signal's former action, and
// whether it was replaced (only a default action that ends the program is:
// a signal ignored or handled by the program keeps its action).
struct EndingActions {
  struct sigaction former[kEndingCount] = {};
  bool replaced[kEndingCount] = {};
};

// Makes `handler` (which runs with every ending signal blocked) the action
// of each ending signal whose action is the default one, for the whole
// process, whichever thread the signal comes to.
void StandInForEnding(void (*handler)(int), EndingActions& actions);

// Gives the signals that StandInForEnding replaced their former actions.
void StandDownForEnding(EndingActions& actions);

// While it lives, an ending signal that would end the program waits: it is
// held on this thread, and taken (on any thread) by a handler that notes it.
// At its end the signals have their actions back, and one that came
// meanwhile ends the program then, as it would have. One at a time.
class EndingSignalsDeferred {
 public:
  EndingSignalsDeferred();
  ~EndingSignalsDeferred();
  EndingSignalsDeferred(const EndingSignalsDeferred&) = delete;
  EndingSignalsDeferred& operator=(const EndingSignalsDeferred&) = delete;

 private:
  EndingSignalsHeld held_;  // first made, last undone: the signal comes after the rest
  EndingActions actions_;
};

}  // namespace vesk::tools
