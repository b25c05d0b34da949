/*
 * Sets up a Lua state for scripts: classes first, then scene vocabulary and alignment numbers as
 * globals.
 */
#include "runtime/lua_environment.h"

#include "framework/lua_state.h"
#include "framework/script_class.h"
#include "framework/vocabulary.h"

void RegisterScriptConstants(zuLuaState& L) {
  RegisterSceneVocabulary(L);
  L.SetGlobalNumber("kHAlignLeft", 0);
  L.SetGlobalNumber("kHAlignRight", 2);
  L.SetGlobalNumber("kHAlignCenter", 1);
  // Vertical values share no bits with the horizontal ones, so a sum stays unambiguous: right 2 +
  // center 4 = 6.
  L.SetGlobalNumber("kVAlignTop", 0);
  L.SetGlobalNumber("kVAlignBottom", 8);
  L.SetGlobalNumber("kVAlignCenter", 4);
}

void PrepareLuaEnvironment(zuLuaState& L) {
  RegisterScriptClasses(L);
  RegisterScriptConstants(L);
}
