#include "runtime/game_scene_calls.h"

// The scene arrives with the actors issue; until then the game screen has no
// scene to reach and every call answers as an empty room would.
void PublishMainScene() {}
void DumpCurrentScene() {}
void DestroySubScene() {}
void RebuildSceneTextures() {}
void DrawMainScene() {}
bool SceneMouseMove(engine::TPoint) { return false; }
bool SceneLeftDown(engine::TPoint) { return false; }
bool SceneLeftUp(engine::TPoint) { return false; }
bool SceneAlternateClick(engine::TPoint) { return false; }
bool SceneAlternateRelease(engine::TPoint) { return false; }
bool SceneKey(int) { return false; }
bool ActiveSceneInConversation() { return false; }
bool ActiveSceneHasFollowClicksActor() { return false; }
bool ActiveSceneHasActorWaitingForClick() { return false; }
std::string MainSceneText(const std::string& label) { return label; }
void StepActiveScene() {}
