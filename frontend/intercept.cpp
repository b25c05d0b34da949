/*
 * Lets the mask decide which mouse events this window takes and when it is the hover window. Hover
 * is recorded outside the window, so it is cleared on leaving the mask, on leaving the window and
 * on destruction.
 */
#include "frontend/intercept.h"

#include "framework/window_helpers.h"
#include "platform/window/window_style.h"
#include "runtime/game/game_screen.h"

std::unique_ptr<engine::TWindow> tIntercept::Create() { return std::make_unique<tIntercept>(); }

tIntercept::~tIntercept() { ClearHoverWindow(this); }

void tIntercept::Init(engine::TWindowStyle& style) {
  zuWindow::Init(style);
  const std::string image = style.GetString("mask", "");
  // No image, no mask: the window then takes nothing.
  if (!image.empty()) mMask.Load(image);
}

bool tIntercept::HitTest(engine::TPoint p) const { return mMask.IsSolid(p); }

bool tIntercept::OnMouseDown(engine::TPoint p) { return !IsAnyActorWaitingForClick() && HitTest(p); }

bool tIntercept::OnMouseUp(engine::TPoint p) { return HitTest(p) && TWindow::OnMouseUp(p); }

bool tIntercept::OnMouseMove(engine::TPoint p) {
  if (HitTest(p)) {
    SetHoverWindow(this);
    return true;
  }
  // Moving off the solid part can happen inside the window's bounds, without a leave event, so
  // hover is dropped here as well.
  ClearHoverWindow(this);
  return false;
}

bool tIntercept::OnMouseLeave() {
  ClearHoverWindow(this);
  return zuWindow::OnMouseLeave();
}
