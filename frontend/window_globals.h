#pragma once
// Lua globals that belong to one window (bound when it is built). The closure
// holds the window's id rather than a pointer, so a call that comes after the
// window is gone does nothing; a window clears such a global only while the
// global still refers to it, since a newer window may have taken the name.
#include <cstdint>

#include "platform/lua.h"
#include "platform/window/window.h"

// The window manager's script state; null before the engine started it.
lua_State* WindowScriptState();

void BindWindowGlobal(lua_State* L, const char* name, lua_CFunction fn, uint32_t windowId);
void ClearWindowGlobal(lua_State* L, const char* name, lua_CFunction fn, uint32_t windowId);

// The window the running closure is bound to, when it still exists and is a W.
template <class W>
W* WindowGlobalOwner(lua_State* L) {
  const auto id = static_cast<uint32_t>(lua_tonumber(L, lua_upvalueindex(1)));
  return engine::WindowCast<W>(engine::TWindow::FromId(id));
}
