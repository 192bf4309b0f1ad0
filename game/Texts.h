// The lines of text drawn over every frame: the title screen's words and the
// status line of a play level, with "GAME OVER" once the game is lost.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/GameState.h"

namespace vesk::game {

const GameText& TitleText();      // the title's front copy
const GameText& TitleBackText();  // the title's back copy, drawn first
const GameText& ByText();
const GameText& CreditsText();
const GameText& GameOverText();

GameText menuItemText(int32_t index, const std::string& text);
GameText livesText(int32_t n);
GameText butterfliesText(int32_t n);
GameText fliesText(int32_t n);
GameText scoreText(int32_t n);

// The items for the state: the title's, the status line's, or none.
std::pair<std::vector<GameText>, GameState> TextItems(GameState s);

}  // namespace vesk::game
