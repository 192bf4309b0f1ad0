/*
 * Builds the text items drawn over each frame. Fixed texts are function-local statics built on
 * their first call. The status counters are rebuilt on every call from the current numbers through
 * statusItem, so all four share one style, colour and shadow. TextItems chooses the set from the
 * state and passes the state back unchanged.
 */
#include "game/Texts.h"

namespace vesk::game {
namespace {

const Style& TitleStyle() {
  static const Style style{"Roman", 31, true, true};
  return style;
}
const Style& StatusStyle() {
  static const Style style{"Arial", 14, true, false};
  return style;
}
const Shadow& TextShadow() {
  // One pixel right and one down, in black.
  static const Shadow shadow{{1, 1}, Colour{0, 0, 0}};
  return shadow;
}

constexpr Colour Yellow{255, 255, 0};
constexpr Alignment NoAlignment{};
constexpr Alignment CentredAcross{{true, false}, {true, false}};
constexpr Alignment CentredOnScreen{{true, true}, {true, true}};
constexpr Alignment Counter{{false, false}, {true, false}};

// The shared look of every status-line item; only the format, number, position and alignment
// differ.
GameText statusItem(std::string format, int32_t n, Point2 position, Alignment alignment) {
  return GameText{std::move(format), n, position, StatusStyle(), Yellow, TextShadow(), alignment};
}

}  // namespace

const GameText& TitleText() {
  static const GameText text{"VESKAROO!",           std::nullopt, {-1, 24},     TitleStyle(),
                             Colour{255, 240, 180}, std::nullopt, CentredAcross};
  return text;
}

const GameText& TitleBackText() {
  // A copy of the front text moved from {-1, 24} to {0, 25}, one pixel right and one down, in a
  // darker colour with the shadow added; drawn before the front copy, it shows as a thick edge
  // behind it.
  static const GameText text = [] {
    GameText t = TitleText();
    t.position = {0, 25};
    t.color = Colour{180, 128, 32};
    t.shadow = TextShadow();
    return t;
  }();
  return text;
}

const GameText& ByText() {
  static const GameText text{"By",   std::nullopt, {0, 60},      StatusStyle(),
                             Yellow, TextShadow(), CentredAcross};
  return text;
}

const GameText& CreditsText() {
  static const GameText text{"The Veskaroo team", std::nullopt, {0, 72}, StatusStyle(), Yellow,
                             TextShadow(),        CentredAcross};
  return text;
}

const GameText& GameOverText() {
  static const GameText text{"GAME OVER", std::nullopt, {0, 0},         TitleStyle(),
                             Yellow,      TextShadow(), CentredOnScreen};
  return text;
}

GameText menuItemText(int32_t index, const std::string& text) {
  // Rows 12 pixels apart from y = 112: Beginner at 112, Advanced at 124, Exit at 136.
  return GameText{text,         std::nullopt, {150, 112 + 12 * index}, StatusStyle(), Yellow,
                  TextShadow(), NoAlignment};
}

// The number fills a printf-style field: "%2d" pads lives to two places, and "%07d" shows a score
// of 42 as 0000042.
GameText livesText(int32_t n) { return statusItem("   Lives   %2d", n, {10, 5}, NoAlignment); }
GameText butterfliesText(int32_t n) { return statusItem("%d", n, {113, 5}, Counter); }
GameText fliesText(int32_t n) { return statusItem("%d", n, {161, 5}, Counter); }
GameText scoreText(int32_t n) { return statusItem("Score  %07d", n, {-10, 5}, NoAlignment); }

std::pair<std::vector<GameText>, GameState> TextItems(GameState s) {
  std::vector<GameText> items;
  // The back copy comes first so the front title is drawn over it; with neither titlemode nor
  // ingame set, the list stays empty.
  if (s.titlemode) {
    items = {TitleBackText(),
             TitleText(),
             ByText(),
             CreditsText(),
             menuItemText(0, "Beginner"),
             menuItemText(1, "Advanced"),
             menuItemText(2, "Exit")};
  } else if (s.ingame) {
    items = {livesText(s.lives), butterfliesText(s.monbflys), fliesText(s.flies),
             scoreText(s.score)};
    // GAME OVER is appended last, so it is drawn over the status line.
    if (s.gameover) items.push_back(GameOverText());
  }
  return {std::move(items), s};
}

}  // namespace vesk::game
