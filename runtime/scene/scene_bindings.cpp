// The scene's script methods, in their registration order.
#include "framework/lua_binding.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_bindings.h"

// Gives Lua scripts their calls on the scene by pairing a string key with a tScene member. The key
// is what scripts write and the member is what runs, so renaming a key breaks scripts at run time,
// while renaming a member without this list stops the build. Members of different shapes are
// accepted, from plain ones such as RefreshFloatText, with no arguments, to
// LuaSetCameraFollowActor, which is handed the Lua state and reads the stack itself.
// LoadSceneByName binds the scene after the room's scripts have run and then publishes it as the
// global "scene".
void RegisterSceneMethods(zuLuaState& L) {
  LuaRegisterMethod(L, "AdjustBGVoxAlpha", &tScene::AdjustBGVoxAlpha);
  LuaRegisterMethod(L, "IsDrawEnvSlideDone", &tScene::IsDrawEnvSlideDone);
  LuaRegisterMethod(L, "SetDrawEnvSlideSpeed", &tScene::SetDrawEnvSlideSpeed);
  LuaRegisterMethod(L, "SetDrawEnvSlidePos", &tScene::SetDrawEnvSlidePos);
  LuaRegisterMethod(L, "GetClickedAtWorld", &tScene::GetClickedAtWorld);
  LuaRegisterMethod(L, "GetClickedAtScreen", &tScene::GetClickedAtScreen);
  LuaRegisterMethod(L, "GetCursorPos", &tScene::GetCursorPos);
  LuaRegisterMethod(L, "SetMusicVolumeSpeed", &tScene::SetMusicVolumeSpeed);
  LuaRegisterMethod(L, "SetMusicVolumeCurrent", &tScene::SetMusicVolumeCurrent);
  LuaRegisterMethod(L, "SetMusicVolumeTarget", &tScene::SetMusicVolumeTarget);
  LuaRegisterMethod(L, "IsMusicVolumeFadeDone", &tScene::IsMusicVolumeFadeDone);
  LuaRegisterMethod(L, "IsSubScene", &tScene::IsSubScene);
  LuaRegisterMethod(L, "SetFadeOverHud", &tScene::SetFadeOverHud);
  LuaRegisterMethod(L, "SetFadeSpeed", &tScene::SetFadeSpeed);
  // The key differs from the member here: the scene's own SetFadeColor takes four floats and
  // writes fade.color, and scripts go through SetFadeColorC instead.
  LuaRegisterMethod(L, "SetFadeColor", &tScene::SetFadeColorC);
  LuaRegisterMethod(L, "SetFadeTarget", &tScene::SetFadeTargetC);
  LuaRegisterMethod(L, "IsFadeDone", &tScene::IsFadeDone);
  // Composes the text again even when the pointer stays on the same actor, a case in which
  // UpdatePointing just moves the existing text.
  LuaRegisterMethod(L, "RefreshFloatText", &tScene::RefreshFloatText);
  LuaRegisterMethod(L, "SetTextBounds", &tScene::SetTextBounds);
  LuaRegisterMethod(L, "SetTextBoundsXY", &tScene::SetTextBoundsXY);
  LuaRegisterMethod(L, "SetTextBoundsLTRB", &tScene::SetTextBoundsLTRB);
  LuaRegisterMethod(L, "SetSaySpec", &tScene::SetSaySpec);
  LuaRegisterMethod(L, "ModifySaySpec", &tScene::ModifySaySpec);
  // The four values last as long as the room: DumpScene puts back 0, 600, 1, 1, so a script sets
  // them again after a load.
  LuaRegisterMethod(L, "SetRoomScale", &tScene::SetRoomScale);
  LuaRegisterMethod(L, "SetRoomScaleX", &tScene::SetRoomScaleX);
  LuaRegisterMethod(L, "Spawn", &tScene::LuaSpawn);
  LuaRegisterMethod(L, "SetMode", &tScene::SetMode);
  LuaRegisterMethod(L, "GetMode", &tScene::GetMode);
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
  LuaRegisterMethod(L, "DoInvAdd", &tScene::DoInvAdd);
  LuaRegisterMethod(L, "LoadLightmap", &tScene::LuaLoadLightmap);
  LuaRegisterMethod(L, "LoadAtlas", &tScene::LuaLoadAtlas);
  LuaRegisterMethod(L, "LoadGround", &tScene::LuaLoadGround);
  LuaRegisterMethod(L, "DisplayFlash", &tScene::DisplayFlash);
  LuaRegisterMethod(L, "ConversationMode", &tScene::ConversationMode);
  LuaRegisterMethod(L, "IsBGConversationAborted", &tScene::IsBGConversationAborted);
  LuaRegisterMethod(L, "AbortBGConversation", &tScene::AbortBGConversation);
  // Lua names are case sensitive, so these three lower-case keys must stay spelled as they are.
  LuaRegisterMethod(L, "grabspeechline", &tScene::GrabSpeechLine);
  LuaRegisterMethod(L, "grabstring", &tScene::GrabString);
  LuaRegisterMethod(L, "grabformattedstring", &tScene::GrabFormattedString);
  LuaRegisterMethod(L, "SetScreenSize", &tScene::SetScreenSize);
  LuaRegisterMethod(L, "SetScreenPosition", &tScene::SetScreenPosition);
  // Reads its argument from stack slot 2; nil or no argument stops the following.
  LuaRegisterMethod(L, "SetCameraFollowActor", &tScene::LuaSetCameraFollowActor);
  LuaRegisterMethod(L, "SetCameraPosition", &tScene::SetCameraPositionV);
  LuaRegisterMethod(L, "GetCameraPosition", &tScene::GetCameraPosition);
  LuaRegisterMethod(L, "SetCameraMargin", &tScene::SetCameraMargin);
  LuaRegisterMethod(L, "GetCameraMargin", &tScene::GetCameraMargin);
  LuaRegisterMethod(L, "ComputeRoomScale", &tScene::ComputeRoomScale);
  LuaRegisterMethod(L, "ComputeRoomScaleX", &tScene::ComputeRoomScaleX);
}
