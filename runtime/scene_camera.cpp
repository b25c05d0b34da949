// The camera: a scene point at the view's top-left, kept inside the world
// extent, following an actor once it comes within the margins of the view.
#include <cmath>

#include "platform/render/sprite.h"
#include "runtime/actor.h"
#include "runtime/scene.h"

void tScene::SetCameraPosition(float x, float y) {
  const float w = screenSize.x, h = screenSize.y;
  x = ClampFloat(static_cast<float>(worldExtent.left), x, static_cast<float>(worldExtent.right) - w);
  y = ClampFloat(static_cast<float>(worldExtent.top), y, static_cast<float>(worldExtent.bottom) - h);
  // A world smaller than the view cannot scroll.
  if (w > static_cast<float>(worldExtent.Width())) x = 0;
  if (h > static_cast<float>(worldExtent.Height())) y = 0;
  cameraPosition = zuVec2(x, y);
  if (worldSprite) {
    engine::TDrawParams& p = worldSprite->GetDrawParams();
    p.transform = engine::TMatrix3::Identity();
    p.SetPosition(-std::floor(x), -std::floor(y));
  }
}

void tScene::FollowCamera() {
  if (!cameraFollowActor) return;
  const zuVec2 c = GetCameraPosition();
  const zuVec2 p = cameraFollowActor->GetPosition();
  const zuVec2 r = p - c;
  float x = c.x, y = c.y;
  if (r.x < cameraMargin.x)
    x = p.x - cameraMargin.x;
  else if (r.x > screenSize.x - cameraMargin.x)
    x = p.x + cameraMargin.x - screenSize.x;
  if (r.y < cameraMargin.y)
    y = p.y - cameraMargin.y;
  else if (r.y > screenSize.y - cameraMargin.y)
    y = p.y + cameraMargin.y - screenSize.y;
  SetCameraPosition(x, y);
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
