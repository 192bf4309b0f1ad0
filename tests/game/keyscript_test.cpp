// Key scripts: what a line says, and the line number of what is wrong.
#include "engine/driver/KeyScript.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/driver/OneThreadDriver.h"

namespace vesk::test {
namespace {

KeyScript read(const std::string& text) {
  std::istringstream in(text);
  return ReadKeyScript(in);
}

TEST(KeyScript, ReadsChangesSkippingCommentsAndBlankLines) {
  const KeyScript s = read(
      "# a recorded game\n\n  10 down Right\r\n12 up Right\n12 down Space\n  # more\n900 up Esc\n");
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_EQ(
      s.changes,
      (std::vector<KeyChange>{
          {10, true, VkRight}, {12, false, VkRight}, {12, true, VkSpace}, {900, false, VkEscape}}));
}

TEST(KeyScript, EveryKeyByName) {
  const std::pair<const char*, int32_t> keys[] = {
      {"Left", VkLeft},   {"Right", VkRight}, {"Up", VkUp},     {"Down", VkDown},
      {"Space", VkSpace}, {"Enter", VkEnter}, {"Esc", VkEscape}};
  for (const auto& [name, vk] : keys) {
    EXPECT_EQ(KeyByName(name), vk) << name;
    EXPECT_EQ(KeyName(vk), name) << name;
  }
  EXPECT_FALSE(KeyByName("left"));
  EXPECT_FALSE(KeyByName("Escape"));
  EXPECT_EQ(KeyName(VkTab), "");
}

TEST(KeyScript, ABadLineIsNamedByItsNumber) {
  const std::pair<const char*, const char*> bad[] = {
      {"1 down Left\n\nx down Left\n", "line 3: "},
      {"1 down Left\n-4 up Left\n", "line 2: "},
      {"5 press Left\n", "line 1: "},
      {"5 down Shift\n", "line 1: unknown key"},
      {"5 down\n", "line 1: expected"},
      {"5 down Left now\n", "line 1: unexpected"},
      {"9 down Left\n8 up Left\n", "line 2: frame 8 comes before"},
      {"99999999999999999999 down Left\n", "line 1: "},
      {"1.5 down Left\n", "line 1: "},
  };
  for (const auto& [text, start] : bad) {
    const KeyScript s = read(text);
    EXPECT_FALSE(s.ok()) << text;
    EXPECT_EQ(s.error.rfind(start, 0), 0u) << text << " -> " << s.error;
    EXPECT_TRUE(s.changes.empty());
  }
}

}  // namespace
}  // namespace vesk::test
