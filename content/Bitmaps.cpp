/*
 * Gathers the catalogue's pictures from the background, character, item, scenery and tile-set
 * files into one list, built once on first call.
 */
#include "content/Bitmaps.h"

#include "content/Backgrounds.h"
#include "content/CharacterSprites.h"
#include "content/ItemSprites.h"
#include "content/ScenerySprites.h"
#include "content/TileSet.h"

namespace vesk {

const std::vector<GameBitmap>& AllGameBitmaps() {
  // Sixteen entries, each built by its own function on first use.
  static const std::vector<GameBitmap> bitmaps{
      QxBitmap(),       BackGr1Bitmap(), BackGr2Bitmap(), BackGr3Bitmap(),
      MainCharBitmap(), BeesBitmap(),    EnemiesBitmap(), HoppersBitmap(),
      ItemsBitmap(),    CloudsBitmap(),  EndingBitmap(),  TreeFrontBitmap(),
      LogsPartBitmap(), StatusBitmap(),  WaterBitmap(),   FlashBitmap(),
  };
  return bitmaps;
}

}  // namespace vesk
