// The dispatch of engine events to the game (`handleGameEvents`) and the
// level request that runs it (`OSPlayLevel`): the engine's side of the
// framework's messages, compiled only where a game's level loop is (the
// game-facing header does not reach it).
#pragma once

#include <any>
#include <cstdint>
#include <utility>

#include "engine/EngineOS.h"
#include "engine/osgame.h"
#include "engine/runtime/EngineCalls.h"

namespace vesk {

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
