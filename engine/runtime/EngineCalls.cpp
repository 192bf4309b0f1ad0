/*
 * Carries engine events and requests between the window and logic threads as seven-word replies.
 * RaiseEngineEvent lets the link deliver an event and keeps the game's reply, except when none
 * came back or when the closing process meets the quit question; NeutralReply answers instead in
 * those cases. RequestHandlers::serve turns away a request that arrives while an event waits,
 * unless it is nestable, and otherwise dispatches by code to the virtual handlers, of which only
 * window creation yields a word to answer.
 */
#include "engine/runtime/EngineCalls.h"

#include <optional>
#include <string>

#include "platform/Report.h"

namespace vesk {
namespace {

constexpr CrossCallInfo kDone{ReplyNone, 0, 0, 0, 0, 0, 0};

CrossCallInfo NeutralReply(const CrossCallInfo& event, bool closing) {
  if (event.code == EvKeyScroll) {
    return CrossCallInfo{ReplyTwo, event.p2, event.p3, 0, 0, 0, 0};
  }
  if (event.code == EvQuitLevel) {
    // A non-zero first word ends the level in PlayFrame, so a closing process answers -1 and
    // quits.
    return CrossCallInfo{ReplyOne, closing ? -1 : 0, 0, 0, 0, 0, 0};
  }
  return kDone;
}

}  // namespace

CrossCallInfo RaiseEngineEvent(EventLink& link, const CrossCallInfo& event) {
  const std::optional<CrossCallInfo> reply = link.raise(event);
  const bool closing = link.closing();
  if (!reply || (closing && event.code == EvQuitLevel)) return NeutralReply(event, closing);
  return *reply;
}

CrossCallInfo RequestHandlers::serve(const CrossCallInfo& rq, const CrossCallInfo* duringEvent) {
  const bool nestable =
      rq.code == RqPlaySoundSample || rq.code == RqInitGameObject || rq.code == RqCreateUserEvent;
  if (duringEvent != nullptr && !nestable) {
    warning("request " + std::to_string(rq.code) + " during event " +
            std::to_string(duringEvent->code) + ": not expected, answered without handling");
    return kDone;
  }
  switch (rq.code) {
    case RqCreateGameWindow:
      return CrossCallInfo{ReplyOne, WinCreateGameWindow(rq.p1, rq.p2, rq.p3, rq.p4), 0, 0, 0, 0,
                           0};
    case RqPlayLevel: WinPlayLevel(); return kDone;
    case RqPlaySoundSample: WinPlaySoundSample(rq.p1, rq.p2, rq.p3, rq.p4, rq.p5); return kDone;
    case RqInitGameObject: WinInitGameObject(rq.p1, rq.p2, rq.p3, rq.p4); return kDone;
    case RqCreateUserEvent:
      WinCreateUserEvent(rq.p1, rq.p2, rq.p3, rq.p4, rq.p5, rq.p6);
      return kDone;
    default:
      warning("unknown request " + std::to_string(rq.code) + ": answered without handling");
      return kDone;
  }
}

}  // namespace vesk
