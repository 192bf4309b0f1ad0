// The committed cell data of the title and the play levels are what their generator
// (content/maps/gen/generate.py) writes from the layout tables, so neither can
// drift from the other unnoticed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LevelCellData, MatchesWhatTheGeneratorWrites) {
  const char* source = std::getenv("VESK_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "VESK_SOURCE_DIR is not set";
  if (std::system("python3 --version > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3 is not installed";
  const fs::path maps = fs::path(source) / "content" / "maps";
  const fs::path out = fs::temp_directory_path() / ("vesk-mapgen-" + std::to_string(::getpid()));
  fs::create_directories(out);
  const std::string command =
      "python3 -B '" + (maps / "gen" / "generate.py").string() + "' '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int written = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(out)) {
    const std::string name = file.path().filename().string();
    EXPECT_EQ(readFile(file.path()), readFile(maps / name))
        << name
        << " differs from what the generator writes: run python3 content/maps/gen/generate.py";
    ++written;
  }
  EXPECT_EQ(written, 5) << "one data file for the title and each play level";
  fs::remove_all(out);
}

}  // namespace
}  // namespace vesk::test
