/*
 * Adds a hover cursor and a press mask to TButton. Init reads both names from the style, an
 * existing mask image waits until Mask is first asked for, and state changes keep the shared hover
 * window and the cursor up to date.
 */
#include "framework/zu_button.h"

#include "framework/cursor_registry.h"
#include "framework/window_helpers.h"
#include "platform/render/texture.h"
#include "platform/window/window_style.h"

std::unique_ptr<engine::TWindow> tZUButton::Create() { return std::make_unique<tZUButton>(); }

tZUButton::~tZUButton() { ClearHoverWindow(this); }

void tZUButton::Init(engine::TWindowStyle& style) {
  TButton::Init(style);
  mCursorName = style.GetString("cursor", "");
  if (mCursorName.empty()) mCursorName = "cursor";
  std::string mask = style.GetString("mask", "");
  // A mask that cannot be had leaves every press counting, silently.
  mMask = tClickMask();
  mMaskPending.clear();
  if (mask.empty()) return;
  if (engine::TTexture::FindImageFile(mask).empty()) mMask.Load(mask);
  else mMaskPending = mask;
}

const tClickMask& tZUButton::Mask() const {
  if (!mMaskPending.empty()) {
    mMask.Load(mMaskPending);
    // Cleared whether or not the load worked, so the file is tried only once.
    mMaskPending.clear();
  }
  return mMask;
}

bool tZUButton::MaskAccepts(engine::TPoint p) const {
  const tClickMask& m = Mask();
  return m.IsEmpty() || m.IsSolid(p);
}

bool tZUButton::OnMouseDown(engine::TPoint p) {
  // A press the mask refuses never reaches TButton.
  if (!MaskAccepts(p)) return false;
  return TButton::OnMouseDown(p);
}

void tZUButton::OnStateChanged(int newState, int oldState) {
  TButton::OnStateChanged(newState, oldState);
  // Any nonzero state takes the hover, but the cursor is set only when the bit worth 2 appears: 0
  // to 2 sets it, 2 to 3 does not.
  if (newState != 0)
    SetHoverWindow(this);
  else
    ClearHoverWindow(this);
  // The pointer has just come onto the button.
  if ((newState & 2) && !(oldState & 2) && !mCursorName.empty()) tCursorRegistry::GetInstance().SetCursor(mCursorName);
}
