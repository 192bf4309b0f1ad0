// Game bitmaps: pictures loaded by name into RGB565 surfaces, their colour
// keys and tile sequences, and the one blit that draws every tile and sprite
// frame.
#include <algorithm>
#include <string>

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/Packed.h"
#include "engine/runtime/Runtime.h"
#include "platform/BmpLoader.h"
#include "platform/Report.h"

namespace vesk {

int32_t CurrentSequenceTile(const GameBitmapEntry& bitmap, int32_t sequenceid) {
  // A non-negative id names no sequence and reads as tile 0.
  if (sequenceid >= 0) return 0;
  int32_t tile = 0;
  // The loop does not stop at a match, so the last sequence with the id decides.
  for (const TileSequenceEntry& q : bitmap.sequences) {
    if (q.id != sequenceid) continue;
    // A position outside the pairs reads as tile 0; a sequence fresh from WinInitTileSequence has
    // pos equal to its pair count, so it reads 0 too.
    tile = (q.pos >= 0 && static_cast<size_t>(q.pos) < q.pairs.size())
               ? q.pairs[static_cast<size_t>(q.pos)].first
               : 0;
  }
  return tile;
}

std::shared_ptr<GamePicture> DeviceBackend::LoadPicture(const std::string& name, int32_t width,
                                                        int32_t height) {
  // The debugger's line of a picture that cannot be had, then the report of
  // what is wrong and what it means for the game.
  const auto missing = [](const std::string& problem) {
    // Both reports go out and the caller gets no picture; WinInitGameBitmap then answers not
    // found.
    warning("handle is null");
    warning(problem + "; the sprites and layers drawn from it will neither show nor animate");
    return nullptr;
  };
  const auto found = platform_.files.find(name);
  if (!found) return missing("bitmap \"" + name + "\": " + found.problem);
  BmpResult bmp = LoadBmp(found->bytes, found->label(name));
  if (!bmp.picture) return missing(bmp.error);
  // A picture already of the asked size is used as loaded; any other size is reported, and the
  // whole picture is stretched onto a new surface of the asked size.
  if (bmp.picture->width() == width && bmp.picture->height() == height)
    return std::make_shared<GamePicture>(GamePicture{std::move(*bmp.picture), 0});
  warning("bitmap \"" + found->label(name) + "\": " + std::to_string(bmp.picture->width()) + " x " +
          std::to_string(bmp.picture->height()) + " pixels stretched to " + std::to_string(width) +
          " x " + std::to_string(height));
  Surface16 surface(width, height);
  StretchWhole(surface, *bmp.picture);
  return std::make_shared<GamePicture>(GamePicture{std::move(surface), 0});
}

WinResult Runtime::WinInitGameBitmap(int32_t id, const CountedString& name, int32_t width,
                                     int32_t height, int32_t unitwidth, int32_t unitheight,
                                     int32_t toolbox) {
  std::vector<GameBitmapEntry>& bitmaps = state_.devices.bitmaps;
  const std::string file = TextOf(name);
  // Id 0 asks for an id. A bitmap already loaded under the same file name is answered as it is,
  // without loading or checking sizes; otherwise the new id is the largest plus one, so ids 3 and
  // 7 give 8.
  if (id == 0) {
    for (const GameBitmapEntry& b : bitmaps)
      if (b.name == file) return {b.id, toolbox};
    int32_t largest = 0;
    for (const GameBitmapEntry& b : bitmaps) largest = std::max(largest, b.id);
    // A largest id of Int32Max would overflow the next id.
    if (largest == Int32Max) return {ResultBadBitmapId, toolbox};
    id = largest + 1;
  }
  // An explicit id already in use is refused rather than replaced.
  if (FindGameBitmap(id) != nullptr) return {ResultBadBitmapId, toolbox};
  // Sizes must be positive and at most MaxBmpSide, and a unit must fit within its bitmap.
  if (width <= 0 || height <= 0 || width > MaxBmpSide || height > MaxBmpSide || unitwidth <= 0 ||
      unitheight <= 0 || unitwidth > width || unitheight > height) {
    warning("bitmap \"" + file + "\": unusable size " + std::to_string(width) + " x " +
            std::to_string(height) + " in units of " + std::to_string(unitwidth) + " x " +
            std::to_string(unitheight));
    return {ResultNotFound, toolbox};
  }
  std::shared_ptr<GamePicture> picture = devices_->LoadPicture(file, width, height);
  if (!picture) return {ResultNotFound, toolbox};
  GameBitmapEntry entry;
  entry.id = id;
  entry.picture = std::move(picture);
  entry.width = width;
  entry.height = height;
  entry.unitwidth = unitwidth;
  entry.unitheight = unitheight;
  // Integer division drops partial units: width 100 in units of 32 gives 3 columns, leaving 4
  // pixels over.
  entry.columns = width / unitwidth;
  entry.rows = height / unitheight;
  entry.name = file;
  bitmaps.push_back(std::move(entry));
  return {id, toolbox};
}

WinResult Runtime::WinClearGameBitmap(int32_t id, int32_t toolbox) {
  auto& bitmaps = state_.devices.bitmaps;
  // Every entry with the id is removed, and any removal answers ok.
  const auto removed =
      std::erase_if(bitmaps, [id](const GameBitmapEntry& b) { return b.id == id; });
  return {removed > 0 ? ResultOk : ResultBadBitmapId, toolbox};
}

WinResult Runtime::WinClearAllGameBitmaps(int32_t toolbox) {
  state_.devices.animations.clear();
  state_.devices.bitmaps.clear();
  return {ResultOk, toolbox};
}

WinResult Runtime::WinSetTransparentColor(int32_t id, int32_t x, int32_t y, int32_t toolbox) {
  GameBitmapEntry* entry = FindById(state_.devices.bitmaps, id);
  if (entry == nullptr) return {ResultBadBitmapId, toolbox};
  GamePicture* picture = entry->picture.get();
  if (picture == nullptr || picture->pixels.bounds().empty()) return {ResultNoDevice, toolbox};
  // Negative coordinates count back from the right or bottom edge of the asked size, so x -1 on
  // width 64 reads column 63.
  const int64_t px = x < 0 ? int64_t{x} + entry->width : x;
  const int64_t py = y < 0 ? int64_t{y} + entry->height : y;
  // A pixel off the picture reads as no colour, for which the key is the
  // picture's first pixel as it stands.
  const bool on =
      px >= 0 && py >= 0 && px < picture->pixels.width() && py < picture->pixels.height();
  picture->colourkey = on ? picture->pixels.at(static_cast<int32_t>(px), static_cast<int32_t>(py))
                          : picture->pixels.at(0, 0);
  // BlitTile keys the colour only while transparent is 1.
  entry->transparent = 1;
  return {ResultOk, toolbox};
}

WinResult Runtime::WinInitTileSequence(int32_t bitmapid, int32_t seqid, const CountedString& pairs,
                                       int32_t toolbox) {
  GameBitmapEntry* entry = FindById(state_.devices.bitmaps, bitmapid);
  if (entry == nullptr) return {ResultBadBitmapId, toolbox};
  TileSequenceEntry q;
  q.id = seqid;
  q.pairs = PairsOf(pairs);
  if (q.pairs.empty()) {
    warning("tile sequence " + std::to_string(seqid) + " of bitmap \"" + entry->name +
            "\" has no pairs; left out");
    return {ResultNotFound, toolbox};
  }
  // pos starts past the last pair and framesleft at 0, so until the sequence is advanced
  // CurrentSequenceTile reads it as tile 0.
  q.pos = static_cast<int32_t>(q.pairs.size());
  q.framesleft = 0;
  entry->sequences.push_back(std::move(q));
  return {ResultOk, toolbox};
}

void DeviceBackend::BlitTile(const GameRect& destination, const GameBitmapEntry& bitmap,
                             const GameRect& source, bool mirrorleftright, bool mirrorupdown,
                             int32_t rotation) {
  // Nothing is drawn before the display is set up, or when the bitmap's picture is gone.
  if (!display_.ready()) return;
  const GamePicture* picture = bitmap.picture.get();
  if (picture == nullptr) return;
  // Destinations are game-area coordinates and are shifted by the game area's offset into the back
  // buffer.
  const Rect dst = display_.shifted(destination);
  const Rect src{source.left, source.top, source.right, source.bottom};
  const ColourKey key = bitmap.transparent == 1 ? ColourKey{picture->colourkey} : std::nullopt;
  int32_t turns = 0;
  // Only one rotation applies: 90 is tested first, then 180, then 270.
  if (rotation & DispRotate90)
    turns = 1;
  else if (rotation & DispRotate180)
    turns = 2;
  else if (rotation & DispRotate270)
    turns = 3;
  // The fast copy serves only unmirrored, unrotated tiles drawn at their source size; any size
  // change, mirroring or turn goes through BlitWithEffects.
  if (mirrorleftright || mirrorupdown || turns != 0 || dst.width() != src.width() ||
      dst.height() != src.height()) {
    BlitWithEffects(display_.back(), dst, picture->pixels, src,
                    {mirrorleftright, mirrorupdown, turns}, key);
  } else {
    BlitFast(display_.back(), dst.left, dst.top, picture->pixels, src, key);
  }
}

}  // namespace vesk
