#pragma once
// TButton: states 0 normal, 1 pressed, 2 rollover, 3 clicked. Layout keys:
// label and font (as TText), images = { normal, pressed, rollover, clicked, on },
// sounds = { rollover, pressed, clicked }, toggle (a button that stays on or
// off), on (its first state), close (clicking closes its modal and sets
// "gReturnValue" to the button's name), command (a function or Lua text, run
// first, as a script thread with the button as the current window).
// A click sends a kind-3 message with the button's name up its parents.
#include <memory>
#include <string>

#include "platform/lua_ref.h"
#include "platform/window/layered_window.h"
#include "platform/window/text.h"

namespace engine {

class TButton : public TLayeredWindow {
 public:
  enum State { kNormal = 0, kPressed = 1, kRollover = 2, kClicked = 3 };

  static std::unique_ptr<TWindow> Create();
  static TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TButton"; }
  bool IsKindOf(TClassId id) const override { return id == ClassId() || TLayeredWindow::IsKindOf(id); }

  void Init(TWindowStyle& style) override;
  void Draw() override;
  bool OnMouseDown(TPoint p) override;
  bool OnMouseUp(TPoint p) override;
  bool OnMouseMove(TPoint p) override;
  bool OnMouseLeave() override;
  // Picks the state's image and plays its sound.
  virtual void OnStateChanged(int newState, int oldState);

  int GetState() const { return mState; }
  void SetState(int state);
  bool IsToggle() const { return mToggle; }
  void SetToggle(bool on) { mToggle = on; }
  void SetToggleState(bool on) { mOn = on; }
  bool IsOn() const { return mOn; }
  // What a completed click does: toggle, command, message, close.
  void Click();

  void SetText(const std::string& text) { mText.SetText(text); }
  const std::string& GetText() const { return mText.GetText(); }

 private:
  bool Inside(TPoint p) const { return p.x >= 0 && p.y >= 0 && p.x < GetWidth() && p.y < GetHeight(); }
  std::shared_ptr<TTexture> StateImage() const;
  // The image of a state (or 4: "on"), decoded on first use.
  const std::shared_ptr<TTexture>& Image(int i) const;

  int mState = kNormal;
  bool mToggle = false;
  bool mOn = false;
  bool mClose = false;
  bool mPressed = false;
  // By state, then "on". Only the normal image is decoded by Init: the others wait
  // in mPending until first shown (a missing file is still reported by Init).
  mutable std::shared_ptr<TTexture> mImages[5];
  mutable std::string mPending[5];
  std::string mSounds[4];
  TLuaFunction mCommand;
  std::string mCommandText;
  TWindowText mText;
};

}  // namespace engine
