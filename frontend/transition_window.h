#pragma once
// tTransitionWindow: a panel that slides between its "start" (out) and
// "target" (shown) points on command; once it has slid out it asks its parent
// to close. The modal base finds it by the name "transition" and asks it as a
// tModalTransition.
#include <memory>

#include "framework/zu_modal_window.h"
#include "framework/zu_window.h"
#include "frontend/motion.h"
#include "runtime/speech/choice_box.h"

class tTransitionWindow : public zuWindow, public tChoiceBox, public tModalTransition {
 public:
  enum State { kSlidingIn = 0, kShown = 1, kSlidingOut = 2, kOut = 3, kCloseNow = 4 };

  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tTransitionWindow"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || zuWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  bool OnTaskAnimate() override;

  void SetTransitionState(int state);
  int GetTransitionState() const { return mState; }
  void SlideIn() override { SetTransitionState(kSlidingIn); }
  void SlideOut() override { SetTransitionState(kSlidingOut); }
  void SlideOutAndClose() override { SetTransitionState(kSlidingOut); }
  void CloseAtNextStep() override { SetTransitionState(kCloseNow); }
  const tMotion& GetMotion() const { return mMotion; }
  zuVec2 GetStart() const { return mStart; }
  zuVec2 GetTarget() const { return mTarget; }

 private:
  void PostClose();

  int mState = kOut;
  tMotion mMotion;
  float mSpeedIn = 50, mAccelIn = 3, mSpeedOut = 50, mAccelOut = 3;
  zuVec2 mStart, mTarget;
};

// The window as a tTransitionWindow, or null when it is another kind.
tTransitionWindow* CastToTransitionWindow(engine::TWindow* w);
