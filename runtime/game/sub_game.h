#pragma once
// tSubGame: the window that shows the sub-scene (layouts build it by the type
// name "tSubGame", usually in a modal layer above the game screen). It sits
// over the sub-scene's screen rectangle, draws it, passes it the left press
// and the pointer moves (in screen points, as the scene takes them), and
// updates it once per 20 ms timer call, except while it shares the game
// screen's layer: there the game screen's steps update the sub-scene, and two
// clocks would run it twice. Without a sub-scene it does nothing and keeps
// its last rectangle.
#include <memory>

#include "framework/zu_window.h"

class tSubGame : public zuWindow {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tSubGame"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || zuWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void Draw() override;
  bool OnTaskAnimate() override;
  bool OnMouseDown(engine::TPoint p) override;
  // A move it takes makes it the window under the pointer: the sub-scene draws
  // its pointing text only while that is so.
  bool OnMouseMove(engine::TPoint p) override;
  // The sub-scene's rectangle places it, so a layout may give it no size at all;
  // it clips itself to that rectangle.
  bool DrawsBeyondItsRect() const override { return true; }

 private:
  bool IsSteppedByGameScreen() const;
};
