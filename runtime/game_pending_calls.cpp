#include "runtime/game_pending_calls.h"

#include "framework/cursor_registry.h"
#include "framework/sfx_manager.h"
#include "framework/shutdown.h"

// After shutdown the sound manager is gone and must not be made again.
void PauseAllGameSounds() {
  if (!IsShuttingDown()) tSFXManager::GetInstance()->PauseAll();
}

void ResumeAllGameSounds() {
  if (!IsShuttingDown()) tSFXManager::GetInstance()->ResumeAll();
}

void SelectPauseCursor() { tCursorRegistry::GetInstance().SetCursor("cursor"); }

// The scene's script handlers arrive with the scene issues, the icon strip
// with the HUD issue; these call sites wait for them.
void TellSceneExitPause() {}
std::string RefreshInventoryStrip(engine::TWindow*, tInventory&) { return {}; }
