/*
 * Runs the game screen window, from taking the current-screen slot to tearing down the scenes.
 * Construction takes the slot and starts the play time; Init binds the script function, publishes
 * the main scene and starts the timer and game clock; PostChildrenInit then finds the diary
 * button. Each timer call runs game steps through RunFixedSteps, while Draw shows the main scene.
 * Menus and movie windows open by running Lua text in this window.
 */
#include "runtime/game/game_screen.h"

#include <cstring>

#include "framework/global_flash.h"
#include "framework/lua_state.h"
#include "framework/script_class.h"
#include "framework/metrics.h"
#include "framework/shutdown.h"
#include "framework/window_helpers.h"
#include "runtime/state/player_profile.h"
#include "platform/clock.h"
#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/render/render_scopes.h"
#include "platform/script.h"
#include "framework/zu_button.h"
#include "platform/window/image_window.h"
#include "platform/window/window_global.h"
#include "platform/window/window_manager.h"
#include "runtime/game/game_steps.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sub_scene.h"

namespace {

constexpr int kTimerPeriodMs = 20;

// "SendGameMessage": the closure holds the screen's id, so a call after the
// screen is gone finds nothing and does nothing.
int lf_SendGameMessage(lua_State* L) {
  TGame* game = engine::BoundWindow<TGame>(L);
  // Null for a missing argument or one that is neither string nor number; the call is then
  // ignored.
  const char* message = lua_tostring(L, 1);
  if (game && message) game->SendGameMessage(message);
  return 0;
}

// The main scene's table as the front-end global "scene".
void PublishMainScene() {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  tScene* main = GetMainScene();
  if (!wm || !wm->GetScript() || !main) return;
  zuLuaState L(wm->GetScript()->GetLuaState());
  L.PushObject(tScene::Descriptor().name, static_cast<baseObj*>(main));
  L.SetGlobal("scene");
}

}  // namespace

bool tTRLTask::DoTask() {
  if (tScene* main = GetMainScene()) main->RebuildTextures();
  if (tScene* sub = GetSubScene()) sub->RebuildTextures();
  return true;
}

std::unique_ptr<engine::TWindow> TGame::Create() { return std::make_unique<TGame>(); }

TGame::TGame() {
  // The first screen keeps the slot: one built while another holds it leaves it alone, and the
  // destructor clears it only for its holder.
  if (!GetGameScreen()) SetGameScreen(this);
  tMetrics::BeginPlayTime();
}

TGame::~TGame() {
  // mTask is a member, so it must leave the platform's list before this object goes, at shutdown
  // too; hence its place ahead of the early return.
  engine::TPlatform::GetInstance()->RemoveTextureResetTask(&mTask);
  if (GetGameScreen() == this) SetGameScreen(nullptr);
  // After shutdown the scenes are gone already and nothing may be reached.
  if (IsShuttingDown()) return;
  DumpCurrentScene();
  DestroySubScene();
  tMetrics::EndPlayTime();
}

void TGame::Init(engine::TWindowStyle& style) {
  engine::BindWindowGlobal("SendGameMessage", &lf_SendGameMessage, this);
  zuWindow::Init(style);
  engine::TPlatform::GetInstance()->AddTextureResetTask(&mTask);
  PublishMainScene();
  // Built as a layout's top window it has no layer yet and reads 0: the layer
  // made for it when it is pushed starts from 0 too.
  mLast = AnimClockTime();
  StartAnimTimer(kTimerPeriodMs, engine::TAnimTask::kModeNoCatchUp);
  if (engine::TModalWindow* modal = GetModalParent()) modal->SetDefaultFocus(this);
  StartGameClock();
}

void TGame::PostChildrenInit(engine::TWindowStyle& style) {
  zuWindow::PostChildrenInit(style);
  // Ids are kept, not pointers. The image is searched for inside the button, so without the button
  // neither id is set.
  if (auto* button = engine::WindowCast<tZUButton>(FindChildWindow("DiaryButton"))) {
    mDiaryButton = button->GetId();
    button->SetCurrentLayer(0);
    if (auto* image = engine::WindowCast<engine::TImage>(button->FindChildWindow("image0")))
      mDiaryImage = image->GetId();
  }
  AddFlags(kFlagOpaque);
}

void TGame::Draw() {
  engine::TBegin2d scope;
  if (!scope) return;
  if (tScene* main = GetMainScene()) main->Draw();
}

uint32_t TGame::AnimClockTime() const {
  std::shared_ptr<engine::TClock> clock = GetAnimClock();
  return clock ? static_cast<uint32_t>(clock->GetTime()) : 0;
}

bool TGame::OnTaskAnimate() {
  const uint32_t id = GetId();
  // mLast carries the clock position between timer calls: RunFixedSteps starts from it and returns
  // where the next call goes on.
  mLast = RunFixedSteps(
      mLast, [this] { return AnimClockTime(); },
      [this, id] {
        // A step may close the game screen (a script quits): no step runs on a gone window.
        if (FromId(id)) Tick();
      });
  return true;
}

void TGame::RunInWindow(const char* text) {
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance()) wm->DoLuaStringInWindow(this, text);
}

void TGame::OpenPauseMenu() {
  tGlobalFlash& flash = GetGlobalFlash();
  // A playing movie is closed first, so the menu does not open while it still runs.
  if (flash.IsPlaying()) flash.Close();
  RunInWindow(kPauseMenuText);
}

void TGame::OpenFlashWindow() { RunInWindow(kOpenFlashText); }
void TGame::CloseFlashWindow() { RunInWindow(kCloseFlashText); }

void TGame::SendGameMessage(const std::string& message) {
  tPlayerProfile* profile = GetPlayerProfile();
  if (!profile) return;
  if (message == "quit")
    profile->QuitToMainMenu();
  else if (message == "quit_last")
    profile->QuitToLastMenu();
}

// Goes by exact class name, so a window derived from one of these three counts only if it reports
// the same name.
bool IsPointerOverScenes() {
  engine::TWindow* hover = GetHoverWindow();
  if (!hover) return false;
  const char* name = hover->GetClassName();
  for (const char* scenes : {"TGame", "tSubGame", "TOverhud"})
    if (name && std::strcmp(name, scenes) == 0) return true;
  return false;
}

void InvalidateScreen() {
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance()) wm->Invalidate();
}

// The one static object holds no screen: it looks up the current one at each call, so it can be
// kept while screens come and go.
const tGlobalFlashScreen& GameScreenForMovies() {
  struct Answer final : tGlobalFlashScreen {
    void OpenMovieWindow() const override {
      if (TGame* game = GetGameScreen()) game->OpenFlashWindow();
    }
    void CloseMovieWindow() const override {
      if (TGame* game = GetGameScreen()) game->CloseFlashWindow();
    }
  };
  static const Answer answer;
  return answer;
}
