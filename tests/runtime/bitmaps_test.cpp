/*
 * Checks game bitmaps loaded from in-memory BMP resources through the runtime's Win calls on the
 * fake devices, and the tile-cell decoding and tile sequences that use them. Every pixel of a
 * fixture picture holds Code(x, y) as its RGB565 value, so a colour key read back names the pixel
 * it came from. Results, stored entries and stderr lines are compared with what each call should
 * report.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

// Three pictures of different sizes, held as resources under these names; any other name is not
// found.
std::map<std::string, Bytes> Pictures() {
  return {{"Tiles.bmp", CodedBmp(32, 12)},
          {"Other.bmp", CodedBmp(16, 8)},
          {"Back.bmp", CodedBmp(20, 10)}};
}

TEST(GameBitmaps, IdsByNameAndByChoice) {
  DeviceWorld w(Pictures());
  Runtime& rt = w.rt();
  // Id 0 asks for the next id, so the first picture loaded gets 1.
  EXPECT_EQ(w.Bitmap("Tiles.bmp", 32, 12, 8, 6), 1);
  EXPECT_EQ(w.Bitmap("Tiles.bmp", 64, 64, 8, 8), 1);  // the name is loaded: sizes are not compared
  EXPECT_EQ(w.Bitmap("Other.bmp", 16, 8, 8, 8), 2);
  EXPECT_EQ(w.Bitmap("Back.bmp", 20, 10, 10, 10), 3);
  // An explicit id that is already in use is refused.
  EXPECT_EQ(rt.WinInitGameBitmap(2, Text("Back.bmp"), 20, 10, 10, 10, 7).result, ResultBadBitmapId);
  EXPECT_EQ(w.state().devices.bitmaps.size(), 3u);
  EXPECT_EQ(rt.WinClearGameBitmap(2, 0).result, ResultOk);
  // Clearing the same id twice fails the second time because the entry is already gone.
  EXPECT_EQ(rt.WinClearGameBitmap(2, 0).result, ResultBadBitmapId);
  EXPECT_EQ(w.Bitmap("Other.bmp", 16, 8, 8, 8), 4);  // past the gap
  // An explicit unused id is taken as given, here 9, and the call's last argument, 5, comes back
  // as the result's second field.
  EXPECT_EQ(rt.WinInitGameBitmap(9, Text("Other.bmp"), 16, 8, 8, 8, 5), (WinResult{9, 5}));
  const GameBitmapEntry& t = w.state().devices.bitmaps[0];
  // Tiles.bmp at 32 x 12, cut into 8 x 6 units, gives 32 / 8 = 4 columns and 12 / 6 = 2 rows.
  EXPECT_EQ(t.columns, 4);
  EXPECT_EQ(t.rows, 2);
  EXPECT_EQ(rt.WinClearAllGameBitmaps(0).result, ResultOk);
  EXPECT_TRUE(w.state().devices.bitmaps.empty());
}

TEST(GameBitmaps, MissingOrUnusablePicturesAreReportedByName) {
  DeviceWorld w(Pictures());
  // Captures stderr around one load, so each attempt returns its result together with the lines it
  // printed.
  const auto attempt = [&](const char* name, int32_t width, int32_t height, int32_t uw,
                           int32_t uh) {
    testing::internal::CaptureStderr();
    const int32_t r = w.Bitmap(name, width, height, uw, uh);
    return std::make_pair(r, testing::internal::GetCapturedStderr());
  };
  const auto [missing, missingErr] = attempt("MainChar.bmp", 192, 34, 24, 34);
  EXPECT_EQ(missing, ResultNotFound);
  EXPECT_NE(missingErr.find("handle is null\n"), std::string::npos);
  EXPECT_NE(missingErr.find("\"MainChar.bmp\""), std::string::npos) << missingErr;
  EXPECT_NE(missingErr.find("neither show nor animate"), std::string::npos) << missingErr;
  // The debugger's line, then one line of the problem.
  EXPECT_EQ(std::count(missingErr.begin(), missingErr.end(), '\n'), 2) << missingErr;
  // A zero unit width, or a zero picture width, fails as a missing file does, and neither attempt
  // leaves an entry behind.
  const auto [zeroUnit, zeroErr] = attempt("Tiles.bmp", 32, 12, 0, 6);
  EXPECT_EQ(zeroUnit, ResultNotFound);
  EXPECT_NE(zeroErr.find("\"Tiles.bmp\""), std::string::npos);
  EXPECT_EQ(attempt("Tiles.bmp", 0, 12, 8, 6).first, ResultNotFound);
  EXPECT_TRUE(w.state().devices.bitmaps.empty());
  // A picture of another size is stretched to the asked one.
  const auto [stretched, stretchErr] = attempt("Other.bmp", 32, 16, 8, 8);
  // Other.bmp is 16 x 8, so asking for 32 x 16 doubles it; the load still succeeds and takes id 1,
  // since nothing else is loaded.
  EXPECT_EQ(stretched, 1);
  EXPECT_NE(stretchErr.find("stretched"), std::string::npos);
}

TEST(GameBitmaps, TransparentColourFromThePixelNamed) {
  DeviceWorld w(Pictures());
  Runtime& rt = w.rt();
  ASSERT_EQ(w.Bitmap("Tiles.bmp", 32, 12, 8, 6), 1);
  // Reads the colour key of the only loaded picture, an RGB565 code that names the pixel it was
  // taken from.
  const auto key = [&] { return w.state().devices.bitmaps[0].picture->colourkey; };
  // The pixel (-1, -1) selects the bottom-right pixel, (31, 11) on a 32 x 12 picture, and the call
  // also marks the bitmap transparent.
  EXPECT_EQ(rt.WinSetTransparentColor(1, -1, -1, 3), (WinResult{ResultOk, 3}));
  EXPECT_EQ(key(), Code(31, 11));
  EXPECT_EQ(w.state().devices.bitmaps[0].transparent, 1);
  EXPECT_EQ(rt.WinSetTransparentColor(1, 16, 4, 0).result, ResultOk);
  EXPECT_EQ(key(), Code(16, 4));
  // Off the picture: its first pixel.
  EXPECT_EQ(rt.WinSetTransparentColor(1, 40, 4, 0).result, ResultOk);
  EXPECT_EQ(key(), Code(0, 0));
  EXPECT_EQ(rt.WinSetTransparentColor(5, 0, 0, 0).result, ResultBadBitmapId);
}

TEST(TileCells, NumberAndMirrorCode) {
  // The cases split cell - 1 by the tile count of 256. For example, 300 - 1 = 299 is tile 43 with
  // mirror code 1, and 1025 - 1 = 1024 gives mirror code 0 where 4 would be. Zero and negative
  // cells decode to nothing, and so does a tile count of 0.
  const std::pair<int32_t, std::optional<TileCellFields>> cases[] = {{1, TileCellFields{0, 0}},
                                                                     {257, TileCellFields{0, 1}},
                                                                     {513, TileCellFields{0, 2}},
                                                                     {769, TileCellFields{0, 3}},
                                                                     {1025, TileCellFields{0, 0}},
                                                                     {256, TileCellFields{255, 0}},
                                                                     {300, TileCellFields{43, 1}},
                                                                     {0, std::nullopt},
                                                                     {-4, std::nullopt}};
  for (const auto& [cell, fields] : cases) EXPECT_EQ(decodeTileCell(cell, 256), fields) << cell;
  EXPECT_EQ(decodeTileCell(5, 0), std::nullopt);
}

TEST(TileSequences, ShowEachTileForItsFrames) {
  DeviceWorld w(Pictures());
  Runtime& rt = w.rt();
  ASSERT_EQ(w.Bitmap("Tiles.bmp", 32, 12, 8, 6), 1);
  // Sequence -1 shows tile 5 for one frame, then tile 6 for three frames, and repeats; sequence -2
  // holds tile 227 for 25 frames.
  EXPECT_EQ(rt.WinInitTileSequence(1, -1, Pairs({{5, 1}, {6, 3}}), 0).result, ResultOk);
  EXPECT_EQ(rt.WinInitTileSequence(1, -2, Pairs({{227, 25}}), 0).result, ResultOk);
  EXPECT_EQ(rt.WinInitTileSequence(2, -1, Pairs({{1, 1}}), 0).result, ResultBadBitmapId);
  testing::internal::CaptureStderr();
  // An empty pair list is refused, and the refusal is reported on stderr.
  EXPECT_EQ(rt.WinInitTileSequence(1, -3, {}, 0).result, ResultNotFound);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no pairs"), std::string::npos);
  const GameBitmapEntry& tiles = w.state().devices.bitmaps[0];
  std::string shown;
  int32_t long227 = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Internals(rt).AdvanceTileSequences();
    // The tile is read after each advance; 5, 6, 6, 6 repeats every four frames, so the first nine
    // frames read 566656665.
    if (frame < 9) shown += std::to_string(CurrentSequenceTile(tiles, -1));
    long227 += CurrentSequenceTile(tiles, -2) == 227;
  }
  EXPECT_EQ(shown, "566656665");
  // A one-pair sequence keeps showing its tile across its 25-frame boundary, so all 60 frames show
  // 227.
  EXPECT_EQ(long227, 60);
  // A positive id, and a negative id with no sequence, both give tile 0.
  EXPECT_EQ(CurrentSequenceTile(tiles, 4), 0);
  EXPECT_EQ(CurrentSequenceTile(tiles, -9), 0);
  // The last of two sequences with one id wins.
  EXPECT_EQ(rt.WinInitTileSequence(1, -1, Pairs({{9, 100}}), 0).result, ResultOk);
  Internals(rt).AdvanceTileSequences();
  EXPECT_EQ(CurrentSequenceTile(tiles, -1), 9);
}

}  // namespace
}  // namespace vesk::test
