// What the X server's OpenGL is, learnt as any program learns it and not
// as the game does: a GL context of our own made through SDL, and its
// GL_RENDERER. In a child process, so that the OpenGL driver (Mesa, and
// its LLVM) stays out of the test program.
#pragma once

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/tools/OutputFixture.h"

namespace vesk::game::test {

struct ServerOpenGl {
  bool learnt = false;   // false: the child failed; `why` says how
  std::string renderer;  // GL_RENDERER; empty where no GL context can be made
  std::string why;
};

// True for an OpenGL that the processor draws, as Mesa names its drivers
// without a graphics card.
inline bool IsSoftwareOpenGl(const std::string& renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

// GL_RENDERER of the current GL context, or empty where there is none.
inline std::string CurrentGlRenderer() {
  if (SDL_GL_GetCurrentContext() == nullptr) return {};
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// A hidden window with a GL context on the display, and its renderer's
// name; "-" and why where none can be made.
inline std::string SayServerOpenGl(const std::string& display) {
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  std::string said = "-";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    said += std::string("SDL's video did not start: ") + SDL_GetError();
  } else if (SDL_Window* w = SDL_CreateWindow("OpenGL probe", 0, 0, 64, 64,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
    if (SDL_GLContext gl = SDL_GL_CreateContext(w)) {
      said = CurrentGlRenderer();
      SDL_GL_DeleteContext(gl);
    } else {
      said += std::string("no GL context: ") + SDL_GetError();
    }
    SDL_DestroyWindow(w);
  } else {
    said += std::string("no OpenGL window: ") + SDL_GetError();
  }
  return said;
}

// The OpenGL of the X server `display`, learnt in a child process.
inline ServerOpenGl AskServerOpenGl(const std::string& display) {
  const vesk::test::ChildEnd child =
      vesk::test::InChild([&] { return SayServerOpenGl(display); },
                          "the OpenGL probe (a GL context through SDL on " + display + ")");
  ServerOpenGl answer;
  if (child.status != 0 || child.said.empty()) {
    answer.why = "the OpenGL probe failed (status " + std::to_string(child.status) + ")";
    return answer;
  }
  answer.learnt = true;
  if (child.said.front() == '-')
    answer.why = child.said.substr(1);
  else
    answer.renderer = child.said;
  return answer;
}

}  // namespace vesk::game::test
