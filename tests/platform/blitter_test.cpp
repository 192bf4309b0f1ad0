/*
 * Checks the 16-bit blitter by drawing a fixture whose every pixel encodes its own position and
 * probing where those values land. A parameterised table covers fast and effect blits: offsets,
 * clipping on each side, partial sources, mirroring, stretching and quarter turns. The remaining
 * tests cover refused source rectangles, blits wholly off the destination, a brute-force
 * comparison of the keyed copy against a reference copy, whole-picture stretching, rectangle fill
 * and RGB565 conversion.
 */
#include "platform/Blitter.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <ostream>
#include <vector>

namespace vesk::test {
namespace {

// Every pixel of the fixture names its own position, so one read shows which
// source pixel landed where. Its (0,0) pixel is the colour key.
constexpr int32_t SrcW = 8;
// Eight by four keeps P unique: for x and y under 16, each position gives its own value from 0x100
// up, never equal to Background.
constexpr int32_t SrcH = 4;
constexpr uint16_t Background = 0xFFFF;

// For example, P(1, 2) is 0x100 + 32 + 1 = 0x121; the key P(0, 0) is 0x100.
uint16_t P(int32_t x, int32_t y) { return static_cast<uint16_t>(0x100 + y * 16 + x); }

Surface16 Fixture() {
  Surface16 s(SrcW, SrcH);
  for (int32_t y = 0; y < SrcH; ++y)
    for (int32_t x = 0; x < SrcW; ++x) s.at(x, y) = P(x, y);
  return s;
}

struct Probe {
  int32_t x, y;
  // A probe may lie outside the drawn area or on the key pixel; both are expected to keep
  // Background.
  std::optional<uint16_t> expect;  // nullopt: left as the background
};

struct BlitCase {
  const char* name;
  bool effects;
  Rect dst;  // fast blits use its top-left corner only
  Rect src;
  BlitEffects fx;
  // True keys out P(0, 0), so every probe landing on source (0, 0) expects Background; the
  // "unkeyed" case shows that pixel copied.
  bool keyed;
  std::vector<Probe> probes;
};

void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }

const Rect Whole{0, 0, SrcW, SrcH};

class BlitterTable : public ::testing::TestWithParam<BlitCase> {};

TEST_P(BlitterTable, SourcePixelsLandWhereExpected) {
  const BlitCase& c = GetParam();
  const Surface16 src = Fixture();
  Surface16 dst(20, 10);
  dst.fill(Background);
  // An unkeyed case passes no key, so every source pixel is copied.
  const ColourKey key = c.keyed ? ColourKey{P(0, 0)} : std::nullopt;
  const bool ok = c.effects ? BlitWithEffects(dst, c.dst, src, c.src, c.fx, key)
                            : BlitFast(dst, c.dst.left, c.dst.top, src, c.src, key);
  ASSERT_TRUE(ok);
  for (const Probe& p : c.probes) {
    EXPECT_EQ(dst.at(p.x, p.y), p.expect.value_or(Background))
        << c.name << " at (" << p.x << "," << p.y << ")";
  }
}

// Worked mappings: "offset" at (5, 3) puts source (1, 2) at (6, 5). "stretched and clipped" keeps
// the scale of the full 16-wide rectangle starting at -3, so destination 0 takes source 1, not 0.
// "rotate 90" gives dst(x, y) = src(7 - y, x), "rotate 180" src(7 - x, 3 - y), and "rotate 270"
// src(y, 3 - x).
INSTANTIATE_TEST_SUITE_P(
    Cases, BlitterTable,
    ::testing::Values(
        BlitCase{"offset",
                 false,
                 {5, 3, 0, 0},
                 Whole,
                 {},
                 true,
                 {{6, 5, P(1, 2)},
                  {5, 3, std::nullopt},
                  {4, 3, std::nullopt},
                  {12, 6, P(7, 3)},
                  {13, 6, std::nullopt}}},
        BlitCase{"unkeyed", false, {5, 3, 0, 0}, Whole, {}, false, {{5, 3, P(0, 0)}}},
        BlitCase{"clip left top",
                 false,
                 {-3, -1, 0, 0},
                 Whole,
                 {},
                 true,
                 {{0, 0, P(3, 1)}, {4, 2, P(7, 3)}, {5, 2, std::nullopt}, {0, 3, std::nullopt}}},
        BlitCase{"clip right bottom",
                 false,
                 {16, 8, 0, 0},
                 Whole,
                 {},
                 true,
                 {{19, 9, P(3, 1)}, {16, 9, P(0, 1)}, {15, 9, std::nullopt}}},
        BlitCase{"part of the source",
                 false,
                 {0, 0, 0, 0},
                 {2, 1, 6, 3},
                 {},
                 true,
                 {{0, 0, P(2, 1)}, {3, 1, P(5, 2)}, {4, 1, std::nullopt}, {0, 2, std::nullopt}}},
        BlitCase{"mirror left-right",
                 true,
                 {0, 0, 8, 4},
                 Whole,
                 {true, false, 0},
                 true,
                 {{0, 0, P(7, 0)}, {7, 1, P(0, 1)}, {7, 0, std::nullopt}}},
        BlitCase{"mirrored and clipped at the left",
                 true,
                 {-3, 0, 5, 4},
                 Whole,
                 {true, false, 0},
                 true,
                 {{0, 0, P(4, 0)}, {3, 2, P(1, 2)}, {4, 0, std::nullopt}, {4, 1, P(0, 1)}}},
        BlitCase{"mirror up-down",
                 true,
                 {0, 0, 8, 4},
                 Whole,
                 {false, true, 0},
                 true,
                 {{0, 0, P(0, 3)}, {7, 3, P(7, 0)}, {0, 3, std::nullopt}}},
        BlitCase{"mirror both",
                 true,
                 {0, 0, 8, 4},
                 Whole,
                 {true, true, 0},
                 true,
                 {{0, 0, P(7, 3)}, {7, 3, std::nullopt}}},
        BlitCase{"stretch twice",
                 true,
                 {0, 0, 16, 8},
                 Whole,
                 {},
                 true,
                 {{3, 5, P(1, 2)}, {15, 7, P(7, 3)}, {1, 1, std::nullopt}, {2, 0, P(1, 0)}}},
        BlitCase{"stretched and clipped keeps the mapping",
                 true,
                 {-3, 0, 13, 8},
                 Whole,
                 {},
                 true,
                 {{0, 0, P(1, 0)}, {1, 0, P(2, 0)}, {12, 7, P(7, 3)}, {13, 7, std::nullopt}}},
        BlitCase{"rotate 90",
                 true,
                 {0, 0, 4, 8},
                 Whole,
                 {false, false, 1},
                 true,
                 {{0, 0, P(7, 0)}, {3, 0, P(7, 3)}, {1, 7, P(0, 1)}, {0, 7, std::nullopt}}},
        BlitCase{"rotate 180",
                 true,
                 {0, 0, 8, 4},
                 Whole,
                 {false, false, 2},
                 true,
                 {{0, 0, P(7, 3)}, {6, 3, P(1, 0)}, {7, 3, std::nullopt}}},
        BlitCase{"rotate 270",
                 true,
                 {0, 0, 4, 8},
                 Whole,
                 {false, false, 3},
                 true,
                 {{0, 0, P(0, 3)}, {0, 7, P(7, 3)}, {3, 0, std::nullopt}, {2, 0, P(0, 1)}}}),
    [](const ::testing::TestParamInfo<BlitCase>& param) {
      // Test parameter names may hold only letters, digits and underscores, so every other
      // character of the case name becomes '_'.
      std::string n = param.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Source rectangles are left, top, right, bottom. These go past the right edge, start left of
// zero, go past the bottom and have zero width; each is refused, and nothing is drawn.
TEST(Blitter, RefusesASourceRectangleOffTheSource) {
  const Surface16 src = Fixture();
  Surface16 dst(20, 10);
  dst.fill(Background);
  EXPECT_FALSE(BlitFast(dst, 0, 0, src, {4, 0, 9, 4}, std::nullopt));
  EXPECT_FALSE(BlitFast(dst, 0, 0, src, {-1, 0, 3, 4}, std::nullopt));
  EXPECT_FALSE(BlitWithEffects(dst, {0, 0, 8, 4}, src, {0, 2, 8, 5}, {}, std::nullopt));
  EXPECT_FALSE(BlitWithEffects(dst, {0, 0, 8, 4}, src, {3, 0, 3, 4}, {}, std::nullopt));
  for (uint16_t v : dst.pixels()) ASSERT_EQ(v, Background);
}

// A blit that lands wholly outside the destination succeeds but draws nothing, unlike a bad source
// rectangle, which fails.
TEST(Blitter, DrawsNothingOffTheDestination) {
  const Surface16 src = Fixture();
  Surface16 dst(20, 10);
  dst.fill(Background);
  EXPECT_TRUE(BlitFast(dst, 20, 0, src, Whole, std::nullopt));
  EXPECT_TRUE(BlitFast(dst, -8, -4, src, Whole, std::nullopt));
  EXPECT_TRUE(
      BlitWithEffects(dst, {-100, -100, -50, -50}, src, Whole, {true, true, 1}, std::nullopt));
  for (uint16_t v : dst.pixels()) ASSERT_EQ(v, Background);
}

// The keyed copy goes four pixels at a time: it must agree with a pixel by
// pixel copy for every width, every start within a word, and pixels that
// differ from the key in one bit only (the lowest, the top, or all but the top).
TEST(Blitter, KeyedCopyAgreesWithAPixelByPixelCopy) {
  for (const uint16_t key :
       {uint16_t{0x0000}, uint16_t{0xF81F}, uint16_t{0x8000}, uint16_t{0xFFFF}}) {
    // The key is listed twice, so key pixels turn up about twice as often as any single other
    // value.
    const uint16_t near[] = {key,
                             key,
                             static_cast<uint16_t>(key ^ 0x0001),
                             static_cast<uint16_t>(key ^ 0x8000),
                             static_cast<uint16_t>(key ^ 0x7FFF),
                             static_cast<uint16_t>(key ^ 0xFFFF),
                             0x1234};
    Surface16 src(16, 3);
    // Seeding from the key makes each key's picture different but the same on every run.
    uint32_t seed = key + 1u;
    for (int32_t y = 0; y < src.height(); ++y)
      for (int32_t x = 0; x < src.width(); ++x) {
        seed = seed * 1103515245u + 12345u;
        src.at(x, y) = near[(seed >> 16) % std::size(near)];
      }
    // Source starts 0 to 3 cover every offset within a four-pixel word. Widths 1 to 12 cover
    // partial and whole words. Destination x from -2 clips on the left, and x + w up to 15 on a
    // 14-wide destination clips on the right.
    for (int32_t sx = 0; sx < 4; ++sx)
      for (int32_t w = 1; w <= 12; ++w)
        for (int32_t x = -2; x < 4; ++x) {
          Surface16 dst(14, 4);
          dst.fill(Background);
          Surface16 expect = dst;
          ASSERT_TRUE(BlitFast(dst, x, 1, src, {sx, 0, sx + w, 3}, key));
          // The expected picture is built one pixel at a time: each non-key source pixel inside
          // the destination's width is copied, and everything else keeps Background.
          for (int32_t j = 0; j < 3; ++j)
            for (int32_t i = 0; i < w; ++i)
              if (x + i >= 0 && x + i < expect.width() && src.at(sx + i, j) != key)
                expect.at(x + i, 1 + j) = src.at(sx + i, j);
          ASSERT_EQ(dst.pixels(), expect.pixels())
              << "key " << key << ", source x " << sx << ", width " << w << ", at x " << x;
        }
  }
}

TEST(Blitter, StretchWholeScalesOnePictureOntoAnother) {
  const Surface16 src = Fixture();
  Surface16 dst(4, 2);
  StretchWhole(dst, src);
  // Halving the eight by four fixture maps destination (0, 0) to source (1, 1), and (3, 1) to
  // source (7, 3).
  EXPECT_EQ(dst.at(0, 0), P(1, 1));
  EXPECT_EQ(dst.at(3, 1), P(7, 3));
}

TEST(Surface16, FillClipsToTheSurface) {
  Surface16 s(4, 3);
  // The rectangle {-2, 1, 2, 10} is clipped to columns 0 to 1 and rows 1 to 2, so row 0 and column
  // 2 stay 0.
  s.fill({-2, 1, 2, 10}, 7);
  EXPECT_EQ(s.at(0, 0), 0);
  EXPECT_EQ(s.at(1, 2), 7);
  EXPECT_EQ(s.at(2, 2), 0);
}

TEST(Rgb565, TruncatesLikeTheDisplay) {
  // Each channel keeps only its top bits, 5 for red and blue and 6 for green. So Rgb565(7, 3, 7)
  // drops to 0, and full red and blue give 0xF81F.
  EXPECT_EQ(Rgb565FromColorRef(0x00FFFFFF), 0xFFFF);
  EXPECT_EQ(Rgb565FromColorRef(0x00FF00FF), 0xF81F);
  EXPECT_EQ(Rgb565FromColorRef(0x000000FF), 0xF800);  // red in the low byte
  EXPECT_EQ(Rgb565(7, 3, 7), 0);
}

}  // namespace
}  // namespace vesk::test
