// levelshot's core: the picture that the real engine and runtime draw for one
// level seen from a given view position. A one-level game is built from the
// content (the level's bound map and its background and tile layers, no
// object types, no music, no samples) and started with `startGame` on the two
// threads, headless; its text-items call of the last frame copies the game
// area of the back buffer, the frame as composed and about to be shown.
//
// Header-only, so that the program and the end-to-end test run the same core.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/VeskGfx.h"
#include "content/maps/QxLevel0.h"
#include "content/maps/QxLevel0b.h"
#include "content/maps/QxLevel1.h"
#include "content/maps/QxLevel2.h"
#include "content/maps/QxTitle.h"
#include "engine/GameProgram.h"
#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/SdlRuntime.h"
#include "platform/Resources.h"
#include "platform/Surface16.h"
#include "tools/HeadlessSdl.h"
#include "tools/SaveBmp.h"

namespace vesk::levelshot {

// A level's maps and layers as the game's levels use them: the background
// behind, the tile layer in front.
struct LevelPicture {
  std::string_view name;
  const BoundMap& (*boundmap)();
  const Layer& (*background)();
  const Layer& (*tiles)();
};

inline const std::vector<LevelPicture>& levelPictures() {
  static const std::vector<LevelPicture> levels{
      {"Title", &QxTitleBoundMap, &BackGr3Map1Layer, &QxTitleLayer},
      {"Level0", &QxLevel0BoundMap, &BackGr1Map1Layer, &QxLevel0Layer},
      {"Level0b", &QxLevel0bBoundMap, &BackGr2Map1Layer, &QxLevel0bLayer},
      {"Level1", &QxLevel1BoundMap, &BackGr1Map1Layer, &QxLevel1Layer},
      {"Level2", &QxLevel2BoundMap, &BackGr2Map1Layer, &QxLevel2Layer},
  };
  return levels;
}

// The level of that name (letter case counts), or nullptr.
inline const LevelPicture* findLevelPicture(std::string_view name) {
  for (const LevelPicture& level : levelPictures())
    if (level.name == name) return &level;
  return nullptr;
}

// What the one-level game counts: frames composed and levels asked for.
struct ShotState {
  int32_t composed = 0;
  int32_t levels = 0;
};

// The game area of the back buffer as it stands.
inline Surface16 copyGameArea(const Display& display) {
  const Rect area = Intersect(display.gamearea(), display.back().bounds());
  Surface16 picture(area.width(), area.height());
  for (int32_t y = 0; y < area.height(); ++y)
    for (int32_t x = 0; x < area.width(); ++x)
      picture.at(x, y) = display.back().at(area.left + x, area.top + y);
  return picture;
}

// Plays the level for `frames` frames (at least 1) from view position
// `initpos` and answers the last frame's game area (320 x 240, RGB565);
// nothing when the level ended before that frame was drawn. `drawnFrom`,
// where given, gets the view position of that frame: the runtime holds the
// view inside the level. The pictures come from `resources`, else from files
// beside the program or in the working folder. SDL's dummy drivers are used
// whatever the environment says, so no window opens and no sound plays.
inline std::optional<Surface16> shootLevel(const LevelPicture& picture, Point2 initpos,
                                           int32_t frames, ResourceTable resources,
                                           Point2* drawnFrom = nullptr) {
  vesk::tools::UseDummyDrivers();

  SdlRuntime runtime;
  std::optional<Surface16> shot;

  Level<ShotState> level;
  level.boundmap = picture.boundmap();
  level.initpos = initpos;
  level.layers = {picture.background(), picture.tiles()};

  Game<ShotState> game;
  game.levels = {std::move(level)};
  game.nextlevelfunction = [](GSt<ShotState> g) {
    return accGSt([](ShotState s) { return std::pair{s.levels++ == 0 ? 1 : 0, s}; }, std::move(g));
  };
  game.quitfunction = [frames](GSt<ShotState> g) {
    const bool quit = g.gamestate.composed >= frames;
    return std::pair{quit, std::move(g)};
  };
  // Asked once a frame after everything is drawn into the back buffer (the
  // window thread waits meanwhile); this game has no text to add.
  game.textitems = [frames, &runtime, &shot, drawnFrom](GSt<ShotState> g) {
    if (++g.gamestate.composed == frames) {
      shot = copyGameArea(*runtime.display);
      const RuntimeState& state = runtime.runtime->state();
      if (drawnFrom != nullptr) *drawnFrom = Point2{state.viewx, state.viewy};
    }
    return std::pair{std::vector<GameText>{}, std::move(g)};
  };

  startGame(game, ShotState{}, {ScreenSize{{320, 240}}, ColorDepth{16}}, [&](EventLink& link) {
    runtime = MakeSdlRuntime(link, resources, nullptr, MixerSettings{});
    return runtime.runtime;
  });
  return shot;
}

// Writes an RGB565 picture as a 24-bit BMP file, whole or not at all; false
// with the reason in `error` when it cannot.
inline bool saveBmp24(const Surface16& picture, const std::string& path, std::string& error) {
  std::vector<uint16_t> pixels = picture.pixels();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture.width(), picture.height(), 16,
                                         picture.width() * 2, SDL_PIXELFORMAT_RGB565);
  if (surface == nullptr) {
    error = SDL_GetError();
    return false;
  }
  // SDL saves a picture of more than 8 bits without alpha as 24-bit BGR.
  error = tools::SaveBmp(surface, path);
  SDL_FreeSurface(surface);
  return error.empty();
}

}  // namespace vesk::levelshot
