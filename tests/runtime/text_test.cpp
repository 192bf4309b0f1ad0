/*
 * Tests text placement and drawing in the runtime. PlaceText is checked as a pure function over a
 * 320 x 240 area. WinDrawGameText is then driven through a DeviceWorld whose back surface starts
 * black, so lit columns and pixels can be counted. The drawing tests rely on the placement rules
 * in the first test: align bits 4 and 8 start from the area's centre, bits 1 and 2 centre the text
 * on the point, and a negative coordinate counts from the far edge unless the text begins with a
 * blank.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

TEST(PlaceText, AlignmentBitsAndNegativePositions) {
  struct Case {
    const char* name;
    int32_t x, y, align, tw, th;
    bool blank;
    TextPlace at;
  };
  // Bits 4 and 8 add half the area (160, 120) and bits 1 and 2 subtract half the text (25, 7). A
  // negative x becomes 320 + x - tw, so -10 gives 320 - 10 - 50 = 260. This wrap comes after
  // centring, so 0 - 25 becomes 245.
  const Case cases[] = {
      {"as given", 10, 20, 0, 50, 14, false, {10, 20}},
      {"centred on the area", 0, 0, 4 + 1 + 8 + 2, 50, 14, false, {160 - 25, 120 - 7}},
      {"from the centre", 5, 6, 4 + 8, 50, 14, false, {165, 126}},
      {"centred on x", 100, 6, 1, 51, 14, false, {75, 6}},  // halves round toward zero
      {"negative x from the right", -10, 0, 0, 50, 14, false, {320 - 60, 0}},
      {"negative y from the bottom", 0, -5, 0, 50, 14, false, {0, 240 - 19}},
      {"a blank first stays negative", -10, -5, 0, 50, 14, true, {-10, -5}},
      {"centring that goes negative", 0, 0, 1, 50, 14, false, {-25 + 320 - 50, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceText(c.x, c.y, c.align, c.tw, c.th, 320, 240, c.blank), c.at) << c.name;
}

struct TextWorld : DeviceWorld {
  TextWorld() {
    Open();
    back().fill(0);
  }
  // Draws white text at size 14 with the given align and shadow. INT_MIN is passed as the value
  // where the format has nothing to fill.
  void Draw(int32_t x, int32_t y, const std::string& format, int32_t value, int32_t align = 0,
            bool shadow = false) {
    rt().WinDrawGameText(x, y, Text(format), value, 255, 255, 255, Text("Arial"), 14, 1, 0,
                         shadow ? 1 : 0, 1, 1, 0, 0, 255, align, 0);
  }
  // The columns of row y that hold the colour.
  std::vector<int32_t> Columns(int32_t y, uint16_t colour) {
    std::vector<int32_t> xs;
    // Scans only the 320 columns of the test display, so the list also shows clipping at both
    // edges.
    for (int32_t x = 0; x < 320; ++x)
      if (back().at(x, y) == colour) xs.push_back(x);
    return xs;
  }
};

constexpr uint16_t White = 0xFFFF;
constexpr uint16_t Blue = 0x001F;

TEST(GameText, FormatsPlacesAndDrawsTheShadowFirst) {
  TextWorld w;
  EXPECT_EQ(w.rt().WinDrawGameText(3, 4, Text("Score  %07d"), 120, 255, 255, 255, Text("Arial"), 14,
                                   1, 0, 0, 0, 0, 0, 0, 0, 0, 77),
            (WinResult{ResultOk, 77}));
  EXPECT_EQ(w.fonts.made.back(), "Arial 14 bold");
  // "Score  0000120": 14 characters, two of them blank.
  std::vector<int32_t> lit = w.Columns(4, White);
  // Twelve non-blank characters light GlyphWidth columns each. The two blanks light none but still
  // take width, which is why the last lit column is 3 + 14 * GlyphWidth - 1.
  EXPECT_EQ(lit.size(), 12u * GlyphWidth);
  EXPECT_EQ(lit.front(), 3);
  EXPECT_EQ(lit.back(), 3 + 14 * GlyphWidth - 1);
  // Rows 4 to 17 hold the 14-pixel-high text, and row 18 stays black.
  EXPECT_EQ(w.back().at(3, 17), White);
  EXPECT_EQ(w.back().at(3, 18), 0);

  w.back().fill(0);
  // Align 15 centres the text on the area, and INT_MIN leaves the format unfilled.
  w.Draw(0, 0, "AB", INT_MIN, 4 + 1 + 8 + 2, true);
  // Text 12 x 14 centred at (154, 113); its shadow one pixel right and down shows past it.
  EXPECT_EQ(w.back().at(154, 113), White);
  EXPECT_EQ(w.back().at(165, 126), White);
  // The shadow's corner at (166, 127) and its bottom row at (155, 127) show Blue, so it was drawn
  // first and the white text covered the rest of it.
  EXPECT_EQ(w.back().at(166, 127), Blue);
  EXPECT_EQ(w.back().at(155, 127), Blue);
  EXPECT_EQ(w.back().at(153, 113), 0);
}

TEST(GameText, ClippedToTheGameAreaAndNegativePositions) {
  TextWorld w;
  w.Draw(-10, 0, "ABCDEFGHIJ", INT_MIN);  // 60 wide: from W - 70
  std::vector<int32_t> lit = w.Columns(5, White);
  ASSERT_FALSE(lit.empty());
  // -10 becomes 320 - 10 - 60 = 250, and the text runs to 250 + 60 - 1 = 309.
  EXPECT_EQ(lit.front(), 320 - 70);
  EXPECT_EQ(lit.back(), 309);
  w.back().fill(0);
  w.Draw(-10, 230, " ABCDEFGHIJ", INT_MIN);  // a blank first: cut at the left edge and the bottom
  lit = w.Columns(235, White);
  ASSERT_FALSE(lit.empty());
  // With x kept at -10, the columns left of 0 are cut, and the last lit one is where the unclipped
  // text ends.
  EXPECT_EQ(lit.front(), 0);
  EXPECT_EQ(lit.back(), -10 + 11 * GlyphWidth - 1);
  // Rows 230 to 243 are asked for. Row 239, the last on the display, is still drawn in full, and
  // the rows below it are cut.
  EXPECT_EQ(w.Columns(239, White).size(), lit.size());
}

TEST(GameText, UnfillableFormatsAreReportedOnceAndDrawNothing) {
  TextWorld w;
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) w.Draw(0, 0, "Lives %s", 3);
  w.Draw(0, 0, "Score %d", INT_MIN);
  const std::string err = testing::internal::GetCapturedStderr();
  // Three draws of "Lives %s" give one line, and the INT_MIN value for "Score %d" gives the other.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(err.find("\"Lives %s\""), std::string::npos);
  for (uint16_t v : w.back().pixels()) ASSERT_EQ(v, 0);
}

TEST(GameText, NothingWithoutADisplayOrAFont) {
  DeviceWorld w;
  // Without Open the call still succeeds and echoes its last argument.
  EXPECT_EQ(w.rt().WinDrawGameText(0, 0, Text("A"), INT_MIN, 1, 1, 1, Text("Arial"), 14, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 5),
            (WinResult{ResultOk, 5}));
  w.Open();
  w.back().fill(0);
  // Font size 0 draws nothing, even with a display.
  w.rt().WinDrawGameText(0, 0, Text("A"), INT_MIN, 255, 255, 255, Text("Arial"), 0, 0, 0, 0, 0, 0,
                         0, 0, 0, 0, 0);
  for (uint16_t v : w.back().pixels()) ASSERT_EQ(v, 0);
}

}  // namespace
}  // namespace vesk::test
