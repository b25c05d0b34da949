#include "frontend/menu_functions.h"

#include "framework/lua_state.h"
#include "framework/window_helpers.h"
#include "frontend/window_global.h"
#include "platform/script.h"
#include "platform/window/button.h"
#include "platform/window/text.h"
#include "platform/window/text_edit.h"
#include "platform/window/window_manager.h"

namespace {

uint32_t g_scope = 0;

engine::TWindow* Outermost(engine::TWindow* w) {
  while (w && w->GetParent()) w = w->GetParent();
  return w;
}

engine::TWindow* FindFrom(engine::TWindow* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->GetName() == name) return root;
  return root->FindChildWindow(name, -1);
}


int lf_SetMenuText(lua_State* L) {
  engine::TWindow* w = FindMenuWindow(L, engine::LuaToString(L, 1));
  const std::string text = engine::LuaToString(L, 2);
  if (auto* t = engine::WindowCast<engine::TText>(w)) {
    // Names players typed are shown as typed, never as markup.
    if (lua_gettop(L) >= 3) t->GetTextPart().plain = lua_toboolean(L, 3) != 0;
    t->SetText(text);
  } else if (auto* b = engine::WindowCast<engine::TButton>(w)) {
    b->SetText(text);
  }
  return 0;
}

int lf_IsMenuButtonOn(lua_State* L) {
  auto* b = engine::WindowCast<engine::TButton>(FindMenuWindow(L, engine::LuaToString(L, 1)));
  lua_pushboolean(L, b && b->IsOn());
  return 1;
}

int lf_SetMenuButtonOn(lua_State* L) {
  if (auto* b = engine::WindowCast<engine::TButton>(FindMenuWindow(L, engine::LuaToString(L, 1))))
    b->SetToggleState(lua_toboolean(L, 2) != 0);
  return 0;
}

int lf_GetMenuEditText(lua_State* L) {
  auto* e = engine::WindowCast<engine::TTextEdit>(FindMenuWindow(L, engine::LuaToString(L, 1)));
  const std::string text = e ? e->GetEditText() : std::string();
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

int lf_SetMenuEditText(lua_State* L) {
  if (auto* e = engine::WindowCast<engine::TTextEdit>(FindMenuWindow(L, engine::LuaToString(L, 1)))) e->SetText(engine::LuaToString(L, 2));
  return 0;
}

int lf_ShowMenuWindow(lua_State* L) {
  WindowSetShown(FindMenuWindow(L, engine::LuaToString(L, 1)), lua_toboolean(L, 2) != 0);
  return 0;
}

const luaL_Reg kFunctions[] = {
    {"SetMenuText", &lf_SetMenuText},           {"IsMenuButtonOn", &lf_IsMenuButtonOn},
    {"SetMenuButtonOn", &lf_SetMenuButtonOn},   {"GetMenuEditText", &lf_GetMenuEditText},
    {"SetMenuEditText", &lf_SetMenuEditText},   {"ShowMenuWindow", &lf_ShowMenuWindow},
};

}  // namespace

tMenuScope::tMenuScope(const engine::TWindow* window) : mPrevious(g_scope) { g_scope = window ? window->GetId() : 0; }
tMenuScope::~tMenuScope() { g_scope = mPrevious; }

engine::TWindow* FindMenuWindow(lua_State* L, const std::string& name) {
  if (name.empty()) return nullptr;
  if (engine::TWindow* hit = FindFrom(Outermost(engine::TWindow::FromId(g_scope)), name)) return hit;
  if (L) {
    engine::TWindow* current = engine::TWindow::FromId(engine::TScript::CurrentWindow(L));
    if (engine::TWindow* hit = FindFrom(current ? current->GetModalParent() : nullptr, name)) return hit;
  }
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (!wm) return nullptr;
  const auto& stack = wm->GetModalStack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (engine::TWindow* hit = FindFrom(*it, name)) return hit;
  return nullptr;
}

void RegisterMenuFunctions() {
  lua_State* L = FrontEndLuaState();
  if (!L) return;
  for (const luaL_Reg& f : kFunctions) {
    lua_pushcfunction(L, f.func);
    lua_setglobal(L, f.name);
  }
}
