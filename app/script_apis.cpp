#include "app/script_apis.h"

#include "framework/lua_state.h"
#include "framework/metrics.h"
#include "framework/script_class.h"
#include "framework/sfx_manager.h"
#include "framework/zu_modal_window.h"
#include "frontend/menu_functions.h"
#include "frontend/profile_bindings.h"
#include "runtime/scene/lua_environment.h"
#include "runtime/scene/script_globals.h"
#include "runtime/state/gamestate.h"

void AddGameScriptApis() {
  AddScriptApi(&RegisterScriptClasses);          // the classes' tables and "Factory"
  AddScriptApi(&RegisterScriptConstants);        // the vocabulary tables, then the alignment numbers
  AddScriptApi(&RegisterGamestateGlobals);       // "game" and the bags
  AddScriptApi(&SetSFXGlobal);                   // "sfx"
  AddScriptApi(&RegisterMainSceneGlobal);        // "scene"
  AddScriptApi(&RegisterScriptGlobalsBindings);  // "GlobalLuaError" through "MET_Count"
}

void RegisterFrontEndScriptApis(zuLuaState& L) {
  RegisterProfileBindings(L);
  RegisterMetricsBindings(L);
  RegisterMenuBindings(L);
  // Everything a scene's state has; its "MET_Count" replaces the front end's own.
  PrepareLuaEnvironment(L);
  RegisterModalBindings(L);
}
