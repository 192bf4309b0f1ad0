// Which of SDL's renderers draws into the game window, chosen before the
// window is made: the window is then made once, with what that renderer
// needs. Left to itself, SDL makes a renderer's window again when it lacks
// what the renderer needs (an OpenGL context of the right kind, or a hardware
// renderer behind the software renderer's surface), and what was sent to the
// first window (a request to close it) is lost.
//
// The choice follows the player's settings as SDL reads them: SDL_RENDER_DRIVER
// names the renderer, SDL_FRAMEBUFFER_ACCELERATION what stands behind the
// software renderer's surface.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DriverNames.h"

namespace vesk {

// The player's settings; nothing where one is not set. Set but empty, each is
// read as SDL reads it: SDL_RENDER_DRIVER as not set, SDL_FRAMEBUFFER_ACCELERATION
// as off.
struct RendererSettings {
  std::optional<std::string> renderDriver;             // SDL_RENDER_DRIVER
  std::optional<std::string> framebufferAcceleration;  // SDL_FRAMEBUFFER_ACCELERATION
};

// Why the renderer of that name cannot run here; empty when it can.
using WhyRendererCannotRun = std::function<std::string(std::string_view renderer)>;

struct RendererChoice {
  // The renderer, as SDL names it; empty when none can run here.
  std::string renderer;
  // For the software renderer: the hardware renderer SDL puts behind the
  // window's surface, as SDL_FRAMEBUFFER_ACCELERATION asks; empty when the
  // software renderer draws into the window's own framebuffer.
  std::string behind;
  // The settings that cannot be followed here, and why: one line each, for the player.
  std::vector<std::string> notes;

  // The renderer the window is made for: the one behind the surface, if any.
  const std::string& windowRenderer() const { return behind.empty() ? renderer : behind; }
};

// The renderer SDL_RENDER_DRIVER names when it can run here, else the first of
// `drivers` (SDL's own order) that can. `whyNot` is asked about a renderer
// only when the choice depends on it, and at most once.
RendererChoice ChooseRenderer(const RendererSettings& settings,
                              std::span<const std::string> drivers,
                              const WhyRendererCannotRun& whyNot);

// The OpenGL context a renderer of SDL's draws with, as SDL's renderer asks
// for it: a window made for it must have been made with these attributes.
struct GlContext {
  bool es = false;  // OpenGL ES, not desktop OpenGL
  int major = 0;
  int minor = 0;
  friend bool operator==(const GlContext&, const GlContext&) = default;
};

// Nothing for a renderer without an OpenGL context (software).
std::optional<GlContext> GlContextOf(std::string_view renderer);

}  // namespace vesk
