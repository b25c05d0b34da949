#include "runtime/scene/lua_environment.h"

#include "framework/lua_state.h"
#include "framework/script_class.h"
#include "framework/sfx_manager.h"
#include "framework/vocabulary.h"
#include "runtime/state/gamestate.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/script_globals.h"

void RegisterScriptConstants(zuLuaState& L) {
  RegisterSceneVocabulary(L);
  L.SetGlobalNumber("kHAlignLeft", 0);
  L.SetGlobalNumber("kHAlignRight", 2);
  L.SetGlobalNumber("kHAlignCenter", 1);
  L.SetGlobalNumber("kVAlignTop", 0);
  L.SetGlobalNumber("kVAlignBottom", 8);
  L.SetGlobalNumber("kVAlignCenter", 4);
}

void PrepareLuaEnvironment(zuLuaState& L) {
  RegisterScriptClasses(L);
  RegisterScriptConstants(L);
  GetGamestate().Publish(L.GetState());
  SetSFXGlobal(L);
  // The main scene as "scene"; a scene load replaces it with its own table.
  // Only a table naming it: the scene's own table stays the one in its own state.
  if (tScene* main = GetMainScene()) {
    L.PushObject(tScene::Descriptor().name, static_cast<baseObj*>(main));
    L.SetGlobal("scene");
  }
  RegisterSceneGlobals(L);
}
