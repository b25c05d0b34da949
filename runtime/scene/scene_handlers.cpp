// The scene script's handlers the game screen calls: each is a global function
// of the scene's Lua state, looked up at the call, run protected; a failure
// is reported under the handler's name.
#include "platform/lua_values.h"
#include "framework/script_error.h"
#include "runtime/scene/scene.h"

namespace {

// Pushes the handler; false (nothing pushed) when the scene has no state or no such function.
bool PushHandler(zuLuaState& L, const char* name) {
  if (!L.IsValid()) return false;
  L.GetGlobal(name);
  if (L.IsFunction(-1)) return true;
  L.Pop(1);
  return false;
}

void CallHandler(zuLuaState& L, const char* name, int nargs) {
  if (L.PCall(nargs, 0, 0) != 0) {
    GlobalLuaError(name, L.ToString(-1));
    L.Pop(1);
  }
}

}  // namespace

void tScene::OnAlternateClick(const zuVec2& point) {
  if (!PushHandler(lua, "on_alternate_click")) return;
  engine::LuaPushPoint(lua.GetState(), point.ToTVec2());
  CallHandler(lua, "on_alternate_click", 1);
}

void tScene::OnExitPause() {
  if (!PushHandler(lua, "on_exit_pause")) return;
  CallHandler(lua, "on_exit_pause", 0);
}

void tScene::OnKey(int code) {
  if (!PushHandler(lua, "on_key")) return;
  lua.PushInteger(code);
  CallHandler(lua, "on_key", 1);
}
