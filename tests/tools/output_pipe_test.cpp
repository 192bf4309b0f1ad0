// A named pipe gets the picture as a shell's `>` gives it, whichever side
// opens first: the trial at start never opens it (its reader would see the
// end and leave), and the write waits for a reader.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/TempFolder.h"
#include "tests/tools/OutputFixture.h"
#include "tests/tools/PipeWaiting.h"
#include "tools/ToolOutput.h"

namespace vesk::test {
namespace {

using tools::TryOutput;
using tools::WriteWhole;

// More than a pipe holds, so that the writer waits for the reader as it goes.
const std::string kLargePicture = [] {
  std::string bytes(230454, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}();

// `cat fifo > got & tool ... fifo`: the reader waits in its open before the
// tool starts. What it reads, each time it opens the pipe until it gets
// something, must be the picture alone, in one go: a trial that opened the
// pipe would have given it an empty read first.
TEST(ToolOutputPipe, AReaderThatCameFirstGetsThePicture) {
  TempFolder scratch;
  const std::filesystem::path fifo = scratch.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EarlyPipeReader reader(fifo);
  ASSERT_TRUE(WaitsForPipePartner(reader.Task()));

  const std::string tried = TryOutput(fifo);
  // Still held in its open: a pipe opened and closed would have let it go.
  EXPECT_EQ(WaitingForPipePartner(reader.Task()), true);
  const std::string written = WriteWhole(fifo, kLargePicture);
  const std::vector<std::string> reads = reader.Finish(written.empty());

  EXPECT_EQ(tried, "");
  EXPECT_EQ(written, "");
  ASSERT_EQ(reads.size(), 1u) << "the reader opened the pipe " << reads.size() << " times, first "
                              << reads.front().size() << " bytes";
  EXPECT_TRUE(reads.front() == kLargePicture) << reads.front().size() << " bytes";
  EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(fifo)));
}

// `tool ... fifo & cat fifo > got`: the trial finds nothing reading and
// accepts the pipe anyway; the write waits for the reader that comes later.
TEST(ToolOutputPipe, AWriterThatCameFirstWaitsForItsReader) {
  TempFolder scratch;
  const std::filesystem::path fifo = scratch.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  EXPECT_EQ(TryOutput(fifo), "");
  std::atomic<pid_t> writerTid{0};
  std::string written = "not written";
  std::thread writer([&] {
    writerTid = ::gettid();
    written = WriteWhole(fifo, kLargePicture);
  });
  while (writerTid == 0) std::this_thread::yield();
  const bool waited = WaitsForPipePartner(ThreadFolder(writerTid));
  // Read in any case, so that a writer held in its open is let go.
  const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC | (waited ? 0 : O_NONBLOCK));
  ASSERT_GE(fd, 0);
  const std::string got = waited ? ReadToEnd(fd) : std::string();
  writer.join();
  ::close(fd);

  EXPECT_TRUE(waited) << "the write did not wait for a reader: " << written;
  EXPECT_EQ(written, "");
  EXPECT_TRUE(got == kLargePicture) << got.size() << " bytes";
}

}  // namespace
}  // namespace vesk::test
