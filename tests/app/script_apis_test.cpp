// Which global functions each Lua state of the game receives from the start-up's
// lists: a scene's state, and the front-end state before and after the start-up
// script's first slice.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/script_apis.h"
#include "framework/lua_state.h"
#include "platform/script.h"
#include "runtime/scene_fixture.h"
#include "support/lua_eval.h"

namespace {

using Names = std::set<std::string>;

// The global functions of a state that a bare content state does not have.
Names AddedFunctions(lua_State* L) {
  static const char* const kList =
      "local t = {} for k, v in pairs(_G) do if type(v) == 'function' then t[#t + 1] = k end end "
      "table.sort(t) return table.concat(t, ' ')";
  // A fresh state supplies the baseline, so Lua's own functions such as pairs and type are not
  // counted as the game's.
  engine::TScript bare;
  Names base, out;
  std::string word;
  // The space appended to the text ends the last name, which would otherwise stay in word and run
  // into the first name of the next call.
  auto split = [&](const std::string& text, Names& into) {
    for (char c : text + " ") {
      if (c != ' ') word += c;
      else if (!word.empty()) into.insert(word), word.clear();
    }
  };
  split(garvo_test::EvalLua(bare.GetLuaState(), kList), base);
  Names all;
  split(garvo_test::EvalLua(L, kList), all);
  // Only names are compared: a function registered under a name the bare state already has does
  // not count as added.
  for (const std::string& n : all)
    if (!base.count(n)) out.insert(n);
  return out;
}

// The test compares whole sets, so a function added to or dropped from a scene's state must be
// changed here too. The front-end state has to hold these names as well.
const Names kEveryState = {
    "Factory",         "GlobalLuaError",    "SetToolTipFillColor",
    "SetToolTipEdgeColor", "SetToolTipMargins", "IsCheatMode",
    "IsDiaryEnabled",  "IsHUDEnabled",      "SetDiaryEnable",
    "IsCommentaryEnabled", "IsSubtitleEnabled", "SetHUDEnable",
    "SetHUDOffset",    "GetHUDOffset",      "SetDefaultInventoryWindowText",
    "Color8888",       "FileExists",        "MET_Count",
    "SetCaptionColorIn", "SetCaptionColorEdge",
};
const Names kFrontEndOnly = {
    // the profile's
    "ToggleFullScreen", "ToggleSoundMute", "ToggleCommentary", "ToggleSubtitle", "SetCurrentGameMode",
    "GetNumUsers", "CreateNewUser", "SetCurrentUser", "ChangeCurrentUserName", "DeleteUser", "IsNameInUse",
    "QuitToMainMenu", "LogHighScore", "NumMedalsToSubmit", "NumEarnedMedals", "GetMedalName", "GetMedalType",
    "GetMedalGameMode", "GetMedalGameData", "GetPFGameModeName", "GetPFMedalName", "SetStartMode",
    "IsSavedGamePresent",
    // the metrics', the menus' and the modal window's
    "MET_BeginHelp", "MET_EndHelp", "SetMenuText", "IsMenuButtonOn", "SetMenuButtonOn", "GetMenuEditText",
    "SetMenuEditText", "ShowMenuWindow", "PushModal"};
const Names kAfterFirstSlice = {"zuSetStatus",         "IsPaused",       "IsGameRunning", "ExitPause",
                                "EnterPause",          "ChoiceClicked",  "LaunchPrivacyPolicy",
                                "IsVoiceEnabled",      "GlobalFlash",    "SetWindowVisible"};

// The first set is taken by value, so the shared constants stay as they are.
Names Union(Names a, const Names& b) {
  a.insert(b.begin(), b.end());
  return a;
}

using ScriptApisTest = garvo_test::SceneTest;

// The front-end state is checked twice while it grows: the second check expects the earlier
// functions to remain and exactly the last group to join them.
TEST_F(ScriptApisTest, EachStateGetsExactlyItsFunctions) {
  WriteScene("room", "scene_spec = { actorlist = {} }\n");
  ASSERT_TRUE(Load("room"));
  EXPECT_EQ(AddedFunctions(scene->GetLua().GetState()), kEveryState);

  engine::TScript front;
  zuLuaState F(front.GetLuaState());
  RegisterFrontEndScriptApis(F);
  EXPECT_EQ(AddedFunctions(F.GetState()), Union(kEveryState, kFrontEndOnly));
  RegisterStartupBindings(F);
  EXPECT_EQ(AddedFunctions(F.GetState()), Union(Union(kEveryState, kFrontEndOnly), kAfterFirstSlice));
  // AddedFunctions sees functions only, so the tables need a check of their own. In Lua the
  // joining binds tighter than the comparison, and that tighter than "and": a missing STARTMODE
  // gives false instead of the three type names.
  EXPECT_EQ(garvo_test::EvalLua(F.GetState(), "return STARTMODE ~= nil and type(sfx) .. type(game) .. type(scene)"),
            "tabletabletable");
}

}  // namespace
