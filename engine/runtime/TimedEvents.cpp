// Sound plays and user events delayed by frames.
#include <iterator>
#include <variant>

#include "engine/runtime/Runtime.h"

namespace vesk {

void Runtime::QueueTimedEvent(const TimedEvent& event) { state_.eventlist.push_front(event); }

void Runtime::FreeTimedEvents() { state_.eventlist.clear(); }

void Runtime::WinPlaySoundSample(int32_t id, int32_t volume, int32_t pan, int32_t frequency,
                                 int32_t delay) {
  QueueTimedEvent({TimedEvent::Kind::Sound, 0, id, volume, pan, frequency, AllActive{}, -1, delay});
}

void Runtime::WinCreateUserEvent(int32_t event, int32_t p1, int32_t p2, int32_t target,
                                 int32_t subcode, int32_t delay) {
  if (event < 0) return;
  int32_t destination = target;
  if (target == 0) {
    destination = -state_.currentobject;  // Self; with no current object: everyone
  } else if (target == -1) {
    destination = 0;  // AllObjects
  }
  QueueTimedEvent({TimedEvent::Kind::User, event, p1, p2, 0, 0, DestinationFromWord(destination),
                   subcode, delay});
}

// Every queued event counts down once; the due ones fire in list order
// (newest first). Events queued by their handlers sit in front of the walk's
// position, so they wait for the next step, and erasing a fired event never
// touches them.
void Runtime::FireTimedEvents() {
  auto& list = state_.eventlist;
  for (auto it = list.begin(); it != list.end();) {
    const auto next = std::next(it);
    it->delay = satSub(it->delay, 1);
    if (it->delay > 0) {
      it = next;
      continue;
    }
    const TimedEvent event = *it;
    if (event.kind == TimedEvent::Kind::Sound) {
      devices_->PlaySample(event.p1, event.p2, event.p3, event.p4);
    } else {
      DeliverUserEvent(event);
    }
    list.erase(it);
    it = next;
  }
}

namespace {

bool Selects(const EventDestination& d, const ObjectEntry& o) {
  struct Visit {
    const ObjectEntry& o;
    bool operator()(AllActive) const { return true; }
    bool operator()(ObjectWithId one) const { return o.objectid == one.objectid; }
    bool operator()(BoundMask mask) const { return (o.ownbounds & mask.bits) != 0; }
  };
  return std::visit(Visit{o}, d);
}

}  // namespace

void Runtime::DeliverUserEvent(const TimedEvent& event) {
  for (ObjectEntry& o : state_.objectlist) {
    if (o.active == 0) continue;
    if (event.subdestination != -1 && o.subcode != event.subdestination) continue;
    if (!Selects(event.destination, o)) continue;
    RaiseObjectEvent(o,
                     {EvObjectUserEvent, o.objtype, o.objectid, event.code, event.p1, event.p2, 0});
  }
}

}  // namespace vesk
