#include "content/TileLayers.h"

#include "content/TileSet.h"
#include "content/maps/QxTitle.h"

namespace vesk {
namespace {

Layer tileLayer(const MapRows& map) {
  return Layer{QxBitmap(), map, QxSequences(), TileLayerMovement};
}

}  // namespace

const Layer& QxTitleLayer() {
  static const Layer layer = tileLayer(QxTitleMap());
  return layer;
}

}  // namespace vesk
