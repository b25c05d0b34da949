/*
 * Reads and changes the HUD state held by the session and carries the changes over to the windows.
 * The switch and offset setters store first and touch windows afterwards, so a value set while no
 * window exists is still kept. LayoutHUD places the windows from the stored offset.
 */
#include "runtime/game/game_hud.h"

#include <cstdlib>

#include "framework/window_helpers.h"
#include "runtime/state/player_profile.h"
#include "platform/config.h"
#include "platform/prefs_db.h"
#include "platform/window/window_manager.h"
#include "runtime/game/game_screen.h"
#include "runtime/game/pause.h"
#include "runtime/session.h"

namespace {

tHUDState& State() { return GameSession().hud; }

// Without a game screen the search starts at the window manager's root; null when there is no
// manager either.
engine::TWindow* HUDRoot() {
  if (TGame* g = GetGameScreen()) return g;
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  return wm ? wm->GetRootWindow() : nullptr;
}

int PlayerPref(const char* key) {
  tPlayerProfile* profile = GetPlayerProfile();
  engine::TPrefsDB* prefs = profile ? profile->GetPrefsDB() : nullptr;
  if (!prefs) return 0;
  // The last argument is the same store's "curuser" entry, or -1 when that is absent; a missing
  // key reads 0.
  return prefs->GetInt(key, 0, prefs->GetInt("curuser", -1));
}

int SettingAsInt(const char* key) { return std::atoi(engine::GetConfig(key).c_str()); }

}  // namespace

int32_t GetGameStepCounter() { return State().stepCounter; }
int32_t AdvanceGameStepCounter() { return ++State().stepCounter; }

bool IsDiaryEnabled() { return State().diaryEnabled; }
bool IsHUDEnabled() { return State().hudEnabled; }

void SetDiaryEnable(bool on) {
  State().diaryEnabled = on;
  if (TGame* g = GetGameScreen()) WindowSetShown(g->FindChildWindow("DiaryButton"), on);
}

void SetHUDEnable(bool on) {
  State().hudEnabled = on;
  if (engine::TWindow* root = HUDRoot())
    for (const char* name : {"INTERCEPTSPEC", "HUDBG", "MENUSPEC"}) WindowSetShown(root->FindChildWindow(name), on);
  TGame::LayoutHUD();
}

const zuVec2& GetHUDOffset() { return State().hudOffset; }

void SetHUDOffset(const zuVec2& offset) {
  State().hudOffset = offset;
  TGame::LayoutHUD();
}

const std::string& GetDefaultInventoryText() { return State().defaultInventoryText; }
void SetDefaultInventoryWindowText(const std::string& text) { State().defaultInventoryText = text; }

// The store keeps whether subtitles are switched off, so 0 means shown.
bool IsSubtitleEnabled() { return PlayerPref("subtitle") == 0; }
// A missing key or profile reads 0, so commentary is off by default while subtitles are on.
bool IsCommentaryEnabled() { return PlayerPref("commentary") == 1; }

bool IsCheatMode() { return SettingAsInt("cheatmode") != 0 || SettingAsInt("debug_cheatmode") != 0; }

tCheatToggles& GetCheatToggles() { return State().cheats; }

void TGame::LayoutHUD() {
  engine::TWindow* root = HUDRoot();
  if (!root) return;
  const zuVec2& o = State().hudOffset;
  const int x = static_cast<int>(o.x);
  const int y = static_cast<int>(o.y);
  // Measured from the screen's bottom edge: with a height of 100 and y = 5 the top lands at
  // kScreenHeight - 95.
  if (engine::TWindow* intercept = root->FindChildWindow("INTERCEPTSPEC"))
    intercept->MoveTo(x, y + engine::kScreenHeight - intercept->GetHeight());
  if (engine::TWindow* bg = root->FindChildWindow("HUDBG")) bg->MoveTo(x, y);
}
