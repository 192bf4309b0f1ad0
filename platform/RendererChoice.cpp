#include "platform/RendererChoice.h"

#include <algorithm>
#include <cmath>

#include "platform/QuoteForMessage.h"

namespace vesk {
namespace {

constexpr std::string_view kSoftware = "software";

// Asks about each renderer once, whichever part of the choice asks first.
class Availability {
 public:
  Availability(std::span<const std::string> drivers, const RendererProbe& probe)
      : drivers_(drivers), probe_(probe), whyNot_(drivers.size()), passOver_(drivers.size()) {
    // The software renderer is not asked: it is the processor's by its nature.
    for (size_t i = 0; i < drivers.size(); ++i)
      if (drivers[i] == kSoftware) passOver_[i].emplace();
  }

  // The index of the renderer SDL knows by that name, if any.
  std::optional<size_t> find(std::string_view name) const {
    for (size_t i = 0; i < drivers_.size(); ++i)
      if (SameDriverName(drivers_[i], name)) return i;
    return std::nullopt;
  }

  const std::string& whyNot(size_t i) { return ask(whyNot_[i], probe_.whyNot, i); }

  const std::optional<PassOver>& passOver(size_t i) {
    std::optional<std::optional<PassOver>>& answer = passOver_[i];
    if (!answer) answer = probe_.passOver ? probe_.passOver(drivers_[i]) : std::nullopt;
    return *answer;
  }

  // Every renderer with why it cannot run.
  std::string reasons() {
    std::string text;
    for (size_t i = 0; i < drivers_.size(); ++i)
      text += (text.empty() ? "" : ", ") + drivers_[i] + " (" + whyNot(i) + ")";
    return text;
  }

  std::span<const std::string> drivers() const { return drivers_; }

 private:
  using Answers = std::vector<std::optional<std::string>>;
  const std::string& ask(std::optional<std::string>& answer,
                         const std::function<std::string(std::string_view)>& question, size_t i) {
    if (!answer) answer = question ? question(drivers_[i]) : std::string();
    return *answer;
  }

