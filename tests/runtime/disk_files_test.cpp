// Pictures and sounds read from disk rather than from the program: what the
// messages say when such a file is broken, too large or missing. A file read
// from disk is named by its path; a file too large is said to be so, with the
// limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/TempFolder.h"
#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

// A runtime whose game files are the files of one folder, nothing embedded.
struct DiskWorld : DeviceWorld {
  TempFolder dir;
  DiskWorld() { *files = GameFiles({}, {dir.path()}); }

  // The result of loading a bitmap, and what was said on stderr.
  std::pair<int32_t, std::string> LoadBitmap(const std::string& name, int32_t w, int32_t h) {
    testing::internal::CaptureStderr();
    const int32_t r = Bitmap(name, w, h, w, h);
    return {r, testing::internal::GetCapturedStderr()};
  }
  std::pair<int32_t, std::string> LoadSound(const std::string& name) {
    testing::internal::CaptureStderr();
    const int32_t r = rt().WinInitSoundSample(3, Text(name), 1, 0).result;
    return {r, testing::internal::GetCapturedStderr()};
  }
};

TEST(DiskFiles, ABrokenPictureIsNamedByItsPath) {
  DiskWorld w;
  // 34 bytes whose core header says 4096 x 65520.
  const auto path = w.dir.write("Broken.bmp", CoreBmp(4096, 0xFFF0, 24, 8));
  const auto [result, said] = w.LoadBitmap("BROKEN.BMP", 32, 12);
  EXPECT_EQ(result, ResultNotFound);
  EXPECT_NE(
      said.find("bitmap \"" + path.string() + "\": a picture of 4096 x 65520 pixels is larger"),
      std::string::npos)
      << said;
}

TEST(DiskFiles, AStretchedPictureIsNamedByItsPath) {
  DiskWorld w;
  const auto path = w.dir.write("Other.bmp", CodedBmp(16, 8));
  const auto [result, said] = w.LoadBitmap("Other.bmp", 32, 16);
  EXPECT_EQ(result, 1);
  EXPECT_NE(said.find("bitmap \"" + path.string() + "\": 16 x 8 pixels stretched to 32 x 16"),
            std::string::npos)
      << said;
}

TEST(DiskFiles, APictureTooLargeIsSaidToBeSoNotMissing) {
  DiskWorld w;
  const auto path = w.dir.write("Qx.bmp", CodedBmp(4, 4));
  std::filesystem::resize_file(path, 70u * 1024u * 1024u);
  const auto [result, said] = w.LoadBitmap("Qx.bmp", 320, 256);
  EXPECT_EQ(result, ResultNotFound);
  EXPECT_EQ(said.find("not found"), std::string::npos) << said;
  EXPECT_NE(said.find("bitmap \"Qx.bmp\": file " + path.string() + " is 70 MB"), std::string::npos)
      << said;
  EXPECT_NE(said.find("more than the 16 MB a game file may have"), std::string::npos) << said;
}

TEST(DiskFiles, AMissingPictureNamesTheFoldersAsked) {
  DiskWorld w;
  const auto [result, said] = w.LoadBitmap("Gone.bmp", 8, 8);
  EXPECT_EQ(result, ResultNotFound);
  EXPECT_NE(said.find("bitmap \"Gone.bmp\": not found among the program's resources or in " +
                      w.dir.path().string()),
            std::string::npos)
      << said;
}

TEST(DiskFiles, ASoundOfAnotherFormatIsNamedByItsPathAndWhatItIs) {
  DiskWorld w;
  w.Open();
  const Bytes wave = MakeWave({{"fmt ", FormatBody(1, 2, 44100, 24)}, {"data", Bytes(60, 0)}});
  const auto path = w.dir.write("AU.WAV", wave);
  const auto [result, said] = w.LoadSound("AU.WAV");
  EXPECT_EQ(result, ResultOk);  // the entry is made, without a set of buffers
  EXPECT_NE(
      said.find("sound \"" + path.string() + "\": 24-bit PCM; the game plays 8- or 16-bit PCM"),
      std::string::npos)
      << said;

  std::filesystem::resize_file(w.dir.write("BIG.WAV", wave), 20u * 1024u * 1024u);
  const auto [big, bigSaid] = w.LoadSound("BIG.WAV");
  EXPECT_EQ(big, ResultOk);
  EXPECT_NE(
      bigSaid.find("sound \"BIG.WAV\": file " + (w.dir.path() / "BIG.WAV").string() + " is 20 MB"),
      std::string::npos)
      << bigSaid;
}

}  // namespace
}  // namespace vesk::test
