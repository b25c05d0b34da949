/*
 * Reads a one-way move from the style, starts it with an optional sound, and advances it on timer
 * calls until tMotion reports arrival, when the on_finish Lua runs in this window. Init fills the
 * motion before it starts the timer, because OnTaskAnimate works from mMotion alone.
 */
#include "frontend/animated_window.h"

#include "framework/sfx_manager.h"
#include "framework/window_helpers.h"
#include "runtime/game/game_screen.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_style.h"

std::unique_ptr<engine::TWindow> tAnimatedWindow::Create() { return std::make_unique<tAnimatedWindow>(); }

void tAnimatedWindow::Init(engine::TWindowStyle& style) {
  zuWindow::Init(style);
  SetName("transition");
  mDesiredX = static_cast<float>(style.GetNumber("desired_x", 0));
  mDesiredY = static_cast<float>(style.GetNumber("desired_y", 0));
  mX = static_cast<float>(style.GetNumber("x", 0));
  mY = static_cast<float>(style.GetNumber("y", 0));
  mSpeed = static_cast<float>(style.GetNumber("speed", 50));
  mAccel = static_cast<float>(style.GetNumber("accel", 3));
  mOnFinish = style.GetString("on_finish", "");
  std::string sound = style.GetString("sound", "");
  if (!sound.empty())
    if (tSFXManager* sfx = tSFXManager::GetInstance()) sfx->PlaySFX(sound, false);

  mMotion.position = zuVec2(mX, mY);
  // Shows the window at its start position right away, since the first step is still a timer
  // period off.
  engine::TPoint p = PointFromVec2(mMotion.position);
  MoveTo(p.x, p.y);
  mState = kMoving;
  mMotion.target = zuVec2(mDesiredX, mDesiredY);
  mMotion.speed = mSpeed;
  mMotion.accel = mAccel;
  // The first call comes one period after the start; from then on at a fixed rate.
  StartAnimTimer(16, engine::TAnimTask::kModeNoCatchUp);
  mRestartTimer = true;
}

bool tAnimatedWindow::OnTaskAnimate() {
  if (mRestartTimer) {
    if (engine::TAnimTask* anim = GetWindowAnim()) anim->SetPeriod(16, engine::TAnimTask::kModeFixedRate);
    mRestartTimer = false;
  }
  mMotion.Step();
  engine::TPoint p = PointFromVec2(mMotion.position);
  MoveTo(p.x, p.y);
  // After arrival, timer calls still step and place the window, but the redraw request and the
  // finish check are skipped.
  if (mState != kMoving) return true;
  InvalidateScreen();
  if (mMotion.Arrived()) {
    // Finished before the snippet runs, so a snippet that re-enters cannot run it twice.
    mState = kFinished;
    // No member is read after the snippet has run, so keep this the last work of the call.
    if (!mOnFinish.empty())
      if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance()) wm->DoLuaStringInWindow(this, mOnFinish);
  }
  return true;
}
