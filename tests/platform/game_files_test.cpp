#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/GameFiles.h"

namespace vesk {
namespace {

using fixtures::TempFolder;
using Bytes = std::vector<uint8_t>;

const uint8_t EmbeddedQx[] = {1, 2, 3};
const uint8_t EmbeddedLower[] = {4};
const uint8_t EmbeddedUpper[] = {5};
const Resource Table[] = {
    {"Qx.bmp", EmbeddedQx}, {"jump.wav", EmbeddedLower}, {"JUMP.WAV", EmbeddedUpper}};

TEST(GameFiles, AResourceIsFoundBeforeAFile) {
  TempFolder dir;
  dir.write("Qx.bmp", {9, 9});
  const GameFiles files(Table, {dir.path()});
  const auto found = files.find("Qx.bmp");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->bytes, (Bytes{1, 2, 3}));
  EXPECT_EQ(files.file("Qx.bmp")->bytes, (Bytes{9, 9}));
}

TEST(GameFiles, ResourceNamesIgnoreCaseButPreferTheExactName) {
  const GameFiles files(Table, {std::filesystem::temp_directory_path()});
  EXPECT_EQ((*files.resource("JUMP.WAV"))[0], 5);
  EXPECT_EQ((*files.resource("jump.wav"))[0], 4);
  EXPECT_EQ((*files.resource("Jump.Wav"))[0], 4);
  EXPECT_EQ((*files.resource("QX.BMP"))[0], 1);
  EXPECT_FALSE(files.resource("Qx.bm"));
}

TEST(GameFiles, AFileDifferingOnlyInCaseIsFound) {
  TempFolder dir;
  dir.write("MainChar.bmp", {7});
  const GameFiles files({}, {dir.path()});
  for (const char* name : {"MainChar.bmp", "MAINCHAR.BMP", "mainchar.bmp"}) {
    const auto found = files.find(name);
    ASSERT_TRUE(found) << name;
    EXPECT_EQ(found->bytes, Bytes{7});
    EXPECT_NE(found->origin.find("MainChar.bmp"), std::string::npos);
  }
  EXPECT_FALSE(files.find("MainChar.bm"));
  EXPECT_FALSE(files.find(""));
}

TEST(GameFiles, FoldersAreAskedInTurn) {
  TempFolder first;
  const auto second = first.path() / "second";
  std::filesystem::create_directories(second);
  std::ofstream(second / "Vesk.mid") << "m";
  const GameFiles files({}, {first.path(), second});
  EXPECT_EQ(files.find("vesk.MID")->bytes, Bytes{'m'});
  first.write("VESK.MID", {'f'});
  EXPECT_EQ(files.find("Vesk.mid")->bytes, Bytes{'f'});
}

TEST(GameFiles, AFolderIsNotAFile) {
  TempFolder dir;
  std::filesystem::create_directories(dir.path() / "Water.bmp");
  const GameFiles files({}, {dir.path()});
  EXPECT_FALSE(files.find("Water.bmp"));
}

TEST(GameFiles, DefaultFoldersAreTheProgramsThenTheWorkingFolder) {
  const auto folders = GameFiles::DefaultFolders();
  ASSERT_FALSE(folders.empty());
  EXPECT_TRUE(std::filesystem::exists(folders.front() / "platform_tests"));
}

}  // namespace
}  // namespace vesk
