/*
 * Looks a window up by name in three places, the first hit winning: the active scope, the calling
 * script's screen, then the modal stack. The scope is one file-wide window id that tMenuScope sets
 * and puts back.
 */
#include "frontend/menu_functions.h"

#include "platform/script.h"
#include "platform/window/window_manager.h"

namespace {

// 0 stands for no scope. An id is kept rather than a pointer, and each search resolves it afresh.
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

}  // namespace

// Scopes nest: if B opens inside A, the end of B brings A back. They must therefore end in reverse
// order.
tMenuScope::tMenuScope(const engine::TWindow* window) : mPrevious(g_scope) { g_scope = window ? window->GetId() : 0; }
tMenuScope::~tMenuScope() { g_scope = mPrevious; }

engine::TWindow* FindMenuWindow(lua_State* L, const std::string& name) {
  // An empty name would otherwise match a screen that has no name.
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
