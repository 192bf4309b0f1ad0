// The steps of a frame that the runtime keeps to itself, reached one at a
// time by tests that check each on its own.
#pragma once

#include "engine/runtime/Runtime.h"

namespace vesk::test {

class RuntimeTestAccess {
 public:
  explicit RuntimeTestAccess(Runtime& rt) : rt_(rt) {}

  int32_t ComposeFrame(Wipe wipe) { return rt_.ComposeFrame(wipe); }
  void GameWindowProc(const WindowMessage& message) { rt_.GameWindowProc(message); }
  void StepObjects() { rt_.StepObjects(); }
  void FollowView() { rt_.FollowView(); }
  void CreateObjectFromCell(int64_t col, int64_t row) { rt_.CreateObjectFromCell(col, row); }
  void RemoveObjects(Removal removal, int32_t id = 0) { rt_.RemoveObjects(removal, id); }
  int32_t QueryBoundCell(int64_t col, int64_t row, int32_t options, int32_t bounds,
                         int32_t extra) const {
    return rt_.QueryBoundCell(col, row, options, bounds, extra);
  }
  void AdvanceTileSequences() { rt_.AdvanceTileSequences(); }
  void SyncObjectPosition(ObjectEntry& entry) { rt_.SyncObjectPosition(entry); }

 private:
  Runtime& rt_;
};

// The frame's parts of `rt`: Internals(w.rt).StepObjects().
inline RuntimeTestAccess Internals(Runtime& rt) { return RuntimeTestAccess(rt); }

}  // namespace vesk::test
