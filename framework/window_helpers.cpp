#include "framework/window_helpers.h"

#include "platform/window/window.h"

namespace {
engine::TWindow* g_hover = nullptr;
}

engine::TWindow* SetHoverWindow(engine::TWindow* w) {
  engine::TWindow* old = g_hover;
  if (w != g_hover) g_hover = w;
  return old;
}

engine::TWindow* ClearHoverWindow(engine::TWindow* w) {
  engine::TWindow* old = g_hover;
  if (g_hover == w) g_hover = nullptr;
  return old;
}

engine::TWindow* GetHoverWindow() { return g_hover; }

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

engine::TPoint PointFromVec2(const zuVec2& v) { return {static_cast<int>(v.x), static_cast<int>(v.y)}; }

zuVec2 Vec2FromPoint(const engine::TPoint& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
