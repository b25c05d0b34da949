#include "runtime/game/game_steps.h"

uint32_t RunFixedSteps(uint32_t last, const std::function<uint32_t()>& clock, const std::function<void()>& step) {
  uint32_t now = clock();
  // Unsigned difference, then a float: a clock that wrapped still gives a small gap.
  float elapsed = static_cast<float>(static_cast<uint32_t>(now - last));
  if (elapsed > static_cast<float>(kMaxElapsedMs)) elapsed = static_cast<float>(kMaxElapsedMs);
  while (elapsed >= static_cast<float>(kGameStepMs)) {
    step();
    elapsed -= static_cast<float>(kGameStepMs);
  }
  uint32_t after = clock();
  return after - now > kSlowStepsMs ? after : now;
}
