// The game state's script side: the class "tGamestate", its 22 methods, and
// the globals "game", "BAG_INV" and "BAG_MAGIC".
#include "framework/lua_binding.h"
#include "framework/script_class.h"
#include "runtime/state/gamestate.h"

namespace {

// A game state a script makes belongs to its table; the game's own is "game".
baseObj* CreateGamestate() { return baseObj::MadeForScript(std::make_unique<tGamestate>()); }

}  // namespace

// The descriptor is built on the first call and shared from then on, so no start-up order between
// source files matters. The base class's descriptor is fetched by a call for the same reason.
ScriptClassDescriptor& tGamestate::Descriptor() {
  static ScriptClassDescriptor d{"tGamestate", 0, &CreateGamestate, &RegisterGamestateMethods,
                                 &baseObj::Descriptor()};
  return d;
}

// Each object is pushed and then bound to a global by SetGlobal. The bags' global names come from
// GetBagName, so SetBag must have named them before this runs. Publishing another game state on
// the same script state rebinds the globals to that one.
void tGamestate::Publish(lua_State* S) {
  zuLuaState L(S);
  L.PushObject("tGamestate", static_cast<baseObj*>(this));
  L.SetGlobal("game");
  for (tInventory& bag : mBags) {
    L.PushObject("tInventory", static_cast<baseObj*>(&bag));
    L.SetGlobal(bag.GetBagName().c_str());
  }
}

void RegisterGamestateGlobals(zuLuaState& L) { GetGamestate().Publish(L.GetState()); }

// The strings are what scripts call, so renaming a C++ method is harmless while changing a string
// breaks scripts.
void RegisterGamestateMethods(zuLuaState& L) {
  using G = tGamestate;
  LuaRegisterMethod(L, "GetLastScene", &G::GetLastScene);
  LuaRegisterMethod(L, "GetCurrentScene", &G::GetCurrentScene);
  LuaRegisterMethod(L, "SetReturnFromScene", &G::SetReturnFromScene);
  LuaRegisterMethod(L, "UseInventory", &G::UseInventory);
  LuaRegisterMethod(L, "CanUseInventory", &G::CanUseInventory);
  LuaRegisterMethod(L, "GetInvUsage", &G::GetInvUsage);
  LuaRegisterMethod(L, "ClearInvUsage", &G::ClearInvUsage);
  LuaRegisterMethod(L, "GetInvUsage_CantUse", &G::GetInvUsage_CantUse);
  LuaRegisterMethod(L, "GetString", &G::GetString);
  LuaRegisterMethod(L, "SetString", &G::SetString);
  LuaRegisterMethod(L, "Set", &G::Set);
  LuaRegisterMethod(L, "Get", &G::Get);
  // SaveGame is overloaded, and the cast picks the one without arguments; a bare member pointer
  // would be ambiguous. LoadGame has a single form and needs no cast.
  LuaRegisterMethod(L, "SaveGame", static_cast<bool (G::*)()>(&G::SaveGame));
  LuaRegisterMethod(L, "LoadGame", &G::LoadGame);
  LuaRegisterMethod(L, "EarnAward", &G::EarnAward);
  LuaRegisterMethod(L, "HasAward", &G::HasAward);
  LuaRegisterMethod(L, "TaskComplete", &G::TaskComplete);
  LuaRegisterMethod(L, "GetTime", &G::GetTime);
  LuaRegisterMethod(L, "SetScore", &G::SetScore);
  LuaRegisterMethod(L, "AddScore", &G::AddScore);
  LuaRegisterMethod(L, "SubScore", &G::SubScore);
  LuaRegisterMethod(L, "GetScore", &G::GetScore);
}
