#include "engine/runtime/GameKeys.h"

#include "engine/StdGameDef.h"
#include "platform/Keys.h"

namespace vesk {

int32_t MapGameKey(int32_t vk) {
  switch (vk) {
    case VkBack: return KeyBackspace;
    case VkReturn: return KeyEnter;
    case VkEscape: return KeyEscape;
    case VkSpace: return KeySpace;
    case VkEnd: return KeyEnd;
    case VkHome: return KeyHome;
    case VkLeft: return KeyLeft;
    case VkUp: return KeyUp;
    case VkRight: return KeyRight;
    case VkDown: return KeyDown;
    default: break;
  }
  if (vk >= VkF1 && vk <= VkF1 + 11) return KeyF1 + (vk - VkF1);
  // Page up and down, and the keys from 41 on that have no name of their own.
  if (vk == 33 || vk == 34 || (vk >= 41 && vk <= 111) || (vk >= 124 && vk <= 127)) return vk;
  return 0;
}

}  // namespace vesk
