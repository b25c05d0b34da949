#pragma once
// TFXWindow: a window that shows one particle effect. Layout keys: fx (the
// particle script), posx and posy (where its particles are drawn), locx and
// locy (where the effect itself sits, in screen pixels: the window's own
// rectangle does not place it).
#include <memory>

#include "platform/render/draw_params.h"
#include "platform/window/window.h"

class TFxSprite;

class TFXWindow : public engine::TWindow {
 public:
  TFXWindow();
  ~TFXWindow() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TFXWindow"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void PostChildrenInit(engine::TWindowStyle& style) override;
  void Draw() override;

  const std::shared_ptr<TFxSprite>& GetFx() const { return fx; }
  const engine::TDrawParams& GetFxDrawParams() const { return drawParams; }

 private:
  std::shared_ptr<TFxSprite> fx;
  engine::TDrawParams drawParams;
};
