#include "runtime/game_pending_calls.h"

#include "framework/cursor_registry.h"
#include "framework/sfx_manager.h"
#include "framework/shutdown.h"
#include "runtime/scene.h"

// After shutdown the sound manager is gone and must not be made again.
void PauseAllGameSounds() {
  if (!IsShuttingDown()) tSFXManager::GetInstance()->PauseAll();
}

void ResumeAllGameSounds() {
  if (!IsShuttingDown()) tSFXManager::GetInstance()->ResumeAll();
}

void SelectPauseCursor() { tCursorRegistry::GetInstance().SetCursor("cursor"); }

void TellSceneExitPause() {
  if (tScene* s = GetActiveScene()) s->OnExitPause();
}

// The icon strip arrives with the HUD issue; this call site waits for it.
std::string RefreshInventoryStrip(engine::TWindow*, tInventory&) { return {}; }
