/*
 * Builds each level's front tile layer once, on first use, from that level's tile map, the shared
 * "Qx.bmp" bitmap, its tile sequences and the view-following movement. Each accessor keeps its
 * layer in a function-local static and returns a reference to it.
 */
#include "content/TileLayers.h"

#include "content/TileSet.h"
#include "content/maps/QxLevel0.h"
#include "content/maps/QxLevel0b.h"
#include "content/maps/QxLevel1.h"
#include "content/maps/QxLevel2.h"
#include "content/maps/QxTitle.h"

namespace vesk {
namespace {

// The layers differ only in their map; bitmap, sequences and movement are the same for every
// level.
Layer tileLayer(const MapRows& map) {
  return Layer{QxBitmap(), map, QxSequences(), TileLayerMovement};
}

}  // namespace

const Layer& QxTitleLayer() {
  static const Layer layer = tileLayer(QxTitleMap());
  return layer;
}

const Layer& QxLevel1Layer() {
  static const Layer layer = tileLayer(QxLevel1Map());
  return layer;
}

const Layer& QxLevel2Layer() {
  static const Layer layer = tileLayer(QxLevel2Map());
  return layer;
}

const Layer& QxLevel0Layer() {
  static const Layer layer = tileLayer(QxLevel0Map());
  return layer;
}

const Layer& QxLevel0bLayer() {
  static const Layer layer = tileLayer(QxLevel0bMap());
  return layer;
}

}  // namespace vesk
