// The composition root: the five engine callbacks, in the order the game
// starts, runs and stops.
#include "app/startup.h"

#include <memory>
#include <string>

#include "app/script_apis.h"
#include "app/script_classes.h"
#include "app/seams.h"
#include "app/window_types.h"
#include "framework/app_state.h"
#include "framework/asset_cache.h"
#include "framework/cursor_registry.h"
#include "framework/custom_cursor.h"
#include "framework/global_flash.h"
#include "framework/lua_state.h"
#include "framework/metrics.h"
#include "framework/script_error.h"
#include "framework/sfx_manager.h"
#include "framework/shutdown.h"
#include "framework/window_type.h"
#include "framework/zu_modal_window.h"
#include "frontend/custom_text_edit.h"
#include "frontend/rollover_window.h"
#include "frontend/server_submit.h"
#include "platform/config.h"
#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "platform/script.h"
#include "platform/sound/sound.h"
#include "platform/string_table.h"
#include "platform/window/slider.h"
#include "platform/window/window_manager.h"
#include "runtime/game/game_screen.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"
#include "runtime/session.h"
#include "runtime/scene/scene_harness.h"
#include "runtime/scene/sub_scene.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"

namespace {
engine::TWindowManager* WM() { return engine::TWindowManager::GetInstance(); }

// Settings that could not be read, or no key for the player store, leave the
// game without players or saved games: said once, over the first screen.
void ReportBrokenSettings() {
  const char* const kLoss = "players, saved games and options cannot be kept";
  if (!engine::ConfigLoadError().empty())
    GlobalLuaError("settings.xml", "The game's settings could not be read (" + engine::ConfigLoadError() +
                                       "): the game runs on its defaults, and " + kLoss + ".");
  else if (engine::GetConfig("encryptionkey").empty())
    GlobalLuaError("settings.xml", std::string("The setting \"encryptionkey\" is empty: ") + kLoss + ".");
}
}  // namespace

bool pfInit(const char*) {
  engine::TPlatform* platform = engine::TPlatform::GetInstance();
  // The game's state for the run, before anything reads it or hands it to a script.
  tGameSession& session = NewGameSession();
  engine::RegisterSpeexSoundSource();

  // Window title.
  engine::SetConfig("windowtitle", platform->GetStringTable()->GetString("windowtitle", "", "", "", "", ""));

  // Player profile: opens the display as the player left it.
  if (tPlayerProfile* profile = CreatePlayerProfile()) profile->ApplyDisplaySettings();

  // The game draws its own pointer.
  InstallStartupCursor();

  // Window types: the game's in list order, then the replacements.
  engine::TWindowManager* wm = WM();
  AddGameWindowTypes();
  AddWindowTypesTo(*wm);
  wm->AddWindowType("TSlider", &engine::TSlider::Create);
  wm->AddWindowType("TextEdit", &TCustomTextEdit::Create);
  wm->AddWindowType("RolloverWindow", &TRolloverWindow::Create);
  TServerSubmit::Register();  // "SubmitWindow" and its set-up global

  engine::SetConfig("log_fileopens", "1");

  // The front-end script gets the game's classes, vocabulary and globals.
  engine::TScript* script = wm->GetScript();
  zuLuaState lua;
  lua.Attach(script->GetLuaState(), false);
  AddGameScriptClasses();
  AddGameScriptApis();
  RegisterFrontEndScriptApis(lua);

  ConnectSeams();
  tMetrics::BeginSession();

  script->RunScript(kFrontEndScript);
  ReportBrokenSettings();

  engine::TRenderer* renderer = engine::TRenderer::GetInstance();
  renderer->SetOption("fps", "0");
  renderer->SetOption("texture_rectangle", "1");
  renderer->SetOption("mac_use_hw_cursors", "1");

  RegisterStartupBindings(lua);

  LoadSceneList();
  session.ownMainScene = std::make_unique<tScene>();
  GetMainScene() = session.ownMainScene.get();
  RegisterSceneHarness();
  tCursorRegistry::GetInstance().SetCursor("cursor");

  renderer->SetOption("fps", "0");
  engine::SetConfig("autoslow", "1");

  lua.Release();
  return true;
}

bool GameEventHook(const engine::TEvent& e) {
  if (e.type == engine::kEventLeftDown) SetMouseButtonDown(true);
  if (e.type == engine::kEventLeftUp) SetMouseButtonDown(false);

  tGlobalFlash& flash = GetGlobalFlash();
  flash.Update();

  engine::TWindowManager* wm = WM();
  if (e.type == engine::kEventClose) {
    if (flash.IsPlaying()) flash.Close();
    if (wm) wm->GetScript()->RunScript("scripts/quitverify.lua");
  }
  if (e.type == engine::kEventActivate) SetApplicationActive(e.code != 0);
  const bool active = IsApplicationActive();
  if (e.type == engine::kEventMouseMove && !active) return true;
  // Losing the focus over the running game opens the pause menu once: after
  // that the menu is the top modal and later events no longer match.
  if (!active && wm)
    if (TGame* game = GetGameScreen(); game && wm->GetTopModal() == game->GetModalParent() && !IsPaused())
      game->OpenPauseMenu();
  if (e.type == engine::kEventFullScreen)
    if (tPlayerProfile* profile = GetPlayerProfile()) profile->SaveFullscreenPref();

  if (wm) wm->HandleEvent(e);
  return true;
}

bool GameDraw() {
  engine::TWindowManager* wm = WM();
  return wm ? wm->Draw() : true;
}

bool GameUpdate(float elapsedSeconds) {
  engine::TWindowManager* wm = WM();
  return wm ? wm->Update(elapsedSeconds) : true;
}

void GameShutdown() {
  DestroyPlayerProfile(false);
  DestroySubScene();
  tGameSession& session = GameSession();
  if (session.ownMainScene) session.ownMainScene->DumpScene();
  GetMainScene() = nullptr;
  tMetrics::EndSession();
  // The main scene and the rest of the game's state, while SDL and Lua still stand.
  EndGameSession();
  ClearAssetCache();
  ClearCursorRegistry();
  SetShuttingDown();
  DestroySFXManager();
  DisconnectSeams();
}
