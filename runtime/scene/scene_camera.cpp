// The camera: a scene point at the view's top-left, kept inside the world
// extent, following an actor once it comes within the margins of the view.
#include "platform/render/sprite.h"
#include "runtime/actor/actor.h"
#include "runtime/scene/scene.h"

namespace {

// The world root draws the scene shifted by the view's whole-pixel top-left.
void PlaceWorldSprite(engine::TSprite* world, const zuVec2& view) {
  if (!world) return;
  engine::TDrawParams& p = world->GetDrawParams();
  p.transform = engine::TMatrix3::Identity();
  p.SetPosition(-view.x, -view.y);
}

}  // namespace

void tScene::SetCameraPosition(float x, float y) {
  camera.MoveTo(x, y, worldExtent, screenSize);
  PlaceWorldSprite(worldSprite.get(), camera.View());
}

void tScene::FollowCamera() {
  if (!cameraFollowActor) return;
  camera.Follow(cameraFollowActor->GetPosition(), worldExtent, screenSize);
  PlaceWorldSprite(worldSprite.get(), camera.View());
}

zuVec2 tScene::WorldToScreen(const zuVec2& p) const { return p - GetCameraPosition(); }

int tScene::LuaSetCameraFollowActor(zuLuaState& L) {
  lua_State* S = L.GetState();
  const int type = lua_type(S, 2);
  if (type == LUA_TNIL || type == LUA_TNONE) {
    cameraFollowActor = nullptr;
  } else if (type == LUA_TTABLE || type == LUA_TLIGHTUSERDATA) {
    // Only an actor of this scene can be followed; anything else changes nothing.
    if (tGirl* actor = ActorFromScript(S, 2)) cameraFollowActor = actor;
  }
  return 0;
}
