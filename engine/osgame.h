// The engine's operating-system layer on the logic side: the forwarders that
// turn colours and requests into words, the row packer of maps, and the
// dispatch of engine events to the game (`handleGameEvents`) with the level
// request that runs it (`OSPlayLevel`).
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/EngineOS.h"
#include "engine/StdGameDef.h"
#include "engine/gamehandle.h"
#include "engine/gameobjectutils.h"

namespace vesk {

// ---------------------------------------------------------------- forwarders

// The rows of a map, each as `width` little-endian cells, in row order. The
// runtime reads width x height cells, so a row shorter than `width` is
// padded with 0 and a longer one is cut; each such row is reported on stderr
// naming the map.
CountedString packrows(const MapRows& rows, int32_t width, std::string_view mapname);

// Red, green and blue of a colour, each limited to 0..255.
std::array<int32_t, 3> colourRGB(const Colour& c);

// Request 1903 (id, volume, pan, frequency, delay, 0); always answers 0.
WinResult OSPlaySoundSample(const EngineOS& os, int32_t id, int32_t volume, int32_t pan,
                            int32_t frequency, int32_t delay, int32_t tb);
// Request 1904 (code, subcode, x, y, 0, 0); always answers 0.
WinResult OSInitGameObject(const EngineOS& os, int32_t code, int32_t subcode, int32_t x, int32_t y,
                           int32_t tb);
// Request 1905 (event, p1, p2, destination, subdestination, delay); always answers 0.
WinResult OSCreateUserEvent(const EngineOS& os, int32_t event, int32_t p1, int32_t p2,
                            int32_t destination, int32_t subdestination, int32_t delay, int32_t tb);
// `WinSetLevelOptions`: the fill colour's components, or -1, -1, -1 without one.
WinResult OSSetLevelOptions(const EngineOS& os, const LevelOptions& options, int32_t tb);
// `WinInitSoundSample` of one sample.
WinResult OSInitSoundSample(const EngineOS& os, const SoundSample& sample, int32_t tb);
// `WinDrawGameText` with the 18 words of one text item.
WinResult OSDrawGameText(const EngineOS& os, const GameText& text, int32_t tb);

// ---------------------------------------------------------------- events without an object

using Movements = std::vector<std::pair<int32_t, LayerMovement>>;

// The first layer with that key places the layer; a missing key is a
// run-time error naming `FindMovement`.
Point2 FindMovement(int32_t key, const Movements& movements, Point2 view, int32_t frame);

// Arrow keys change the automatic scroll speeds by one.
std::pair<int32_t, int32_t> keyScrollStep(int32_t key, int32_t dx, int32_t dy);

// ---------------------------------------------------------------- dispatch

template <class GS>
struct OSGameData {
  Movements movements;
  GS gamestate;
  GameHandle<GS> gamehandle;
};

inline constexpr CrossCallInfo kReplyNone{ReplyNone, 0, 0, 0, 0, 0, 0};

// An object event (502 to 510, 512) for the object type of its code.
template <class GS>
void handleObjectEvent(const CrossCallInfo& m, OSGameData<GS>& data, int32_t& tb,
                       const EngineOS& os) {
  using State = GameObjectState<GS>;
  const int32_t code = m.p1;
  GameObjectHandle<GS>* h = findobjecthandle(code, data.gamehandle);
  if (h == nullptr) {
    return;
  }
  if (m.code == EvObjectInit) {  // (code, subcode, id, x, y, frame): nothing to read
    const int32_t id = m.p3;
    State r =
        h->initobject(m.p2, Point2{m.p4, m.p5}, m.p6, toGSt(std::move(data.gamestate), tb, &os));
    h->instances.insert(h->instances.begin(), {id, std::move(r.objstate)});
    std::tie(data.gamestate, tb) = fromGSt(std::move(r.gamestate));
    tb = setobjectrec(os.win, id, code, h->spriteids, r.objrec, tb).toolbox;
    return;
  }
  const int32_t id = m.p2;
  GameObjectRec other;
  if (m.code == EvObjectCollide) {
    ObjectRecRead o = getobjectrec(os.win, m.p4, tb);
    other = std::move(o.rec);
    tb = o.toolbox;
  }
  ObjectRecRead own = getobjectrec(os.win, id, tb);
  GameObjectRec rec = std::move(own.rec);
  GSt<GS> g = toGSt(std::move(data.gamestate), own.toolbox, &os);
  if (std::any* s = lookupinstance(id, h->instances)) {
    if (m.code == EvObjectDone) {
      g = h->done(State{std::move(*s), rec, std::move(g)});
      removeinstance(id, h->instances);
    } else {
      State st{std::move(*s), std::move(rec), std::move(g)};
      State r;
      switch (m.code) {
        case EvObjectMove: r = h->move(std::move(st)); break;
        case EvObjectTouchBound:
          r = h->touchbound(makedirectionset(m.p3), m.p4, std::move(st));
          break;
        case EvObjectCollide:
          r = h->collide(makedirectionset(m.p5), m.p3, std::move(other), std::move(st));
          break;
        case EvObjectAnimation: r = h->animation(std::move(st)); break;
        case EvObjectFrameTimer: r = h->frametimer(std::move(st)); break;
        case EvObjectKeyDown: r = h->keydown(m.p3, std::move(st)); break;
        case EvObjectKeyUp: r = h->keyup(m.p3, std::move(st)); break;
        default: r = h->userevent(m.p3, m.p4, m.p5, std::move(st)); break;
      }
      replaceinstance(id, std::move(r.objstate), h->instances);
      rec = std::move(r.objrec);
      g = std::move(r.gamestate);
    }
  }
  std::tie(data.gamestate, tb) = fromGSt(std::move(g));
  tb = setobjectrec(os.win, id, code, h->spriteids, rec, tb).toolbox;
}

// Event 511: the game's text items, drawn in list order.
template <class GS>
void handleTextItems(OSGameData<GS>& data, int32_t& tb, const EngineOS& os) {
  auto [items, g] = data.gamehandle.textitems(toGSt(std::move(data.gamestate), tb, &os));
  std::tie(data.gamestate, tb) = fromGSt(std::move(g));
  for (const GameText& item : items) {
    tb = OSDrawGameText(os, item, tb).toolbox;
  }
}

// Answers one engine event. `data` and `tb` are threaded in place: each
// event sees the game state, the object states and the toolbox word as the
// previous event left them.
template <class GS>
CrossCallInfo handleGameEvents(const CrossCallInfo& m, OSGameData<GS>& data, int32_t& tb,
                               const EngineOS& os) {
  switch (m.code) {
    case EvKeyScroll: {
      const auto [dx, dy] = keyScrollStep(m.p1, m.p2, m.p3);
      return CrossCallInfo{ReplyTwo, dx, dy, 0, 0, 0, 0};
    }
    case EvLayerMovement: {
      const Point2 p = FindMovement(m.p1, data.movements, Point2{m.p2, m.p3}, m.p4);
      return CrossCallInfo{ReplyTwo, p.x, p.y, 0, 0, 0, 0};
    }
    case EvObjectInit:
    case EvObjectMove:
    case EvObjectDone:
    case EvObjectTouchBound:
    case EvObjectCollide:
    case EvObjectAnimation:
    case EvObjectFrameTimer:
    case EvObjectKeyDown:
    case EvObjectKeyUp:
    case EvObjectUserEvent: handleObjectEvent(m, data, tb, os); return kReplyNone;
    case EvTextItems: handleTextItems(data, tb, os); return kReplyNone;
    case EvQuitLevel: {
      auto [quit, g] = data.gamehandle.quitfunction(toGSt(std::move(data.gamestate), tb, &os));
      std::tie(data.gamestate, tb) = fromGSt(std::move(g));
      return CrossCallInfo{ReplyOne, quit ? -1 : 0, 0, 0, 0, 0, 0};
    }
    default: os.beep(0x40); return kReplyNone;
  }
}

// Runs one level: request 1901 with `handleGameEvents` as its call-back.
// Answers the game state that the level's last event left, and the word.
template <class GS>
std::pair<GS, int32_t> OSPlayLevel(Movements movements, GS gs, GameHandle<GS> gh, int32_t tb,
                                   const EngineOS& os) {
  OSGameData<GS> data{std::move(movements), std::move(gs), std::move(gh)};
  auto onEvent = [&](const CrossCallInfo& event) { return handleGameEvents(event, data, tb, os); };
  os.requests.requestWithCallbacks(CrossCallInfo{RqPlayLevel, 0, 0, 0, 0, 0, 0},
                                   EventCallback(onEvent));
  return {std::move(data.gamestate), tb};
}

}  // namespace vesk
