/*
 * Passes sound, cursor, pause and inventory requests on to the objects that handle them, looking
 * up the shared ones at each call.
 */
#include "runtime/game/game_pending_calls.h"

#include "framework/cursor_registry.h"
#include "framework/sfx_manager.h"
#include "framework/shutdown.h"
#include "runtime/scene/scene.h"
#include "runtime/state/item_strip.h"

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
  tItemStrip* strip = AsItemStrip(w);
  if (!strip) return {};
  // The bag is set before the refresh, so the icons are not rebuilt from an earlier one.
  strip->SetInventory(&bag);
  return strip->RefreshIcons();
}
