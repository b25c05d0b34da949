/*
 * Forwards the game screen's work to the scenes. Apart from DrawSubScene, which is given its
 * scene, the public calls look theirs up afresh, so no scene pointer outlives a call.
 * StepActiveScene carries the game step: update, pending pointing refresh, cursor, then the
 * closing of a sub-scene that is returning.
 */
#include "runtime/game/game_scene_calls.h"

#include "framework/lua_state.h"
#include "framework/script_class.h"
#include "framework/vocabulary.h"
#include "platform/script.h"
#include "platform/window/window_manager.h"
#include "runtime/actor/actor.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sub_scene.h"

namespace {

bool AnyActor(const tScene* scene, bool (*test)(const tGirl&)) {
  if (!scene) return false;
  // Entries in the actor list may be null and are passed over.
  for (const auto& a : scene->actors)
    if (a && test(*a)) return true;
  return false;
}

}  // namespace

void PublishMainScene() {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  tScene* main = GetMainScene();
  if (!wm || !wm->GetScript() || !main) return;
  zuLuaState L(wm->GetScript()->GetLuaState());
  L.PushObject(tScene::Descriptor().name, static_cast<baseObj*>(main));
  L.SetGlobal("scene");
}

void RebuildSceneTextures() {
  if (tScene* main = GetMainScene()) main->RebuildTextures();
  if (tScene* sub = GetSubScene()) sub->RebuildTextures();
}

void DrawMainScene() {
  if (tScene* main = GetMainScene()) main->Draw();
}

void DrawSubScene(tScene& sub) { sub.Draw(); }

bool ActiveSceneInConversation() {
  tScene* s = GetActiveScene();
  return s && s->conversationMode;
}

bool ActiveSceneHasFollowClicksActor() {
  return AnyActor(GetActiveScene(),
                  [](const tGirl& a) { return a.GetMode() == static_cast<int>(MODE::FOLLOWCLICKS); });
}

bool ActiveSceneHasActorWaitingForClick() {
  return AnyActor(GetActiveScene(), [](const tGirl& a) {
    // Each RESUME value has its own bit, so an actor that also waits for something else still
    // matches.
    return (a.waitMask & (1u << static_cast<unsigned>(RESUME::ON_CLICK))) != 0;
  });
}

void StepActiveScene() {
  tScene* active = GetActiveScene();
  if (!active) return;
  active->Update();
  // The update may have opened a sub-scene: the rest is for the scene active now.
  active = GetActiveScene();
  if (IsPointingRefreshRequested()) {
    // Cleared before the refresh runs, so a request made during it stays for the next step.
    SetPointingRefreshRequested(false);
    RefreshScenePointing(*active);
  }
  UpdateSceneCursor(*active);
  tScene* sub = GetSubScene();
  if (sub && sub->returning) {
    // The pointer position has to be copied before DestroySubScene, while the sub-scene still
    // exists.
    if (tScene* main = GetMainScene()) main->cursorPosition = sub->cursorPosition;
    DestroySubScene();
  }
}

bool SceneKey(int zuKey) {
  if (tScene* s = GetActiveScene()) s->OnKey(zuKey);
  return true;
}

bool SceneAlternateClick(engine::TPoint p) {
  if (tScene* s = GetActiveScene()) s->OnAlternateClick(zuVec2(static_cast<float>(p.x), static_cast<float>(p.y)));
  return false;
}
