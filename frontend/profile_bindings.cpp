// The profile's 23 script globals on the front-end script. Each reaches the
// profile through its accessor, so a call made before the profile exists (or
// after it is gone) does nothing and answers the type's default.
#include "frontend/profile_bindings.h"

#include <cstring>

#include "framework/lua_state.h"
#include "framework/vocabulary.h"
#include "frontend/choosers.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"
#include "platform/hiscores.h"
#include "platform/log.h"
#include "platform/lua_register.h"
#include "runtime/state/gamestate.h"

namespace {

// Pushes by length, so a zero byte inside the text survives. Like the two helpers below, it
// returns 1, the number of results Lua takes from the stack, so a lambda can return the call
// directly.
int PushStr(lua_State* L, const std::string& s) {
  lua_pushlstring(L, s.data(), s.size());
  return 1;
}
int PushBool(lua_State* L, bool b) {
  lua_pushboolean(L, b ? 1 : 0);
  return 1;
}
int PushInt(lua_State* L, int v) {
  lua_pushinteger(L, v);
  return 1;
}

// Asked afresh on each use and not cached, because the profile can appear or go away while the
// script's state lives on.
tPlayerProfile* P() { return GetPlayerProfile(); }

// Script argument 1 is the medal's index. The callers below ignore the result and push a field of
// an entry they have just made, so without a score store the script gets that entry's default
// values.
bool Medal(lua_State* L, engine::TMedalEntry& out) {
  engine::TPfHiscores* s = GetProfileHiscores();
  return s && s->GetLocalMedal(engine::LuaToInteger(L, 1), out);
}

// Each lambda returns its number of Lua results: 0 for plain commands, 1 where a value is pushed.
// In the yes/no entries the test of P() comes first in the &&, so a missing profile answers false
// without a call through null.
const engine::LuaFunction kProfileFunctions[] = {
    {"ToggleFullScreen", [](lua_State* L) { return PushBool(L, P() && P()->ToggleFullScreen()); }},
    {"ToggleSoundMute", [](lua_State*) { if (P()) P()->ToggleSoundMute(); return 0; }},
    {"ToggleCommentary", [](lua_State*) { if (P()) P()->ToggleCommentary(); return 0; }},
    {"ToggleSubtitle", [](lua_State*) { if (P()) P()->ToggleSubtitle(); return 0; }},
    {"SetCurrentGameMode", [](lua_State* L) { if (P()) P()->SetCurrentGameMode(engine::LuaToInteger(L, 1)); return 0; }},
    {"GetNumUsers", [](lua_State* L) { return PushInt(L, P() ? P()->GetNumUsers() : 0); }},
    {"CreateNewUser", [](lua_State* L) { if (P()) P()->CreateNewUser(engine::LuaToString(L, 1)); return 0; }},
    {"SetCurrentUser", [](lua_State* L) { if (P()) P()->SetCurrentUser(engine::LuaToInteger(L, 1)); return 0; }},
    {"ChangeCurrentUserName", [](lua_State* L) { if (P()) P()->ChangeCurrentUserName(engine::LuaToString(L, 1)); return 0; }},
    // Without an index nobody is deleted (a missing number is not player 0).
    {"DeleteUser",
     [](lua_State* L) {
       // lua_isnumber also accepts a string that reads as a number, so "2" passes as 2. The test
       // must come before LuaToInteger, whose plain integer can no longer show that the argument
       // was missing.
       if (!lua_isnumber(L, 1)) {
         engine::Log("DeleteUser: no player index given; nobody is deleted");
         return 0;
       }
       if (P()) P()->DeleteUser(engine::LuaToInteger(L, 1));
       return 0;
     }},
    {"IsNameInUse", [](lua_State* L) { return PushBool(L, P() && P()->IsNameInUse(engine::LuaToString(L, 1))); }},
    {"QuitToMainMenu", [](lua_State*) { if (P()) P()->QuitToMainMenu(); return 0; }},
    {"LogHighScore", [](lua_State*) { if (P()) P()->LogHighScore(); return 0; }},
    {"NumMedalsToSubmit",
     [](lua_State* L) { return PushInt(L, GetProfileHiscores() ? GetProfileHiscores()->GetUnsentMedalCount() : 0); }},
    {"NumEarnedMedals",
     [](lua_State* L) { return PushInt(L, GetProfileHiscores() ? GetProfileHiscores()->GetLocalMedalCount() : 0); }},
    {"GetMedalName", [](lua_State* L) { engine::TMedalEntry m; Medal(L, m); return PushStr(L, m.name); }},
    // An index outside the list answers 0.
    {"GetMedalType", [](lua_State* L) { engine::TMedalEntry m; Medal(L, m); return PushInt(L, m.type); }},
    {"GetMedalGameMode", [](lua_State* L) { engine::TMedalEntry m; Medal(L, m); return PushStr(L, m.gameMode); }},
    {"GetMedalGameData", [](lua_State* L) { engine::TMedalEntry m; Medal(L, m); return PushStr(L, m.extra); }},
    {"GetPFGameModeName",
     [](lua_State* L) { return PushStr(L, engine::LuaToInteger(L, 1) == 0 ? tPlayerProfile::kGameModeName : ""); }},
    {"GetPFMedalName",
     [](lua_State* L) {
       // A negative index never reaches GetAt. It takes the same null path as an entry that is not
       // found, and the script gets an empty string, not nil.
       int i = engine::LuaToInteger(L, 1);
       const tAwardEntry* a = i >= 0 ? GetAwardList().GetAt(i) : nullptr;
       return PushStr(L, a ? a->name : "");
     }},
    {"SetStartMode", [](lua_State* L) { return PushBool(L, SetStartMode(engine::LuaToInteger(L, 1))); }},
    {"IsSavedGamePresent", [](lua_State* L) { return PushBool(L, tGamestate::HasSavedGame()); }},
};

}  // namespace

// The functions and the start-mode enum go onto the same Lua state.
void RegisterProfileBindings(zuLuaState& L) {
  engine::RegisterLuaFunctions(L.GetState(), kProfileFunctions);
  RegisterStartModeEnum(L);
}
