/*
 * Binds Lua globals to closures whose single upvalue is a window id, and clears such a global only
 * when both the function and the id still match.
 */
#include "frontend/window_globals.h"

#include "platform/script.h"
#include "platform/window/window_manager.h"

lua_State* WindowScriptState() {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  engine::TScript* script = wm ? wm->GetScript() : nullptr;
  return script ? script->GetLuaState() : nullptr;
}

void BindWindowGlobal(lua_State* L, const char* name, lua_CFunction fn, uint32_t windowId) {
  if (!L) return;
  lua_pushnumber(L, windowId);
  lua_pushcclosure(L, fn, 1);
  lua_setfield(L, LUA_GLOBALSINDEX, name);
}

void ClearWindowGlobal(lua_State* L, const char* name, lua_CFunction fn, uint32_t windowId) {
  if (!L) return;
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  bool ours = false;
  // A successful lua_getupvalue pushes the id, which the inner pop removes; the outer pop removes
  // the global itself.
  if (lua_tocfunction(L, -1) == fn && lua_getupvalue(L, -1, 1)) {
    ours = static_cast<uint32_t>(lua_tonumber(L, -1)) == windowId;
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  if (ours) {
    lua_pushnil(L);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
  }
}
