/*
 * Building the walk clock calls GetGameClock, so the game clock exists first whichever getter runs
 * first, and later calls share the same two objects.
 */
#include "framework/game_clocks.h"

#include "framework/clock_speed_factor.h"

std::shared_ptr<engine::TClock> GetGameClock() {
  static std::shared_ptr<engine::TClock> clock = MakeGameClock();
  return clock;
}

std::shared_ptr<engine::TClock> MakeWalkClock() { return MakeSpeedFactorClock(GetGameClock()); }

std::shared_ptr<engine::TClock> GetWalkClock() {
  static std::shared_ptr<engine::TClock> clock = MakeWalkClock();
  return clock;
}
