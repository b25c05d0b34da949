// The scene's script methods that loading and spawning provide, in their
// registration order; the script-interface issue adds the others in place.
#include "framework/lua_binding.h"
#include "runtime/scene.h"
#include "runtime/scene_bindings.h"

void RegisterSceneMethods(zuLuaState& L) {
  LuaRegisterMethod(L, "SetMusicVolumeSpeed", &tScene::SetMusicVolumeSpeed);
  LuaRegisterMethod(L, "SetMusicVolumeCurrent", &tScene::SetMusicVolumeCurrent);
  LuaRegisterMethod(L, "SetMusicVolumeTarget", &tScene::SetMusicVolumeTarget);
  LuaRegisterMethod(L, "IsMusicVolumeFadeDone", &tScene::IsMusicVolumeFadeDone);
  LuaRegisterMethod(L, "IsSubScene", &tScene::IsSubScene);
  LuaRegisterMethod(L, "Spawn", &tScene::LuaSpawn);
  LuaRegisterMethod(L, "ZapZone", &tScene::ZapZone);
  LuaRegisterMethod(L, "ChainTo", &tScene::ChainTo);
  LuaRegisterMethod(L, "ChainToSubScene", &tScene::ChainToSubScene);
  LuaRegisterMethod(L, "GameOver", &tScene::GameOver);
  LuaRegisterMethod(L, "PauseGame", &tScene::PauseGame);
  LuaRegisterMethod(L, "QuitGame", &tScene::QuitGame);
  LuaRegisterMethod(L, "QuitToLastMenu", &tScene::QuitToLastMenu);
  LuaRegisterMethod(L, "ReturnFromScene", &tScene::ReturnFromScene);
  LuaRegisterMethod(L, "DoPopup", &tScene::DoPopup);
  LuaRegisterMethod(L, "DoSurvey", &tScene::DoSurvey);
  LuaRegisterMethod(L, "DoYesNo", &tScene::DoYesNo);
  LuaRegisterMethod(L, "LoadGround", &tScene::LuaLoadGround);
  LuaRegisterMethod(L, "IsBGConversationAborted", &tScene::IsBGConversationAborted);
  LuaRegisterMethod(L, "AbortBGConversation", &tScene::AbortBGConversation);
}
