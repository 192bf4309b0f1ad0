/*
 * Turns the engine's game definitions into runtime calls: map rows become counted strings of ints,
 * colours are clamped to 0–255, and level options, sound samples and game text become WinApi
 * arguments. Sound playing, object creation and user events go instead as cross-call requests
 * through `os.requests`. Those calls return result 0 with the unchanged toolbox word and wait for
 * no answer. The file also looks up key movements and steps the scroll offset for the arrow keys.
 */
#include "engine/osgame.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/GameFunctions.h"
#include "engine/RuleError.h"
#include "engine/runtime/EngineCalls.h"
#include "platform/Report.h"

namespace vesk {

// Every row is written as exactly `width` ints; with width 3, row {5} gives 5, 0, 0 with a
// warning, and row {1, 2, 3, 4} drops the 4.
CountedString packrows(const MapRows& rows, int32_t width, std::string_view mapname) {
  // A width of 0 or less counts as 0, so nothing is written and every non-empty row draws a
  // warning.
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  CountedString s;
  s.reserve(rows.size() * w * 4);
  for (size_t r = 0; r < rows.size(); ++r) {
    const MapRow& row = rows[r];
    if (row.size() != w) {
      warning("map '" + std::string(mapname) + "': row " + std::to_string(r + 1) + " has " +
              std::to_string(row.size()) + " cells, not " + std::to_string(w) + "; " +
              (row.size() < w ? "padded with 0" : "cut"));
    }
    for (size_t c = 0; c < w; ++c) {
      appendInt(s, c < row.size() ? row[c] : 0);
    }
  }
  return s;
}

std::array<int32_t, 3> colourRGB(const Colour& c) {
  // Each component is clamped separately: (300, -5, 128) goes out as (255, 0, 128).
  return {std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255)};
}

namespace {

WinResult requestWithoutAnswer(const EngineOS& os, const CrossCallInfo& rq, std::string_view label,
                               int32_t tb) {
  // No answer is awaited; result 0 is returned whatever becomes of the request.
  os.requests.request(rq, label);
  return WinResult{0, tb};
}

}  // namespace

WinResult OSPlaySoundSample(const EngineOS& os, int32_t id, int32_t volume, int32_t pan,
                            int32_t frequency, int32_t delay, int32_t tb) {
  return requestWithoutAnswer(
      os, CrossCallInfo{RqPlaySoundSample, id, volume, pan, frequency, delay, 0},
      "WinPlaySoundSample", tb);
}

WinResult OSInitGameObject(const EngineOS& os, int32_t code, int32_t subcode, int32_t x, int32_t y,
                           int32_t tb) {
  return requestWithoutAnswer(os, CrossCallInfo{RqInitGameObject, code, subcode, x, y, 0, 0},
                              "WinInitGameObject", tb);
}

WinResult OSCreateUserEvent(const EngineOS& os, int32_t event, int32_t p1, int32_t p2,
                            int32_t destination, int32_t subdestination, int32_t delay,
                            int32_t tb) {
  return requestWithoutAnswer(
      os, CrossCallInfo{RqCreateUserEvent, event, p1, p2, destination, subdestination, delay},
      "WinCreateUserEvent", tb);
}

WinResult OSSetLevelOptions(const EngineOS& os, const LevelOptions& o, int32_t tb) {
  const std::array<int32_t, 3> rgb =
      o.fillbackground ? colourRGB(*o.fillbackground) : std::array<int32_t, 3>{-1, -1, -1};
  return os.win.WinSetLevelOptions(rgb[0], rgb[1], rgb[2], o.escquit ? 1 : 0, o.keyscroll ? 1 : 0,
                                   o.fadein ? 1 : 0, o.fadeout ? 1 : 0, tb);
}

WinResult OSInitSoundSample(const EngineOS& os, const SoundSample& s, int32_t tb) {
  return os.win.WinInitSoundSample(s.soundid, countedString(s.soundfile), s.soundbuffers, tb);
}

WinResult OSDrawGameText(const EngineOS& os, const GameText& t, int32_t tb) {
  const std::array<int32_t, 3> rgb = colourRGB(t.color);
  // Without a shadow, black and offset (0, 0) are still sent, with the shadow flag set to 0.
  const std::array<int32_t, 3> shadowRGB = t.shadow ? colourRGB(t.shadow->color) : colourRGB(Black);
  const Point2 shadowOffset = t.shadow ? t.shadow->offset : Point2{0, 0};
  // Bits 0 and 1 centre the text in x and y; bits 2 and 3 measure from the screen centre.
  const int32_t alignment = packbools(
      {t.alignment.centred.first, t.alignment.centred.second, t.alignment.fromscreencentre.first,
       t.alignment.fromscreencentre.second, false, false, false, false});
  // A missing textvalue travels as INT32_MIN.
  return os.win.WinDrawGameText(t.position.x, t.position.y, countedString(t.format),
                                t.textvalue.value_or(std::numeric_limits<int32_t>::min()), rgb[0],
                                rgb[1], rgb[2], countedString(t.style.fontname), t.style.fontsize,
                                t.style.bold ? 1 : 0, t.style.italic ? 1 : 0, t.shadow ? 1 : 0,
                                shadowOffset.x, shadowOffset.y, shadowRGB[0], shadowRGB[1],
                                shadowRGB[2], alignment, tb);
}

Point2 FindMovement(int32_t key, const Movements& movements, Point2 view, int32_t frame) {
  // The first entry with the key wins; a key with no entry ends in runTimeError.
  for (const auto& [k, movement] : movements) {
    if (k == key) {
      return movement(view, frame);
    }
  }
  runTimeError("FindMovement", "osgame");
}

std::pair<int32_t, int32_t> keyScrollStep(int32_t key, int32_t dx, int32_t dy) {
  // Wraps like a 32-bit word instead of overflowing.
  auto add = [](int32_t a, int32_t b) {
    // Adding as unsigned wraps instead of overflowing: dx = INT32_MIN moved left becomes
    // INT32_MAX.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  };
  // Only the four arrow keys move the offset, one unit along their axis; any other key leaves it
  // as it is.
  switch (key) {
    case KeyLeft: return {add(dx, -1), dy};
    case KeyRight: return {add(dx, 1), dy};
    case KeyUp: return {dx, add(dy, -1)};
    case KeyDown: return {dx, add(dy, 1)};
    default: return {dx, dy};
  }
}

}  // namespace vesk
