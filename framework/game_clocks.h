#pragma once
// The game's two clocks: the pausable game clock, and the walk clock that runs
// over it at the walk-speed factor. The game screen owns their speed and pause.
#include <memory>

#include "platform/clock.h"

// Made on first use; live until the program ends.
std::shared_ptr<engine::TClock> GetGameClock();
std::shared_ptr<engine::TClock> GetWalkClock();
// A new scaled clock over the game clock.
std::shared_ptr<engine::TClock> MakeWalkClock();
