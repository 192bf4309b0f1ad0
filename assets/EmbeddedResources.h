// The game's pictures, sounds and music, built into the program so that
// they are found before any file on disk.
#pragma once

#include "platform/Resources.h"

namespace vesk {

ResourceTable embeddedResources();

}  // namespace vesk
