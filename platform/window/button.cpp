/*
 * Turns mouse input into button states and clicks. The mouse handlers feed SetState, which passes
 * real changes to OnStateChanged for the sound and redraw, and a press released inside runs Click.
 * Drawing picks a texture from the state and the toggle flag, falling back to the normal image and
 * then the current layer. A click may destroy the button, so its id is looked up again before
 * members are used.
 */
#include "platform/window/button.h"

#include "platform/render/texture.h"
#include "platform/script.h"
#include "platform/window/draw.h"
#include "platform/window/modal_window.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_style.h"

namespace engine {

namespace {
const char* const kStateNames[4] = {"normal", "pressed", "rollover", "clicked"};
}

std::unique_ptr<TWindow> TButton::Create() { return std::make_unique<TButton>(); }

void TButton::Init(TWindowStyle& style) {
  TLayeredWindow::Init(style);
  mText.ReadStyle(style);
  mText.align = style.GetInt("align", 1 | 4);  // centred unless told otherwise
  std::string label = style.GetString("label", "");
  if (label.empty() && style.Has("text")) label = "#" + style.GetString("text", "");
  mText.SetText(TWindowText::ResolveLabel(label));

  TLuaTable images;
  if (style.GetTable("images", images)) {
    for (int i = 0; i < 5; ++i) {
      // Index 4 lies past the end of kStateNames, so it reads the key "on".
      std::string name = images.GetString(i < 4 ? kStateNames[i] : "on");
      if (i != kNormal && !TTexture::FindImageFile(name).empty()) mPending[i] = name;
      else mImages[i] = GetWindowImage(name);
    }
  }
  TLuaTable sounds;
  if (style.GetTable("sounds", sounds))
    for (int i = 0; i < 4; ++i) mSounds[i] = sounds.GetString(kStateNames[i]);
  mToggle = style.GetBool("toggle", style.GetString("kind", "") == "toggle");
  mOn = style.GetBool("on", false);
  mClose = style.GetBool("close", false);
  if (!style.GetFunction("command", mCommand)) mCommandText = style.GetString("command", "");
}

const std::shared_ptr<TTexture>& TButton::Image(int i) const {
  // The pending name is cleared after one attempt, so a failed decode leaves a null image that is
  // not tried again.
  if (!mPending[i].empty()) {
    mImages[i] = GetWindowImage(mPending[i]);
    mPending[i].clear();
  }
  return mImages[i];
}

std::shared_ptr<TTexture> TButton::StateImage() const {
  // The "on" image replaces only normal and rollover. A button that is on but has no such image
  // shows its rollover image in state 2, or the normal one if that is null too.
  if (mToggle && mOn && (mState == kNormal || mState == kRollover) && Image(4)) return mImages[4];
  if (mState >= 0 && mState < 4 && Image(mState)) return mImages[mState];
  return mImages[kNormal];
}

void TButton::Draw() {
  TWindow::Draw();
  std::shared_ptr<TTexture> img = StateImage();
  DrawImage(img ? img : CurrentLayerImage());
  mText.Draw(GetScreenRect(), GetAlpha());
}

void TButton::SetState(int state) {
  // Repeated mouse moves within one state stop here, so the sound is not replayed.
  if (state == mState) return;
  int old = mState;
  mState = state;
  OnStateChanged(state, old);
}

void TButton::OnStateChanged(int newState, int) {
  if (newState >= 0 && newState < 4) PlayWindowSound(mSounds[newState]);
  if (TWindowManager* wm = TWindowManager::GetInstance()) wm->Invalidate();
}

bool TButton::OnMouseDown(TPoint p) {
  if (!Inside(p)) return false;
  mPressed = true;
  SetState(kPressed);
  return true;
}

bool TButton::OnMouseMove(TPoint p) {
  bool in = Inside(p);
  // Dragging off a held button shows it as normal but keeps mPressed, so coming back shows it
  // pressed again.
  if (mPressed)
    SetState(in ? kPressed : kNormal);
  else
    SetState(in ? kRollover : kNormal);
  return in || mPressed;
}

bool TButton::OnMouseUp(TPoint p) {
  bool was = mPressed;
  mPressed = false;
  if (!was) return Inside(p);
  if (!Inside(p)) {
    SetState(kNormal);
    return true;
  }
  // Copied first, because after Click this object may no longer exist to ask.
  uint32_t id = GetId();
  SetState(kClicked);
  Click();
  if (FromId(id)) SetState(kRollover);
  return true;
}

bool TButton::OnMouseLeave() {
  mPressed = false;
  SetState(kNormal);
  return false;
}

void TButton::Click() {
  uint32_t id = GetId();
  // Flipped before the command starts, so a script reading the state sees the new value.
  if (mToggle) mOn = !mOn;
  TWindowManager* wm = TWindowManager::GetInstance();
  // The command first: as a thread, so it may wait (DoModal) without holding the click.
  if (wm && wm->GetScript()) {
    if (mCommand.IsValid()) {
      mCommand.Push(wm->GetScript()->GetLuaState());
      wm->GetScript()->StartThread(id);
    } else if (!mCommandText.empty()) {
      wm->GetScript()->StartThreadFromString(mCommandText, id, "=" + GetName() + " command");
    }
  }
  if (!FromId(id)) return;
  BubbleMessage(TMessage(kMsgButtonPressed, GetName(), id, 0));
  if (!FromId(id) || !mClose || !wm) return;
  if (TModalWindow* modal = GetModalParent(); modal && wm->IsOnModalStack(modal->GetId())) {
    if (TScript* s = wm->GetScript()) {
      lua_pushstring(s->GetLuaState(), GetName().c_str());
      lua_setglobal(s->GetLuaState(), "gReturnValue");
    }
    // Posted after gReturnValue is set, and only for a modal still on the stack.
    wm->PostMessage(TMessage(kMsgClose, modal->GetIdString(), id, modal->GetId()));
  }
}

}  // namespace engine
