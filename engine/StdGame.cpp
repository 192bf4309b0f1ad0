/*
 * Beeps by writing BEL to stderr and flushing at once, ignoring the argument.
 */
#include "engine/StdGame.h"

#include <cstdio>

namespace vesk {

void MessageBeep(int32_t) {
  std::fputc('\a', stderr);
  std::fflush(stderr);
}

}  // namespace vesk
