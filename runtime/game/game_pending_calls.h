#pragma once
// What the game screen and pausing ask of the sound manager, the cursor, the
// icon strips and the active scene's pause handler. Each goes to its owner's
// real call; with no such owner at the time (no active scene, the sound
// manager gone at shutdown) the call does nothing.
#include <string>

namespace engine {
class TWindow;
}
class tInventory;

void PauseAllGameSounds();   // tSFXManager::PauseAll
void ResumeAllGameSounds();  // tSFXManager::ResumeAll
void SelectPauseCursor();    // tCursorRegistry::SetCursor("cursor")
void TellSceneExitPause();   // tScene::OnExitPause on the active scene
// When the window is an item strip: SetInventory and RefreshIcons; answers the
// item text the strip gives back (empty when none).
std::string RefreshInventoryStrip(engine::TWindow* strip, tInventory& bag);
