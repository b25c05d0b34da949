// Members only scripts reach: text bounds, scene mode, conversation mode and
// the small pass-throughs of the scene's method table.
#include "framework/global_flash.h"
#include "framework/vocabulary.h"
#include "framework/window_helpers.h"
#include "platform/types.h"
#include "runtime/actor/actor.h"
#include "runtime/scene/scene.h"
#include "runtime/state/item_strip.h"
#include "runtime/session.h"

float& BGVoxTextAlpha() { return GameSession().bgVoxTextAlpha; }

void tScene::AdjustBGVoxAlpha(float a) { BGVoxTextAlpha() = a; }

void tScene::SetTextBoundsLTRB(int left, int top, int right, int bottom) {
  // Margins inside the scene's own rectangle on the screen, so that a close-up's
  // pointing text stays inside the close-up.
  const engine::TPoint at = PointFromVec2(screenPosition);
  const engine::TPoint size = PointFromVec2(screenSize);
  const int screenRight = engine::SaturatingAdd(at.x, size.x), screenBottom = engine::SaturatingAdd(at.y, size.y);
  textBounds = engine::TIntRect{engine::SaturatingAdd(at.x, left), engine::SaturatingAdd(at.y, top),
                                engine::SaturatingSub(screenRight, right), engine::SaturatingSub(screenBottom, bottom)};
}

void tScene::DoInvAdd(const std::string&, int bag) {
  // Finds the bag's strip and stops there: nothing is shown for an added item.
  const char* bagName = GetBagName(bag);
  tStripGeometry geometry;
  if (bagName) BagStrips().FindStrip(bagName, geometry);
}

void tScene::DisplayFlash(const std::string& movie) { GetGlobalFlash().SetMovie(movie); }

int tScene::ConversationMode(zuLuaState& L) {
  lua_State* S = L.GetState();
  const int top = lua_gettop(S);
  if (top < 2) return 0;  // only the receiver
  switch (lua_type(S, top)) {
    case LUA_TTABLE:
    case LUA_TLIGHTUSERDATA: {
      tGirl* actor = ActorFromScript(S, top);
      if (!actor) return 0;  // a table that is no actor of this scene
      conversationMode = true;
      conversationActor = actor;
      break;
    }
    case LUA_TBOOLEAN:
      conversationMode = lua_toboolean(S, top) != 0;
      conversationActor = nullptr;
      break;
    case LUA_TNUMBER:
      conversationMode = lua_tonumber(S, top) != 0;
      conversationActor = nullptr;
      break;
    default:
      return 0;
  }
  TellChoicesConversationMode(conversationMode);
  return 0;
}

void tScene::SignalConversationActor() {
  if (conversationActor) conversationActor->Signal();
}
