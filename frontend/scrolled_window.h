#pragma once
// TScrolledWindow: its first non-slider child scrolls vertically inside it as a
// slider it makes for itself moves; values near the ends snap to them.
#include <memory>

#include "platform/window/window.h"

namespace engine {
class TSlider;
}

class TScrolledWindow : public engine::TWindow {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TScrolledWindow"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void PostChildrenInit(engine::TWindowStyle& style) override;
  void SetScrollPosition(float value) override;
  bool OnMessage(const engine::TMessage& message) override;

  engine::TWindow* GetContent() const { return FromId(mContent); }
  engine::TSlider* GetSlider() const;
  int GetSnap() const { return mSnap; }

 private:
  void PlaceContent(float value);

  // Held by id: scripts may take either child away.
  uint32_t mContent = 0;
  uint32_t mSlider = 0;
  int mSnap = 4;
};
