// The scene's and actors' script method tables and the scene-level globals,
// driven through Lua the way scene scripts call them.
#include <cmath>
#include <set>

#include "framework/script_error.h"
#include "platform/config.h"
#include "runtime/actor/actor_bindings.h"
#include "runtime/scene_fixture.h"
#include "runtime/scene/script_globals.h"
#include "runtime/session_fakes.h"

namespace {

using garvo_test::SceneTest;

// One row of a method table. The strings are Lua source, not values: typical and wrong are pasted
// between the parentheses of a call, so an empty string means a call with no arguments, and a Lua
// string needs its own quotes inside the C++ ones.
struct MethodCase {
  const char* receiver;  // Lua expression of the object
  const char* name;
  const char* typical;
  const char* wrong;
  // Null means the wrong arguments must pass without a report. When set, the wrong call must add
  // exactly one report, and this text must occur somewhere in it.
  const char* ownReport = nullptr;  // a report the member itself gives for the wrong arguments
};

// The names must match the function entries of the tScene table exactly, so adding or removing a
// script method means changing a row here. The rows run from top to bottom on one loaded scene,
// and what a call changes is still in force for the rows after it.
const MethodCase kSceneCases[] = {
    {"scene", "AdjustBGVoxAlpha", "0.5", "'x'"},
    {"scene", "IsDrawEnvSlideDone", "", "1, 2"},
    {"scene", "SetDrawEnvSlideSpeed", "0.1", "{}"},
    {"scene", "SetDrawEnvSlidePos", "0.5", "'a'"},
    {"scene", "GetClickedAtWorld", "", "7"},
    {"scene", "GetClickedAtScreen", "", "7"},
    {"scene", "GetCursorPos", "", "7"},
    {"scene", "SetMusicVolumeSpeed", "0.1", "{}"},
    {"scene", "SetMusicVolumeCurrent", "1", "nil"},
    {"scene", "SetMusicVolumeTarget", "0.5", "true"},
    {"scene", "IsMusicVolumeFadeDone", "", "'x'"},
    {"scene", "IsSubScene", "", "1"},
    {"scene", "SetFadeOverHud", "true", "{}"},
    {"scene", "SetFadeSpeed", "0.05", "'fast'"},
    {"scene", "SetFadeColor", "{ r = 0, g = 0, b = 0, a = 1 }", "5"},
    {"scene", "SetFadeTarget", "{ r = 0, g = 0, b = 0, a = 0 }", "'black'"},
    {"scene", "IsFadeDone", "", "{}"},
    {"scene", "RefreshFloatText", "", "1"},
    {"scene", "SetTextBounds", "{ left = 10, top = 10, right = 790, bottom = 590 }", "3"},
    {"scene", "SetTextBoundsXY", "20, 30", "'a', {}"},
    {"scene", "SetTextBoundsLTRB", "10, 10, 10, 10", "nil"},
    {"scene", "SetSaySpec", "{ x = 10, y = 20, w = 300, h = 80, outline_size = 1 }", "'x'"},
    {"scene", "ModifySaySpec", "{ lineheight = 24 }", "5"},
    {"scene", "SetRoomScale", "0, 600, 0.5, 1", "'a'"},
    {"scene", "SetRoomScaleX", "0, 800, 1, 1", "{}"},
    {"scene", "Spawn", "{ name = 'extra' }", "5"},
    {"scene", "SetMode", "MODE.CUTSCENE", "'x'"},
    {"scene", "GetMode", "", "{}"},
    {"scene", "ZapZone", "'nozone'", "{}"},
    {"scene", "ChainTo", "'room'", "{}"},
    {"scene", "ChainToSubScene", "'sub'", "1"},
    {"scene", "GameOver", "", "1"},
    {"scene", "PauseGame", "", "1"},
    {"scene", "QuitGame", "", "{}"},
    {"scene", "QuitToLastMenu", "", "{}"},
    {"scene", "ReturnFromScene", "", "1"},
    {"scene", "DoPopup", "'popup.png', 'title', 'body', true", "1"},
    {"scene", "DoSurvey", "'survey.png', 'title', 'body', false", "{}"},
    {"scene", "DoYesNo", "'title', 'body', 'yes', 'no', false", "{}"},
    {"scene", "DoInvAdd", "'key', BAG.BAG_INV", "{}, 'x'"},
    {"scene", "LoadLightmap", "'nolight'", "{}"},
    {"scene", "LoadAtlas", "'noatlas'", "{}"},
    {"scene", "LoadGround", "'noground'", "{}"},
    {"scene", "DisplayFlash", "'movie'", "{}"},
    {"scene", "ConversationMode", "scene.hero", "'x'"},
    {"scene", "IsBGConversationAborted", "", "1"},
    {"scene", "AbortBGConversation", "true", "{}"},
    {"scene", "grabspeechline", "'label'", "{}"},
    {"scene", "grabstring", "'label'", "5"},
    {"scene", "grabformattedstring", "'label', 1", "{}"},
    {"scene", "SetScreenSize", "{ x = 800, y = 600 }", "'big'"},
    {"scene", "SetScreenPosition", "{ x = 0, y = 0 }", "7"},
    {"scene", "SetCameraFollowActor", "scene.hero", "'x'"},
    {"scene", "SetCameraPosition", "{ x = 10, y = 10 }", "true"},
    {"scene", "GetCameraPosition", "", "{}"},
    {"scene", "SetCameraMargin", "{ x = 100, y = 100 }", "1"},
    {"scene", "GetCameraMargin", "", "1"},
    {"scene", "ComputeRoomScale", "300", "'x'"},
    {"scene", "ComputeRoomScaleX", "400", "{}"},
};

// The same contract for the tGirl table. Expire is aimed at the door because the hero is the
// receiver of the other rows and has to outlast it. The three flag rows expect a report that names
// flag 0, although the wrong arguments are a table, a string and nil.
const MethodCase kActorCases[] = {
    {"scene.hero", "SetEmotion", "'happy'", "{}"},
    {"scene.hero", "ClearEmotion", "", "1"},
    {"scene.hero", "GetEmotion", "", "1"},
    {"scene.hero", "LastingEmotion", "", "1"},
    {"scene.hero", "QuickEmotion", "", "1"},
    {"scene.hero", "GetPartyOffset", "", "1"},
    {"scene.hero", "SetPartyOffset", "{ x = 0, y = -50 }", "'x'"},
    {"scene.hero", "LoadParty", "'noparty'", "{}"},
    {"scene.hero", "LoadPartyDepth", "'noparty', 3", "{}, 'x'"},
    {"scene.hero", "LoadPartyContainer", "'noparty'", "5"},
    {"scene.hero", "DumpParty", "", "1"},
    {"scene.hero", "IsPartyDone", "", "{}"},
    {"scene.hero", "SetWalkSpeed", "2", "'x'"},
    {"scene.hero", "GetWalkSpeed", "", "1"},
    {"scene.hero", "GetAnimWalkSpeed", "", "1"},
    {"scene.hero", "SetTint", "{ r = 0.5 }", "5"},
    {"scene.hero", "SetAlpha", "0.5", "{}"},
    {"scene.hero", "GetAlpha", "", "1"},
    {"scene.hero", "SetScale", "2", "'x'"},
    {"scene.hero", "SetScaleXY", "{ x = 1, y = 2 }", "3"},
    {"scene.hero", "SetScaleX", "1", "{}"},
    {"scene.hero", "GetScaleX", "", "1"},
    {"scene.hero", "SetScaleY", "1", "{}"},
    {"scene.hero", "GetScaleY", "", "1"},
    {"scene.hero", "SetShearX", "0.1", "'x'"},
    {"scene.hero", "GetShearX", "", "1"},
    {"scene.hero", "SetShearY", "0.1", "'x'"},
    {"scene.hero", "GetShearY", "", "1"},
    {"scene.hero", "SetRadians", "0.3", "{}"},
    {"scene.hero", "GetRadians", "", "1"},
    {"scene.hero", "LoadImage", "''", "{}"},
    {"scene.hero", "HasGraphics", "", "1"},
    {"scene.hero", "GetImageSize", "", "1"},
    {"scene.hero", "LoadAnimFile", "'noanim'", "{}"},
    {"scene.hero", "DumpAnimFile", "'noanim'", "5"},
    {"scene.hero", "PlayAnim_LL", "'stand_S'", "{}"},
    {"scene.hero", "PlayAnim", "'stand_S'", "{}"},
    {"scene.hero", "SetMode", "MODE.STATIC", "'x'"},
    {"scene.hero", "GetMode", "", "{}"},
    {"scene.hero", "Signal", "", "1"},
    {"scene.door", "Expire", "", "1"},
    {"scene.hero", "AddFlag", "AFLAG.AFLAG_TALKING", "{}", "AddFlag(0)"},
    {"scene.hero", "ClearFlag", "AFLAG.AFLAG_TALKING", "'x'", "ClearFlag(0)"},
    {"scene.hero", "TestFlag", "AFLAG.AFLAG_TALKING", "nil", "TestFlag(0)"},
    {"scene.hero", "LoadZone", "'nozone'", "{}"},
    {"scene.hero", "DumpZone", "", "1"},
    {"scene.hero", "GetZoneWalkToPoint", "", "1"},
    {"scene.hero", "SetPointAtCursor", "'arrow'", "{}"},
    {"scene.hero", "AtTarget", "", "1"},
    {"scene.hero", "Face", "DIR.N", "'x'"},
    {"scene.hero", "FaceNow", "DIR.E", "{}"},
    {"scene.hero", "FaceActor", "scene.door", "'x'"},
    {"scene.hero", "GetCurFacing", "", "1"},
    {"scene.hero", "GetCurFacing4", "", "1"},
    {"scene.hero", "SetDesiredAngle", "1.5", "{}"},
    {"scene.hero", "SetDepthMode", "DEPTH.DEPTH_BY_Y", "'x'"},
    {"scene.hero", "SetDepthValue", "100", "{}"},
    {"scene.hero", "GetDepthValue", "", "1"},
    {"scene.hero", "GetPosition", "", "1"},
    {"scene.hero", "GetScreenPosition", "", "1"},
    {"scene.hero", "SetPositionXY", "10, 20", "'a', {}"},
    {"scene.hero", "SetPosition", "{ x = 5, y = 6 }", "3"},
    {"scene.hero", "JumpToNamedPoint", "'nopoint'", "{}"},
    {"scene.hero", "JumpToPoint", "{ x = 100, y = 100 }", "'x'"},
    {"scene.hero", "JumpToPointX", "50", "{}"},
    {"scene.hero", "JumpToPointY", "60", "{}"},
    {"scene.hero", "GetPolyName", "", "1"},
    {"scene.hero", "WalkTo", "scene.door", "5"},
    {"scene.hero", "StopWalking", "", "1"},
    {"scene.hero", "WalkToXY", "{ x = 10, y = 10 }", "'x'"},
    {"scene.hero", "Spawn", "{ name = 'kid' }", "5"},
    {"scene.hero", "StartProc", "function() end", "5"},
    {"scene.hero", "SetSaySpec", "{ x = -100, y = -150, w = 200, h = 60, bubble = false }", "'x'"},
    {"scene.hero", "ModifySaySpec", "{ anchor = ANCHOR.TOP }", "7"},
    {"scene.hero", "StopMouth", "", "1"},
    {"scene.hero", "Say", "'hello', 10", "{}, 'x'"},
    {"scene.hero", "SayRawEx", "'Hi', 10, true", "{}, {}, {}"},
    {"scene.hero", "SayRaw", "'Hi', 5", "{}"},
    {"scene.hero", "SayRawBG", "'Psst', -1", "{}, 'x'"},
    {"scene.hero", "TextToImage", "4, 4", "'x'"},
    {"scene.hero", "AltTextToImage", "", "1"},
    {"scene.hero", "SetPolygon", "{ x = 0, y = 0 }, { x = 1, y = 0 }, { x = 1, y = 1 }, { x = 0, y = 1 }", "1"},
    {"scene.hero", "OfferChoices", "{ 'a|Yes', 'b|No' }", "5"},
    {"scene.hero", "WasClicked", "", "1"},
    {"scene.hero", "GetBGScale", "", "1"},
};

class ScriptInterfaceTest : public SceneTest {
 protected:
  // Writes and loads a scene with two bare actors. It returns void because gtest's ASSERT macros
  // leave the function they stand in with a plain return.
  void LoadRoom() {
    WriteScene("room",
               "scene_spec = { actorlist = {\n"
               "  { name = 'hero' },\n"
               "  { name = 'door' },\n"
               "} }\n");
    ASSERT_TRUE(Load("room"));
    // The tests dereference the pointers they get from FindActor without a check of their own, so
    // both actors are proved present here.
    ASSERT_TRUE(scene->FindActor("hero") && scene->FindActor("door"));
  }

