#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/BmpLoader.h"
#include "tests/platform/Fixtures.h"

namespace vesk::test {
namespace {

// 24-bit pixel value (blue low) made from a position, for checking orientation.
uint32_t Colour(int x, int y) {
  return static_cast<uint32_t>((x * 40) << 16 | (y * 60) << 8 | 0x18);
}

TEST(LoadBmp, TwentyFourBitsKeepsOrientationAndConvertsTo565) {
  const Bytes file = MakeBmp(5, 3, 24, Colour);
  const BmpResult r = LoadBmp(file, "t.bmp");
  ASSERT_TRUE(r.picture) << r.error;
  ASSERT_EQ(r.picture->width(), 5);
  ASSERT_EQ(r.picture->height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const uint32_t c = Colour(x, y);
      EXPECT_EQ(r.picture->at(x, y), Rgb565((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF))
          << x << "," << y;
    }
}

TEST(LoadBmp, PalettedPicturesOfEightAndFourBits) {
  const std::vector<Bgr> palette{
      {0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {255, 0, 255}, {0, 255, 0}};
  const auto index = [](int x, int y) { return static_cast<uint32_t>((x + y) % 5); };
  for (int bits : {8, 4}) {
    const BmpResult r = LoadBmp(MakeBmp(7, 2, bits, index, palette), "p.bmp");
    ASSERT_TRUE(r.picture) << bits << ": " << r.error;
    EXPECT_EQ(r.picture->at(0, 0), 0x0000) << bits;
    EXPECT_EQ(r.picture->at(1, 0), 0xFFFF) << bits;
    EXPECT_EQ(r.picture->at(1, 1), 0xF800) << bits;  // red
    EXPECT_EQ(r.picture->at(3, 0), 0xF81F) << bits;  // magenta
    EXPECT_EQ(r.picture->at(6, 1), 0xF800) << bits;
    EXPECT_EQ(r.picture->at(5, 0), 0x0000) << bits;
  }
}

TEST(LoadBmp, BareDibAsResourcesHoldThem) {
  const std::vector<Bgr> palette{{0, 0, 0}, {255, 255, 255}};
  const BmpResult r =
      LoadBmp(MakeBmp(
                  3, 2, 8, [](int x, int) { return x == 1 ? 1u : 0u; }, palette, false),
              "dib");
  ASSERT_TRUE(r.picture) << r.error;
  EXPECT_EQ(r.picture->at(1, 1), 0xFFFF);
  EXPECT_EQ(r.picture->at(2, 1), 0x0000);

  const BmpResult t = LoadBmp(MakeBmp(3, 2, 24, Colour, {}, false), "dib24");
  ASSERT_TRUE(t.picture) << t.error;
  EXPECT_EQ(t.picture->at(2, 1), Rgb565(80, 60, 0x18));
}

TEST(LoadBmp, BrokenFilesAreRefusedByName) {
  const Bytes good = MakeBmp(4, 4, 24, Colour);
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 10));
  Bytes badMagic = good;
  badMagic[0] = 'X';
  Bytes huge = good;
  huge[18] = 0xFF;
  huge[19] = 0xFF;
  huge[20] = 0xFF;
  huge[21] = 0x00;  // width 16 million
  Bytes headerPastEnd = good;
  headerPastEnd[14] = 0xF0;
  headerPastEnd[15] = 0xFF;
  Bytes noPixels = good;
  for (int i = 18; i < 22; ++i) noPixels[static_cast<size_t>(i)] = 0;
  Bytes badDepth = good;
  badDepth[28] = 7;
  const std::vector<std::pair<const char*, Bytes>> cases{
      {"empty", {}},
      {"truncated", truncated},
      {"bad magic", badMagic},
      {"huge", huge},
      {"header past end", headerPastEnd},
      {"no pixels", noPixels},
      {"bad depth", badDepth},
      {"header only", Bytes(good.begin(), good.begin() + 20)}};
  for (const auto& [what, bytes] : cases) {
    const BmpResult r = LoadBmp(bytes, "Broken.bmp");
    EXPECT_FALSE(r.picture) << what;
    EXPECT_NE(r.error.find("\"Broken.bmp\""), std::string::npos) << what << ": " << r.error;
  }
}

// The start of the message when the decoder itself refused a file: by then
// it had allocated the picture.
constexpr const char* DecoderSays = "cannot be decoded";

// Every header kind, in a file and bare as resources hold them.
std::vector<std::pair<std::string, Crafted>> HeaderKinds() {
  std::vector<std::pair<std::string, Crafted>> kinds;
  for (uint32_t size : {12u, 40u, 108u, 124u})
    for (bool file : {true, false}) {
      Crafted c;
      c.headerSize = size;
      c.fileHeader = file;
      kinds.emplace_back(std::to_string(size) + "-byte header" + (file ? "" : ", bare"), c);
    }
  return kinds;
}

TEST(LoadBmp, EveryHeaderKindDecodesAGoodPicture) {
  for (const auto& [kind, crafted] : HeaderKinds()) {
    const BmpResult r = LoadBmp(crafted.make(), "Good.bmp");
    ASSERT_TRUE(r.picture) << kind << ": " << r.error;
    EXPECT_EQ(r.picture->width(), 4) << kind;
    EXPECT_EQ(r.picture->height(), 4) << kind;
    EXPECT_EQ(r.picture->at(3, 3), Rgb565(0x5A, 0x5A, 0x5A)) << kind;
  }
}

// Crafted headers, each applied to every header kind: each is refused by
// the check of the headers, before the decoder allocates or reads anything,
// with a message naming the file.
TEST(LoadBmp, CraftedHeadersOfEveryKindAreRefusedBeforeDecodingWithAMessage) {
  struct Fault {
    const char* what;
    std::function<void(Crafted&)> apply;
    bool fileOnly = false;  // a bare DIB has no offset of its own
  };
  const std::vector<Fault> faults{
      {"negative width", [](Crafted& c) { c.width = -4; }},
      {"negative height, the most negative", [](Crafted& c) { c.height = INT32_MIN; }},
      {"sign-flipped height 0xFFF0", [](Crafted& c) { c.height = 0xFFF0; }},
      {"sign-flipped width 0xFFF0", [](Crafted& c) { c.width = 0xFFF0; }},
      {"huge width", [](Crafted& c) { c.width = INT32_MAX; }},
      {"huge height", [](Crafted& c) { c.height = INT32_MAX; }},
      {"zero width", [](Crafted& c) { c.width = 0; }},
      {"zero height", [](Crafted& c) { c.height = 0; }},
      {"sides whose product wraps to 0 in 32 bits",
       [](Crafted& c) { c.width = c.height = 0x10000; }},
      {"sides of 0xFFFF", [](Crafted& c) { c.width = c.height = 0xFFFF; }},
      {"sides within the limit, pixels beyond it", [](Crafted& c) { c.width = c.height = 4096; }},
      {"a row whose bytes overflow 32 bits",
       [](Crafted& c) {
         c.width = 0x4000FFFF;
         c.bits = 32;
       }},
      {"rows past the end", [](Crafted& c) { c.height = 400; }},
      {"top-down rows past the end", [](Crafted& c) { c.height = -400; }},
      {"offset past the end", [](Crafted& c) { c.offset = 0xFFFFFFF0u; }, true},
      {"offset at the end", [](Crafted& c) { c.offset = static_cast<uint32_t>(c.make().size()); },
       true},
      {"offset leaving too few pixel bytes",
       [](Crafted& c) { c.offset = static_cast<uint32_t>(c.make().size() - 40); }, true},
      {"depth 0", [](Crafted& c) { c.bits = 0; }},
      {"depth 7", [](Crafted& c) { c.bits = 7; }},
      {"depth 0xFFFF", [](Crafted& c) { c.bits = 0xFFFF; }},
      {"no pixel bytes", [](Crafted& c) { c.pixelBytes.clear(); }},
  };
  int32_t checked = 0;
  for (const auto& [kind, good] : HeaderKinds())
    for (const Fault& fault : faults) {
      if (fault.fileOnly && !good.fileHeader) continue;
      Crafted crafted = good;
      fault.apply(crafted);
      const Bytes file = crafted.make();
      const BmpResult r = LoadBmp(file, "Crafted.bmp");
      const std::string label = kind + ", " + fault.what;
      EXPECT_FALSE(r.picture) << label;
      EXPECT_NE(r.error.find("bitmap \"Crafted.bmp\": "), std::string::npos)
          << label << ": " << r.error;
      EXPECT_EQ(r.error.find(DecoderSays), std::string::npos) << label << ": " << r.error;
      ++checked;
    }
  EXPECT_GT(checked, 150);
}

// Faults that belong to one header kind, with what the message says.
TEST(LoadBmp, EachFaultIsNamed) {
  const auto with = [](auto change) {
    Crafted c;
    change(c);
    return c.make();
  };
  const auto rle = [](uint32_t compression, uint32_t bits, Bytes data) {
    Crafted c;
    c.compression = compression;
    c.bits = bits;
    c.pixelBytes = std::move(data);
    return c.make();
  };
  Bytes runsBeyond;  // 4 x 4 pixels, painted 255 at a time
  for (int i = 0; i < 4000; ++i) runsBeyond.insert(runsBeyond.end(), {0xFF, 0x01});
  runsBeyond.insert(runsBeyond.end(), {0x00, 0x01});
  const Bytes issueFile = CoreBmp(4096, 0xFFF0, 24, 8);  // 34 bytes that once took a gigabyte
  const Bytes masksCut = [] {  // a 40-byte header with bit fields, cut inside its masks
    Crafted c;
    c.compression = 3;
    c.bits = 16;
    c.pixelBytes = Bytes(8, 0);
    Bytes b = c.make();
    b.resize(60);
    return b;
  }();
  const std::vector<FileCase> cases{
      {"the issue's 34-byte file", issueFile, "4096 x 65520 pixels is larger than the game takes"},
      {"negative width", with([](Crafted& c) { c.width = -4; }), "no pixels: width -4"},
      {"core header, 0xFFFF wide", with([](Crafted& c) {
         c.headerSize = 12;
         c.width = 0xFFFF;
       }),
       "65535 x 4 pixels"},
      {"most negative height", with([](Crafted& c) { c.height = INT32_MIN; }),
       "4 x 2147483648 pixels"},
      {"too many pixels", with([](Crafted& c) { c.width = c.height = 4096; }),
       "4194304 pixels in all"},
      {"header size past the end", with([](Crafted& c) { c.headerSize = 0xFFFFFFFF; }),
       "runs past the end"},
      {"header of 16 bytes", with([](Crafted& c) { c.headerSize = 16; }),
       "of no kind the decoder reads"},
      {"header of 39 bytes", with([](Crafted& c) { c.headerSize = 39; }),
       "of no kind the decoder reads"},
      {"rows past the end", with([](Crafted& c) { c.height = 400; }),
       "need 4800 bytes from byte 54"},
      {"offset past the end", with([](Crafted& c) { c.offset = 0xFFFFFFF0u; }),
       "starts at byte 4294967280, past the end"},
      {"depth 7", with([](Crafted& c) { c.bits = 7; }),
       "7 bits a pixel is not a depth the game reads"},
      {"JPEG inside", with([](Crafted& c) { c.compression = 4; }), "compression 4 (JPEG)"},
      {"PNG inside", with([](Crafted& c) { c.compression = 5; }), "compression 5 (PNG)"},
      {"RLE8 of 24 bits", rle(1, 24, {0, 1}), "RLE8 compression with 24 bits"},
      {"bit fields of 24 bits", rle(3, 24, Bytes(64, 0)), "bit-field compression with 24 bits"},
      {"bit-field masks cut off", masksCut, "the channel masks run past the end"},
      {"RLE8 without its end mark", rle(1, 8, {4, 1, 0, 0, 4, 1}),
       "ends before its end-of-picture mark"},
      {"RLE8 painting beyond the picture", rle(1, 8, runsBeyond),
       "paints more than the 4 x 4 pixels"},
      {"RLE4 absolute run past the end", rle(2, 4, {0, 10, 0x11}),
       "ends before its end-of-picture mark"},
      {"not a BMP", Bytes{'G', 'I', 'F', '8', '9', 'a'}, "not a BMP file"},
      {"cut inside the file header", Bytes{'B', 'M', 0, 0}, "ends inside its headers"},
  };
  for (const FileCase& c : cases) {
    const BmpResult r = LoadBmp(c.file, "/games/vesk/Bad.bmp");
    EXPECT_FALSE(r.picture) << c.what;
    EXPECT_NE(r.error.find("bitmap \"/games/vesk/Bad.bmp\": "), std::string::npos)
        << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.what << ": " << r.error;
    EXPECT_EQ(r.error.find(DecoderSays), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(LoadBmp, RunLengthsAndTopDownRowsDecode) {
  Crafted rle8;
  rle8.compression = 1;
  rle8.bits = 8;
  rle8.width = rle8.height = 2;
  // palette of 256 (the default count for 8 bits): index 1 red, the rest black
  Bytes palette(1024, 0);
  palette[4 + 2] = 0xFF;
  rle8.pixelBytes = palette;
  rle8.offset = 14 + 40 + 1024;
  rle8.pixelBytes.insert(rle8.pixelBytes.end(),
                         {2, 1, 0, 0, 0, 2, 1, 0, 0, 1});  // bottom row red; a move; end
  const BmpResult r = LoadBmp(rle8.make(), "rle.bmp");
  ASSERT_TRUE(r.picture) << r.error;
  EXPECT_EQ(r.picture->at(0, 1), 0xF800);
  EXPECT_EQ(r.picture->at(1, 1), 0xF800);

  Crafted topDown;
  topDown.height = -2;
  topDown.width = 1;
  topDown.pixelBytes = {0xFF, 0, 0, 0, 0, 0, 0xFF, 0};  // blue row, then red row, top first
  const BmpResult t = LoadBmp(topDown.make(), "top.bmp");
  ASSERT_TRUE(t.picture) << t.error;
  EXPECT_EQ(t.picture->at(0, 0), 0x001F);
  EXPECT_EQ(t.picture->at(0, 1), 0xF800);

  // Its rows are counted as bottom-up rows are: one byte short, they do not fit.
  topDown.pixelBytes.pop_back();
  const BmpResult s = LoadBmp(topDown.make(), "short.bmp");
  EXPECT_FALSE(s.picture);
  EXPECT_NE(s.error.find("1 x 2 pixels of 24 bits need 8 bytes from byte 54, but the file ends at "
                         "byte 61"),
            std::string::npos)
      << s.error;
}

// A 4 x 2 run-length picture of `bits` a pixel (8: RLE8, 4: RLE4), its
// palette red at 1 and blue at 2 (black elsewhere), then `runs`.
Bytes RunLengthPicture(uint32_t bits, const Bytes& runs) {
  Crafted c;
  c.compression = bits == 8 ? 1 : 2;
  c.bits = bits;
  c.width = 4;
  c.height = 2;
  c.pixelBytes = Bytes(size_t{4} << bits, 0);  // the palette's entries: blue, green, red, 0
  c.pixelBytes[4 + 2] = 0xFF;
  c.pixelBytes[8 + 0] = 0xFF;
  c.offset = static_cast<uint32_t>(14 + 40 + c.pixelBytes.size());
  c.pixelBytes.insert(c.pixelBytes.end(), runs.begin(), runs.end());
  return c.make();
}

// Runs that paint every pixel of the picture, no more, as an encoder writes
// them: in RLE8 and RLE4, by runs of one colour (two alternating in RLE4) and
// by pixels given as they stand, either last. One pixel more is refused.
TEST(LoadBmp, RunLengthsThatPaintEveryPixelDecode) {
  struct Case {
    const char* what;
    uint32_t bits;
    Bytes runs;  // the bottom row, the end of the line, the top row, the end mark
    std::array<std::string, 2> rows;  // top row first: R red, B blue
  };
  const std::vector<Case> cases{
      {"RLE8, a run, then pixels as they stand",
       8,
       {4, 1, 0, 0, 0, 4, 1, 2, 2, 1, 0, 1},
       {"RBBR", "RRRR"}},
      {"RLE8, pixels as they stand, then a run",
       8,
       {0, 4, 1, 2, 2, 1, 0, 0, 4, 2, 0, 1},
       {"BBBB", "RBBR"}},
      {"RLE4, a run, then pixels as they stand",
       4,
       {4, 0x12, 0, 0, 0, 4, 0x21, 0x12, 0, 1},
       {"BRRB", "RBRB"}},
      {"RLE4, pixels as they stand, then a run",
       4,
       {0, 4, 0x21, 0x12, 0, 0, 4, 0x11, 0, 1},
       {"RRRR", "BRRB"}},
  };
  for (const Case& c : cases) {
    const BmpResult r = LoadBmp(RunLengthPicture(c.bits, c.runs), "whole.bmp");
    EXPECT_TRUE(r.picture) << c.what << ": " << r.error;
    if (!r.picture) continue;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(r.picture->at(x, y), c.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == 'R'
                                           ? Rgb565(255, 0, 0)
                                           : Rgb565(0, 0, 255))
            << c.what << " at " << x << "," << y;
  }
  const BmpResult over = LoadBmp(RunLengthPicture(8, {4, 1, 0, 0, 5, 1, 0, 1}), "over.bmp");
  EXPECT_FALSE(over.picture);
  EXPECT_NE(over.error.find("paints more than the 4 x 2 pixels"), std::string::npos) << over.error;
}

// Each size check at its exact edge: a file one byte short of what a header
// says follows is refused by that check, with its message. The file is given
// as the first `length` bytes of a buffer that goes on with the bytes a
// loosened check would read, so that reading one byte too many shows as a
// file taken (or refused for another fault), not as a read outside the buffer
// that only a sanitizer would see.
TEST(LoadBmp, EachSizeCheckRefusesOneByteTooMany) {
  const Bytes good = Crafted{}.make();  // 102 bytes: pixels at 54, 48 of them
  const Bytes bare = [] {
    Crafted c;
    c.fileHeader = false;
    return c.make();
  }();
  const Bytes masked = [] {  // bit fields: the three masks at 54, 12 bytes
    Crafted c;
    c.compression = 3;
    c.bits = 16;
    c.pixelBytes = Bytes(12 + 32, 0);
    return c.make();
  }();
  const Bytes pixelsAtTheEnd = [&] {
    Crafted c;
    c.offset = static_cast<uint32_t>(good.size() - 1);
    return c.make();
  }();
  const Bytes runs = [] {  // RLE8: a run of four, the end of the line, the end mark
    Crafted c;
    c.compression = 1;
    c.bits = 8;
    c.pixelBytes = {4, 1, 0, 0, 0, 1};
    return c.make();
  }();
  struct Case {
    const char* what;
    Bytes buffer;
    size_t length;
    std::string says;
  };
  const std::vector<Case> cases{
      {"cut inside the information header's size", good, 17,
       "the file ends inside its headers (17 bytes)"},
      {"the information header one byte past the file", good, 53,
       "information header of 40 bytes runs past the end of the file (53 bytes)"},
      {"a bare DIB's information header one byte past its bytes", bare, 39, "not a BMP file"},
      {"the channel masks one byte past the file", masked, 65,
       "the channel masks run past the end of the file"},
      {"the pixel data starting at the end", pixelsAtTheEnd, good.size() - 1,
       "pixel data starts at byte 101, past the end of the file (101 bytes)"},
      {"the pixels one byte past the file", good, good.size() - 1,
       "4 x 4 pixels of 24 bits need 48 bytes from byte 54, but the file ends at byte 101"},
      {"the end-of-picture mark cut by one byte", runs, runs.size() - 1,
       "run-length data ends before its end-of-picture mark"},
  };
  ASSERT_TRUE(LoadBmp(good, "Edge.bmp").picture);
  ASSERT_TRUE(LoadBmp(bare, "Edge.bmp").picture);
  for (const Case& c : cases) {
    const BmpResult r = LoadBmp(std::span(c.buffer).first(c.length), "Edge.bmp");
    EXPECT_FALSE(r.picture) << c.what;
    EXPECT_NE(r.error.find("bitmap \"Edge.bmp\": " + c.says), std::string::npos)
        << c.what << ": " << r.error;
  }
}

// The limits exactly: the most pixels allowed decode, in a file and bare,
// bottom-up and top-down; one row more is refused.
TEST(LoadBmp, ThePixelLimitHoldsExactly) {
  for (bool fileHeader : {true, false})
    for (int64_t height : {int64_t{1024}, int64_t{1025}, int64_t{-1024}, int64_t{-1025}}) {
      Crafted c;
      c.width = 4096;  // at 1 bit: 512 bytes a row
      c.height = height;
      c.bits = 1;
      c.fileHeader = fileHeader;
      c.pixelBytes = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};  // black and white
      c.pixelBytes.resize(8 + 512 * static_cast<size_t>(std::abs(height)), 0x0F);
      if (fileHeader) c.offset = 14 + 40 + 8;
      const BmpResult r = LoadBmp(c.make(), "limit.bmp");
      EXPECT_EQ(r.picture.has_value(), std::abs(height) == 1024)
          << height << (fileHeader ? "" : " bare") << ": " << r.error;
      if (r.picture) {
        EXPECT_EQ(r.picture->at(4095, 0), 0xFFFF);
        EXPECT_EQ(r.picture->at(4088, 0), 0x0000);
      }
    }
}

}  // namespace
}  // namespace vesk::test
