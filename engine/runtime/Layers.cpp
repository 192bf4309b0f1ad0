// Layers: tile maps of one game bitmap drawn over the whole game area at the
// position the logic side gives, repeating without end in both directions.
#include <string>

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/IntMath.h"
#include "engine/runtime/Packed.h"
#include "engine/runtime/Runtime.h"
#include "platform/Report.h"

namespace vesk {

// Adds a layer only when its key is new, its bitmap is listed and the map's size and bytes fit.
// Each refusal returns a result code and the toolbox, and leaves the layer list unchanged.
WinResult Runtime::WinInitLayer(int32_t key, int32_t bitmapid, const CountedString& tiles,
                                int32_t mapwidth, int32_t mapheight, int32_t /*unused*/,
                                int32_t toolbox) {
  auto& layers = state_.devices.layers;
  // An existing key is refused, not replaced, so keys stay unique in the list.
  for (const LayerEntry& l : layers)
    if (l.key == key) return {ResultBadLayerId, toolbox};
  if (FindGameBitmap(bitmapid) == nullptr) return {ResultBadBitmapId, toolbox};
  // The product is taken in 64 bits so a huge width times height cannot wrap. For example, 100 x
  // 50 gives 5000 cells, which need 20000 bytes at 4 bytes a word; bytes beyond that are ignored.
  const int64_t cells = int64_t{mapwidth} * mapheight;
  if (mapwidth <= 0 || mapheight <= 0 || cells * 4 > static_cast<int64_t>(tiles.size())) {
    warning("layer " + std::to_string(key) + ": a map of " + std::to_string(mapwidth) + " x " +
            std::to_string(mapheight) + " cells needs " + std::to_string(cells * 4) +
            " bytes but has " + std::to_string(tiles.size()) + "; layer left out");
    return {ResultNotFound, toolbox};
  }
  layers.push_back(
      {key, bitmapid, mapwidth, mapheight, WordsOf(tiles, static_cast<size_t>(cells))});
  return {ResultOk, toolbox};
}

WinResult Runtime::WinClearLayer(int32_t key, int32_t toolbox) {
  // This removes every entry with the key, which is at most one because WinInitLayer keeps keys
  // unique. An unknown key gives ResultBadLayerId.
  const auto removed =
      std::erase_if(state_.devices.layers, [key](const LayerEntry& l) { return l.key == key; });
  return {removed > 0 ? ResultOk : ResultBadLayerId, toolbox};
}

void DeviceBackend::DrawLayer(const LayerEntry& layer, int32_t layerx, int32_t layery) {
  const GameBitmapEntry* bitmap = FindById(lists_.bitmaps, layer.bitmap);
  // A layer whose bitmap has since gone, or whose map is short, draws nothing; the size check
  // keeps the tile lookup below in range.
  if (bitmap == nullptr || layer.width <= 0 || layer.height <= 0 ||
      layer.tiles.size() < static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height))
    return;
  const int32_t bw = bitmap->unitwidth, bh = bitmap->unitheight;
  // n is the bitmap's tile count, passed as T to decodeTileCell.
  const int32_t n = bitmap->columns * bitmap->rows;
  if (bw <= 0 || bh <= 0 || n <= 0) return;
  const int32_t W = width_, H = height_;
  // Floor division, so a position left of or above the map's origin draws the
  // repeated map rather than reading outside it.
  int64_t row = floorDiv(layery, bh);
  // yoff falls in 0..bh-1. For example, layery -5 with bh 16 gives row -1 and yoff 11.
  int32_t yoff = static_cast<int32_t>(int64_t{layery} - row * bh);
  const int64_t col0 = floorDiv(layerx, bw);
  const int32_t xoff0 = static_cast<int32_t>(int64_t{layerx} - col0 * bw);
  // Each pass draws one strip: the first strip is bh - yoff high, the last is cut at H, and yoff
  // is 0 after the first.
  for (int32_t py = 0; py < H; ++row, yoff = 0) {
    const int32_t th = std::min(H - py, bh - yoff);
    // This wraps negative rows too. For example, row -1 with height 8 gives (-1 + 8) % 8 = 7.
    const int64_t r = ((row % layer.height) + layer.height) % layer.height;
    int64_t col = col0;
    int32_t xoff = xoff0;
    for (int32_t px = 0; px < W; ++col, xoff = 0) {
      const int32_t tw = std::min(W - px, bw - xoff);
      const int64_t c = ((col % layer.width) + layer.width) % layer.width;
      int32_t v = layer.tiles[static_cast<size_t>(r * layer.width + c)];
      if (isSequenceRef(v)) v = CurrentSequenceTile(*bitmap, v);
      // An empty cell decodes to nothing, so its area is skipped but px still advances.
      if (const auto tile = decodeTileCell(v, n)) {
        // Tiles are counted row by row. For example, with 4 columns and bw 16, index 6 gives tx 32
        // and ty bh.
        const int32_t tx = (tile->index % bitmap->columns) * bw;
        const int32_t ty = (tile->index / bitmap->columns) * bh;
        const bool mirrorx = mirrorsLeftRight(tile->mirror);
        const bool mirrory = mirrorsTopBottom(tile->mirror);
        // A mirrored tile takes its slice from the opposite side. For example, bw 16, xoff 4 and
        // tw 12 give left tx + 0 instead of tx + 4.
        const int32_t left = mirrorx ? tx + bw - xoff - tw : tx + xoff;
        const int32_t top = mirrory ? ty + bh - yoff - th : ty + yoff;
        BlitTile({px, py, px + tw, py + th}, *bitmap, {left, top, left + tw, top + th}, mirrorx,
                 mirrory, 0);
      }
      px += tw;
    }
    py += th;
  }
}

}  // namespace vesk
