#include "content/Backgrounds.h"

#include <string>

namespace vesk {
namespace {

// 4 x 3 units of 80 x 52; the transparent pixel is the top-left of tile 11,
// which no map cell names.
GameBitmap backgroundBitmap(std::string name) {
  return GameBitmap{std::move(name), Size{80, 52}, 4, 3, Point2{160, 104}};
}

// Sky on top, two strips of scenery, ground fill below.
const MapRows& backgroundMap() {
  static const MapRows rows{
      {1, 1, 1, 1}, {1, 1, 1, 1},     {1, 1, 1, 1},     {2, 3, 4, 5},
      {6, 7, 8, 9}, {10, 10, 10, 10}, {10, 10, 10, 10},
  };
  return rows;
}

Layer backgroundLayer(const GameBitmap& bitmap, const MapRows& map) {
  return Layer{bitmap, map, {}, BackGrMovement};
}

}  // namespace

const GameBitmap& BackGr1Bitmap() {
  static const GameBitmap bitmap = backgroundBitmap("BackGr1.bmp");
  return bitmap;
}

const GameBitmap& BackGr2Bitmap() {
  static const GameBitmap bitmap = backgroundBitmap("BackGr2.bmp");
  return bitmap;
}

const GameBitmap& BackGr3Bitmap() {
  static const GameBitmap bitmap = backgroundBitmap("BackGr3.bmp");
  return bitmap;
}

const MapRows& BackGr1Map1() { return backgroundMap(); }
const MapRows& BackGr2Map1() { return backgroundMap(); }
const MapRows& BackGr3Map1() { return backgroundMap(); }

Point2 BackGrMovement(Point2 view, int32_t /*frame*/) {
  // C++ integer division truncates toward zero, as the layer position must.
  return Point2{view.x / 3, view.y / 3};
}

const Layer& BackGr1Map1Layer() {
  static const Layer layer = backgroundLayer(BackGr1Bitmap(), BackGr1Map1());
  return layer;
}

const Layer& BackGr2Map1Layer() {
  static const Layer layer = backgroundLayer(BackGr2Bitmap(), BackGr2Map1());
  return layer;
}

const Layer& BackGr3Map1Layer() {
  static const Layer layer = backgroundLayer(BackGr3Bitmap(), BackGr3Map1());
  return layer;
}

}  // namespace vesk
