/*
 * Adds three things to the base text edit: it drops the layout's initial text once, plays a random
 * typing sound for an accepted character, and shows or hides a companion window. Init reads the
 * style; after that the mouse and edit overrides clear first and then hand over to TTextEdit. An
 * edit the base class refuses makes no sound and leaves the companion window alone.
 */
#include "frontend/custom_text_edit.h"

#include <cstdio>

#include "framework/window_helpers.h"
#include "platform/sound/sound.h"
#include "platform/window/modal_window.h"
#include "platform/window/window_style.h"
#include "runtime/game/game_screen.h"

const std::vector<std::string>& TCustomTextEdit::TypingSounds() {
  static const std::vector<std::string> sounds{"audio/sfx/sfx_typing_01.ogg?group=0", "audio/sfx/sfx_typing_02.ogg?group=0",
                                               "audio/sfx/sfx_typing_03.ogg?group=0", "audio/sfx/sfx_typing_04.ogg?group=0"};
  return sounds;
}

TCustomTextEdit::TCustomTextEdit() { mSounds.AddAssets(TypingSounds()); }

std::unique_ptr<engine::TWindow> TCustomTextEdit::Create() { return std::make_unique<TCustomTextEdit>(); }

void TCustomTextEdit::Init(engine::TWindowStyle& style) {
  // Stored inverted: with clearinitial set the flag starts at 0, meaning a clear is still due,
  // while 1 turns ClearInitialText into a no-op.
  mCleared = style.GetBool("clearinitial", false) ? 0 : 1;
  mEnableWindow = style.GetString("enablewindow", "");
  TTextEdit::Init(style);
}

void TCustomTextEdit::ClearInitialText() {
  if (mCleared) return;
  mCleared = 1;
  SetText("");
}

bool TCustomTextEdit::OnMouseUp(engine::TPoint p) {
  if (!mCleared) {
    // The click that clears is used up here; only later clicks reach the base class.
    ClearInitialText();
    return true;
  }
  return TTextEdit::OnMouseUp(p);
}

bool TCustomTextEdit::OnEdit(int kind, int ch) {
  ClearInitialText();
  if (kind == kEditChar) {
    if (!TTextEdit::OnEdit(kind, ch)) return false;
    char name[64];
    // Both ends are inclusive, so a draw of 3 gives sfx_typing_03, one of the four names the
    // constructor loaded.
    std::snprintf(name, sizeof name, "audio/sfx/sfx_typing_%02d.ogg?group=0",
                  std::uniform_int_distribution<int>(1, 4)(mRandom));
    if (std::shared_ptr<engine::TSound> s = mSounds.GetSound(name)) s->Play(false);
    UpdateEnableWindow(+1);
    return true;
  }
  if (!TTextEdit::OnEdit(kind, ch)) return false;
  if (kind == kEditKey && ch == 8) UpdateEnableWindow(-1);
  return true;
}

void TCustomTextEdit::UpdateEnableWindow(int delta) {
  if (mEnableWindow.empty()) return;
  engine::TModalWindow* modal = GetModalParent();
  engine::TWindow* w = modal ? modal->FindChildWindow(mEnableWindow) : nullptr;
  if (!w) return;
  if (static_cast<int>(GetCharCount()) + delta != 0)
    w->AddFlags(engine::TWindow::kFlagShown);
  else
    w->ClearFlags(engine::TWindow::kFlagShown);
  InvalidateScreen();
}
