/*
 * Builds the game's five levels, each once on first use as a function-local static, so every call
 * answers the same object. The four play levels come from `playLevel`. They differ only in bound
 * map and two layers, and share the play object list, samples and options. The title has its own
 * objects, music and options.
 */
#include "game/Levels.h"

#include "content/VeskGfx.h"
#include "content/maps/QxLevel0.h"
#include "content/maps/QxLevel0b.h"
#include "content/maps/QxLevel1.h"
#include "content/maps/QxLevel2.h"
#include "content/maps/QxTitle.h"
#include "game/Menu.h"
#include "game/Sounds.h"
#include "game/mainchar/MainChar.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {

// Every level starts with its view at x 0, y 216.
constexpr Point2 StartView{0, 216};
// Play levels bring objects to life four cells around the view.
constexpr int32_t PlayMargin = 4;

// The map is copied and its margins replaced by `PlayMargin`, whatever the map held.
Level<GameState> playLevel(const BoundMap& content, const Layer& background, const Layer& tiles) {
  Level<GameState> level;
  level.boundmap = content;
  level.boundmap.marginx = PlayMargin;
  level.boundmap.marginy = PlayMargin;
  level.initpos = StartView;
  level.layers = {background, tiles};
  level.objects = LevelObjects();
  level.soundsamples = SoundSamples();
  level.leveloptions = PlayLevelOptions();
  return level;
}

}  // namespace

// Esc ends every level; only the play levels fade in and out.
LevelOptions TitleOptions() {
  return LevelOptions{.fillbackground = std::nullopt,
                      .escquit = true,
                      .keyscroll = false,
                      .fadein = false,
                      .fadeout = false};
}
LevelOptions PlayLevelOptions() {
  return LevelOptions{.fillbackground = std::nullopt,
                      .escquit = true,
                      .keyscroll = false,
                      .fadein = true,
                      .fadeout = true};
}

const std::vector<VeskObject>& LevelObjects() {
  // One list shared by all four play levels: an entry added here appears in each of them, because
  // `playLevel` copies it into every level.
  static const std::vector<VeskObject> objects{
      LevelStartObject(), MainCharObject(),         FlyObject(),      FallingFlyObject(),
      ButterflyObject(),  FallingButterflyObject(), HeartObject(),    ExtraLifeObject(),
      FullLogObject(),    EmptyLogObject(),         DebrisObject(),   EnemyObject(),
      BeeObject(),        HopperObject(),           CloudObject(),    TreeObject(),
      WaterObject(),      SplashObject(),           SpringObject(),   FlashObject(),
      EndingObject(),     StatusObject(),           InFrontObject1(), InFrontObject2(),
      InFrontObject3(),   HazardObject(),
  };
  return objects;
}

const VeskObject& TitleMainCharObject() {
  static const VeskObject o = [] {
    VeskObject title = MainCharObject();
    // Both key events answer the state unchanged, so no key moves the title's character.
    const auto ignoreKey = [](int32_t, GameObjectState<GameState> st) { return st; };
    title.keydown = ignoreKey;
    title.keyup = ignoreKey;
    return title;
  }();
  return o;
}

const Level<GameState>& TitleLevel() {
  static const Level<GameState> level = [] {
    Level<GameState> title;
    title.boundmap = QxTitleBoundMap();
    title.initpos = StartView;
    title.layers = {BackGr3Map1Layer(), QxTitleLayer()};
    // No `LevelStartObject` here: `MenuObject` has code 0, `LevelStartCode`, the code the engine
    // creates when a level starts, so the menu is the object made at the start.
    title.objects = {TitleMainCharObject(), ButterflyObject(),  FallingButterflyObject(),
                     FlyObject(),           FallingFlyObject(), FullLogObject(),
                     ExtraLifeObject(),     MenuObject()};
    // Only the title sets music; the play levels set sound samples instead.
    title.music = TitleMusic();
    title.leveloptions = TitleOptions();
    return title;
  }();
  return level;
}

const Level<GameState>& Level0() {
  // Backgrounds alternate: Level0 and Level1 use BackGr1Map1Layer, Level0b and Level2 use
  // BackGr2Map1Layer.
  static const Level<GameState> level =
      playLevel(QxLevel0BoundMap(), BackGr1Map1Layer(), QxLevel0Layer());
  return level;
}
const Level<GameState>& Level0b() {
  static const Level<GameState> level =
      playLevel(QxLevel0bBoundMap(), BackGr2Map1Layer(), QxLevel0bLayer());
  return level;
}
const Level<GameState>& Level1() {
  static const Level<GameState> level =
      playLevel(QxLevel1BoundMap(), BackGr1Map1Layer(), QxLevel1Layer());
  return level;
}
const Level<GameState>& Level2() {
  static const Level<GameState> level =
      playLevel(QxLevel2BoundMap(), BackGr2Map1Layer(), QxLevel2Layer());
  return level;
}

}  // namespace vesk::game