  // The names in a class's own method table.
  std::set<std::string> MethodNames(const char* className) {
    // The walk uses the scene's own Lua state, so a scene must be loaded first, and the stack must
    // be left as it was found.
    lua_State* L = scene->GetLua().GetState();
    std::set<std::string> out;
    lua_getglobal(L, "vtable");
    lua_getfield(L, -1, className);
    lua_getfield(L, -1, "__index");
    // A nil key starts the traversal. Each lua_next takes the key off the stack and pushes the
    // next key and its value; at the end it pushes nothing, which leaves only the three tables. It
    // reads raw entries, so inherited ones do not show up.
    lua_pushnil(L);
    while (lua_next(L, -2)) {
      // The key's type is tested before lua_tostring, which would turn a number key into a string
      // in place and confuse the next lua_next. Entries that are not functions are passed over.
      if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TFUNCTION) out.insert(lua_tostring(L, -2));
      // Drops the value only; the key stays on top for the next step.
      lua_pop(L, 1);
    }
    // Removes vtable, the class entry and its __index table, the three values pushed before the
    // loop.
    lua_pop(L, 3);
    return out;
  }

  // Runs each row three ways: with good arguments, with wrong ones, and without a proper receiver.
  // None of them may raise a Lua error, and the number of reports must come out exactly. LoadRoom
  // has to run first, since the receivers are scene and its actors.
  void CheckCases(const char* className, const MethodCase* cases, size_t count) {
    std::set<std::string> listed;
    for (size_t i = 0; i < count; ++i) listed.insert(cases[i].name);
    // Compared as sets, so row order does not matter, and a failure shows both a method that has
    // no row and a row whose method is gone. The rows still run after a mismatch.
    EXPECT_EQ(MethodNames(className), listed) << className;

    for (size_t i = 0; i < count; ++i) {
      const MethodCase& c = cases[i];
      SCOPED_TRACE(c.name);
      // For the SetFadeSpeed row this gives scene:SetFadeSpeed, and the first chunk run is
      // scene:SetFadeSpeed(0.05) return 'ok'.
      const std::string method = std::string(c.receiver) + ":" + c.name;
      for (const char* args : {c.typical, c.wrong}) {
        // Reports pile up over the whole test, so each call is judged by how many it adds rather
        // than by the total.
        const size_t before = Reports().size();
        // The 'ok' comes back only if the chunk reaches its return, so an error raised by the call
        // would fail here.
        EXPECT_EQ(Eval(method + "(" + args + ") return 'ok'"), "ok") << args;
        // This compares pointers, not text: args is a copy of one of the two pointers in the row,
        // which is enough to tell which of them is running.
        const bool expectOwn = c.ownReport && args == c.wrong;
        const std::vector<std::string> reports = Reports();
        // An ASSERT, because the next check reads reports.back(), which must not be called on an
        // empty vector. The message has its own guard for the same reason. A wrong count ends the
        // whole walk, not just this row.
        ASSERT_EQ(reports.size(), before + (expectOwn ? 1 : 0)) << args << ": " << (reports.empty() ? std::string() : reports.back());
        if (expectOwn) {
          EXPECT_NE(reports.back().find(c.ownReport), std::string::npos) << reports.back();
        }
      }
      // Without a proper receiver: a dot call (its first argument, or nil, stands in), a number, nil, a bare table.
      // (A dot call whose first argument is an actor is a proper call on that actor, so it is left out.)
      const std::string dot = std::string(c.receiver) + "." + c.name;
      // With a dot Lua passes no receiver of its own, so the first argument lands in that place: a
      // number, nil and an empty table here.
      std::vector<std::string> calls = {dot + "(5)", dot + "(nil)", dot + "({})"};
      // rfind with position 0 can match only at the start, so this is a prefix test. A typical of
      // "20, 30" makes 20 the receiver, and an empty typical makes a call with nothing at all in
      // the receiver's place.
      if (std::string(c.typical).rfind("scene.", 0) != 0) calls.push_back(dot + "(" + c.typical + ")");
      for (const std::string& call : calls) {
        // Two counts are kept: the one by title shows that the missing receiver was reported, the
        // one of all reports shows that nothing else was reported with it.
        const int before = CountReports(kMissingThisTitle);
        const size_t all = Reports().size();
        EXPECT_EQ(Eval(call + " return 'ok'"), "ok") << call;
        EXPECT_EQ(CountReports(kMissingThisTitle), before + 1) << call;
        EXPECT_EQ(Reports().size(), all + 1) << call;
      }
    }
  }
};

}  // namespace

