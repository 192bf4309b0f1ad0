// OpenGL on the display through EGL, as SDL reaches it on Wayland and, with
// SDL_VIDEO_X11_FORCE_EGL, on X: whether EGL starts on the display, whether
// an OpenGL ES 2 context (what SDL's renderers ask of EGL) can be made, and
// what its renderer is called ("llvmpipe (LLVM 15.0.6, 256 bits)" where the
// processor draws). Asked through the EGL library SDL would load (libEGL.so.1,
// or SDL_VIDEO_EGL_DRIVER) on a connection of its own to the display ($DISPLAY,
// or $WAYLAND_DISPLAY); like GLX's questions, never in the game's own process.
#pragma once

#include "platform/OpenGlAnswer.h"

namespace vesk {

// `way`: EglOnX11 or EglOnWayland.
OpenGlFound AskEgl(OpenGlWay way);

}  // namespace vesk
