// The drawing's links to the game screen (cheat views, HUD, held keys) and to
// the cursor's inactive state, the scene's speech style padding, and the
// debug drawing of meshes.
#include "runtime/scene/draw_links.h"

#include <cstring>

#include "framework/window_helpers.h"
#include "platform/window/window.h"
#include "runtime/game/game_hud.h"
#include "runtime/mesh/mesh.h"
#include "runtime/mesh/path_finder.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"

namespace draw_links {

bool IsCheatMode() { return ::IsCheatMode(); }
bool IsWalkMeshViewOn() { return GetCheatToggles().meshDebugView != 0; }
bool IsPathViewOn() { return GetCheatToggles().sceneDebugView != 0; }
bool IsZoneDebugOn() { return GetCheatToggles().zoneOutlines != 0; }
bool IsActorDebugMirror() { return GetCheatToggles().actorDebug; }
int GetTextDebugIndex() { return GetCheatToggles().actorIndex; }
bool IsHotspotKeyHeld() { return IsSpaceHeld(); }
bool IsCursorInactive() { return ::IsCursorInactive(); }
zuVec2 GetHUDOffset() { return ::GetHUDOffset(); }
bool IsHUDEnabled() { return ::IsHUDEnabled(); }

bool IsPointerOverScenes() {
  engine::TWindow* hover = GetHoverWindow();
  if (!hover) return false;
  const char* name = hover->GetClassName();
  for (const char* scenes : {"TGame", "tSubGame", "TOverhud"})
    if (name && std::strcmp(name, scenes) == 0) return true;
  return false;
}

int GetPointingLinePadding(const tScene& scene) { return scene.saySpec.linepadding; }

// Debug drawing of zones, the walk mesh and routes. The cheat views mark labelled vertices; the
// SPACE halo is what players see, so it shows none.
void DrawMeshDebug(tMesh& mesh, const zuVec2& at, float rotation) { mesh.DrawDebug(at, rotation, true); }
void DrawMeshHalo(tMesh& mesh, const zuVec2& at, float rotation) { mesh.DrawDebugHalo(at, rotation, false); }
void DrawPathDebug(const zuVec2& camera) { ::DrawPathDebug(camera); }

}  // namespace draw_links
