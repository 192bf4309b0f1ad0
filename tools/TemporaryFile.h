// The new file in which a picture is written beside the file it replaces: it
// is named after that file, and it never outlives the write, not even when
// the program is ended by SIGINT, SIGQUIT, SIGTERM or SIGHUP.
#pragma once

#include <sys/types.h>

#include <string>

#include "tools/FileCalls.h"

namespace vesk::tools {

// The name of a temporary file for `target` (a path), made by the process
// `pid`: hidden, built from the target's own name, then ".vesk-PID-ATTEMPT",
// so that whoever finds it left in a folder knows what it was for and which
// process made it. The target's name is cut (before a whole UTF-8 character)
// so that the whole fits in `longestName` bytes; the folder of `target`
// is kept.
std::string TemporaryName(const std::string& target, long longestName, pid_t pid, int attempt);

class TemporaryFile {
 public:
  // Makes an empty file beside `target`, open for writing, that is removed
  // again if the program is ended by SIGINT, SIGQUIT, SIGTERM or SIGHUP while it
  // exists (where those signals would end the program: one that ignores a
  // signal or handles it itself keeps doing so). One such file at a time.
  // It is made with `mode` as the umask leaves it: a file that is to take
  // another's place is made for its maker alone (0600) until it has that
  // file's owner, mode and access control list.
  explicit TemporaryFile(const std::string& target, mode_t mode = 0666);
  // Removes the file unless it has taken the target's place.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // The open file, or -1 when none could be made (as error() says).
  int fd() const { return fd_; }
  int error() const { return error_; }

  // Has the file's bytes on the disk, closes it and gives it the target's
  // name, then has the folder's new entry on the disk, all with `calls`, so
  // that a machine that stops meanwhile leaves the old file or the new one
  // under the target's name, never an empty or cut-short new one: 0, or the
  // reason as an errno value (the file is removed then, where it has not
  // taken the target's place yet).
  int TakePlace(const FileCalls& calls);

 private:
  std::string target_, path_;
  int fd_ = -1;
  int error_ = 0;
  bool registered_ = false;
};

}  // namespace vesk::tools
