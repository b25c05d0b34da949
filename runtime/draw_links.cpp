// Resting answers of the drawing's links: no cheats, no debug views, HUD shown
// at (0, 0), full-strength background voice text.
#include "runtime/draw_links.h"

#include "framework/atlas_image.h"

namespace draw_links {

bool IsCheatMode() { return false; }
bool IsWalkMeshViewOn() { return false; }
bool IsPathViewOn() { return false; }
bool IsZoneDebugOn() { return false; }
bool IsActorDebugMirror() { return false; }
int GetTextDebugIndex() { return 0; }
bool IsHotspotKeyHeld() { return false; }
bool IsCursorInactive() { return false; }
// The game screen installs the HUD offset for the atlas images; the over-HUD layer shares it.
zuVec2 GetHUDOffset() { return AtlasImageLinks().hudOffset ? AtlasImageLinks().hudOffset() : zuVec2(0, 0); }
bool IsHUDEnabled() { return true; }
bool IsPointerOverScenes() { return false; }
int GetPointingLinePadding(const tScene&) { return 0; }
float GetBGVoxAlpha() { return 1.0f; }
void DrawMeshDebug(tMesh&, const zuVec2&, float) {}
void DrawMeshHalo(tMesh&, const zuVec2&, float) {}
void DrawPathDebug(const zuVec2&) {}

}  // namespace draw_links
