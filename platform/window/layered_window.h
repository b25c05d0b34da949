#pragma once
// TLayeredWindow: a window that shows one of several images ("layers" = list of
// image names, "layer" = the 0-based one shown; "alpha").
#include <memory>
#include <string>
#include <vector>

#include "platform/window/window.h"

namespace engine {

class TTexture;

class TLayeredWindow : public TWindow {
 public:
  static std::unique_ptr<TWindow> Create();
  static TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TLayeredWindow"; }
  bool IsKindOf(TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void Init(TWindowStyle& style) override;
  void Draw() override;

  void SetCurrentLayer(int layer) { mLayer = layer; }
  int GetCurrentLayer() const { return mLayer; }
  int GetLayerCount() const { return static_cast<int>(mLayers.size()); }
  void SetLayerImage(int layer, const std::string& image);
  float GetAlpha() const { return mAlpha; }
  void SetAlpha(float a) { mAlpha = a; }

 protected:
  // Draws an image over the whole window (nothing when it did not load).
  void DrawImage(const std::shared_ptr<TTexture>& t) const;
  std::shared_ptr<TTexture> CurrentLayerImage() const;

 private:
  std::vector<std::shared_ptr<TTexture>> mLayers;
  int mLayer = 0;
  float mAlpha = 1;
};

}  // namespace engine
