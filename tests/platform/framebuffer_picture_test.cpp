// The picture in a window's framebuffer: where it goes at each window size,
// its pixels in the framebuffer's own format (as SDL itself converts them),
// its copy by whole numbers into surfaces of 2, 3 and 4 bytes a pixel made
// in memory, and the borders cleared only when they may have changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/FramebufferPicture.h"
#include "platform/PicturePlacement.h"
#include "platform/PixelTable.h"

namespace vesk::test {
namespace framebuffer {

struct PlaceCase {
  int32_t width, height;
  Placement expected;
};

const PlaceCase kPlaceCases[] = {
    {320, 240, {1, {0, 0, 320, 240}, {0, 0, 320, 240}}},
    {1024, 768, {3, {32, 24, 992, 744}, {32, 24, 992, 744}}},
    {1920, 1080, {4, {320, 60, 1600, 1020}, {320, 60, 1600, 1020}}},
    {3840, 2160, {9, {480, 0, 3360, 2160}, {480, 0, 3360, 2160}}},
    // Odd spare pixels: the one left over goes right and below, as SDL does.
    {643, 485, {2, {1, 2, 641, 482}, {1, 2, 641, 482}}},
    {959, 719, {2, {159, 119, 799, 599}, {159, 119, 799, 599}}},
    // Smaller than the picture: scale 1, centred, cut at the window's edges.
    {300, 200, {1, {-10, -20, 310, 220}, {0, 0, 300, 200}}},
    {319, 240, {1, {0, 0, 320, 240}, {0, 0, 319, 240}}},
    {0, 0, {1, {-160, -120, 160, 120}, {}}},
};

TEST(PlacePicture, ScalesByTheLargestWholeNumberThatFitsAndCentres) {
  for (const PlaceCase& c : kPlaceCases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Placement p = PlacePicture(c.width, c.height, 320, 240);
    EXPECT_EQ(p.scale, c.expected.scale);
    EXPECT_EQ(p.picture, c.expected.picture);
    EXPECT_EQ(p.visible, c.expected.visible);
  }
}

// Inside the window, none overlapping another, and together as large as the
// window: the rectangles cover it once each.
TEST(BordersAround, CoverTheWindowOutsideThePictureOnceEach) {
  for (const PlaceCase& c : kPlaceCases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Placement p = PlacePicture(c.width, c.height, 320, 240);
    const Rect window{0, 0, c.width, c.height};
    std::vector<Rect> rects = {p.visible};
    for (const Rect& r : BordersAround(p.visible, c.width, c.height)) rects.push_back(r);
    int64_t area = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
      const Rect& r = rects[i];
      if (r.empty()) continue;
      EXPECT_EQ(Intersect(r, window), r) << "rectangle " << i;
      for (size_t k = i + 1; k < rects.size(); ++k)
        EXPECT_TRUE(Intersect(r, rects[k]).empty()) << "rectangles " << i << " and " << k;
      area += int64_t{r.width()} * r.height();
    }
    EXPECT_EQ(area, int64_t{c.width} * c.height);
  }
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr makeSurface(int32_t width, int32_t height, uint32_t format) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, format), SDL_FreeSurface);
}

Framebuffer viewOf(SDL_Surface* s) {
  return {s->pixels, s->pitch, s->w, s->h, s->format->BytesPerPixel};
}

PixelTable tableFor(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return PixelTable(f->BytesPerPixel,
                    [f](uint8_t r, uint8_t g, uint8_t b) { return SDL_MapRGB(f, r, g, b); });
}

// The pixel value at x, y, whatever its size.
uint32_t pixelAt(const SDL_Surface* s, int32_t x, int32_t y) {
  const int bpp = s->format->BytesPerPixel;
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * bpp;
  if (bpp == 2) return *reinterpret_cast<const uint16_t*>(p);
  if (bpp == 4) return *reinterpret_cast<const uint32_t*>(p);
  return SDL_BYTEORDER == SDL_LIL_ENDIAN ? uint32_t{p[0]} | p[1] << 8 | p[2] << 16
                                         : uint32_t{p[2]} | p[1] << 8 | p[0] << 16;
}

