#pragma once
// What scene and actor drawing read from the game screen, the meshes, the
// cursor and the speech style, at one place (draw_links.cpp): each goes to its
// owner's real call.
#include "framework/vec2.h"

class tMesh;
class tScene;

namespace draw_links {

bool IsCheatMode();
// The game screen's cheat-key views.
bool IsWalkMeshViewOn();
bool IsPathViewOn();
bool IsZoneDebugOn();
bool IsActorDebugMirror();
int GetTextDebugIndex();
// SPACE held on the game screen, and the cursor's inactive state.
bool IsHotspotKeyHeld();
bool IsCursorInactive();
// The HUD offset and whether the HUD is shown.
zuVec2 GetHUDOffset();
bool IsHUDEnabled();
// The window under the pointer is the game screen, the sub-scene window or the over-HUD window.
bool IsPointerOverScenes();
// The line padding of a scene's pointing text (its speech style).
int GetPointingLinePadding(const tScene& scene);
// Debug drawing of walk meshes and routes.
void DrawMeshDebug(tMesh& mesh, const zuVec2& at, float rotation);
void DrawMeshHalo(tMesh& mesh, const zuVec2& at, float rotation);
void DrawPathDebug(const zuVec2& camera);

}  // namespace draw_links
