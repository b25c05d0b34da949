// The scene's script methods that loading and spawning provide, in their
// registration order; the script-interface issue adds the others in place.
#include "framework/lua_binding.h"
#include "runtime/scene.h"
#include "runtime/scene_bindings.h"

void RegisterSceneMethods(zuLuaState& L) {
  LuaRegisterMethod(L, "IsSubScene", &tScene::IsSubScene);
  LuaRegisterMethod(L, "Spawn", &tScene::LuaSpawn);
  LuaRegisterMethod(L, "ZapZone", &tScene::ZapZone);
  LuaRegisterMethod(L, "LoadGround", &tScene::LuaLoadGround);
  LuaRegisterMethod(L, "IsBGConversationAborted", &tScene::IsBGConversationAborted);
  LuaRegisterMethod(L, "AbortBGConversation", &tScene::AbortBGConversation);
  LuaRegisterMethod(L, "RefreshFloatText", &tScene::RefreshFloatText);
  LuaRegisterMethod(L, "grabspeechline", &tScene::GrabSpeechLine);
  LuaRegisterMethod(L, "grabstring", &tScene::GrabString);
  LuaRegisterMethod(L, "grabformattedstring", &tScene::GrabFormattedString);
}
