// What a game step asks of the active scene (the sub-scene when one is open),
// and its part of the step.
#include "framework/vocabulary.h"
#include "runtime/actor/actor.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sub_scene.h"

namespace {

bool AnyActor(const tScene* scene, bool (*test)(const tGirl&)) {
  if (!scene) return false;
  for (const auto& a : scene->actors)
    if (a && test(*a)) return true;
  return false;
}

}  // namespace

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
    SetPointingRefreshRequested(false);
    active->RefreshPointing();
  }
  active->UpdateCursor();
  tScene* sub = GetSubScene();
  if (sub && sub->returning) {
    if (tScene* main = GetMainScene()) main->cursorPosition = sub->cursorPosition;
    DestroySubScene();
  }
}
