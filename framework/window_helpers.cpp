/*
 * Keeps one hover window for the program and wraps small window and point operations. The hover
 * pointer does not own its window: a window that has set it must call ClearHoverWindow before it
 * is destroyed, as tZUButton does, or GetHoverWindow would hand out a dangling pointer.
 */
#include "framework/window_helpers.h"

#include <cstdint>

#include "platform/window/modal_window.h"
#include "platform/window/window.h"
#include "platform/window/window_manager.h"

namespace {
engine::TWindow* g_hover = nullptr;

// Toward zero, held inside int: scripts may hand any number, NaN included.
int TruncateToInt(float f) {
  // Double holds both int limits exactly, while float would round 2147483647 up to 2147483648. The
  // limits are tested first because casting an out-of-range number to int is undefined; -2.7
  // becomes -2.
  const double d = f;
  if (!(d == d)) return 0;
  if (d >= 2147483647.0) return INT32_MAX;
  if (d <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(d);
}
}  // namespace

engine::TWindow* SetHoverWindow(engine::TWindow* w) {
  engine::TWindow* old = g_hover;
  if (w != g_hover) g_hover = w;
  return old;
}

engine::TWindow* ClearHoverWindow(engine::TWindow* w) {
  engine::TWindow* old = g_hover;
  // A window that has already lost the hover to another one cannot clear its successor.
  if (g_hover == w) g_hover = nullptr;
  return old;
}

engine::TWindow* GetHoverWindow() { return g_hover; }

void AddToTopModalMouseOver(engine::TWindow* w) {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (wm && !wm->GetModalStack().empty()) wm->GetTopModal()->AddMouseOverWindow(w);
}

void RemoveFromTopModalMouseOver(engine::TWindow* w) {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (wm && !wm->GetModalStack().empty()) wm->GetTopModal()->RemoveMouseOverWindow(w);
}

void WindowShow(engine::TWindow* w) {
  if (w) w->AddFlags(engine::TWindow::kFlagShown);
}

void WindowHide(engine::TWindow* w) {
  if (w) w->ClearFlags(engine::TWindow::kFlagShown);
}

void WindowSetShown(engine::TWindow* w, bool shown) {
  if (shown)
    WindowShow(w);
  else
    WindowHide(w);
}

engine::TPoint PointFromVec2(const zuVec2& v) { return {TruncateToInt(v.x), TruncateToInt(v.y)}; }

zuVec2 Vec2FromPoint(const engine::TPoint& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
