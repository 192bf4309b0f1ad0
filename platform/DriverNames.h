// SDL's driver settings as SDL 2.26 reads them. SDL_VIDEODRIVER and
// SDL_AUDIODRIVER name drivers, several separated by commas, tried in turn;
// an empty one is as none (SDL tries its own drivers, in its order).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Driver names as SDL compares them: whole, with ASCII letters in either case.
bool SameDriverName(std::string_view a, std::string_view b);

// True when `list`, names separated by commas as in SDL_VIDEODRIVER, names `driver`.
bool ListNamesDriver(std::string_view list, std::string_view driver);

// The names for the player, in their order: "x11, wayland, dummy"; empty for none.
std::string DriverNameList(std::span<const std::string> drivers);

// SDL's drivers of a kind, in its own order, from its count and its lookup by
// index (SDL_GetNumVideoDrivers and SDL_GetVideoDriver, and the audio pair).
std::vector<std::string> DriverList(int count, const char* (*name)(int index));

// The line for a setting that names none of SDL's drivers here, with the
// drivers SDL has ("SDL_VIDEODRIVER=\"bogus\" names no video driver SDL has
// here: x11, wayland, ...", the setting quoted as every message quotes a
// value from outside); empty when the setting names one of `drivers` as SDL
// reads it, or is empty. `drivers` are SDL's own, in its order.
std::string UnknownVideoDriver(std::string_view setting, std::span<const std::string> drivers);
std::string UnknownAudioDriver(std::string_view setting, std::span<const std::string> drivers);

}  // namespace vesk
