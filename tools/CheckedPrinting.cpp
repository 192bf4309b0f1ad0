/*
 * Runs a tool's main function with std::cout and std::cerr routed through buffers that write
 * straight to descriptors 1 and 2 and remember the first failed write. Afterwards stdout is
 * flushed and closed, and any write or close failure is reported on stderr and turns a successful
 * status into ExitFailed.
 */
#include "tools/CheckedPrinting.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string_view>

#include "tools/FileCalls.h"
#include "tools/ToolOutput.h"

namespace vesk::tools {
namespace {

// A stream's buffer that writes to a descriptor and keeps the reason of the
// first write that fails; what is printed after that is dropped.
class DescriptorBuffer final : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) { Empty(); }
  int error() const { return error_; }

 protected:
  // Sends what is buffered before taking `c`; once a send has failed it answers eof, so the stream
  // goes bad.
  int_type overflow(int_type c) override {
    if (Send() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Send() == 0 ? 0 : -1; }

 private:
  void Empty() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  int Send() {
    const std::string_view pending(pbase(), static_cast<size_t>(pptr() - pbase()));
    // The buffer is emptied even when sending fails, so text printed after a failure is discarded
    // rather than piling up.
    Empty();
    // Only the first failure is kept; after it nothing more reaches the descriptor.
    if (error_ == 0 && !pending.empty()) error_ = WriteAll(SystemFileCalls(), fd_, pending);
    return error_;
  }

  int fd_;
  int error_ = 0;
  std::array<char, 8192> buffer_{};
};

// std::cout and std::cerr print through the buffers while this lives.
class StreamsRedirected {
 public:
  StreamsRedirected(std::streambuf* out, std::streambuf* err)
      : out_(std::cout.rdbuf(out)), err_(std::cerr.rdbuf(err)) {}
  ~StreamsRedirected() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  StreamsRedirected(const StreamsRedirected&) = delete;
  StreamsRedirected& operator=(const StreamsRedirected&) = delete;

 private:
  std::streambuf* out_;
  std::streambuf* err_;
};

void OpenClosedStandardDescriptors() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // Only descriptors that are truly closed (EBADF) are reopened.
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    // open takes the lowest free number, usually `fd` itself; dup2 covers the other case.
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace

int RunWithCheckedPrinting(std::string_view tool, int argc, char** argv,
                           int (*run)(int argc, char** argv)) {
  OpenClosedStandardDescriptors();
  DescriptorBuffer out(STDOUT_FILENO), err(STDERR_FILENO);
  // Declared after `out` and `err`, so the streams get their old buffers back before these buffers
  // are destroyed.
  const StreamsRedirected redirected(&out, &err);
  int status = run(argc, argv);
  std::cout.flush();
  int outError = out.error();
  // Closing can report a write failure the kernel deferred; an earlier write error takes
  // precedence.
  if (::close(STDOUT_FILENO) != 0 && outError == 0) outError = errno;
  if (outError != 0) {
    std::cerr << tool << ": write error: " << std::strerror(outError) << "\n";
    if (status == 0) status = ExitFailed;
  }
  std::cerr.flush();
  // A failure on stderr cannot be printed, so it only changes a successful status.
  if (err.error() != 0 && status == 0) status = ExitFailed;
  return status;
}

}  // namespace vesk::tools
