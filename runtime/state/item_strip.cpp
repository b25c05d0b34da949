/*
 * Looks for a bag's strip window from the topmost modal window down and reads its icon gap, height
 * and screen offset; `out` is written only when a strip is found.
 */
#include "runtime/state/item_strip.h"

#include "platform/window/modal_window.h"
#include "platform/window/window.h"
#include "platform/window/window_manager.h"

tItemStrip* AsItemStrip(engine::TWindow* w) { return dynamic_cast<tItemStrip*>(w); }

bool FindStripGeometry(const std::string& bagName, tStripGeometry& out) {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (!wm) return false;
  const auto& stack = wm->GetModalStack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    engine::TWindow* window = (*it)->FindChildWindow(bagName + "_strip");
    tItemStrip* strip = AsItemStrip(window);
    // A missing window casts to null just as one of another kind does, and the search goes on
    // below.
    if (!strip) continue;
    out.iconStep = strip->GetIconGap();
    out.height = window->GetHeight();
    engine::TPoint origin{0, 0};
    if (engine::TWindow* parent = window->GetParent()) origin = parent->ClientToScreen(origin);
    out.parentToScreen = {static_cast<float>(origin.x), static_cast<float>(origin.y)};
    return true;
  }
  return false;
}
