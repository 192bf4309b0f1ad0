// What the tests of the tools' output files share: a file's bytes and what
// lstat says of it, a folder's names, a pipe read to its end, and a child
// process that reports.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/ChildDeadline.h"

namespace vesk::test {

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What lstat(2) says of `path` (a failure is a test's failure).
inline struct stat About(const std::filesystem::path& path) {
  struct stat about {};
  EXPECT_EQ(::lstat(path.c_str(), &about), 0) << path << ": " << std::strerror(errno);
  return about;
}

// The names in `folder`, sorted.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Everything read from `fd` until the writing side is closed.
inline std::string ReadToEnd(int fd) {
  std::string got;
  char chunk[65536];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
    if (n > 0)
      got.append(chunk, static_cast<size_t>(n));
    else if (errno != EINTR)
      break;
  }
  return got;
}

// A user other than the test's, whose files and links only root can make:
// the system judges them apart from the test's own.
inline constexpr uid_t kSomeoneElse = 4321;

// What a shell's `>` gets for `path`, as the system judges its open: "" where
// it may open it, otherwise the system's reason. The file is opened as `>`
// opens it, but not cut short (a pipe is not waited for), and so is made
// where nothing is there.
inline std::string RedirectionRefused(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

struct ChildEnd {
  int status = -1;  // as waitpid gives it
  std::string said;
};

// Runs `body` in a forked child (one thread, sharing nothing with the test
// after the fork) and answers what it said and how it ended: a child that
// returns from `body` exits 0. One that has not ended within ChildDeadline
// is killed, and the test fails naming it (`what`).
inline ChildEnd InChild(const std::function<std::string()>& body,
                        const std::string& what = "the test's forked child") {
  ChildEnd end;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return {-1, std::strerror(errno)};
  const auto deadline = std::chrono::steady_clock::now() + ChildDeadline;
  const pid_t child = ::fork();
  if (child < 0) return {-1, std::strerror(errno)};
  if (child == 0) {
    ::close(ends[0]);
    const std::string said = body();
    const bool sent =
        ::write(ends[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(ends[1]);
  const std::optional<std::string> said = ReadToEndBy(ends[0], deadline);
  ::close(ends[0]);
  // Its output closed, the child ends within moments.
  const std::optional<int> status =
      said ? ChildEnds(child, std::chrono::seconds(10)) : std::nullopt;
  if (!status) {
    KillChild(child);
    ADD_FAILURE() << OverranMessage(what + " (pid " + std::to_string(child) + ")", ChildDeadline);
    return {-1, said.value_or("")};
  }
  end.status = *status;
  end.said = *said;
  return end;
}

}  // namespace vesk::test
