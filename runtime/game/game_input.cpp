// The game screen's pointer and keys: the pointer goes to the scene; Escape
// pauses, space shows the hotspots while held, the arrows reach the scene
// script, and in cheat mode six function keys switch the debug views.
#include "platform/events.h"
#include "runtime/game/game_hud.h"
#include "runtime/game/game_screen.h"
#include "runtime/mesh/path_finder.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"

namespace {

// The scene script's ZUKEY values of the four arrows.
constexpr int kZuKeyArrowUp = 2;

bool CheatKey(int key) {
  tCheatToggles& t = GetCheatToggles();
  switch (key) {
    case engine::kKeyF1: t.zoneOutlines = !t.zoneOutlines; return true;
    case engine::kKeyF2: t.sceneDebugView = !t.sceneDebugView; return true;
    case engine::kKeyF3: t.meshDebugView = !t.meshDebugView; return true;
    case engine::kKeyF4: t.actorIndex = t.actorIndex + 1 < 2 ? t.actorIndex + 1 : 0; return true;
    case engine::kKeyF5: tPathFinder::ToggleTriangleAStar(); return true;
    case engine::kKeyF6: t.actorDebug = !t.actorDebug; return true;
    default: return false;
  }
}

}  // namespace

bool TGame::OnMouseMove(engine::TPoint p) {
  zuWindow::OnMouseMove(p);
  tScene* main = GetMainScene();
  return main && main->OnMouseMove(p);
}

bool TGame::OnMouseDown(engine::TPoint p) {
  tScene* main = GetMainScene();
  return main && main->OnLeftDown(p);
}

bool TGame::OnMouseUp(engine::TPoint p) {
  tScene* active = GetActiveScene();
  return active && active->OnLeftUp(p);
}

// A right click goes to the active scene, which takes no right release.
bool TGame::OnExtendedMouseEvent(int code, engine::TPoint p) {
  if (code == 1) {
    if (tScene* s = GetActiveScene()) s->OnAlternateClick(zuVec2(static_cast<float>(p.x), static_cast<float>(p.y)));
  }
  return false;
}

bool TGame::OnMouseLeave() {
  zuWindow::OnMouseLeave();
  return true;
}

bool TGame::OnKeyDown(int key) {
  if (IsCheatMode() && CheatKey(key)) return true;
  switch (key) {
    case engine::kKeyEscape:
      OpenPauseMenu();
      return true;
    case engine::kKeySpace:
      // The key goes on to other windows.
      SetSpaceHeld(true);
      return false;
    case engine::kKeyUp:
    case engine::kKeyDown:
    case engine::kKeyLeft:
    case engine::kKeyRight:
      if (tScene* s = GetActiveScene()) s->OnKey(kZuKeyArrowUp + (key - engine::kKeyUp));
      return true;
    default:
      return false;
  }
}

bool TGame::OnKeyUp(int key) {
  if (key == engine::kKeySpace) SetSpaceHeld(false);
  return false;
}

bool IsAnyActorWaitingForClick() { return GetGameScreen() && ActiveSceneHasActorWaitingForClick(); }
