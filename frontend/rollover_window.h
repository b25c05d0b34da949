#pragma once
// TRolloverWindow: a hover area; while the pointer is inside it shows the
// window named by "activate" (and gives it "text" when that is a text window).
#include <memory>
#include <string>

#include "platform/window/window.h"

class TRolloverWindow : public engine::TWindow {
 public:
  ~TRolloverWindow() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TRolloverWindow"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void PostChildrenInit(engine::TWindowStyle& style) override;
  bool OnMouseMove(engine::TPoint p) override;
  bool OnMouseLeave() override;

  bool IsInside() const { return mInside != 0; }

 private:
  void Activate(bool on);

  std::string mActivate;
  std::string mText;
  uint8_t mInside = 0;
};
