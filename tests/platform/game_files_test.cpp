/*
 * Looks up game files by name through GameFiles. find asks the embedded resource table first and
 * then each folder in the order given, while resource asks only the table and file asks only the
 * folders. Names match ignoring case, a folder is never taken for a file, and a file over
 * MaxGameFileBytes is refused. A failed lookup carries a problem text that says why, naming the
 * places asked when nothing was found.
 */
#include <gtest/gtest.h>

#include "platform/GameFiles.h"
#include "tests/platform/TempFolder.h"

namespace vesk::test {
namespace {

using Bytes = std::vector<uint8_t>;

const uint8_t EmbeddedQx[] = {1, 2, 3};
const uint8_t EmbeddedLower[] = {4};
const uint8_t EmbeddedUpper[] = {5};
// Two entries differ only in case, so an exact name can be told apart from a match that ignores
// case.
const Resource Table[] = {
    {"Qx.bmp", EmbeddedQx}, {"jump.wav", EmbeddedLower}, {"JUMP.WAV", EmbeddedUpper}};

TEST(GameFiles, AResourceIsFoundBeforeAFile) {
  TempFolder dir;
  dir.write("Qx.bmp", {9, 9});
  const GameFiles files(Table, {dir.path()});
  const auto found = files.find("Qx.bmp");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->bytes, (Bytes{1, 2, 3}));
  // file skips the table, so it reaches the folder's copy that find passed over.
  EXPECT_EQ(files.file("Qx.bmp")->bytes, (Bytes{9, 9}));
}

TEST(GameFiles, ResourceNamesIgnoreCaseButPreferTheExactName) {
  const GameFiles files(Table, {std::filesystem::temp_directory_path()});
  EXPECT_EQ((*files.resource("JUMP.WAV"))[0], 5);
  EXPECT_EQ((*files.resource("jump.wav"))[0], 4);
  // With no exact match, the lowercase entry, which is also listed first, answers.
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
    // The path keeps the name as it stands on disk, whatever case was asked for.
    EXPECT_EQ(found->path.filename(), "MainChar.bmp");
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
  // Once the first folder holds the name, even in another case, it wins over the second.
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
  // Only the first folder is checked: the test program's own, known by platform_tests standing in
  // it.
  EXPECT_TRUE(std::filesystem::exists(folders.front() / "platform_tests"));
}

TEST(GameFiles, AFileTooLargeIsSaidToBeSoWithTheLimitAndItsPath) {
  TempFolder dir;
  const auto big = dir.path() / "Qx.bmp";
  dir.write("Qx.bmp", {});
  std::filesystem::resize_file(big, 70u * 1024u * 1024u);  // sparse: nothing is written
  const GameFiles files({}, {dir.path()});
  const FileLookup found = files.find("qx.BMP");
  EXPECT_FALSE(found);
  // A file that exists but is too large is not reported as missing. 73400320 bytes is exactly 70 ×
  // 1024 × 1024, so the size shows no decimal.
  EXPECT_EQ(found.problem.find("not found"), std::string::npos) << found.problem;
  EXPECT_NE(
      found.problem.find("file " + big.string() +
                         " is 70 MB (73400320 bytes), more than the 16 MB a game file may have"),
      std::string::npos)
      << found.problem;

  std::filesystem::resize_file(big, MaxGameFileBytes);  // exactly the limit is read
  EXPECT_TRUE(files.find("Qx.bmp"));
  std::filesystem::resize_file(big, MaxGameFileBytes + 1);
  // One byte over the limit, 16777217 bytes is not a whole number of MB, so the size keeps one
  // decimal and reads 16.0.
  EXPECT_NE(files.find("Qx.bmp").problem.find("is 16.0 MB (16777217 bytes), more than the 16 MB"),
            std::string::npos);
}

TEST(GameFiles, AMissingFileIsSaidToBeMissingWithThePlacesAsked) {
  TempFolder dir;
  const auto second = dir.path() / "second";
  const GameFiles files({}, {dir.path(), second});
  const FileLookup found = files.find("Vesk.mid");
  EXPECT_FALSE(found);
  // find names the resources and then each folder, joined by or; file never asks the table, so it
  // names only the folders.
  EXPECT_EQ(found.problem, "not found among the program's resources or in " + dir.path().string() +
                               " or " + second.string());
  EXPECT_EQ(files.file("Vesk.mid").problem,
            "not found in " + dir.path().string() + " or " + second.string());
  // A name that is itself a path to nothing gets a shorter message of its own.
  EXPECT_EQ(files.find((dir.path() / "Gone.wav").string()).problem,
            "not found: there is no such file");
}

TEST(GameFiles, AFileReadFromDiskIsLabelledByItsPathAResourceByItsName) {
  TempFolder dir;
  const auto path = dir.write("JUMP.WAV", {1});
  const GameFiles files(Table, {dir.path()});
  const FileLookup disk = files.file("jump.WAV");
  ASSERT_TRUE(disk);
  EXPECT_EQ(disk->path, path);
  // A file read from disk is labelled by its full path; one from the table has an empty path and
  // is labelled by the name asked for.
  EXPECT_EQ(disk->label("jump.WAV"), path.string());
  const FileLookup embedded = files.find("Qx.bmp");
  ASSERT_TRUE(embedded);
  EXPECT_TRUE(embedded->path.empty());
  EXPECT_EQ(embedded->label("Qx.bmp"), "Qx.bmp");
}

TEST(DescribeBytes, SaysSizesAsPeopleDo) {
  EXPECT_EQ(DescribeBytes(1), "1 byte");
  EXPECT_EQ(DescribeBytes(512), "512 bytes");
  // 84186 / 1024 is 82.21, shown to one decimal. Whole numbers of MB, such as 16 and 70, drop the
  // decimal, while 73400321, one byte over 70 MB, keeps it.
  EXPECT_EQ(DescribeBytes(84186), "82.2 KB");
  EXPECT_EQ(DescribeBytes(16u * 1024u * 1024u), "16 MB");
  EXPECT_EQ(DescribeBytes(73400320), "70 MB");
  EXPECT_EQ(DescribeBytes(73400321), "70.0 MB");
}

}  // namespace
}  // namespace vesk::test
