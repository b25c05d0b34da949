#include "runtime/game/pause.h"

#include "framework/clock_speed_factor.h"
#include "framework/cursor_registry.h"
#include "framework/metrics.h"
#include "framework/game_clocks.h"
#include "framework/sfx_manager.h"
#include "framework/shutdown.h"
#include "runtime/scene/scene.h"

namespace {
bool g_paused = false;
bool g_spaceHeld = false;
int g_pauseHolds = 0;
TGame* g_game = nullptr;
}  // namespace

bool IsPaused() { return g_paused; }

void EnterPause(bool sounds) {
  tMetrics::PausePlayTime();
  g_paused = true;
  // No hotspot highlight may outlast the pause.
  g_spaceHeld = false;
  GetGameClock()->Pause();
  // After shutdown the sound manager is gone and must not be made again.
  if (sounds && !IsShuttingDown()) tSFXManager::GetInstance()->PauseAll();
  tCursorRegistry::GetInstance().SetCursor("cursor");
}

void ExitPause() {
  tMetrics::ResumePlayTime();
  g_paused = false;
  GetGameClock()->Resume();
  // Also after EnterPause(false): resuming what was not paused does no harm.
  if (!IsShuttingDown()) tSFXManager::GetInstance()->ResumeAll();
  if (tScene* s = GetActiveScene()) s->OnExitPause();
}

void HoldPause() { ++g_pauseHolds; }

void ReleasePause() {
  if (g_pauseHolds > 0 && --g_pauseHolds == 0) ExitPause();
}

void StartGameClock() {
  GetGameClock()->Start();
  g_paused = false;
  g_pauseHolds = 0;
}

void SetWalkClockSpeed(float walkSpeed) {
  if (auto* scaled = dynamic_cast<TClockSpeedFactor*>(GetWalkClock().get()))
    scaled->SetFactor(1.0f + 2.0f * walkSpeed);
}

bool IsSpaceHeld() { return g_spaceHeld; }
void SetSpaceHeld(bool held) { g_spaceHeld = held; }

TGame* GetGameScreen() { return g_game; }
void SetGameScreen(TGame* game) { g_game = game; }
bool IsGameRunning() { return g_game != nullptr; }
