/*
 * Tests font lookup and text drawing. FindFontFile maps a family name and bold/italic flags to a
 * font file path. SdlFonts::create makes a font of a given cell height, which measures text and
 * draws it into a Surface16 inside a clip rectangle. The last two tests cover failures: a
 * fontconfig configuration that lists no fonts, and an SDL2_ttf start that fails. In both, create
 * returns null and the reason reaches stderr only once, however often fonts are asked for.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/SdlFonts.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/platform/TempFolder.h"

namespace vesk::test {
namespace {

TEST(FindFontFile, FamiliesResolveToInstalledFaces) {
  const FontFile arial = FindFontFile("Arial", true, false);
  EXPECT_NE(arial.path.find("LiberationSans-Bold"), std::string::npos) << arial.path;
  EXPECT_TRUE(arial.bold);
  const FontFile roman = FindFontFile("Roman", true, true);
  EXPECT_NE(roman.path.find("Serif"), std::string::npos) << roman.path;
  // An unknown family still resolves to some face; only a configuration with no fonts gives an
  // empty path.
  EXPECT_FALSE(FindFontFile("No Such Family", false, false).path.empty());
}

TEST(SdlFonts, TextFitsTheCellHeightAndStaysInsideItsBox) {
  SdlFonts fonts;
  auto font = fonts.create("Arial", 14, true, false);
  ASSERT_NE(font, nullptr);
  const TextSize size = font->measure("Lives 3");
  EXPECT_LE(size.height, 14);
  EXPECT_GE(size.height, 12);
  EXPECT_GT(size.width, 20);
  EXPECT_LT(size.width, 80);

  Surface16 target(100, 40);
  const Rect clip{0, 0, 100, 30};
  // Any nonzero pixel counts as lit, so the test relies on a new Surface16 being all 0.
  font->draw(target, clip, 10, 5, "Lives 3", {255, 255, 255});
  int lit = 0;
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 100; ++x) {
      if (target.at(x, y) == 0) continue;
      ++lit;
      // Every lit pixel must fall inside the measured box placed at the origin (10, 5), so measure
      // must cover everything draw paints.
      EXPECT_TRUE(x >= 10 && x < 10 + size.width && y >= 5 && y < 5 + size.height) << x << "," << y;
    }
  EXPECT_GT(lit, 20);

  // Drawn half off the clip rectangle: nothing lands outside it.
  Surface16 clipped(100, 40);
  // At (80, 25) the text crosses the clip's bottom edge at row 30, so rows 30 to 39 must stay
  // unlit.
  font->draw(clipped, clip, 80, 25, "Lives 3", {255, 255, 255});
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 100; ++x) {
      if (y >= 30) {
        EXPECT_EQ(clipped.at(x, y), 0) << x << "," << y;
      }
    }
}

TEST(SdlFonts, TheTitleFontFitsItsCell) {
  SdlFonts fonts;
  auto font = fonts.create("Roman", 31, true, true);
  ASSERT_NE(font, nullptr);
  const TextSize size = font->measure("VESKAROO!");
  EXPECT_LE(size.height, 31);
  EXPECT_GE(size.height, 27);
  EXPECT_EQ(fonts.create("Arial", 0, false, false), nullptr);
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Searching again from at + 1 also counts overlapping occurrences.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(SdlFonts, WithNoFontFaceAtAllEachFontIsNamedOnceAndNothingIsDrawn) {
  TempFolder folder;
  // The configuration names only a cache folder and no font directories, so fontconfig finds no
  // face.
  const std::string config =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
      "<fontconfig><cachedir>" +
      (folder.path() / "cache").string() + "</cachedir></fontconfig>\n";
  // fontconfig reads the configuration that FONTCONFIG_FILE names.
  const ScopedEnv empty("FONTCONFIG_FILE",
                        folder.write("fonts.conf", {config.begin(), config.end()}).string());
  ASSERT_TRUE(FindFontFile("Arial", true, false).path.empty()) << "the configuration has no font";

  SdlFonts fonts;
  testing::internal::CaptureStderr();
  // Each font is asked for in three frames, so a message per call would show up as repeats.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(fonts.create("Arial", 14, true, false), nullptr);
    EXPECT_EQ(fonts.create("Roman", 31, true, true), nullptr);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Occurrences(said, "the text font \"Arial\" 14 bold could not be made"), 1u) << said;
  EXPECT_EQ(Occurrences(said, "the text font \"Roman\" 31 bold italic could not be made"), 1u)
      << said;
  // Two newlines means the two font lines are all that was written.
  EXPECT_EQ(Occurrences(said, "\n"), 2u) << said;
}

TEST(SdlFonts, WhenSdlTtfCannotStartThatIsSaidOnceAndNoFontIsMade) {
  testing::internal::CaptureStderr();
  {
    // SdlFonts calls this function to start SDL2_ttf. It sets SDL's error and returns -1, and the
    // message quotes that error.
    SdlFonts fonts([] {
      SDL_SetError("no memory for FreeType");
      return -1;
    });
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_EQ(fonts.create("Arial", 14, true, false), nullptr);
      EXPECT_EQ(fonts.create("Roman", 31, true, true), nullptr);
    }
  }
  // The check runs after the block closes, so anything written when SdlFonts is destroyed is
  // checked too.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "the text fonts could not be made: SDL2_ttf cannot start (no memory for FreeType); "
            "no text is drawn\n");
}

}  // namespace
}  // namespace vesk::test
