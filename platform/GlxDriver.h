// OpenGL on the X display through GLX, as the OpenGL check asks in a process
// of its own: whether the server has GLX, what the driver says of itself
// (GLX_MESA_query_renderer), whether a context can be made, and whether it
// draws directly or through the X server (indirect GLX). Asked on a
// connection of its own to the display ($DISPLAY), through the OpenGL library
// SDL would load (libGL.so.1, or SDL_OPENGL_LIBRARY). The library loads its
// driver for the display to answer (Mesa: swrast_dri with its LLVM, where no
// graphics card draws), and a context starts the driver's threads: never
// asked in the game's own process.
#pragma once

#include "platform/OpenGlAnswer.h"

namespace vesk {

OpenGlFound AskGlx();

}  // namespace vesk
