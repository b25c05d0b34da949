// The menu screens' script globals: each finds a window of the open menus by name.
#include "framework/lua_state.h"
#include "framework/window_helpers.h"
#include "frontend/menu_functions.h"
#include "platform/lua_register.h"
#include "platform/window/button.h"
#include "platform/window/text.h"
#include "platform/window/text_edit.h"

namespace {

// Works on a text or a button; with any other window, or none of that name, nothing changes.
int lf_SetMenuText(lua_State* L) {
  engine::TWindow* w = FindMenuWindow(L, engine::LuaToString(L, 1));
  const std::string text = engine::LuaToString(L, 2);
  if (auto* t = engine::WindowCast<engine::TText>(w)) {
    // Names players typed are shown as typed, never as markup.
    if (lua_gettop(L) >= 3) t->GetTextPart().plain = lua_toboolean(L, 3) != 0;
    // The plain flag is set before the text is handed over. With only two arguments the text part
    // keeps the setting it had.
    t->SetText(text);
  } else if (auto* b = engine::WindowCast<engine::TButton>(w)) {
    b->SetText(text);
  }
  return 0;
}

// A missing window and one that is not a button both give false, so the script cannot tell them
// from a button that is off.
int lf_IsMenuButtonOn(lua_State* L) {
  auto* b = engine::WindowCast<engine::TButton>(FindMenuWindow(L, engine::LuaToString(L, 1)));
  lua_pushboolean(L, b && b->IsOn());
  return 1;
}

// Lua's truth rules apply: a missing second argument or nil turns the button off, while 0 turns it
// on.
int lf_SetMenuButtonOn(lua_State* L) {
  if (auto* b = engine::WindowCast<engine::TButton>(FindMenuWindow(L, engine::LuaToString(L, 1))))
    b->SetToggleState(lua_toboolean(L, 2) != 0);
  return 0;
}

int lf_GetMenuEditText(lua_State* L) {
  auto* e = engine::WindowCast<engine::TTextEdit>(FindMenuWindow(L, engine::LuaToString(L, 1)));
  const std::string text = e ? e->GetEditText() : std::string();
  // Pushed with its length, so a zero byte in the text would not cut it short. With no such entry
  // the script gets an empty string, not nil.
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

int lf_SetMenuEditText(lua_State* L) {
  if (auto* e = engine::WindowCast<engine::TTextEdit>(FindMenuWindow(L, engine::LuaToString(L, 1)))) e->SetText(engine::LuaToString(L, 2));
  return 0;
}

// Leaving out the second argument hides the window.
int lf_ShowMenuWindow(lua_State* L) {
  WindowSetShown(FindMenuWindow(L, engine::LuaToString(L, 1)), lua_toboolean(L, 2) != 0);
  return 0;
}

// A function reaches the scripts only through a row here, under the name in that row.
const engine::LuaFunction kMenuFunctions[] = {
    {"SetMenuText", &lf_SetMenuText},           {"IsMenuButtonOn", &lf_IsMenuButtonOn},
    {"SetMenuButtonOn", &lf_SetMenuButtonOn},   {"GetMenuEditText", &lf_GetMenuEditText},
    {"SetMenuEditText", &lf_SetMenuEditText},   {"ShowMenuWindow", &lf_ShowMenuWindow},
};

}  // namespace

void RegisterMenuBindings(zuLuaState& L) { engine::RegisterLuaFunctions(L.GetState(), kMenuFunctions); }
