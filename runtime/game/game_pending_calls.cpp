#include "runtime/game/game_pending_calls.h"

#include "framework/cursor_registry.h"
#include "framework/sfx_manager.h"
#include "framework/shutdown.h"
#include "frontend/icon_strip.h"
#include "runtime/scene/scene.h"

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

std::string RefreshInventoryStrip(engine::TWindow* w, tInventory& bag) {
  tIconStrip* strip = engine::WindowCast<tIconStrip>(w);
  if (!strip) return {};
  strip->SetInventory(&bag);
  return strip->RefreshIcons();
}
