// The scene's step: the requests scripts left (close the top window, dialogs),
// the music fade, opening a sub-scene and chaining, the actors, the slide.
// Scripts only record requests; they are carried out here, between steps and
// outside every actor's thread.
#include "framework/global_flash.h"
#include "framework/lua_obj.h"
#include "framework/script_error.h"
#include "runtime/state/player_profile.h"
#include "platform/window/window_manager.h"
#include "runtime/game/game_screen.h"
#include "runtime/state/gamestate.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/sub_scene.h"

namespace {

// A paused dialog's text only enters the pause: it is left when the dialog's
// thread ends and no other paused dialog still stands (they stack in one step).
void RunDialog(const std::string& text, bool pause) {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (!wm) return;
  if (!pause) {
    wm->DoLuaStringInWindow(wm->GetTopModal(), text);
    return;
  }
  HoldPause();
  if (!wm->DoLuaStringInWindow(wm->GetTopModal(), text, ReleasePause)) ReleasePause();
}

}  // namespace

void tScene::DoPopup(const std::string& gfx, const std::string& title, const std::string& body, bool pause) {
  popupPending = true;
  popupRequest.gfx = gfx;
  popupRequest.title = title;
  popupRequest.body = body;
  popupRequest.pause = pause;
}

void tScene::DoSurvey(const std::string& gfx, const std::string& title, const std::string& body, bool pause) {
  surveyPending = true;
  popupRequest.gfx = gfx;
  popupRequest.title = title;
  popupRequest.body = body;
  popupRequest.pause = pause;
}

void tScene::DoYesNo(const std::string& title, const std::string& body, const std::string& yeslabel,
                     const std::string& nolabel, bool pause) {
  yesNoPending = true;
  yesNoRequest.title = title;
  yesNoRequest.body = body;
  yesNoRequest.yeslabel = yeslabel;
  yesNoRequest.nolabel = nolabel;
  yesNoRequest.pause = pause;
}

void tScene::ReturnFromScene() {
  if (tScene* sub = GetSubScene())
    sub->returning = true;
  else
    ChainTo(GetGamestate().GetString("returnfromscene"));
}

void tScene::PauseGame() {
  if (TGame* game = GetGameScreen()) game->OpenPauseMenu();
}

void tScene::QuitGame() {
  if (TGame* game = GetGameScreen()) game->SendGameMessage("quit");
}

void tScene::QuitToLastMenu() {
  if (TGame* game = GetGameScreen()) game->SendGameMessage("quit_last");
}

void tScene::UnbindActorName(tGirl& actor) {
  zuLuaTable* table = GetTable();
  zuLuaTable* own = actor.GetTable();
  const std::string& actorName = actor.GetName();
  if (!table || !own || actorName.empty()) return;
  // Only the actor's own table goes: a field of that name may be the scene's
  // own ("this", "mesh") or a later actor's of the same name.
  table->PushField(actorName.c_str());
  own->PushTo(table->GetLua());
  lua_State* L = table->GetLua().GetState();
  const bool ours = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  if (ours) table->ClearField(actorName.c_str());
}

void tScene::StepActors() {
  // By index: one spawned during the step is stepped too.
  for (size_t i = 0; i < actors.size(); ++i) {
    tGirl* actor = actors[i].get();
    if (!actor) continue;
    actor->Step();
    if (!actor->IsExpired()) continue;
    UnbindActorName(*actor);
    ForgetActor(actor);
    actors[i].reset();
  }
}

void tScene::ChainToLoadable(const std::string& target) {
  tGamestate& state = GetGamestate();
  const std::string from = name;
  const std::string savedScene = state.GetCurrentScene();
  const std::string savedLast = state.GetLastScene();
  state.Autosave(target);
  const bool loaded = LoadSceneByName(target);
  chainToName.clear();
  if (loaded || from.empty() || from == target) return;
  // The script failed as it ran (reported by the load): the room the player
  // left is loaded again, and the saved game names it as before.
  state.SetScene(savedLast, false);
  state.SetScene(savedScene, true);
  if (LoadSceneByName(from)) state.SaveGame();
  chainToName.clear();
}

void tScene::Update() {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  // 1. Game over closes the top window and ends this update.
  if (closeTopModalPending) {
    closeTopModalPending = false;
    if (wm) wm->DoPopModal(wm->GetTopModal()->GetName());
    return;
  }
  // 2-4. Dialogs, in the order popup, survey, yes/no.
  if (popupPending) {
    popupPending = false;
    RunDialog(PopupDialogText(popupRequest), popupRequest.pause);
  }
  if (surveyPending) {
    surveyPending = false;
    RunDialog(SurveyDialogText(popupRequest), popupRequest.pause);
  }
  if (yesNoPending) {
    yesNoPending = false;
    RunDialog(YesNoDialogText(yesNoRequest), yesNoRequest.pause);
  }
  // 5. The music fade.
  musicVolume.Step();
  tPlayerProfile::SetMusicVolumeScale(musicVolume.current);

  // 6. While the movie plays, actors stand and chains wait.
  if (!GetGlobalFlash().IsPlaying()) {
    // 7. A sub-scene to open.
    if (!subSceneName.empty()) {
      const std::string target = subSceneName;
      tScene* sub = GetSubScene() ? GetSubScene() : MakeSubScene();
      // A new sub-scene takes the main scene's speech style (MakeSubScene).
      // One that cannot be loaded (the load said why) is closed again at once:
      // the player stays in this scene, and a thread waiting for it goes on.
      if (!sub->LoadSceneByName(target)) sub->returning = true;
      sub->cursorPosition = cursorPosition;
      subSceneName.clear();
    }
    // 8. A chain: the saved game names the target before it loads. A chain
    // asked for while the target loads is dropped. A target whose script
    // cannot be read or compiled is reported; nothing is saved and the player
    // stays in this room.
    if (!chainToName.empty()) {
      const std::string target = chainToName;
      std::string why;
      if (!SceneScriptLoads(target, why)) {
        chainToName.clear();
        GlobalLuaError("ChainTo", "the scene '" + target + "' cannot be loaded (" + why + "); the game stays in '" +
                                      name + "'");
      } else {
        ChainToLoadable(target);
      }
    }
    // 9. The actors.
    StepActors();
  }
  // 10. The slide.
  slide.Step();
}
