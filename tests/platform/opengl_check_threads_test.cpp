// The OpenGL check's process starts no thread of Mesa's software renderer:
// llvmpipe would start one a core with its context (17 threads on 8 cores
// through EGL), only for the check to read the renderer's name. Asked for
// real, through each way the check asks on X, on an X server of the test's
// own with GLX; the threads are named in the check's process once it has
// asked, while its context and the driver stay loaded. (Mesa's other
// helpers, such as the shader cache's "disk$0" through EGL, are no concern.)
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/ChildAnswer.h"
#include "platform/OpenGlAnswer.h"
#include "platform/OpenGlCheck.h"
#include "tests/window/XServer.h"

namespace vesk::test {
namespace check_threads {

// The names of the calling process's threads, one a line.
std::string ThreadNames() {
  std::string names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    names += name + "\n";
  }
  return names;
}

TEST(OpenGlCheckThreads, TheCheckStartsNoRendererThreads) {
  game::test::XServer server(game::test::XServer::Options{"640x480x24", true, {}});
  ASSERT_TRUE(server.started()) << server.why();
  for (const OpenGlWay way : {OpenGlWay::Glx, OpenGlWay::EglOnX11}) {
    SCOPED_TRACE(NameOf(way));
    // The check's process, as the program starts it, naming its threads
    // after its questions: the answer, then the names. The question is which
    // threads it starts, not how soon it answers: its time limit is one that
    // no busy machine reaches, not the game's.
    ChildAnswer check(
        [&server, way] {
          ::setenv("DISPLAY", server.display().c_str(), 1);
          ::unsetenv("LP_NUM_THREADS");
          const std::string answer = AskOpenGl(way);
          return answer + ThreadNames();
        },
        std::chrono::minutes(1));
    const ChildEnd& end = check.wait();
    ASSERT_EQ(end.how, ChildEnd::How::Answered) << end.bytes;
    const size_t answerEnd = end.bytes.find("\ndone\n");
    ASSERT_NE(answerEnd, std::string::npos) << end.bytes;
    const std::optional<std::vector<OpenGlFound>> found =
        ReadOpenGlAnswer(std::string_view(end.bytes).substr(0, answerEnd + 6));
    ASSERT_TRUE(found && found->size() == 1) << end.bytes;
    // A context was made: else no renderer would have started its threads.
    EXPECT_EQ(found->front().state, OpenGlFound::State::Direct) << found->front().detail;
    const std::string threads = end.bytes.substr(answerEnd + 6);
    EXPECT_EQ(threads.find("llvmpipe"), std::string::npos) << "the check's threads:\n" << threads;
  }
}

}  // namespace check_threads
}  // namespace vesk::test