void scribble(SDL_Surface* s) {
  std::memset(s->pixels, 0xA5, static_cast<size_t>(s->h * s->pitch));
}

const uint32_t kWindowFormats[] = {
    SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_BGR565,   SDL_PIXELFORMAT_RGB555,
    SDL_PIXELFORMAT_RGB24,  SDL_PIXELFORMAT_BGR24,    SDL_PIXELFORMAT_RGB888,
    SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ARGB8888,
};

// RGB565's 5 and 6 bits widened to 8 by repeating their top bits: 0 stays
// 0, the largest value becomes 255, and the steps between are even.
uint32_t Widened(uint32_t value, int bits) {
  const uint32_t top = value << (8 - bits);
  return top | top >> bits;
}

// A channel of a pixel, in the bits that the format keeps of its 8.
uint32_t Channel(uint32_t pixel, uint32_t mask, uint8_t shift) { return (pixel & mask) >> shift; }

// Each value's colour exactly as its widening to 8 bits a channel gives it,
// cut to the bits each format keeps, and opaque where the format has alpha.
TEST(PixelTable, ShowsEveryRgb565ValueWidenedByRepeatingItsTopBits) {
  Surface16 every(256, 256);
  for (int32_t y = 0; y < 256; ++y)
    for (int32_t x = 0; x < 256; ++x) every.at(x, y) = static_cast<uint16_t>(y << 8 | x);
  for (const uint32_t format : kWindowFormats) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    auto ours = makeSurface(256, 256, format);
    CopyScaled(every, tableFor(ours.get()), PlacePicture(256, 256, 256, 256), viewOf(ours.get()));
    const SDL_PixelFormat* f = ours->format;
    for (int32_t y = 0; y < 256; ++y)
      for (int32_t x = 0; x < 256; ++x) {
        const uint32_t v = every.at(x, y);
        const uint32_t r = Widened(v >> 11, 5), g = Widened(v >> 5 & 63, 6), b = Widened(v & 31, 5);
        const uint32_t pixel = pixelAt(ours.get(), x, y);
        ASSERT_TRUE(Channel(pixel, f->Rmask, f->Rshift) == r >> f->Rloss &&
                    Channel(pixel, f->Gmask, f->Gshift) == g >> f->Gloss &&
                    Channel(pixel, f->Bmask, f->Bshift) == b >> f->Bloss &&
                    (pixel & f->Amask) == f->Amask)
            << "RGB565 value 0x" << std::hex << v << " widened to " << std::dec << r << "," << g
            << "," << b << ": pixel 0x" << std::hex << pixel;
      }
  }
}

// A picture of 5 x 3 whose pixels all differ.
Surface16 smallPicture() {
  Surface16 p(5, 3);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 5; ++x) p.at(x, y) = Rgb565(40 * x + 30, 90 * y + 20, 200 - 30 * x);
  return p;
}

TEST(CopyScaled, RepeatsEachPixelScaleTimesAcrossAndDownAndWritesNothingElse) {
  struct Case {
    int32_t width, height;
    std::optional<Placement> placement;  // none: PlacePicture's
  };
  // Exactly the picture, and at scales 4 and 5; scale 3 with a spare pixel
  // each side; scale 2 with spare pixels left and right only; smaller than
  // the picture, cut on every side; and a placement cut in its blocks.
  const Case cases[] = {
      {5, 3, {}},  {20, 12, {}}, {25, 15, {}}, {17, 11, {}},
      {22, 7, {}}, {4, 2, {}},   {3, 1, {}},   {9, 6, Placement{3, {-4, -2, 11, 7}, {0, 0, 9, 6}}},
  };
  const Surface16 picture = smallPicture();
  for (const uint32_t format :
       {SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_BGR24, SDL_PIXELFORMAT_RGB888}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " " + std::to_string(c.width) +
                   "x" + std::to_string(c.height));
      auto target = makeSurface(c.width, c.height, format);
      scribble(target.get());
      const uint32_t untouched = pixelAt(target.get(), 0, 0);
      const PixelTable table = tableFor(target.get());
      const Placement p = c.placement.value_or(PlacePicture(c.width, c.height, 5, 3));
      CopyScaled(picture, table, p, viewOf(target.get()));
      for (int32_t y = 0; y < c.height; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
          const bool inside = x >= p.visible.left && x < p.visible.right && y >= p.visible.top &&
                              y < p.visible.bottom;
          const uint32_t expected =
              inside
                  ? table[picture.at((x - p.picture.left) / p.scale, (y - p.picture.top) / p.scale)]
                  : untouched;
          ASSERT_EQ(pixelAt(target.get(), x, y), expected) << "at " << x << "," << y;
        }
      // The rows' padding past the width stays as it was.
      const auto* end =
          static_cast<const uint8_t*>(target->pixels) + c.width * target->format->BytesPerPixel;
      for (int32_t y = 0; y < c.height; ++y)
        for (const uint8_t* b = end + y * target->pitch;
             b < static_cast<const uint8_t*>(target->pixels) + (y + 1) * target->pitch; ++b)
          ASSERT_EQ(*b, 0xA5);
    }
  }
}

