// The quoting of text from outside lives in the platform layer, so that the
// game's own messages and the tools' quote alike.
#pragma once

#include "platform/QuoteForMessage.h"
