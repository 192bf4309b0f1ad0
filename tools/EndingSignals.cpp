#include "tools/EndingSignals.h"

#include <pthread.h>

#include <atomic>

namespace vesk::tools {
namespace {

// The one state a deferring handler writes, as only a global can be: the
// first ending signal that came while a write was under way (0: none).
std::atomic<int> gDeferredSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "written by a signal handler");

extern "C" void NoteEndingSignal(int signal) {
  int none = 0;
  gDeferredSignal.compare_exchange_strong(none, signal);
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  ::sigemptyset(&ending);
  for (const int signal : kEndingSignals) ::sigaddset(&ending, signal);
  ::pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

void StandInForEnding(void (*handler)(int), EndingActions& actions) {
  struct sigaction standIn {};
  standIn.sa_handler = handler;
  standIn.sa_flags = SA_RESTART;
  for (const int signal : kEndingSignals) ::sigaddset(&standIn.sa_mask, signal);
  for (int i = 0; i < kEndingCount; ++i) {
    struct sigaction& former = actions.former[i];
    actions.replaced[i] = ::sigaction(kEndingSignals[i], nullptr, &former) == 0 &&
                          !(former.sa_flags & SA_SIGINFO) && former.sa_handler == SIG_DFL &&
                          ::sigaction(kEndingSignals[i], &standIn, nullptr) == 0;
  }
}

void StandDownForEnding(EndingActions& actions) {
  for (int i = 0; i < kEndingCount; ++i) {
    if (actions.replaced[i]) ::sigaction(kEndingSignals[i], &actions.former[i], nullptr);
    actions.replaced[i] = false;
  }
}

EndingSignalsDeferred::EndingSignalsDeferred() {
  gDeferredSignal.store(0);
  StandInForEnding(NoteEndingSignal, actions_);
}

EndingSignalsDeferred::~EndingSignalsDeferred() {
  StandDownForEnding(actions_);
  // Raised while still held here; it ends the program once held_ lets it
  // through. One that came while held here and was never taken is still
  // waiting, and comes then too.
  if (const int signal = gDeferredSignal.exchange(0); signal != 0) ::raise(signal);
}

}  // namespace vesk::tools
