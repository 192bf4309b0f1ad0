// The exchange of object records with the runtime (`ObjectRecWords`, 30
// words), and the small lookups of the event dispatch: an object type's
// handle by code, the live instances by id, side bits as a `DirectionSet`.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/StdGameDef.h"
#include "engine/WinApi.h"
#include "engine/gamehandle.h"

namespace vesk {

// ---------------------------------------------------------------- words of the record

// The first Bool is bit 0, the eighth bit 7.
int32_t packbools(const std::array<bool, 8>& bools);

// The animation id that `currentsprite` k shows: the k-th of `spriteids`
// (0 when there is none) for k of 1 or more, -k for k of 0 or less, and 0
// for a type without sprites.
int32_t spriteanimation(int32_t currentsprite, const std::vector<int32_t>& spriteids);

// `currentsprite` in the high 16 bits, its animation id in the low 16 bits
// only: a failed registration's error code or an id above 0xffff must not
// spill into the sprite number.
int32_t spriteword(int32_t currentsprite, const std::vector<int32_t>& spriteids);

int32_t layerword(const LayerPosition& layer);
LayerPosition wordlayer(int32_t word);

// `Factor` r travels as minus `rfx` r, `Value` r as `rfx` r.
int32_t fvword(const FV& fv);
FV wordfv(int32_t word);

int32_t displayword(const DisplayOptions& d);
DisplayOptions worddisplay(int32_t word);

int32_t optionword(const ObjectOptions& o);
ObjectOptions wordoptions(int32_t word);

DirectionSet makedirectionset(int32_t sides);

ObjectRecWords toObjectRecWords(int32_t code, const std::vector<int32_t>& spriteids,
                                const GameObjectRec& rec);
// Decodes w2 to w30 (w1, the code, is not part of the record).
GameObjectRec fromObjectRecWords(const ObjectRecWords& words);

// ---------------------------------------------------------------- runtime access

WinResult setobjectrec(WinApi& win, int32_t id, int32_t code, const std::vector<int32_t>& spriteids,
                       const GameObjectRec& rec, int32_t toolbox);

struct ObjectRecRead {
  int32_t result = 0;
  GameObjectRec rec;
  int32_t toolbox = 0;
};

// A read that fails (the id is not live) yields the record of 30 zero words.
ObjectRecRead getobjectrec(WinApi& win, int32_t id, int32_t toolbox);

// ---------------------------------------------------------------- handles and instances

template <class GS>
bool cmpobjtypes(int32_t code, const GameObjectHandle<GS>& h) {
  return h.objtype == code;
}

// The first handle with that code among the level's object types, or null.
template <class GS>
GameObjectHandle<GS>* findobjecthandle(int32_t code, GameHandle<GS>& gh) {
  if (gh.levels.empty()) {
    return nullptr;
  }
  for (GameObjectHandle<GS>& h : gh.levels.front().objects) {
    if (cmpobjtypes(code, h)) {
      return &h;
    }
  }
  return nullptr;
}

// The handle replaces the first one of its `objtype`; without one the
// object list is kept as it is.
template <class GS>
GameHandle<GS> putobject(GameHandle<GS> gh, GameObjectHandle<GS> h) {
  if (GameObjectHandle<GS>* old = findobjecthandle(h.objtype, gh)) {
    *old = std::move(h);
  }
  return gh;
}

// The state of the first pair with that id, or null.
template <class S>
S* lookupinstance(int32_t id, Instances<S>& list) {
  for (auto& [key, state] : list) {
    if (key == id) {
      return &state;
    }
  }
  return nullptr;
}

// The first pair with that id gets the new state; the pairs before it come
// back in reverse order (without the id, the whole list is reversed). Only
// the first pair of an id counts, so the order carries no meaning.
template <class S>
void replaceinstance(int32_t id, S state, Instances<S>& list) {
  auto it = list.begin();
  while (it != list.end() && it->first != id) {
    ++it;
  }
  std::reverse(list.begin(), it);
  if (it != list.end()) {
    it->second = std::move(state);
  }
}

// Drops the first pair with that id; the pairs before it come back in
// reverse order.
template <class S>
void removeinstance(int32_t id, Instances<S>& list) {
  auto it = list.begin();
  while (it != list.end() && it->first != id) {
    ++it;
  }
  std::reverse(list.begin(), it);
  if (it != list.end()) {
    list.erase(it);
  }
}

}  // namespace vesk
