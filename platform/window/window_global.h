#pragma once
// Script globals that belong to one window: a closure over the window's id, so
// a call made after the window is gone finds nothing and does nothing, and a
// window going away clears the global only while the global is still its own
// (a newer window of the same kind may have taken the name).
#include <cstdint>

#include "platform/lua.h"
#include "platform/lua_values.h"
#include "platform/window/window.h"

namespace engine {

// The window manager's script state, or null before the engine runs.
lua_State* FrontEndLuaState();

// Sets the global `name` to fn with the window's id as its one upvalue.
void BindWindowGlobal(const char* name, lua_CFunction fn, const TWindow* window);
// Sets the global to nil when it is still fn bound to this window.
void UnbindWindowGlobal(const char* name, lua_CFunction fn, const TWindow* window);

// Inside a bound function: the window it was bound to, when it still exists
// and is of kind T.
template <class T>
T* BoundWindow(lua_State* L) {
  auto id = LuaToInt<uint32_t>(L, lua_upvalueindex(1));
  return WindowCast<T>(TWindow::FromId(id));
}

}  // namespace engine
