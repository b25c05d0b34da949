/*
 * Ties script globals to single windows through the front end's Lua state; with no state or no
 * window, both calls leave the globals as they are.
 */
#include "platform/window/window_global.h"

#include "platform/lua_values.h"
#include "platform/script.h"
#include "platform/window/window_manager.h"

namespace engine {

lua_State* FrontEndLuaState() {
  TWindowManager* wm = TWindowManager::GetInstance();
  TScript* script = wm ? wm->GetScript() : nullptr;
  return script ? script->GetLuaState() : nullptr;
}

void BindWindowGlobal(const char* name, lua_CFunction fn, const TWindow* window) {
  lua_State* L = FrontEndLuaState();
  if (!L || !window) return;
  lua_pushnumber(L, window->GetId());
  lua_pushcclosure(L, fn, 1);
  lua_setglobal(L, name);
}

void UnbindWindowGlobal(const char* name, lua_CFunction fn, const TWindow* window) {
  lua_State* L = FrontEndLuaState();
  if (!L || !window) return;
  lua_getglobal(L, name);
  bool ours = false;
  // The function is compared first, so the upvalue is read as an id only from a matching closure.
  // lua_getupvalue pushes a value only on success, hence the pop inside.
  if (lua_tocfunction(L, -1) == fn && lua_getupvalue(L, -1, 1)) {
    ours = LuaToInt<uint32_t>(L, -1) == window->GetId();
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  if (ours) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
}

}  // namespace engine
