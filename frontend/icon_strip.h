#pragma once
// tIconStrip: a bag's row of icons on the HUD. It builds its icons once and the
// game screen refreshes them from the bag every frame.
#include <memory>
#include <set>
#include <string>

#include "platform/window/window.h"
#include "runtime/state/item_strip.h"

namespace engine {
class TTexture;
}

class tIconStrip : public engine::TWindow, public tItemStrip {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tIconStrip"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void SetInventory(tInventory* inv) override { mInventory = inv; }
  std::string RefreshIcons() override;

  int GetMaxIcons() const { return mMaxIcons; }
  int GetVisibleIcons() const { return mVisibleIcons; }
  int GetIconGap() const override { return mGapX; }
  int GetIconHeight() const { return mH; }
  int GetBag() const { return mBag; }

 private:
  int mMaxIcons = 0;
  int mVisibleIcons = 0;
  int mBag = 0;
  int mGapX = 0;
  int mH = 0;
  tInventory* mInventory = nullptr;
  // Pictures that would not load: the strip refreshes every frame, and a
  // missing file is looked for (and logged) once.
  std::set<std::string> mMissing;
  std::shared_ptr<engine::TTexture> ItemImage(const std::string& name);
};
