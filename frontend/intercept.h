#pragma once
// tIntercept: a click mask over the HUD. Where the mask image is not black it
// takes the clicks, except while an actor waits for a click: those go on to
// the scene.
#include <cstdint>
#include <memory>

#include "framework/click_mask.h"
#include "framework/zu_window.h"

class tIntercept : public zuWindow {
 public:
  ~tIntercept() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tIntercept"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || zuWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  bool OnMouseDown(engine::TPoint p) override;
  bool OnMouseUp(engine::TPoint p) override;
  bool OnMouseMove(engine::TPoint p) override;
  bool OnMouseLeave() override;

  bool HitTest(engine::TPoint p) const;
  int GetMaskWidth() const { return mMask.GetWidth(); }
  int GetMaskHeight() const { return mMask.GetHeight(); }

 private:
  tClickMask mMask;
};
