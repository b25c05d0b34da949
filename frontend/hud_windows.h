#pragma once
// Small HUD windows layouts use by type: the over-HUD layer, the inventory-add
// popup's tag and a full-screen animated sprite.
#include <memory>

#include "framework/zu_window.h"

namespace engine {
class TAnimatedSprite;
}

// Draws the active scene's over-HUD content; layouts put it above the HUD.
class TOverhud : public zuWindow {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TOverhud"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || zuWindow::IsKindOf(id); }
  void Draw() override;
};

// Only a type: the game and layouts find the inventory-add popup by it.
class tInvAddWindow : public zuWindow {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tInvAddWindow"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || zuWindow::IsKindOf(id); }
};

// A full-screen animated sprite placed at the layout position ("file", "anim").
class tMenuSprite : public engine::TWindow {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tMenuSprite"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void Draw() override;
  bool OnTaskAnimate() override;
  engine::TAnimatedSprite* GetSprite() const { return mSprite.get(); }

 private:
  std::shared_ptr<engine::TAnimatedSprite> mSprite;
};
