/*
 * Reads SDL's driver settings: a setting is cut at its commas, each name is compared with SDL's
 * drivers regardless of ASCII case, and where no driver matches, a line naming the setting and
 * SDL's drivers is built. Video and audio differ in how a name matches. The dummy and evdev video
 * drivers match only a setting that is exactly their name. An audio name first passes through
 * AudioDriverOf, so an older alias matches the driver it stands for. The Unknown* functions test
 * every driver first and build text only when none matches.
 */
#include "platform/DriverNames.h"

#include <algorithm>

#include "platform/QuoteForMessage.h"

namespace vesk {
namespace {

// Only ASCII letters change case, whatever the locale. Other bytes must be equal.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Answers whether `named` holds for one of the list's names.
template <class Named>
bool AnyName(std::string_view list, const Named& named) {
  // Each piece between commas is tested, empty ones included. For "x11,,wayland" the tests are
  // "x11", "" and "wayland". For an empty list there is a single empty name. The last piece is
  // substr(0, npos), which is the whole remainder.
  for (;;) {
    const size_t comma = list.find(',');
    if (named(list.substr(0, comma))) return true;
    if (comma == std::string_view::npos) return false;
    list.remove_prefix(comma + 1);
  }
}

// SDL's video drivers without a screen that start only when the whole
// setting is their name, exactly as written: each compares the setting itself.
bool WholeSettingOnly(std::string_view driver) { return driver == "dummy" || driver == "evdev"; }

bool VideoSettingNames(std::string_view setting, std::string_view driver) {
  // With "dummy,x11" the dummy driver is not named, although the list holds its name.
  if (WholeSettingOnly(driver)) return setting == driver;
  return ListNamesDriver(setting, driver);
}

// The audio driver SDL takes a name for: SDL 1.2's names stand for SDL 2's.
std::string_view AudioDriverOf(std::string_view name) {
  // The alias is applied to the setting's name, not to SDL's driver: "PULSE" matches a driver
  // called "pulseaudio".
  if (SameDriverName(name, "pulse")) return "pulseaudio";
  if (SameDriverName(name, "dsound")) return "directsound";
  return name;
}

bool AudioSettingNames(std::string_view setting, std::string_view driver) {
  return AnyName(
      setting, [&](std::string_view name) { return SameDriverName(AudioDriverOf(name), driver); });
}

std::string NamesNoDriver(std::string_view variable, std::string_view kind,
                          std::string_view setting, std::span<const std::string> drivers) {
  // With no drivers the line ends "here: none" rather than with an empty list.
  return std::string(variable) + "=" + QuoteForMessage(setting) + " names no " + std::string(kind) +
         " driver SDL has here: " + (drivers.empty() ? "none" : DriverNameList(drivers));
}

}  // namespace

bool SameDriverName(std::string_view a, std::string_view b) {
  // The four-iterator std::equal also requires equal lengths, so "x1" never matches "x11".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

bool ListNamesDriver(std::string_view list, std::string_view driver) {
  return AnyName(list, [&](std::string_view name) { return SameDriverName(name, driver); });
}

std::string DriverNameList(std::span<const std::string> drivers) {
  std::string text;
  for (const std::string& d : drivers) text += (text.empty() ? "" : ", ") + d;
  return text;
}

// Indices for which the lookup gives null are skipped, so the list may be shorter than `count`.
std::vector<std::string> DriverList(int count, const char* (*name)(int index)) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i)
    if (const char* n = name(i)) names.emplace_back(n);
  return names;
}

std::string UnknownVideoDriver(std::string_view setting, std::span<const std::string> drivers) {
  // An empty setting lets SDL choose its own driver, so there is nothing to report.
  if (setting.empty()) return {};
  for (const std::string& d : drivers)
    if (VideoSettingNames(setting, d)) return {};
  std::string text = NamesNoDriver("SDL_VIDEODRIVER", "video", setting, drivers);
  // For each whole-setting-only driver the list does name (as in "x11,dummy"), a note says why SDL
  // ignores it there.
  for (const std::string& d : drivers)
    if (WholeSettingOnly(d) && ListNamesDriver(setting, d))
      text += "; SDL starts " + d + " only where the setting is exactly \"" + d + "\"";
  return text;
}

std::string UnknownAudioDriver(std::string_view setting, std::span<const std::string> drivers) {
  if (setting.empty()) return {};
  for (const std::string& d : drivers)
    if (AudioSettingNames(setting, d)) return {};
  return NamesNoDriver("SDL_AUDIODRIVER", "audio", setting, drivers);
}

}  // namespace vesk
