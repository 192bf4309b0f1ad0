// The committed Level1 data is exactly what its generator paints: nobody edited
// the generated files by hand, and nobody changed the generator without
// regenerating them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(Level1Generator, CommittedDataMatchesTheGenerator) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3 is not installed";
  }
  // This file lives in tests/maps/ of the source tree.
  const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  const std::filesystem::path script = root / "tools" / "mapgen" / "level1.py";
  ASSERT_TRUE(std::filesystem::exists(script)) << script;
  const std::string command = "python3 '" + script.string() + "' --check 2>&1";
  std::string output;
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[512];
  size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  EXPECT_EQ(pclose(p), 0) << output;
}

}  // namespace
