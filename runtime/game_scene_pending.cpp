// The game screen's calls into scene parts other issues build: pointer input,
// pointing and the cursor (input issue), text lookup (text issue). Each
// answers as the Part's resting behaviour until its issue replaces it here.
#include "runtime/game_scene_calls.h"
#include "runtime/scene.h"

bool SubSceneLeftDown(tScene&, engine::TPoint) { return false; }   // tScene::OnLeftDown
bool SubSceneMouseMove(tScene&, engine::TPoint) { return false; }  // tScene::OnMouseMove
bool SceneMouseMove(engine::TPoint) { return false; }         // tScene::OnMouseMove (main scene)
bool SceneLeftDown(engine::TPoint) { return false; }          // tScene::OnLeftDown (main scene)
bool SceneLeftUp(engine::TPoint) { return false; }            // tScene::OnLeftUp (active scene)
bool SceneAlternateRelease(engine::TPoint) { return false; }  // the right release is never taken
void RefreshScenePointing(tScene&) {}                          // tScene::RefreshPointing
void UpdateSceneCursor(tScene&) {}                             // tScene::UpdateCursor
std::string MainSceneText(const std::string& label) { return label; }  // tScene::LookupStringOrKey
