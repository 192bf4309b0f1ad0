// The game speaks only to the engine: no file of its rules includes the
// runtime, the platform layer or SDL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace vesk::game::test {
namespace {

TEST(Layering, GameFilesIncludeNeitherTheRuntimeNorThePlatform) {
  const char* root = std::getenv("VESK_SOURCE_DIR");
  ASSERT_NE(root, nullptr) << "VESK_SOURCE_DIR names the source tree";
  const std::regex forbidden(R"(^\s*#\s*include\s*[<"](engine/runtime/|platform/|SDL))");
  int files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(root) / "game")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      EXPECT_FALSE(std::regex_search(line, forbidden))
          << entry.path().string() << ":" << n << ": " << line;
  }
  EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace vesk::game::test
