#include "frontend/main_menu.h"

#include "framework/metrics.h"
#include "framework/sfx_manager.h"
#include "runtime/state/player_profile.h"
#include "platform/window/window_global.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/string_table.h"
#include "platform/window/text.h"
#include "runtime/state/gamestate.h"

namespace {

constexpr const char* kSetWelcomeName = "SetWelcomeName";

// Bound through the menu's id: after that menu is gone the call does nothing.
int lf_SetWelcomeName(lua_State* L) {
  if (TMainMenu* menu = engine::BoundWindow<TMainMenu>(L)) menu->SetWelcomeName();
  return 0;
}

}  // namespace

TMainMenu::TMainMenu() {
  if (tSFXManager* sfx = tSFXManager::GetInstance()) {
    // Everything but the menu music stops: a menu music already running (the
    // intro too) plays on across menu rebuilds.
    sfx->KillMusic();
    sfx->KillSFX();
    sfx->KillVox();
    sfx->KillBGVox();
    const std::string& current = sfx->GetMenuMusicName();
    if (current != kMenuMusic && current != kMenuMusicIntro) sfx->SetMenuMusic(kMenuMusic, true);
  }
  engine::BindWindowGlobal(kSetWelcomeName, &lf_SetWelcomeName, this);
  tMetrics::BeginMainMenuTime();
}

TMainMenu::~TMainMenu() {
  tMetrics::EndMainMenuTime();
  // A global left bound to a dead menu would do nothing, but a clean slate is kinder.
  engine::UnbindWindowGlobal(kSetWelcomeName, &lf_SetWelcomeName, this);
}

std::unique_ptr<engine::TWindow> TMainMenu::Create() { return std::make_unique<TMainMenu>(); }

void TMainMenu::PostChildrenInit(engine::TWindowStyle& style) {
  SetWelcomeName();
  TWindow::PostChildrenInit(style);
  if (!engine::TFile::Exists("xsell/xsell.xml")) SetChildVisible("moregames", false);
}

void TMainMenu::SetWelcomeName() {
  tPlayerProfile* profile = GetPlayerProfile();
  if (profile && profile->GetNumUsers() > 0) {
    if (auto* text = engine::WindowCast<engine::TText>(FindChildWindow("welcome", -1))) {
      engine::TStringTable* table = engine::TPlatform::GetInstance()->GetStringTable();
      text->SetText(table->GetString("welcome", profile->GetCurrentUserName(), "", "", "", ""));
    }
  } else {
    for (const char* name : {"welcome", "changeplayer", "load_game", "log", "resume_game"})
      SetChildVisible(name, false);
  }
  const bool saved = tGamestate::HasSavedGame();
  SetChildVisible("load_game", saved);
  SetChildVisible("log", saved);
}

void TMainMenu::SetChildVisible(const std::string& name, bool visible) {
  engine::TWindow* child = FindChildWindow(name, -1);
  if (!child) return;
  if (visible)
    child->AddFlags(engine::TWindow::kFlagShown);
  else
    child->ClearFlags(engine::TWindow::kFlagShown);
}
