// The game's process and its level loop: `init` opens the game window and
// plays levels until the game answers level 0, and `playLevel` loads one
// level into the runtime, runs it and frees it again, in a fixed order of
// runtime calls on which the runtime's ownership rules rely.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/GameInit.h"
#include "engine/OSPlayLevel.h"
#include "engine/StdGame.h"
#include "engine/runtime/EngineCalls.h"

namespace vesk {

// Loads level n (counted from 1), runs it and releases it. A number that
// names no level ends the program before anything is loaded.
template <class GS>
std::pair<GS, int32_t> playLevel(GS gs, const Game<GS>& game, int32_t n, int32_t tb,
                                 const EngineOS& os) {
  const auto count = static_cast<int32_t>(game.levels.size());
  if (n < 1 || n > count) {
    engineFatalError("Run time error, level number " + std::to_string(n) +
                     " is out of range (the game has " + std::to_string(count) + " levels)");
  }
  LevelHandle<GS> lh = createLevelHandle(game.levels[static_cast<size_t>(n - 1)]);
  const std::string level = "level " + std::to_string(n);

  const BoundMap& bm = lh.boundmap;
  tb = InitBoundMap(os, bm.blocksize.w, bm.blocksize.h, bm.map, bm.firstobjectcode, bm.marginx,
                    bm.marginy, level + " bound map", tb)
           .toolbox;
  tb = SetViewPosition(os, lh.initpos.x, lh.initpos.y, tb).toolbox;

  std::vector<int32_t> layerkeys;
  std::vector<int32_t> bitmapids;
  for (const Layer& layer : lh.layers) {
    const WinResult bitmap = initBitmapOf(os, layer.bitmap, tb);
    tb = bitmap.toolbox;
    const int32_t key =
        layerkeys.empty() ? 1 : *std::max_element(layerkeys.begin(), layerkeys.end()) + 1;
    tb = MaybeSetTransparentColor(os, bitmap.result, layer.bitmap.transparent, tb).toolbox;
    for (const auto& [seqid, pairs] : layer.sequences) {
      tb = InitTileSequence(os, bitmap.result, seqid, pairs, tb).toolbox;
    }
    tb = InitLayer(os, key, bitmap.result, layer.layermap, 1,
                   level + " layer " + std::to_string(key) + " (" + layer.bitmap.bitmapname + ")",
                   tb)
             .toolbox;
    layerkeys.push_back(key);
    bitmapids.push_back(bitmap.result);
  }

  tb = mapSt(
           [&os](const SoundSample& s, int32_t t) {
             const WinResult r = initsoundsample(os, s, t);
             return std::pair{r.result, r.toolbox};
           },
           lh.soundsamples, tb)
           .second;
  if (lh.music) {
    tb = PlayMusic(os, lh.music->musicfile, lh.music->loop, tb).toolbox;
  }

  auto [objects, g] = mapSt(
      [](const GameObjectHandle<GS>& h, GSt<GS> st) { return convertobjsprites(h, std::move(st)); },
      lh.objects, toGSt(std::move(gs), tb, &os));
  lh.objects = std::move(objects);
  std::tie(gs, tb) = fromGSt(std::move(g));

  tb = OSSetLevelOptions(os, lh.leveloptions, tb).toolbox;

  Movements movements;
  for (size_t i = 0; i < lh.layers.size(); ++i) {
    movements.emplace_back(layerkeys[i], lh.layers[i].movement);
  }
  const std::optional<Music> music = lh.music;
  std::vector<LevelHandle<GS>> levels;
  levels.push_back(std::move(lh));
  GameHandle<GS> gh{std::move(levels), game.quitfunction, game.nextlevelfunction, game.textitems};
  std::tie(gs, tb) = OSPlayLevel(std::move(movements), std::move(gs), std::move(gh), tb, os);

  if (music && !music->keepplaying) {
    tb = StopMusic(os, tb).toolbox;
  }
  tb = os.win.WinInitSoundSample(-1, CountedString{}, 0, tb).toolbox;
  for (int32_t key : layerkeys) {
    tb = ClearLayer(os, key, tb).toolbox;
  }
  for (int32_t id : bitmapids) {
    tb = ClearGameBitmap(os, id, tb).toolbox;
  }
  tb = ClearAllGameBitmaps(os, tb).toolbox;
  return {std::move(gs), tb};
}

// Plays levels from n until the game answers level 0.
template <class GS>
std::pair<GS, int32_t> playLevels(int32_t n, GS gs, const Game<GS>& game, int32_t tb,
                                  const EngineOS& os) {
  while (n != 0) {
    std::tie(gs, tb) = playLevel(std::move(gs), game, n, tb, os);
    auto [next, g] = game.nextlevelfunction(toGSt(std::move(gs), tb, &os));
    n = next;
    std::tie(gs, tb) = fromGSt(std::move(g));
  }
  return {std::move(gs), tb};
}

// The game's process on the logic thread: opens the game window (request
// 1900 with the first `ScreenSize`, else 320 x 240, the first `ColorDepth`,
// else 8, full screen), plays the levels and closes the process.
template <class GS>
void init(const Game<GS>& game, GS gs, const std::vector<GameAttribute>& attributes,
          const EngineOS& os) {
  int32_t depth = 8;
  Size size{320, 240};
  bool haveDepth = false;
  bool haveSize = false;
  for (const GameAttribute& a : attributes) {
    if (const ColorDepth* d = std::get_if<ColorDepth>(&a); d != nullptr && !haveDepth) {
      depth = d->depth;
      haveDepth = true;
    }
    if (const ScreenSize* s = std::get_if<ScreenSize>(&a); s != nullptr && !haveSize) {
      size = s->size;
      haveSize = true;
    }
  }
  os.requests.request(CrossCallInfo{RqCreateGameWindow, size.w, size.h, depth, -1, 0, 0},
                      "WinCreateGameWindow");
  int32_t tb = os.requests.getIOToolbox();
  auto [n, g] = game.nextlevelfunction(toGSt(std::move(gs), tb, &os));
  std::tie(gs, tb) = fromGSt(std::move(g));
  std::tie(gs, tb) = playLevels(n, std::move(gs), game, tb, os);
  os.requests.setIOToolbox(tb);
  os.requests.closeProcess();
}

// The system beep: the terminal bell on stderr.
void MessageBeep(int32_t type);

}  // namespace vesk
