#include "platform/RendererChoice.h"

#include <algorithm>

namespace vesk {
namespace {

constexpr std::string_view kSoftware = "software";

// Asks about each renderer once, whichever part of the choice asks first.
class Availability {
 public:
  Availability(std::span<const std::string> drivers, const WhyRendererCannotRun& whyNot)
      : drivers_(drivers), whyNot_(whyNot), answers_(drivers.size()) {}

  // The index of the renderer SDL knows by that name, if any.
  std::optional<size_t> find(std::string_view name) const {
    for (size_t i = 0; i < drivers_.size(); ++i)
      if (SameDriverName(drivers_[i], name)) return i;
    return std::nullopt;
  }

  const std::string& whyNot(size_t i) {
    if (!answers_[i]) answers_[i] = whyNot_(drivers_[i]);
    return *answers_[i];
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
  std::span<const std::string> drivers_;
  const WhyRendererCannotRun& whyNot_;
  std::vector<std::optional<std::string>> answers_;
};

// The renderer `renderer` (what setting=value asks for), if it can run here;
// otherwise nothing, and `note` says what is wrong with the setting.
std::optional<size_t> Named(Availability& can, const std::string& setting, const std::string& value,
                            std::string_view renderer, std::string& note) {
  const std::optional<size_t> i = can.find(renderer);
  if (!i) {
    note = setting + "=" + value + " names no renderer SDL has here (" +
           DriverNameList(can.drivers()) + ")";
    return std::nullopt;
  }
  if (const std::string& why = can.whyNot(*i); !why.empty()) {
    note = setting + "=" + value + ": the " + can.drivers()[*i] + " renderer cannot run here (" +
           why + ")";
    return std::nullopt;
  }
  return i;
}

// What SDL puts behind the software renderer's surface for the setting, as
// SDL 2 reads it: nothing for "", "0...", "false" and "software"; for "1..."
// and "true" the hardware renderers in SDL's order, each tried in turn (and
// the window made again for each that fails); else the renderer it names.
std::string Behind(Availability& can, const std::optional<std::string>& setting,
                   std::vector<std::string>& notes) {
  if (!setting) return {};
  const std::string& value = *setting;
  if (value.empty() || value[0] == '0' || SameDriverName(value, "false") ||
      SameDriverName(value, kSoftware))
    return {};
  // For "1..." and "true", SDL's first hardware renderer: one that fails
  // before another is tried would have made the window again.
  std::string_view asked = value;
  if ((!value.empty() && value[0] == '1') || SameDriverName(value, "true")) {
    const auto first = std::find_if(can.drivers().begin(), can.drivers().end(),
                                    [](const std::string& d) { return d != kSoftware; });
    if (first == can.drivers().end()) return {};
    asked = *first;
  }
  std::string note;
  if (const std::optional<size_t> i =
          Named(can, "SDL_FRAMEBUFFER_ACCELERATION", value, asked, note))
    return can.drivers()[*i];
  notes.push_back(note + "; the software renderer draws into the window's own framebuffer");
  return {};
}

}  // namespace

RendererChoice ChooseRenderer(const RendererSettings& settings,
                              std::span<const std::string> drivers,
                              const WhyRendererCannotRun& whyNot) {
  Availability can(drivers, whyNot);
  RendererChoice choice;
  std::string asked;
  std::optional<size_t> chosen;
  // SDL reads an empty SDL_RENDER_DRIVER as none: its own order.
  if (settings.renderDriver && !settings.renderDriver->empty())
    chosen = Named(can, "SDL_RENDER_DRIVER", *settings.renderDriver, *settings.renderDriver, asked);
  for (size_t i = 0; i < drivers.size() && !chosen; ++i)
    if (can.whyNot(i).empty()) chosen = i;
  if (!chosen) {
    if (!asked.empty()) choice.notes.push_back(asked);
    choice.notes.push_back("no renderer of SDL's can draw the game window here: " + can.reasons());
    return choice;
  }
  choice.renderer = drivers[*chosen];
  if (!asked.empty()) choice.notes.push_back(asked + "; the game draws with " + choice.renderer);
  if (choice.renderer == kSoftware)
    choice.behind = Behind(can, settings.framebufferAcceleration, choice.notes);
  return choice;
}

std::optional<GlContext> GlContextOf(std::string_view renderer) {
  // As SDL 2's renderers ask for their contexts; a window made otherwise is
  // made again by the renderer.
  if (renderer == "opengl") return GlContext{false, 2, 1};
  if (renderer == "opengles2") return GlContext{true, 2, 0};
  if (renderer == "opengles") return GlContext{true, 1, 1};
  return std::nullopt;
}

}  // namespace vesk
