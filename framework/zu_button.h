#pragma once
// tZUButton: a button that selects a named cursor while the pointer is on it
// and, with a "mask" image, counts presses only on the mask's solid pixels
// (those whose red byte is not zero; alpha plays no part).
#include <cstdint>
#include <memory>
#include <string>

#include "framework/click_mask.h"
#include "platform/window/button.h"

class tZUButton : public engine::TButton {
 public:
  ~tZUButton() override;

  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tZUButton"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TButton::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  bool OnMouseDown(engine::TPoint p) override;
  void OnStateChanged(int newState, int oldState) override;

  const std::string& GetCursorName() const { return mCursorName; }
  bool HasMask() const { return !Mask().IsEmpty(); }
  int GetMaskWidth() const { return Mask().GetWidth(); }
  int GetMaskHeight() const { return Mask().GetHeight(); }
  // Whether a press at p (button coordinates) counts.
  bool MaskAccepts(engine::TPoint p) const;

 private:
  std::string mCursorName;
  // The mask is read on first use; Init reads it at once only when its file is
  // missing, so that the failed load happens where it always did.
  const tClickMask& Mask() const;
  mutable tClickMask mMask;
  mutable std::string mMaskPending;
};
