// The game screen's and the sub-scene window's pointer input, pointing refresh,
// cursor and texts, handed to the scene each one reaches.
#include "runtime/game/game_scene_calls.h"
#include "runtime/scene/scene.h"

bool SubSceneLeftDown(tScene& sub, engine::TPoint p) { return sub.OnLeftDown(p); }
bool SubSceneMouseMove(tScene& sub, engine::TPoint p) { return sub.OnMouseMove(p); }

bool SceneMouseMove(engine::TPoint p) {
  tScene* main = GetMainScene();
  return main && main->OnMouseMove(p);
}

bool SceneLeftDown(engine::TPoint p) {
  tScene* main = GetMainScene();
  return main && main->OnLeftDown(p);
}

bool SceneLeftUp(engine::TPoint p) {
  tScene* active = GetActiveScene();
  return active && active->OnLeftUp(p);
}

// The scene never takes a right release.
bool SceneAlternateRelease(engine::TPoint) { return false; }

void RefreshScenePointing(tScene& scene) { scene.RefreshPointing(); }
void UpdateSceneCursor(tScene& scene) { scene.UpdateCursor(); }

std::string MainSceneText(const std::string& label) {
  tScene* main = GetMainScene();
  return main ? main->LookupStringOrKey(label) : label;
}
