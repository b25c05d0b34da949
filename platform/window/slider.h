#pragma once
// TSlider: a value from 0 to 1 set by dragging a thumb along a track. Kind 9
// goes up the parents when the value is set with notification (every drag
// step), kind 10 when the thumb is let go. A press on the track before the
// thumb (above, or left of it) sends kind 11, page up, and one after it kind 12,
// page down; the wheel sends one per notch (up: 11, down: 12). When no window
// takes a track press, the thumb jumps to the press and follows the drag.
// Layout keys: value, horizontal (default: wider than high), thumbsize, thumb
// and track (images), thumbcolor and trackcolor (drawn when there is no image).
#include <memory>

#include "platform/window/window.h"

namespace engine {

class TTexture;

class TSlider : public TWindow {
 public:
  static std::unique_ptr<TWindow> Create();
  static TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TSlider"; }
  bool IsKindOf(TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void Init(TWindowStyle& style) override;
  void Draw() override;
  bool OnMouseDown(TPoint p) override;
  bool OnMouseMove(TPoint p) override;
  bool OnMouseUp(TPoint p) override;
  bool OnMouseWheel(int steps, TPoint p) override;

  float GetValue() const { return mValue; }
  void SetValue(float v, bool notify);
  bool IsHorizontal() const { return mHorizontal; }
  TIntRect GetThumbRect() const;  // in the slider's own coordinates

 private:
  // The value that puts the thumb's grab point at p.
  float ValueAt(TPoint p) const;
  bool SendPage(int kind);

  float mValue = 0;
  bool mHorizontal = false;
  bool mDragging = false;
  int mGrab = 0;  // where along the thumb it is held
  int mThumb = 16;
  std::shared_ptr<TTexture> mThumbImage, mTrackImage;
  TFloatColor mThumbColor{0.85f, 0.85f, 0.85f, 1};
  TFloatColor mTrackColor{0.3f, 0.3f, 0.3f, 1};
};

}  // namespace engine
