#include "runtime/scene/scene_harness.h"

#include <string>

#include "platform/harness.h"
#include "platform/log.h"
#include "runtime/scene/scene.h"

namespace {
// Runs the text in the active scene's state; its first result comes back as a
// string (nil when it gives none, or no scene is loaded). A failing text is a
// test error, so it raises in the test script.
int LuaSceneEval(lua_State* L) {
  size_t len = 0;
  const char* text = luaL_checklstring(L, 1, &len);
  tScene* scene = GetActiveScene();
  lua_State* S = scene ? scene->GetLua().GetState() : nullptr;
  if (!S) {
    lua_pushnil(L);
    return 1;
  }
  int top = lua_gettop(S);
  std::string code(text, len);
  // An expression is answered as one; anything else runs as a statement block.
  int st = luaL_loadbuffer(S, ("return " + code).c_str(), code.size() + 7, "=SceneEval");
  if (st != 0) {
    lua_settop(S, top);
    st = luaL_loadbuffer(S, code.data(), code.size(), "=SceneEval");
  }
  if (st == 0) st = lua_pcall(S, 0, 1, 0);
  if (st != 0) {
    std::string err = lua_isstring(S, -1) ? lua_tostring(S, -1) : "error";
    lua_settop(S, top);
    return luaL_error(L, "SceneEval: %s", err.c_str());
  }
  if (lua_isnil(S, -1)) {
    lua_pushnil(L);
  } else {
    lua_getglobal(S, "tostring");
    lua_insert(S, -2);
    lua_pcall(S, 1, 1, 0);
    const char* s = lua_tostring(S, -1);
    lua_pushstring(L, s ? s : "");
  }
  lua_settop(S, top);
  return 1;
}

// The pointing text of the active scene, as the player reads it ("" when none).
int LuaPointingText(lua_State* L) {
  tScene* scene = GetActiveScene();
  lua_pushstring(L, scene ? scene->GetFloatTextString().c_str() : "");
  return 1;
}
}  // namespace

void RegisterSceneHarness() {
  static const engine::LuaFunction kHarness[] = {
      {"SceneEval", LuaSceneEval},
      {"PointingText", LuaPointingText},
  };
  engine::AddHarnessFunctions(kHarness);
}
