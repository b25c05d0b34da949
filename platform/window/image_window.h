#pragma once
// TImage: a window that shows one image ("image", "alpha"). Without w and h in
// the layout it takes the image's size.
#include <memory>
#include <string>

#include "platform/window/window.h"

namespace engine {

class TTexture;

class TImage : public TWindow {
 public:
  static std::unique_ptr<TWindow> Create();
  static TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TImage"; }
  bool IsKindOf(TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void Init(TWindowStyle& style) override;
  void Draw() override;

  void SetImage(const std::string& name);
  const std::shared_ptr<TTexture>& GetTexture() const { return mTexture; }
  void SetAlpha(float a) { mAlpha = a; }
  float GetAlpha() const { return mAlpha; }

 private:
  std::shared_ptr<TTexture> mTexture;
  float mAlpha = 1;
};

}  // namespace engine
