/*
 * Keeps one process-wide list of registration functions and replays it on a Lua state. An API
 * added after PrepareLuaEnvironment has run does not reach the state prepared then. Constants and
 * the "scene" global are set by separate calls that do not use the list.
 */
#include "runtime/scene/lua_environment.h"

#include <algorithm>
#include <vector>

#include "framework/lua_state.h"
#include "framework/script_class.h"
#include "framework/vocabulary.h"
#include "runtime/scene/scene.h"

namespace {

std::vector<tScriptApi>& Apis() {
  static std::vector<tScriptApi> list;
  return list;
}

}  // namespace

void AddScriptApi(tScriptApi api) {
  auto& list = Apis();
  if (api && std::find(list.begin(), list.end(), api) == list.end()) list.push_back(api);
}

void ClearScriptApiList() { Apis().clear(); }

void PrepareLuaEnvironment(zuLuaState& L) {
  for (tScriptApi api : Apis()) api(L);
}

void RegisterScriptConstants(zuLuaState& L) {
  RegisterSceneVocabulary(L);
  // Horizontal values stay below 4 and vertical ones are 0, 4 or 8, so right plus bottom gives an
  // unambiguous 10.
  L.SetGlobalNumber("kHAlignLeft", 0);
  L.SetGlobalNumber("kHAlignRight", 2);
  L.SetGlobalNumber("kHAlignCenter", 1);
  L.SetGlobalNumber("kVAlignTop", 0);
  L.SetGlobalNumber("kVAlignBottom", 8);
  L.SetGlobalNumber("kVAlignCenter", 4);
}

void RegisterMainSceneGlobal(zuLuaState& L) {
  // Only a table naming it: the scene's own table stays the one in its own state.
  if (tScene* main = GetMainScene()) {
    L.PushObject(tScene::Descriptor().name, static_cast<baseObj*>(main));
    L.SetGlobal("scene");
  }
}