  std::span<const std::string> drivers_;
  const RendererProbe& probe_;
  Answers whyNot_;
  std::vector<std::optional<std::optional<PassOver>>> passOver_;
};

// SDL's first renderer that runs here, passing over the hardware renderers
// the probe passes over; one of those only where nothing else runs (on an X
// screen whose pixel format SDL's software drawing does not know, OpenGL on
// the processor still draws). Whether a renderer is passed over is asked
// first: a renderer passed over is not loaded to learn that it runs. The
// reasons to say for those passed over before the one taken go to `said`,
// once each.
std::optional<size_t> FirstThatRuns(Availability& can, std::vector<std::string>& said) {
  const size_t count = can.drivers().size();
  for (size_t i = 0; i < count; ++i) {
    if (const std::optional<PassOver>& over = can.passOver(i)) {
      if (over->said && std::find(said.begin(), said.end(), over->why) == said.end())
        said.push_back(over->why);
      continue;
    }
    if (can.whyNot(i).empty()) return i;
  }
  said.clear();
  for (size_t i = 0; i < count; ++i)
    if (can.whyNot(i).empty()) return i;
  return std::nullopt;
}

// The renderer `renderer` (what setting=value asks for), if it can run here;
// otherwise nothing, and `note` says what is wrong with the setting.
std::optional<size_t> Named(Availability& can, const std::string& setting, const std::string& value,
                            std::string_view renderer, std::string& note) {
  const std::optional<size_t> i = can.find(renderer);
  if (!i) {
    note = setting + "=" + QuoteForMessage(value) + " names no renderer SDL has here (" +
           DriverNameList(can.drivers()) + ")";
    return std::nullopt;
  }
  if (const std::string& why = can.whyNot(*i); !why.empty()) {
    note = setting + "=" + QuoteForMessage(value) + ": the " + can.drivers()[*i] +
           " renderer cannot run here (" + why + ")";
    return std::nullopt;
  }
  return i;
}

// True where SDL_FRAMEBUFFER_ACCELERATION puts nothing behind the software
// renderer's surface, as SDL 2 reads it: not set, "", "0...", "false" and
// "software".
bool NothingBehind(const std::optional<std::string>& setting) {
  return !setting || setting->empty() || (*setting)[0] == '0' ||
         SameDriverName(*setting, "false") || SameDriverName(*setting, kSoftware);
}

// What SDL puts behind the software renderer's surface for the setting, as
// SDL 2 reads it: nothing for "", "0...", "false" and "software"; for "1..."
// and "true" the hardware renderers in SDL's order, each tried in turn (and
// the window made again for each that fails); else the renderer it names.
std::string Behind(Availability& can, const std::optional<std::string>& setting,
                   std::vector<std::string>& notes) {
  if (NothingBehind(setting)) return {};
  const std::string& value = *setting;
  // For "1..." and "true", SDL's first hardware renderer: one that fails
  // before another is tried would have made the window again.
  std::string_view asked = value;
  std::string note;
  if ((!value.empty() && value[0] == '1') || SameDriverName(value, "true")) {
    const auto first = std::find_if(can.drivers().begin(), can.drivers().end(),
                                    [](const std::string& d) { return d != kSoftware; });
    if (first == can.drivers().end()) return {};
    asked = *first;
    // Acceleration is asked for, and a renderer passed over has none to give.
    if (const std::optional<PassOver>& over =
            can.passOver(static_cast<size_t>(first - can.drivers().begin()))) {
      notes.push_back("SDL_FRAMEBUFFER_ACCELERATION=" + QuoteForMessage(value) + ": the " + *first +
                      " renderer has no acceleration to give here (" + over->why +
                      "); the software renderer draws into the window's own framebuffer");
      return {};
    }
  }
  if (const std::optional<size_t> i =
          Named(can, "SDL_FRAMEBUFFER_ACCELERATION", value, asked, note))
    return can.drivers()[*i];
  notes.push_back(note + "; the software renderer draws into the window's own framebuffer");
  return {};
}

}  // namespace

RendererChoice ChooseRenderer(const RendererSettings& settings,
                              std::span<const std::string> drivers, const RendererProbe& probe) {
  Availability can(drivers, probe);
  RendererChoice choice;
  std::string asked;
  std::optional<size_t> chosen;
  // SDL reads an empty SDL_RENDER_DRIVER as none: its own order.
  if (settings.renderDriver && !settings.renderDriver->empty())
    chosen = Named(can, "SDL_RENDER_DRIVER", *settings.renderDriver, *settings.renderDriver, asked);
  std::vector<std::string> passedOver;
  if (!chosen) chosen = FirstThatRuns(can, passedOver);
  if (!chosen) {
    if (!asked.empty()) choice.notes.push_back(asked);
    choice.notes.push_back("no renderer of SDL's can draw the game window here: " + can.reasons());
    return choice;
  }
  choice.renderer = drivers[*chosen];
  if (!asked.empty()) choice.notes.push_back(asked + "; the game draws with " + choice.renderer);
  const size_t said = choice.notes.size();
  if (choice.renderer == kSoftware)
    choice.behind = Behind(can, settings.framebufferAcceleration, choice.notes);
  const std::string drawing = choice.windowRenderer() == kSoftware
                                  ? "without OpenGL, into the window's own surface"
                                  : "with " + choice.windowRenderer();
  // Said where the player named no renderer: a named one has its own line.
  if (!asked.empty()) passedOver.clear();
  for (const std::string& why : passedOver) {
    // Said once: a note on what stands behind the surface may say it already.
    const auto saysIt = [&why](const std::string& note) {
      return note.find(why) != std::string::npos;
    };
    if (std::none_of(choice.notes.begin() + static_cast<long>(said), choice.notes.end(), saysIt))
      choice.notes.push_back(why + "; the game draws " + drawing);
  }
  return choice;
}

bool ChoiceMayAskAboutOpenGl(const RendererSettings& settings) {
  const bool softwareNamed =
      settings.renderDriver && SameDriverName(*settings.renderDriver, kSoftware);
  return !softwareNamed || !NothingBehind(settings.framebufferAcceleration);
}

std::optional<GlContext> GlContextOf(std::string_view renderer) {
  // As SDL 2's renderers ask for their contexts; a window made otherwise is
  // made again by the renderer.
  if (renderer == "opengl") return GlContext{false, 2, 1};
  if (renderer == "opengles2") return GlContext{true, 2, 0};
  if (renderer == "opengles") return GlContext{true, 1, 1};
  return std::nullopt;
}

bool DrawsOnProcessor(const OpenGlDriver& driver) {
  if (driver.accelerated == false) return true;
  if (!driver.renderer) return false;
  // Mesa's names: "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", and the
  // older swrast's "Software Rasterizer".
  std::string name = *driver.renderer;
  std::transform(name.begin(), name.end(), name.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  for (std::string_view mesa : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (name.find(mesa) != std::string::npos) return true;
  return false;
}

bool VsyncKeepsPace(double refreshHz) {
  constexpr double kFrameRate = 60;
  const double refreshes = std::round(refreshHz / kFrameRate);
  return refreshes >= 1 && std::abs(refreshHz - refreshes * kFrameRate) <= 0.5;
}

}  // namespace vesk
