// A screen for the benchmarks: no window, every set-up step succeeds, and
// nothing is shown or kept, so that presenting costs nothing.
#pragma once

#include <optional>

#include "platform/Screen.h"

namespace vesk::bench {

class NullScreen : public Screen {
 public:
  bool openWindow(std::string_view, int32_t, int32_t, bool) override { return true; }
  void closeWindow() override {}
  bool perform(DisplayStep) override { return true; }
  bool setDisplayMode(int32_t, int32_t, int32_t) override { return true; }
  void releaseDisplay() override {}
  void showCursor(bool) override {}
  void present(const Surface16&) override {}
  std::optional<ScreenMessage> poll() override { return std::nullopt; }
};

}  // namespace vesk::bench
