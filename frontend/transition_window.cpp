/*
 * Slides a panel between two points and asks its parent to close once it is out.
 * SetTransitionState picks the target, speed and acceleration for a direction, and a fixed-rate
 * timer advances the motion and moves the window. The timer step also makes the changes that
 * follow from arriving: sliding in becomes shown, sliding out becomes out.
 */
#include "frontend/transition_window.h"

#include "framework/sfx_manager.h"
#include "framework/window_helpers.h"
#include "runtime/game/game_screen.h"
#include "platform/lua_ref.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_style.h"

namespace {

void PlayEffect(const char* name) {
  if (tSFXManager* sfx = tSFXManager::GetInstance()) sfx->PlaySFX(name, false);
}

// A point table {x, y} (or {x=, y=}); missing parts read 0.
bool ReadPoint(const engine::TWindowStyle& style, const char* key, zuVec2& out) {
  // Named parts win over positions, so {10, y=5} reads as (10, 5). Without a table, out keeps the
  // default the caller put there.
  engine::TLuaTable t;
  if (!style.GetTable(key, t)) return false;
  out.x = static_cast<float>(t.GetNumber("x", t.GetNumberAt(1, 0)));
  out.y = static_cast<float>(t.GetNumber("y", t.GetNumberAt(2, 0)));
  return true;
}

}  // namespace

std::unique_ptr<engine::TWindow> tTransitionWindow::Create() { return std::make_unique<tTransitionWindow>(); }

tTransitionWindow* CastToTransitionWindow(engine::TWindow* w) { return engine::WindowCast<tTransitionWindow>(w); }

void tTransitionWindow::Init(engine::TWindowStyle& style) {
  zuWindow::Init(style);
  // The modal base finds its sliding child by this name; a layout may rename it afterwards.
  SetName("transition");
  mSpeedIn = static_cast<float>(style.GetNumber("speed_in", 50));
  mSpeedOut = static_cast<float>(style.GetNumber("speed_out", 50));
  mAccelIn = static_cast<float>(style.GetNumber("accel_in", 3));
  mAccelOut = static_cast<float>(style.GetNumber("accel_out", 3));
  bool now = style.GetBool("transition_now", true);
  // The default start is just above the parent's top edge: a panel 300 high starts at y = -300.
  mStart = zuVec2(0, static_cast<float>(-GetHeight()));
  ReadPoint(style, "start", mStart);
  mTarget = zuVec2(0, 0);
  ReadPoint(style, "target", mTarget);

  mMotion.position = mStart;
  engine::TPoint p = PointFromVec2(mMotion.position);
  MoveTo(p.x, p.y);
  if (now) {
    PlayEffect("audio/sfx/dialog_slide");
    SetTransitionState(kSlidingIn);
  } else {
    // mState is still kOut at this point, so no window_out sound is played.
    SetTransitionState(kSlidingOut);
  }
  StartAnimTimer(16, engine::TAnimTask::kModeFixedRate);
}

// Must run before mState changes, since the old state decides on the sound: a panel already shown
// or already leaving stays silent. kCloseNow leaves the motion's target alone and only marks the
// state for the next step.
void tTransitionWindow::SetTransitionState(int state) {
  if (state == kSlidingIn) {
    if (mState != kShown) PlayEffect("audio/sfx/window_in");
    mMotion.target = mTarget;
    mMotion.speed = mSpeedIn;
    mMotion.accel = mAccelIn;
  } else if (state == kSlidingOut) {
    if (mState != kSlidingOut && mState != kOut) PlayEffect("audio/sfx/window_out");
    mMotion.target = mStart;
    mMotion.speed = mSpeedOut;
    mMotion.accel = mAccelOut;
  }
  mState = state;
}

// The close is posted as a message to the parent, not carried out here.
void tTransitionWindow::PostClose() {
  engine::TWindow* parent = GetParent();
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (!parent || !wm) return;
  wm->PostMessage(engine::TMessage(engine::kMsgClose, parent->GetIdString(), parent->GetId(), parent->GetId()));
}

bool tTransitionWindow::OnTaskAnimate() {
  mMotion.Step();
  engine::TPoint p = PointFromVec2(mMotion.position);
  MoveTo(p.x, p.y);
  switch (mState) {
    case kSlidingIn:
      InvalidateScreen();
      if (mMotion.Arrived()) mState = kShown;
      break;
    case kSlidingOut:
      InvalidateScreen();
      if (mMotion.Arrived()) {
        // Set before posting, so later steps fall to the default case and the close is not
        // requested again.
        mState = kOut;
        PostClose();
      }
      break;
    case kCloseNow:
      InvalidateScreen();
      mState = kOut;
      PostClose();
      break;
    default:
      break;
  }
  // The timer keeps running even when the panel rests, so a later slide needs only a new state.
  return true;
}
