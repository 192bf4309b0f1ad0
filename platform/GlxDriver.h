// What the X server's OpenGL driver says of itself (GLX_MESA_query_renderer),
// learnt before any window is made: whether a graphics card draws, and the
// renderer's name. Asked on a connection of its own to the X display, through
// the OpenGL library SDL would load (libGL.so.1, or SDL_OPENGL_LIBRARY), with
// no window and no OpenGL context. The library loads its driver for the
// display to answer (Mesa: swrast_dri with its LLVM, where no graphics card
// draws); the library and the connection are let go after.
#pragma once

#include <optional>

#include "platform/RendererChoice.h"

namespace vesk {

// Nothing where the display has no GLX, the library does not load, or the
// driver does not answer.
std::optional<OpenGlDriver> QueryGlxDriver();

}  // namespace vesk
