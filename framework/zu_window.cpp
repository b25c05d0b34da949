/*
 * Mouse movement registers the window as the hover window; both leaving and destruction withdraw
 * it, so no destroyed window stays registered.
 */
#include "framework/zu_window.h"

#include "framework/window_helpers.h"

std::unique_ptr<engine::TWindow> zuWindow::Create() { return std::make_unique<zuWindow>(); }

zuWindow::~zuWindow() { ClearHoverWindow(this); }

bool zuWindow::OnMouseMove(engine::TPoint p) {
  SetHoverWindow(this);
  return TWindow::OnMouseMove(p);
}

bool zuWindow::OnMouseLeave() {
  ClearHoverWindow(this);
  return TWindow::OnMouseLeave();
}
