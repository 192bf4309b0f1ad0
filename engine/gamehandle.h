// The engine's working copies of the game's definitions for one level: the
// object types gain the runtime's animation ids of their sprites and the
// states of their live objects. Built afresh for every level.
#pragma once

#include <any>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/StdGameDef.h"

namespace vesk {

// Live objects of one type: (object id, the object's own state) pairs.
template <class S>
using Instances = std::vector<std::pair<int32_t, S>>;

// A working copy of one object type; createObjectHandle copies every field from the GameObject
// except `spriteids` and `instances`, which start empty.
template <class GS>
struct GameObjectHandle {
  using State = GameObjectState<GS>;
  int32_t objtype = 0;
  std::vector<Sprite> sprites;
  // Runtime animation ids, where sprite k's id sits at index k-1, as spriteanimation reads them;
  // empty until filled.
  std::vector<int32_t> spriteids;
  // Object states are held as std::any, so reading one back needs the concrete state type.
  Instances<std::any> instances;
  decltype(GameObject<GS>::initobject) initobject;
  decltype(GameObject<GS>::done) done;
  decltype(GameObject<GS>::move) move;
  decltype(GameObject<GS>::animation) animation;
  decltype(GameObject<GS>::touchbound) touchbound;
  decltype(GameObject<GS>::collide) collide;
  decltype(GameObject<GS>::frametimer) frametimer;
  decltype(GameObject<GS>::keydown) keydown;
  decltype(GameObject<GS>::keyup) keyup;
  decltype(GameObject<GS>::userevent) userevent;
};

// A level with its object types turned into handles; createLevelHandle copies the other fields
// straight from the Level.
template <class GS>
struct LevelHandle {
  BoundMap boundmap;
  Point2 initpos;
  std::vector<Layer> layers;
  std::vector<GameObjectHandle<GS>> objects;
  std::optional<Music> music;
  std::vector<SoundSample> soundsamples;
  LevelOptions leveloptions;
};

// Holds one handle per level, plus the game's quit and next-level functions and text items copied
// from the Game.
template <class GS>
struct GameHandle {
  std::vector<LevelHandle<GS>> levels;
  decltype(Game<GS>::quitfunction) quitfunction;
  decltype(Game<GS>::nextlevelfunction) nextlevelfunction;
  decltype(Game<GS>::textitems) textitems;
};

template <class GS>
GameObjectHandle<GS> createObjectHandle(const GameObject<GS>& o) {
  // Positional aggregate initialization: the order must match GameObjectHandle's members, and the
  // two empty braces fill `spriteids` and `instances`, so adding or moving a member means changing
  // this list too.
  return GameObjectHandle<GS>{o.objtype,    o.sprites, {},          {},           o.initobject,
                              o.done,       o.move,    o.animation, o.touchbound, o.collide,
                              o.frametimer, o.keydown, o.keyup,     o.userevent};
}

template <class GS>
LevelHandle<GS> createLevelHandle(const Level<GS>& l) {
  std::vector<GameObjectHandle<GS>> objects;
  objects.reserve(l.objects.size());
  for (const GameObject<GS>& o : l.objects) {
    objects.push_back(createObjectHandle(o));
  }
  // Positional as well, so this list must follow LevelHandle's field order.
  return LevelHandle<GS>{l.boundmap, l.initpos,      l.layers,      std::move(objects),
                         l.music,    l.soundsamples, l.leveloptions};
}

template <class GS>
GameHandle<GS> createGameHandle(const Game<GS>& g) {
  std::vector<LevelHandle<GS>> levels;
  levels.reserve(g.levels.size());
  // Handles are built in the Game's level order, so levels[i] comes from g.levels[i].
  for (const Level<GS>& l : g.levels) {
    levels.push_back(createLevelHandle(l));
  }
  return GameHandle<GS>{std::move(levels), g.quitfunction, g.nextlevelfunction, g.textitems};
}

}  // namespace vesk
