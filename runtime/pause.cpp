/*
 * Keeps the pause flag in step with the game clock and play-time metric, and holds the game screen
 * pointer whose presence means a game is running.
 */
#include "runtime/pause.h"

#include "framework/clock_speed_factor.h"
#include "framework/metrics.h"
#include "runtime/game_clocks.h"

namespace {
bool g_paused = false;
TGame* g_game = nullptr;
}  // namespace

bool IsPaused() { return g_paused; }

void EnterPause(bool sounds) {
  tMetrics::PausePlayTime();
  g_paused = true;
  GetGameClock()->Pause();
  (void)sounds;  // the sound manager pauses the game's sounds once it exists
}

void ExitPause() {
  tMetrics::ResumePlayTime();
  g_paused = false;
  GetGameClock()->Resume();
}

void StartGameClock() {
  GetGameClock()->Start();
  g_paused = false;
}

void SetWalkClockSpeed(float walkSpeed) {
  // A walk clock of another type keeps its speed; here a walkSpeed of 0.5 gives factor 2.
  if (auto* scaled = dynamic_cast<TClockSpeedFactor*>(GetWalkClock().get()))
    scaled->SetFactor(1.0f + 2.0f * walkSpeed);
}

TGame* GetGameScreen() { return g_game; }
void SetGameScreen(TGame* game) { g_game = game; }
bool IsGameRunning() { return g_game != nullptr; }
