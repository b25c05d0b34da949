#pragma once
// Asks for the screen to be drawn anew. The game screen's own InvalidateScreen
// takes this over once the game screen exists; until then the window manager
// is told directly.
#include "platform/window/window_manager.h"

inline void RedrawScreen() {
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance()) wm->Invalidate();
}
