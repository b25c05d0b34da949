#include "runtime/game_pending_calls.h"

// The sound manager and the cursor registry arrive with the window-bases
// issue, the icon strip with the HUD issue and the scene's script handlers
// with the scene issues; these call sites wait for them.
void PauseAllGameSounds() {}
void ResumeAllGameSounds() {}
void SelectPauseCursor() {}
void TellSceneExitPause() {}
std::string RefreshInventoryStrip(engine::TWindow*, tInventory&) { return {}; }
