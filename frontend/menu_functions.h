#pragma once
// Small window globals for the menu scripts (the engine gives scripts no way to
// touch a window): texts, check buttons, text entries and showing, found by
// name. While a chooser hands its list to the script, the search starts at that
// chooser's own layout (its screen is not on the modal stack yet); inside a
// button's command, at the button's screen; otherwise from the top screen down.
//   SetMenuText(name, text [, plain])  IsMenuButtonOn(name) -> bool
//   SetMenuButtonOn(name, on)          GetMenuEditText(name) -> string
//   SetMenuEditText(name, text)        ShowMenuWindow(name, shown)
#include <cstdint>
#include <string>

#include "platform/lua.h"

class zuLuaState;
namespace engine {
class TWindow;
}

// Registers the globals on the state (the front-end script's).
void RegisterMenuBindings(zuLuaState& L);

// The window a script call of `window` looks in while it lasts.
class tMenuScope {
 public:
  explicit tMenuScope(const engine::TWindow* window);
  ~tMenuScope();
  tMenuScope(const tMenuScope&) = delete;
  tMenuScope& operator=(const tMenuScope&) = delete;

 private:
  uint32_t mPrevious;
};

engine::TWindow* FindMenuWindow(lua_State* L, const std::string& name);
