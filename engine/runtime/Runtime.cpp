// The runtime object, object lookup, ids and the raising of events.
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <vector>

#include "platform/Report.h"

namespace vesk {

namespace {

void GameWindowFailed() { fatalError("Game Window could not be created"); }

}  // namespace

Runtime::Runtime(EventLink& link) : Runtime(link, nodevices_) {}

Runtime::Runtime(EventLink& link, FrameDevices& devices)
    : onFatal(GameWindowFailed), link_(link), devices_(&devices) {}

void Runtime::WinInitGameGlobals() {
  state_.gamewindow = 0;
  state_.running = false;
  state_.framecounter = 0;
}

ObjectEntry* Runtime::FindObject(int32_t id) {
  for (ObjectEntry& o : state_.objectlist) {
    if (o.objectid == id) return &o;
  }
  return nullptr;
}

// The smallest id of 1 or more that no listed entry has (an entry whose done
// event is running still holds its id).
int32_t Runtime::NewObjectId() const {
  std::vector<int32_t> used;
  used.reserve(state_.objectlist.size());
  for (const ObjectEntry& o : state_.objectlist) {
    if (o.objectid >= 1) used.push_back(o.objectid);
  }
  std::sort(used.begin(), used.end());
  int32_t id = 1;
  for (int32_t u : used) {
    if (u == id) {
      ++id;
    } else if (u > id) {
      break;
    }
  }
  return id;
}

void Runtime::SyncObjectPosition(ObjectEntry& entry) {
  entry.oldx = entry.posx;
  entry.oldy = entry.posy;
  entry.fixx = entry.oldfixx = sat32(static_cast<int64_t>(entry.posx) * 256);
  entry.fixy = entry.oldfixy = sat32(static_cast<int64_t>(entry.posy) * 256);
}

CrossCallInfo Runtime::RaiseEvent(const CrossCallInfo& event) {
  return RaiseEngineEvent(link_, event);
}

CrossCallInfo Runtime::RaiseObjectEvent(ObjectEntry& entry, const CrossCallInfo& event) {
  const int32_t x = entry.posx;
  const int32_t y = entry.posy;
  state_.currentobject = entry.objectid;
  const CrossCallInfo reply = RaiseEvent(event);
  state_.currentobject = 0;
  if (entry.posx != x || entry.posy != y) SyncObjectPosition(entry);
  return reply;
}

}  // namespace vesk