TEST_F(ScriptInterfaceTest, EverySceneMethodRunsWithTypicalWrongAndMissingReceivers) {
  LoadRoom();
  CheckCases("tScene", kSceneCases, std::size(kSceneCases));
}

TEST_F(ScriptInterfaceTest, EveryActorMethodRunsWithTypicalWrongAndMissingReceivers) {
  LoadRoom();
  CheckCases("tGirl", kActorCases, std::size(kActorCases));
}

// Covers the ways a script can give text bounds: equal margins (XY), four margins (LTRB), and a
// table with either edges or a corner and a size. Margins are counted inward from the scene's
// rectangle, while the table forms are taken as they stand.
TEST_F(ScriptInterfaceTest, TextBoundsForms) {
  LoadRoom();
  const struct {
    const char* call;
    // On the 800 by 600 scene, XY(20, 30) gives right 800 - 20 = 780 and bottom 600 - 30 = 570.
    // The table with x = 10 and w = 100 gives right 110. With x = 2^30 and w = 2^31 the sum passes
    // the top of int and stays at INT32_MAX. In the close-up the right edge is 200 + 400 = 600, so
    // a margin of 10 gives 590.
    engine::TIntRect expected;
  } cases[] = {
      {"scene:SetTextBoundsXY(20, 30)", {20, 30, 780, 570}},
      {"scene:SetTextBoundsLTRB(5, 6, 7, 8)", {5, 6, 793, 592}},
      {"scene:SetTextBounds({ left = 1, top = 2, right = 300, bottom = 400 })", {1, 2, 300, 400}},
      {"scene:SetTextBounds({ x = 10, y = 20, w = 100, h = 50 })", {10, 20, 110, 70}},
      // Numbers past the ends of int stop there, as does what is worked out from them.
      {"scene:SetTextBoundsLTRB(0, 0, -2^31, -1e300)", {0, 0, INT32_MAX, INT32_MAX}},
      {"scene:SetTextBounds({ x = 2^30, y = -2^31, w = 2^31, h = -1 })", {1 << 30, INT32_MIN, INT32_MAX, INT32_MIN}},
      // A scene placed elsewhere on the screen (a close-up) counts its margins inside its own rectangle.
      {"scene:SetScreenPosition({ x = 200, y = 100 }) scene:SetScreenSize({ x = 400, y = 300 })"
       " scene:SetTextBoundsLTRB(10, 10, 10, 10)",
       {210, 110, 590, 390}},
      {"scene:SetTextBoundsXY(5, 0)", {205, 100, 595, 400}},
  };
  // Order matters: the last row relies on the screen position and size set by the row before it,
  // and the earlier margin rows need the scene still at full size.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    ASSERT_EQ(Eval(std::string(c.call) + " return 'ok'"), "ok");
    const engine::TIntRect r = scene->GetTextBounds();
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

// The kind of the argument decides: an actor turns the mode on and is remembered, while a number
// or boolean sets the mode without an actor.
TEST_F(ScriptInterfaceTest, ConversationModeByArgumentKind) {
  LoadRoom();
  tGirl* hero = scene->FindActor("hero");
  EXPECT_EQ(Eval("scene:ConversationMode(scene.hero) return 'ok'"), "ok");
  EXPECT_TRUE(scene->conversationMode);
  EXPECT_EQ(scene->conversationActor, hero);
  // The number 0 must switch the mode off, although Lua itself treats 0 as true. It also clears
  // the actor left by the call before.
  EXPECT_EQ(Eval("scene:ConversationMode(0) return 'ok'"), "ok");
  EXPECT_FALSE(scene->conversationMode);
  EXPECT_EQ(scene->conversationActor, nullptr);
  EXPECT_EQ(Eval("scene:ConversationMode(true) return 'ok'"), "ok");
  EXPECT_TRUE(scene->conversationMode);
  EXPECT_EQ(scene->conversationActor, nullptr);
  // Neither an actor, a boolean nor a number: nothing changes.
  scene->conversationActor = hero;
  // The mode is on and the hero is set before these calls, a state that neither switching off nor
  // switching on without an actor would leave, so an ignored argument can be told from one taken
  // as false or true. The last entry passes no argument at all, as distinct from an explicit nil.
  for (const char* arg : {"'x'", "{}", "nil", ""}) {
    SCOPED_TRACE(arg);
    EXPECT_EQ(Eval(std::string("scene:ConversationMode(") + arg + ") return 'ok'"), "ok");
    EXPECT_TRUE(scene->conversationMode);
    EXPECT_EQ(scene->conversationActor, hero);
  }
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ScriptInterfaceTest, SceneGlobals) {
  // Both keys are set before anything runs, so the false expected from IsCheatMode does not depend
  // on what the configuration held earlier.
  engine::SetConfig("cheatmode", "");
  engine::SetConfig("debug_cheatmode", "0");
  LoadRoom();
  // Only present.txt is written; absent.txt never is, which is the whole difference between the
  // two FileExists rows that take a name.
  content.Write("present.txt", "x");
  Remount();
  const struct {
    const char* expr;
    // Results are compared as text, so booleans and numbers appear as strings. Color8888 maps 0 to
    // 255 onto 0 to 1: 128 becomes about 0.502, which is checked with a tolerance because it has
    // no exact binary form. Without arguments all four components are 0, alpha included.
    const char* expected;
  } cases[] = {
      {"return kVAlignCenter", "4"},
      {"return kHAlignRight", "2"},
      {"local c = Color8888(255, 128, 0, 255) "
       "return c.r == 1 and math.abs(c.g - 128 / 255) < 1e-6 and c.b == 0 and c.a == 1",
       "true"},
      {"local c = Color8888() return c.r + c.g + c.b + c.a", "0"},
      {"return IsCheatMode()", "false"},
      {"return FileExists('present.txt')", "true"},
      {"return FileExists('absent.txt')", "false"},
      {"return FileExists({})", "false"},
      {"SetToolTipMargins(6, 'x') return 'ok'", "ok"},
      {"SetToolTipFillColor({ r = 0.5 }) SetToolTipEdgeColor(3) return 'ok'", "ok"},
      {"return type(GlobalLuaError) .. type(MET_Count) .. type(IsHUDEnabled) .. type(Factory)",
       "functionfunctionfunctionfunction"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
  // These read what the two tooltip rows above left behind. In SetToolTipMargins(6, 'x') the
  // string counts as 0 and does not spoil the 6.
  EXPECT_EQ(GetToolTipStyle().marginX, 6);
  EXPECT_EQ(GetToolTipStyle().marginY, 0);
  EXPECT_EQ(GetToolTipStyle().fill.r, 0.5f);
  // The fill table gave only r, and a component left out is 1, not 0.
  EXPECT_EQ(GetToolTipStyle().fill.g, 1.0f);
  EXPECT_EQ(GetToolTipStyle().edge.r + GetToolTipStyle().edge.a, 2.0f);  // a number stays white

  // Either key alone is enough. This one is tried while cheatmode is empty, and is then emptied
  // itself before cheatmode is set, so neither check can pass because of the other key.
  engine::SetConfig("debug_cheatmode", "2");
  EXPECT_EQ(Eval("return IsCheatMode()"), "true");
  engine::SetConfig("debug_cheatmode", "");
  engine::SetConfig("cheatmode", "1");
  EXPECT_EQ(Eval("return IsCheatMode()"), "true");
  engine::SetConfig("cheatmode", "");
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ScriptInterfaceTest, ActorValuesThroughScript) {
  LoadRoom();
  tGirl* hero = scene->FindActor("hero");
  EXPECT_EQ(Eval("scene.hero:SetTint({ r = 0.5 }) return 'ok'"), "ok");
  EXPECT_EQ(hero->tint.r, 0.5f);
  // SetTint was given only r, so the other three components are 1 each and add up to 3.
  EXPECT_EQ(hero->tint.g + hero->tint.b + hero->tint.a, 3.0f);
  // A new table each call: changing it leaves the actor where it is.
  EXPECT_EQ(Eval("local a = scene.hero a:SetPositionXY(3, 4) local p = a:GetPosition() p.x = 99 "
                 "local q = a:GetPosition() return tostring(p ~= q) .. q.x .. ',' .. q.y"),
            "true3,4");
  // The change to p.x in the script must not reach the actor's own position either.
  EXPECT_EQ(hero->position, zuVec2(3, 4));
  EXPECT_EQ(Eval("scene.hero:SetWalkSpeed(-3) return 'ok'"), "ok");
  // A negative speed is stored as 0.
  EXPECT_EQ(hero->walkSpeed, 0.0f);
  // A mode that is not a number reads back as 0 and makes no report.
  EXPECT_EQ(Eval("scene.hero:SetMode('x') return scene.hero:GetMode()"), "0");
  EXPECT_TRUE(Reports().empty());
}

// What a table inherits through __index tables counts, in specs, arguments and
// receivers alike; an __index function never runs, and a loop of them ends.
TEST_F(ScriptInterfaceTest, InheritedFieldsAndReceiversCountButNoScriptCodeRuns) {
  LoadRoom();
  // The table handed to Spawn is itself empty; its name and hotspot lie two __index steps away.
  EXPECT_EQ(Eval("local base = { name = 'ghost', hotspot = { x = 1, y = 2 } }\n"
                 "scene:Spawn(setmetatable({}, { __index = setmetatable({}, { __index = base }) }))\n"
                 "return scene.ghost ~= nil"),
            "true");
  ASSERT_NE(scene->FindActor("ghost"), nullptr);
  EXPECT_EQ(scene->FindActor("ghost")->hotspot, zuVec2(1, 2));
  EXPECT_EQ(Eval("local hero = setmetatable({}, { __index = scene.hero })\n"
                 "hero:JumpToPoint(setmetatable({}, { __index = { x = 5, y = 6 } }))\n"
                 "local p = hero:GetPosition() return p.x .. ',' .. p.y"),
            "5,6");
  EXPECT_EQ(scene->FindActor("hero")->position, zuVec2(5, 6));
  // Checked at this point because the calls below make reports on purpose.
  EXPECT_TRUE(Reports().empty());

  // The function would set the global ran, so a nil at the end proves it was not called.
  // GetPosition is first taken from the hero, since looking it up on the table with a colon would
  // make Lua itself run that function. The last table is its own __index, so a search that follows
  // the chain without a limit would never return.
  EXPECT_EQ(Eval("local code = { __index = function() ran = true return 'x' end }\n"
                 "scene:Spawn(setmetatable({}, code))\n"
                 "local GetPosition = scene.hero.GetPosition\n"
                 "GetPosition(setmetatable({}, code))\n"
                 "local loop = {} setmetatable(loop, { __index = loop }) GetPosition(loop)\n"
                 "return tostring(ran)"),
            "nil");
  // Spawn finds no name, as the only source of one is the function that is not run.
  EXPECT_EQ(CountReports("No name provided"), 1);
  // One for the table with the __index function and one for the table that loops onto itself.
  EXPECT_EQ(CountReports(kMissingThisTitle), 2);
}

TEST_F(ScriptInterfaceTest, DoInvAddLooksUpTheBagStripOnly) {
  LoadRoom();
  garvo_test::FakeBagStrips strips;
  strips.strips["BAG_INV"] = {};
  // A reference rather than a copy, so it shows the lookups made by the calls below.
  const std::vector<std::string>& asked = strips.asked;
  EXPECT_EQ(Eval("scene:DoInvAdd('key', BAG.BAG_INV) scene:DoInvAdd('key', 99) return 'ok'"), "ok");
  // Exactly one lookup, by the bag's name: the number 99 leads to no lookup at all.
  EXPECT_EQ(asked, std::vector<std::string>{"BAG_INV"});
}

// ReadBubbleValue needs only a Lua state, so this runs without a scene. Booleans give 1 or 0 and
// 3.7 is cut to 3. The string "2" gives 0, although Lua would convert it to a number.
TEST(ScriptInterface, BubbleValues) {
  lua_State* L = luaL_newstate();
  const struct {
    // The lambdas capture nothing, which is what lets them be stored as plain function pointers.
    void (*push)(lua_State*);
    int expected;
  } cases[] = {
      {[](lua_State* S) { lua_pushboolean(S, 1); }, 1},
      {[](lua_State* S) { lua_pushboolean(S, 0); }, 0},
      {[](lua_State* S) { lua_pushnumber(S, 3.7); }, 3},
      {[](lua_State* S) { lua_pushstring(S, "2"); }, 0},
      {[](lua_State* S) { lua_pushnil(S); }, 0},
      {[](lua_State* S) { lua_newtable(S); }, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    lua_pushinteger(L, 42);  // below: must survive
    cases[i].push(L);
    EXPECT_EQ(ReadBubbleValue(L), cases[i].expected);
    // Two values went onto the stack, so a height of 1 means the reader took off its own value and
    // nothing below it.
    EXPECT_EQ(lua_gettop(L), 1);
    lua_settop(L, 0);
  }
  lua_close(L);
}

// Both commands wait at a yield for a signal and set woke only after it, so woke tells which actor
// was resumed.
TEST_F(ScriptInterfaceTest, SignalConversationActorWakesOnlyTheConversationActor) {
  WriteScene("room",
             "scene_spec = { actorlist = {\n"
             "  { name = 'hero', command = function(a) coroutine.yield(RESUME.ON_SIGNAL) a.woke = true end },\n"
             "  { name = 'door', command = function(a) coroutine.yield(RESUME.ON_SIGNAL) a.woke = true end },\n"
             "} }\n");
  ASSERT_TRUE(Load("room"));
  // The commands have to reach their yield before a signal is sent, or there would be nobody
  // waiting for it.
  Step(2);
  scene->SignalConversationActor();  // no conversation actor: nothing
  Step(2);
  EXPECT_EQ(Eval("return tostring(scene.hero.woke) .. tostring(scene.door.woke)"), "nilnil");
  // An ASSERT, since the second signal means nothing unless the door has become the conversation
  // actor.
  ASSERT_EQ(Eval("scene:ConversationMode(scene.door) return 'ok'"), "ok");
  scene->SignalConversationActor();
  Step(2);
  // The hero waits on the same kind of signal and must still be waiting.
  EXPECT_EQ(Eval("return tostring(scene.hero.woke) .. tostring(scene.door.woke)"), "niltrue");
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ScriptInterfaceTest, SceneValuesThroughScript) {
  LoadRoom();
  // The fields are set from C++ and read back through Lua; for the mode and the voice text alpha
  // it goes the other way, and C++ checks what the script set.
  scene->clickedAtWorld = zuVec2(30, 40);
  scene->cursorPosition = zuVec2(5, 6);
  const struct {
    const char* expr;
    const char* expected;
  } cases[] = {
      {"local p = scene:GetClickedAtWorld() return p.x .. ',' .. p.y", "30,40"},
      {"local p = scene:GetCursorPos() return p.x .. ',' .. p.y", "5,6"},
      {"scene:SetMode(MODE.DIALOG) return scene:GetMode()", "4"},
      {"scene:AdjustBGVoxAlpha(0.25) return 'ok'", "ok"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
  EXPECT_EQ(scene->mode, 4);
  // 0.25 is exact in binary, so plain equality holds after the trip from a Lua number to a float.
  EXPECT_EQ(BGVoxTextAlpha(), 0.25f);
  EXPECT_TRUE(Reports().empty());
}
