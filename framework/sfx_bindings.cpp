// The script methods of the sound manager ("sfx").
#include "framework/lua_binding.h"
#include "framework/sfx_manager.h"

// Exposes the sound manager to Lua in two steps. RegisterScriptClasses reaches the first function
// through the bind pointer of the manager's class descriptor, while that class's method table is
// on top of the stack, and the second publishes the one instance as a global. Each name bound
// equals its C++ method's name.
void BindSFXManagerMethods(zuLuaState& L) {
  LuaRegisterMethod(L, "PlayVox", &tSFXManager::PlayVox);
  LuaRegisterMethod(L, "KillVox", &tSFXManager::KillVox);
  LuaRegisterMethod(L, "PlayBGVox", &tSFXManager::PlayBGVox);
  LuaRegisterMethod(L, "KillBGVox", &tSFXManager::KillBGVox);
  LuaRegisterMethod(L, "PlaySFX", &tSFXManager::PlaySFX);
  LuaRegisterMethod(L, "KillSFX", &tSFXManager::KillSFX);
  LuaRegisterMethod(L, "SetMusic", &tSFXManager::SetMusic);
  LuaRegisterMethod(L, "SetMenuMusic", &tSFXManager::SetMenuMusic);
  LuaRegisterMethod(L, "PlayMusic", &tSFXManager::PlayMusic);
  LuaRegisterMethod(L, "PlayMenuMusic", &tSFXManager::PlayMenuMusic);
  LuaRegisterMethod(L, "KillMusic", &tSFXManager::KillMusic);
  LuaRegisterMethod(L, "KillMenuMusic", &tSFXManager::KillMenuMusic);
  LuaRegisterMethod(L, "KillAll", &tSFXManager::KillAll);
  LuaRegisterMethod(L, "KillSingle", &tSFXManager::KillSingle);
  LuaRegisterMethod(L, "AdjustBGVoxVolume", &tSFXManager::AdjustBGVoxVolume);
}

void SetSFXGlobal(zuLuaState& L) {
  tSFXManager* sfx = tSFXManager::GetInstance();
  // Null only when shutdown has begun and no manager exists; the state's global then stays as it
  // was.
  if (!sfx) return;
  // A table of this state's own; the manager's owned table belongs to the scene.
  L.PushObject("tSFXManager", static_cast<baseObj*>(sfx));
  L.SetGlobal("sfx");
}
