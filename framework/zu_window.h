#pragma once
// zuWindow: the base of the game's in-game windows. It records itself as the
// hover window while the pointer is over it, so the scene can tell a HUD
// window from the scene underneath.
#include <memory>

#include "platform/window/window.h"

class zuWindow : public engine::TWindow {
 public:
  zuWindow() = default;
  ~zuWindow() override;

  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "zuWindow"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  bool OnMouseMove(engine::TPoint p) override;
  bool OnMouseLeave() override;
};
