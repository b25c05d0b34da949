/*
 * Turns pointer moves into showing and hiding another window of the same modal parent. The first
 * move marks the pointer as inside and registers the window with the top modal; a move outside the
 * bounds, a leave or destruction undoes both.
 */
#include "frontend/rollover_window.h"

#include "framework/window_helpers.h"
#include "platform/window/modal_window.h"
#include "platform/window/text.h"
#include "platform/window/window_style.h"
#include "runtime/game/game_screen.h"

std::unique_ptr<engine::TWindow> TRolloverWindow::Create() { return std::make_unique<TRolloverWindow>(); }

// The registration holds this window's pointer, so it must be removed before the object goes.
TRolloverWindow::~TRolloverWindow() {
  if (!mInside) return;
  RemoveFromTopModalMouseOver(this);
  Activate(false);
  mInside = 0;
}

void TRolloverWindow::PostChildrenInit(engine::TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  mActivate = style.GetString("activate", "");
  mText = style.GetString("text", "");
}

void TRolloverWindow::Activate(bool on) {
  engine::TModalWindow* modal = mActivate.empty() ? nullptr : GetModalParent();
  if (engine::TWindow* target = modal ? modal->FindChildWindow(mActivate) : nullptr) {
    if (on) {
      target->AddFlags(engine::TWindow::kFlagShown);
      if (!mText.empty())
        if (auto* text = engine::WindowCast<engine::TText>(target)) text->SetText(mText);
    } else {
      target->ClearFlags(engine::TWindow::kFlagShown);
    }
  }
  InvalidateScreen();
}

// Bounds are half-open: at width 100, x 99 is inside and 100 is outside.
bool TRolloverWindow::OnMouseMove(engine::TPoint p) {
  if (!mInside) {
    mInside = 1;
    AddToTopModalMouseOver(this);
    Activate(true);
  } else if (p.x < 0 || p.y < 0 || p.x >= GetWidth() || p.y >= GetHeight()) {
    RemoveFromTopModalMouseOver(this);
    mInside = 0;
    Activate(false);
  }
  return false;
}

bool TRolloverWindow::OnMouseLeave() {
  RemoveFromTopModalMouseOver(this);
  Activate(false);
  mInside = 0;
  return false;
}
