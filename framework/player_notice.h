#pragma once
// What the game has to tell the player about their own data (a save that
// failed, a damaged store set aside): shown plainly in the game's dialog
// ("scripts/error.lua") and written to the log. The texts are literal.
#include <string>

void TellPlayer(const std::string& title, const std::string& message);
// The same at the next frame, over whatever screen is open by then (what the
// start-up finds before the first menu opens); at once when no engine runs.
void TellPlayerSoon(const std::string& title, const std::string& message);