TEST(CopyScaled, WritesNothingWithATableOfAnotherPixelSize) {
  auto target = makeSurface(10, 6, SDL_PIXELFORMAT_RGB888);
  scribble(target.get());
  const PixelTable sixteen(2, [](uint8_t, uint8_t, uint8_t) { return 0u; });
  CopyScaled(smallPicture(), sixteen, PlacePicture(10, 6, 5, 3), viewOf(target.get()));
  FramebufferPresenter presenter;
  EXPECT_TRUE(presenter.present(smallPicture(), sixteen, viewOf(target.get())).empty());
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(pixelAt(target.get(), x, y), 0xA5A5A5A5u);
}

TEST(FramebufferPresenter, ClearsTheBordersOnlyWhenTheSizeChangesOrTheContentsMayBeLost) {
  // With alpha, so that black is not all zero bits.
  auto window = makeSurface(22, 7, SDL_PIXELFORMAT_ARGB8888);
  const PixelTable table = tableFor(window.get());
  const uint32_t black = SDL_MapRGB(window->format, 0, 0, 0);
  const Surface16 picture = smallPicture();
  const Rect whole{0, 0, 22, 7};
  const Rect shown{6, 0, 16, 6};  // scale 2
  FramebufferPresenter presenter;
  scribble(window.get());
  const uint32_t scribbled = pixelAt(window.get(), 0, 0);

  EXPECT_EQ(presenter.present(picture, table, viewOf(window.get())), whole) << "the first";
  EXPECT_EQ(pixelAt(window.get(), 0, 0), black);
  EXPECT_EQ(pixelAt(window.get(), 21, 6), black);
  EXPECT_EQ(pixelAt(window.get(), 6, 0), table[picture.at(0, 0)]);

  // The same size again: the borders are left alone, the picture written.
  scribble(window.get());
  EXPECT_EQ(presenter.present(picture, table, viewOf(window.get())), shown);
  EXPECT_EQ(pixelAt(window.get(), 0, 0), scribbled);
  EXPECT_EQ(pixelAt(window.get(), 21, 6), scribbled);
  EXPECT_EQ(pixelAt(window.get(), 15, 5), table[picture.at(4, 2)]);

  // After the contents may have been lost.
  presenter.forget();
  EXPECT_EQ(presenter.present(picture, table, viewOf(window.get())), whole);
  EXPECT_EQ(pixelAt(window.get(), 0, 0), black);

  // A framebuffer of another size, then a picture of another size.
  auto wider = makeSurface(23, 7, SDL_PIXELFORMAT_ARGB8888);
  scribble(wider.get());
  EXPECT_EQ(presenter.present(picture, table, viewOf(wider.get())), (Rect{0, 0, 23, 7}));
  EXPECT_EQ(pixelAt(wider.get(), 22, 0), black);
  scribble(wider.get());
  EXPECT_EQ(presenter.present(Surface16(4, 3), table, viewOf(wider.get())), (Rect{0, 0, 23, 7}));
  EXPECT_EQ(pixelAt(wider.get(), 0, 6), black);
  EXPECT_EQ(pixelAt(wider.get(), 3, 0), black) << "the picture's black";
}

}  // namespace framebuffer
}  // namespace vesk::test
