// A question answered in a process of its own: a function run in a child
// (fork) whose answer comes back through a pipe, read with a time limit. A
// crash, an exit without an answer or a hang in the child costs the asking
// process nothing but the time limit; the child is ended and reaped.
//
// The child may be started early and told its question later: it waits idle
// (touching nothing outside itself) until the asker gives it a word, and only
// then asks; the time limit counts from the word.
//
// Start it while the process has one thread where it can (a child of a
// process with threads has only the forking thread, and a lock another thread
// held stays taken in it: a hang there is bounded by the same limit).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// How the child ended, and what it wrote.
struct ChildEnd {
  enum class How {
    Answered,    // exited with status 0 after closing the pipe
    Exited,      // exited with another status: `code`
    Signalled,   // ended by signal `code`
    TimedOut,    // no end of its answer within the time limit (then killed)
    TooLong,     // wrote more than an answer can be (then killed)
    NotStarted,  // the pipe or the process could not be made: `code` is errno
  };
  How how = How::NotStarted;
  int code = 0;
  std::string bytes;  // what it wrote, whatever its end
};

class ChildAnswer {
 public:
  // The most an answer may be: more counts as a child gone wrong.
  static constexpr size_t kMaxAnswer = 64 * 1024;

  // Forks a child that runs `ask` at once (it is told at the start).
  ChildAnswer(const std::function<std::string()>& ask, std::chrono::milliseconds limit);
  // Forks a child that, with its standard output and error sent to
  // /dev/null and no core file written, waits until `tell` gives it a word, runs `ask` with that
  // word, writes what it returns to the pipe and ends at once (_exit: the asking process's exit
  // handlers and buffers stay its own). The child dies with the asker (also untold), and on its own
  // a little after the limit.
  ChildAnswer(const std::function<std::string(std::string_view word)>& ask,
              std::chrono::milliseconds limit);
  // Not started: `wait` answers NotStarted.
  ChildAnswer() = default;
  ~ChildAnswer();
  ChildAnswer(ChildAnswer&& other) noexcept;
  ChildAnswer& operator=(ChildAnswer&& other) noexcept;
  ChildAnswer(const ChildAnswer&) = delete;
  ChildAnswer& operator=(const ChildAnswer&) = delete;

  bool started() const { return pid_ > 0; }

  // Gives the child its word (one line, without a line break), once: it
  // starts asking now, and the time limit counts from now.
  void tell(std::string_view word);

  // Reads the answer until the child closes the pipe or the time limit,
  // counted from the word, runs out; what the pipe holds when the limit is
  // found passed (an asker that was stopped or starved) is read too. Then
  // ends and reaps the child. A child
  // not yet told is told an empty word first. The first call waits; later
  // calls answer the same.
  const ChildEnd& wait();

 private:
  void release();
  std::chrono::milliseconds limit_{0};
  pid_t pid_ = -1;
  int fd_ = -1;    // the answer's pipe, read here
  int word_ = -1;  // the word's socket, written here until told
  std::chrono::steady_clock::time_point deadline_{};
  bool ended_ = false;
  ChildEnd end_;
};

}  // namespace vesk
