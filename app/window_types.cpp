// The game's window types, in the fixed order the window manager receives them.
#include "app/window_types.h"

#include "framework/atlas_image.h"
#include "framework/outline_text.h"
#include "framework/window_type.h"
#include "framework/zu_button.h"
#include "framework/zu_modal_window.h"
#include "framework/zu_text.h"
#include "framework/zu_window.h"
#include "frontend/animated_window.h"
#include "frontend/awards_window.h"
#include "frontend/choosers.h"
#include "frontend/credits.h"
#include "frontend/custom_text_edit.h"
#include "frontend/hiscore_screen.h"
#include "frontend/hud_windows.h"
#include "frontend/icon.h"
#include "frontend/icon_strip.h"
#include "frontend/intercept.h"
#include "frontend/log_window.h"
#include "frontend/main_menu.h"
#include "frontend/menu_party.h"
#include "frontend/options_window.h"
#include "frontend/scrolled_window.h"
#include "frontend/transition_window.h"
#include "runtime/fx/fx_window.h"
#include "runtime/game/game_screen.h"
#include "runtime/game/sub_game.h"

namespace {
// Entries are handed on by address, so each has static storage. The order of these definitions
// carries no meaning: kTransitionWindow is defined fifth here but listed 22nd.
const WindowTypeEntry kZuWindow("zuWindow", &zuWindow::Create);
const WindowTypeEntry kZuModalWindow("zuModalWindow", &zuModalWindow::Create);
const WindowTypeEntry kAnimatedWindow("tAnimatedWindow", &tAnimatedWindow::Create);
const WindowTypeEntry kAtlasImage("tAtlasImage", &tAtlasImage::Create);
const WindowTypeEntry kTransitionWindow("tTransitionWindow", &tTransitionWindow::Create);
const WindowTypeEntry kGame("TGame", &TGame::Create);
const WindowTypeEntry kSubGame("tSubGame", &tSubGame::Create);
const WindowTypeEntry kZuText("zuText", &zuText::Create);
// The one entry whose script name differs from its class: a script asking for "Text" gets an
// OutlineText.
const WindowTypeEntry kOutlineText("Text", &OutlineText::Create);
const WindowTypeEntry kZuTextX("zuTextX", &zuTextX::Create);
const WindowTypeEntry kZuButton("tZUButton", &tZUButton::Create);
}  // namespace

// This only fills the shared list. pfInit then calls AddWindowTypesTo to pass the list to the
// window manager, and after that adds "TSlider", "TextEdit" and "RolloverWindow" directly. A type
// must therefore be added here before that transfer. A new call in the middle shifts every later
// position, so the numbered table below has to be updated with it.
void AddGameWindowTypes() {
  // The order is part of the contract ("Text" must come after the engine's own
  // and replaces it). By position:
  //  1 zuWindow          2 TFXWindow        3 TScrolledWindow  4 tInvAddWindow
  //  5 TOverhud          6 tMenuParty       7 TMainMenu        8 THiscore
  //  9 TCredits         10 TChoosePlayer   11 TCustomTextEdit 12 TOptions
  // 13 TChooseScene     14 tAwardsWindow   15 zuModalWindow   16 tAnimatedWindow
  // 17 tAtlasImage      18 tIcon           19 tIconStrip      20 tIntercept
  // 21 tMenuSprite      22 tTransitionWindow 23 tLogWindow    24 TGame
  // 25 tSubGame         26 zuText          27 Text (OutlineText) 28 zuTextX
  // 29 tZUButton
  AddWindowType(&kZuWindow);
  // A function-local static is built when control first gets here and keeps its address after the
  // function returns. That matters because pfInit has the list read only after this call has
  // ended, when an ordinary local would be gone.
  static const WindowTypeEntry fxWindow("TFXWindow", &TFXWindow::Create);
  AddWindowType(&fxWindow);
  static const WindowTypeEntry scrolled("TScrolledWindow", &TScrolledWindow::Create);
  AddWindowType(&scrolled);
  static const WindowTypeEntry invAdd("tInvAddWindow", &tInvAddWindow::Create);
  AddWindowType(&invAdd);
  static const WindowTypeEntry overhud("TOverhud", &TOverhud::Create);
  AddWindowType(&overhud);
  static const WindowTypeEntry menuParty("tMenuParty", &tMenuParty::Create);
  AddWindowType(&menuParty);
  static const WindowTypeEntry mainMenu("TMainMenu", &TMainMenu::Create);
  AddWindowType(&mainMenu);
  static const WindowTypeEntry hiscore("THiscore", &THiscore::Create);
  AddWindowType(&hiscore);
  static const WindowTypeEntry credits("TCredits", &TCredits::Create);
  AddWindowType(&credits);
  static const WindowTypeEntry choosePlayer("TChoosePlayer", &TChoosePlayer::Create);
  AddWindowType(&choosePlayer);
  // pfInit registers the same Create again under "TextEdit", so this control answers to two names.
  // Changing TCustomTextEdit affects windows made through either one.
  static const WindowTypeEntry customTextEdit("TCustomTextEdit", &TCustomTextEdit::Create);
  AddWindowType(&customTextEdit);
  static const WindowTypeEntry options("TOptions", &TOptions::Create);
  AddWindowType(&options);
  static const WindowTypeEntry chooseScene("TChooseScene", &TChooseScene::Create);
  AddWindowType(&chooseScene);
  static const WindowTypeEntry awards("tAwardsWindow", &tAwardsWindow::Create);
  AddWindowType(&awards);
  // Positions 15 to 17 use the entries defined at the top of the file. Where an entry is defined
  // makes no difference to its place, which comes from the sequence of AddWindowType calls alone.
  AddWindowType(&kZuModalWindow);
  AddWindowType(&kAnimatedWindow);
  AddWindowType(&kAtlasImage);
  static const WindowTypeEntry icon("tIcon", &tIcon::Create);
  AddWindowType(&icon);
  static const WindowTypeEntry iconStrip("tIconStrip", &tIconStrip::Create);
  AddWindowType(&iconStrip);
  static const WindowTypeEntry intercept("tIntercept", &tIntercept::Create);
  AddWindowType(&intercept);
  static const WindowTypeEntry menuSprite("tMenuSprite", &tMenuSprite::Create);
  AddWindowType(&menuSprite);
  // Position 22, between tMenuSprite and tLogWindow; the entry itself is one of those at the top.
  AddWindowType(&kTransitionWindow);
  static const WindowTypeEntry logWindow("tLogWindow", &tLogWindow::Create);
  AddWindowType(&logWindow);
  AddWindowType(&kGame);
  AddWindowType(&kSubGame);
  AddWindowType(&kZuText);
  // Position 27. It has to stay in this list, which reaches the manager as a whole, for the
  // replacement of the engine's "Text" to take effect.
  AddWindowType(&kOutlineText);
  AddWindowType(&kZuTextX);
  AddWindowType(&kZuButton);
}

