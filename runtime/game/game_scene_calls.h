#pragma once
// The game screen's calls into the scenes: which scene each one reaches
// (the main scene, or the active one: the sub-scene when one is loaded).
#include <string>

#include "platform/types.h"

class tScene;

// Start-up and end of the game screen.
void PublishMainScene();  // the main scene's table as the front-end global "scene"
void RebuildSceneTextures();  // main scene, then the sub-scene

// Drawing and input.
void DrawMainScene();
bool SceneMouseMove(engine::TPoint p);  // main scene
bool SceneLeftDown(engine::TPoint p);   // main scene
bool SceneLeftUp(engine::TPoint p);     // active scene
bool SceneAlternateClick(engine::TPoint p);
bool SceneAlternateRelease(engine::TPoint p);
bool SceneKey(int zuKey);  // the active scene's "on_key"

// The sub-scene window's calls.
void DrawSubScene(tScene& sub);
bool SubSceneLeftDown(tScene& sub, engine::TPoint p);
bool SubSceneMouseMove(tScene& sub, engine::TPoint p);

// What a game step reads and runs.
bool ActiveSceneInConversation();
bool ActiveSceneHasFollowClicksActor();
bool ActiveSceneHasActorWaitingForClick();
std::string MainSceneText(const std::string& label);  // the label itself when the text is empty
void RefreshScenePointing(tScene& scene);
void UpdateSceneCursor(tScene& scene);
// Steps 9 to 12 of a game step: update, pointing refresh, cursor, sub-scene hand-back.
void StepActiveScene();
