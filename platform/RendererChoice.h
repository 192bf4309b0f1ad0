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

// Why a hardware renderer is passed over unless the player names it, or
// nothing else draws: OpenGL drawn by the processor (the window's own
// framebuffer costs far less), or OpenGL the game cannot be sure of.
struct PassOver {
  std::string why;    // "OpenGL draws on the processor here: llvmpipe (...)"
  bool said = false;  // the player is told, where the game then draws without it
  friend bool operator==(const PassOver&, const PassOver&) = default;
};

// What is found out about SDL's renderers here, each asked only where the
// choice depends on it, and at most once a renderer.
struct RendererProbe {
  // Why the renderer of that name cannot run here; empty when it can.
  std::function<std::string(std::string_view renderer)> whyNot;
  // For a hardware renderer: why it is passed over; nothing where it is not.
  // Never asked about the software renderer.
  std::function<std::optional<PassOver>(std::string_view renderer)> passOver;
};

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
// `drivers` (SDL's own order) that can, passing over a hardware renderer the
// probe passes over (the software renderer, drawing straight into the
// window's own framebuffer, costs less than OpenGL drawn by the processor,
// and cannot fail as OpenGL the game is unsure of can). Such a renderer is
// taken only where nothing else can run, or where the player names it; where
// one is passed over with a reason to say, the notes say it, once a reason.
RendererChoice ChooseRenderer(const RendererSettings& settings,
                              std::span<const std::string> drivers, const RendererProbe& probe);

// False where the settings alone keep the choice from asking about OpenGL:
// SDL_RENDER_DRIVER names the software renderer, and SDL_FRAMEBUFFER_ACCELERATION
// puts nothing behind its surface. Then what OpenGL the display offers
// cannot change the renderer, as long as the software renderer can draw
// here (it cannot on a screen whose pixel format SDL does not know, which
// only SDL's video tells: then the choice asks after all).
bool ChoiceMayAskAboutOpenGl(const RendererSettings& settings);

// What an OpenGL driver says of itself (GLX_MESA_query_renderer): whether a
// graphics card draws, and the renderer's name; each nothing where not said.
struct OpenGlDriver {
  std::optional<bool> accelerated;
  std::optional<std::string> renderer;
  friend bool operator==(const OpenGlDriver&, const OpenGlDriver&) = default;
};

// True when the driver draws on the processor: it says it is not
// accelerated, or it is one of Mesa's renderers without a graphics card
// (llvmpipe, softpipe, swrast). A driver that says nothing counts as a
// graphics card: nothing changes where that cannot be told.
bool DrawsOnProcessor(const OpenGlDriver& driver);

// True when vertical sync leaves the game its 60 frames a second: the
// display refreshes 60 times a second or a whole multiple of that, within
// half a hertz. A swap waits for the next refresh, so at 50 Hz the game,
// which counts time in frames, would run a sixth slow; elsewhere the frame
// pacer alone sets the pace. 0 (a rate SDL does not know) is no such rate.
bool VsyncKeepsPace(double refreshHz);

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
