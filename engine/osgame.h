// The engine's operating-system layer on the logic side: the forwarders that
// turn colours and requests into words, the row packer of maps and the
// events without an object. The dispatch of engine events to the game is in
// engine/OSPlayLevel.h.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/EngineOS.h"
#include "engine/StdGameDef.h"
#include "engine/gamehandle.h"
#include "engine/gameobjectutils.h"

namespace vesk {

// ---------------------------------------------------------------- forwarders

// The rows of a map, each as `width` little-endian cells, in row order. The
// runtime reads width x height cells, so a row shorter than `width` is
// padded with 0 and a longer one is cut; each such row is reported on stderr
// naming the map.
CountedString packrows(const MapRows& rows, int32_t width, std::string_view mapname);

// Red, green and blue of a colour, each limited to 0..255.
std::array<int32_t, 3> colourRGB(const Colour& c);

// Request 1903 (id, volume, pan, frequency, delay, 0); always answers 0.
WinResult OSPlaySoundSample(const EngineOS& os, int32_t id, int32_t volume, int32_t pan,
                            int32_t frequency, int32_t delay, int32_t tb);
// Request 1904 (code, subcode, x, y, 0, 0); always answers 0.
WinResult OSInitGameObject(const EngineOS& os, int32_t code, int32_t subcode, int32_t x, int32_t y,
                           int32_t tb);
// Request 1905 (event, p1, p2, destination, subdestination, delay); always answers 0.
WinResult OSCreateUserEvent(const EngineOS& os, int32_t event, int32_t p1, int32_t p2,
                            int32_t destination, int32_t subdestination, int32_t delay, int32_t tb);
// `WinSetLevelOptions`: the fill colour's components, or -1, -1, -1 without one.
WinResult OSSetLevelOptions(const EngineOS& os, const LevelOptions& options, int32_t tb);
// `WinInitSoundSample` of one sample.
WinResult OSInitSoundSample(const EngineOS& os, const SoundSample& sample, int32_t tb);
// `WinDrawGameText` with the 18 words of one text item.
WinResult OSDrawGameText(const EngineOS& os, const GameText& text, int32_t tb);

// ---------------------------------------------------------------- events without an object

using Movements = std::vector<std::pair<int32_t, LayerMovement>>;

// The first layer with that key places the layer; a missing key is a
// run-time error naming `FindMovement`.
Point2 FindMovement(int32_t key, const Movements& movements, Point2 view, int32_t frame);

// Arrow keys change the automatic scroll speeds by one.
std::pair<int32_t, int32_t> keyScrollStep(int32_t key, int32_t dx, int32_t dy);

}  // namespace vesk
