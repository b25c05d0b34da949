/*
 * Declares a window whose single move is carried by a tMotion, with a state that Init sets to
 * kMoving and arrival sets to kFinished.
 */
#pragma once
// tAnimatedWindow: moves once from its layout position to a desired position,
// then runs its "on_finish" Lua once.
#include <memory>
#include <string>

#include "framework/zu_window.h"
#include "frontend/motion.h"

class tAnimatedWindow : public zuWindow {
 public:
  enum State { kMoving = 0, kFinished = 1, kNotStarted = 2 };

  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tAnimatedWindow"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || zuWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  bool OnTaskAnimate() override;

  int GetState() const { return mState; }
  const tMotion& GetMotion() const { return mMotion; }

 private:
  int mState = kNotStarted;
  tMotion mMotion;
  // Set by Init and cleared by the first timer call, so the timer's mode is switched once per
  // Init.
  bool mRestartTimer = false;
  // The style's values as Init read them; stepping uses the copies in mMotion.
  float mDesiredX = 0, mDesiredY = 0, mX = 0, mY = 0, mSpeed = 50, mAccel = 3;
  std::string mOnFinish;
};
