#pragma once
// What the game has to tell the player about their own data (a save that
// failed, a damaged store set aside): shown plainly in the game's dialog
// ("scripts/error.lua") and written to the log. The texts are literal.
#include <string>

void TellPlayer(const std::string& title, const std::string& message);
