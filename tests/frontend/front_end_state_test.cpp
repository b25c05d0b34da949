// The profile's globals, the awards window and the menus, on a running engine.
#include <gtest/gtest.h>

#include "framework/lua_state.h"
#include "framework/window_helpers.h"
#include "framework/zu_window.h"
#include "frontend/awards_window.h"
#include "frontend/profile_bindings.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"
#include "platform/config.h"
#include "platform/events.h"
#include "platform/hiscores.h"
#include "platform/platform.h"
#include "platform/prefs_db.h"
#include "platform/script.h"
#include "platform/sound/sound_manager.h"
#include "platform/string_table.h"
#include "platform/window/modal_window.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "runtime/state/gamestate.h"
#include "support/engine_fixture.h"
#include "support/lua_eval.h"
#include "runtime/session_fakes.h"

namespace {

using engine::TWindowManager;

// Runs the engine with a game session, a player profile and the profile functions in the front-end
// script. The awards window type is registered here because the layouts of the tests name it.
class FrontEndStateTest : public garvo_test::EngineTest {
 protected:
  void SetUp() override {
    NewGameSession();
    content.Write("scripts/mainloop.lua", "");
    ASSERT_TRUE(Start());
    engine::SetConfig("encryptionkey", "0123456789ab");
    wm = TWindowManager::GetInstance();
    ASSERT_NE(wm, nullptr);
    wm->AddWindowType("tAwardsWindow", &tAwardsWindow::Create);
    zuLuaState front(wm->GetScript()->GetLuaState());
    RegisterProfileBindings(front);
    CreatePlayerProfile();
  }
  void TearDown() override {
    // The session ends while the engine is still running; the base class then takes the engine
    // down.
    EndGameSession();
    EngineTest::TearDown();
  }
  // Runs the text in the front-end state, the one that received the profile functions, and gives
  // the result back as text. Globals set in one call are still there in the next.
  std::string Eval(const std::string& text) {
    lua_State* L = wm->GetScript()->GetLuaState();
    return garvo_test::EvalLua(L, text);
  }
  std::string Text(const char* name) {
    auto* t = engine::WindowCast<engine::TText>(wm->FindWindow(name));
    // A distinct answer for a failed lookup, so that it cannot pass for an empty text.
    return t ? t->GetText() : "<none>";
  }
  TWindowManager* wm = nullptr;
};

}  // namespace

TEST_F(FrontEndStateTest, AwardsWindowBecomesTheHoverWindowUnderThePointer) {
  GetAwardList().Add("A", 10);
  content.Write("layouts/awards.lua", R"(
    ModalWindow{ name = 'awards', tAwardsWindow{ name = 'pages', x = 100, y = 100, w = 200, h = 100 } }
  )");
  ASSERT_NE(wm->OpenModal("layouts/awards.lua"), nullptr);
  auto* w = engine::WindowCast<tAwardsWindow>(wm->FindWindow("pages"));
  ASSERT_NE(w, nullptr);
  EXPECT_NE(engine::WindowCast<zuWindow>(w), nullptr);
  // Starts without a hover window, so the check after the event shows that the mouse move itself
  // set it.
  ClearHoverWindow(GetHoverWindow());
  engine::TEvent move;
  move.type = engine::kEventMouseMove;
  // Inside the window, which covers 100 to 300 across and 100 to 200 down.
  move.point = {150, 150};
  wm->HandleEvent(move);
  EXPECT_EQ(GetHoverWindow(), w);
  // Gone with its modal, it is the hover window no more.
  wm->DoPopModal("awards");
  // Popped windows are destroyed here, so the hover window is checked after this call.
  wm->FlushDestroyed();
  EXPECT_EQ(GetHoverWindow(), nullptr);
}

TEST_F(FrontEndStateTest, ProfileGlobalsManagePlayersAndMedals) {
  EXPECT_EQ(Eval("return STARTMODE.LOAD"), "2");
  EXPECT_EQ(Eval("CreateNewUser('Anna') CreateNewUser('Ben') return GetNumUsers()"), "2");
  // Names are compared with their case, so "ANNA" is still free.
  EXPECT_EQ(Eval("return tostring(IsNameInUse('Anna')) .. tostring(IsNameInUse('ANNA'))"), "truefalse");
  EXPECT_EQ(Eval("SetCurrentUser(0) ChangeCurrentUserName('Annie') return tostring(IsNameInUse('Annie'))"), "true");
  EXPECT_EQ(GetPlayerProfile()->GetCurrentUserName(), "Annie");
  // Removing the current player leaves Ben as the current one; the profile must not keep pointing
  // at the deleted entry.
  EXPECT_EQ(Eval("DeleteUser(0) return GetNumUsers()"), "1");
  EXPECT_EQ(GetPlayerProfile()->GetCurrentUserName(), "Ben");
  EXPECT_EQ(Eval("ToggleSubtitle() ToggleCommentary() return 1"), "1");
  EXPECT_EQ(GetPlayerProfile()->GetPrefsDB()->GetInt("subtitle", 0, 0), 1);
  // The closing bar makes the empty name of mode 1 visible in the result.
  EXPECT_EQ(Eval("return GetPFGameModeName(0) .. '|' .. GetPFGameModeName(1) .. '|'"), "garvo_story_mode||");

  GetAwardList().Add("garvo_yohoho", 10);
  GetAwardList().EarnAward("garvo_yohoho");
  // Four answers joined: 1 earned, 1 to submit, the name, and type 0.
  EXPECT_EQ(Eval("return NumEarnedMedals() .. NumMedalsToSubmit() .. GetMedalName(0) .. GetMedalType(0)"),
            "11garvo_yohoho0");
  EXPECT_EQ(Eval("return GetMedalGameMode(0) .. '|' .. GetMedalGameData(0)"), "garvo_story_mode|unused_soec_storage");
  // No medal has index 5: the name is empty and the type 0, so the joined text is just "0".
  EXPECT_EQ(Eval("return GetMedalName(5) .. GetMedalType(5)"), "0");
  EXPECT_EQ(Eval("return GetPFMedalName(0) .. '|' .. GetPFMedalName(1) .. '|' .. GetPFMedalName(-1)"),
            "garvo_yohoho||");
  EXPECT_EQ(Eval("return tostring(IsSavedGamePresent())"), "false");
  GetSceneList().push_back({"Cave", "cave", "quest/"});
  GetGamestate().Autosave("cave");
  EXPECT_EQ(Eval("return tostring(IsSavedGamePresent())"), "true");
  // Headless display: full screen toggles and the choice is stored.
  const bool was = engine::TPlatform::GetInstance()->IsFullScreen();
  EXPECT_EQ(Eval("return tostring(ToggleFullScreen())"), "true");
  // The default of -1 tells a choice that was not stored from a stored 0 or 1. The stored value is
  // the opposite of the state before the toggle.
  EXPECT_EQ(GetPlayerProfile()->GetPrefsDB()->GetInt("fullscreen", -1, -1), was ? 0 : 1);
}

TEST_F(FrontEndStateTest, QuittingToTheMenusPopsTheRightModals) {
  auto push = [&](const char* name) {
    auto m = std::make_unique<engine::TModalWindow>();
    m->SetName(name);
    // The window manager takes ownership of the modal.
    wm->PushModal(std::move(m));
  };
  auto names = [&] {
    std::string out;
    for (engine::TModalWindow* m : wm->GetModalStack()) out += m->GetName() + ",";
    return out;
  };
  // The root window is itself at the bottom of the modal stack, so its name starts each expected
  // list.
  const std::string root = wm->GetRootWindow()->GetName() + ",";
  for (const char* n : {"menu", "gametop", "pause", "options"}) push(n);
  // Pops down to and including "gametop", which leaves the menu that was open below it.
  GetPlayerProfile()->QuitToLastMenu();
  EXPECT_EQ(names(), root + "menu,");
  push("options");
  GetPlayerProfile()->QuitToLastMenu();  // no "gametop": down to the root
  EXPECT_EQ(names(), root);
  for (const char* n : {"menu", "gametop", "pause"}) push(n);
  // Goes to the root even though "gametop" is on the stack, so "menu" is closed as well.
  EXPECT_EQ(Eval("QuitToMainMenu() return 1"), "1");
  EXPECT_EQ(names(), root);
}

TEST_F(FrontEndStateTest, TheSceneListCountReachesTheFrontEndScript) {
  // Entries may be a bare name or a table, and both count as one scene.
  content.Write("quest/scenelist.lua", "scenelist = { 'a', 'b', {'C', 'quest/c/', 'c'} }");
  ASSERT_TRUE(LoadSceneList());
  EXPECT_EQ(Eval("return kSceneCount"), "3");
  // The list's own state is gone: nothing of it leaked into the front end.
  EXPECT_EQ(Eval("return tostring(scenelist)"), "nil");
}

TEST_F(FrontEndStateTest, AwardsWindowTurnsPagesAndFallsBackToGenericTexts) {
  engine::TStringTable* st = engine::TPlatform::GetInstance()->GetStringTable();
  st->SetQuiet(true);
  // The C++ literal holds a backslash and an n as two characters; the window has to turn them into
  // a real line break, as the title check below expects.
  st->Set("A_title", "Coins\\nGalore");
  st->Set("A_body", "You found them all.");
  st->Set("A_teaser", "Find every coin.");
  st->Set("award_title_generic", "An award");
  st->Set("award_body_generic", "Earned.");
  st->Set("award_teaser_generic", "Not yet.");
  GetAwardList().Add("A", 10);
  // B gets no texts of its own, so its page has to use the generic ones.
  GetAwardList().Add("B", 20);
  content.Write("layouts/awards.lua", R"(
    ModalWindow{ name = 'awards',
      Text{ name = 'item_title', w = 300, h = 40 },
      Text{ name = 'item_body', w = 300, h = 100 },
      tAwardsWindow{ name = 'pages', w = 10, h = 10 } }
  )");
  ASSERT_NE(wm->OpenModal("layouts/awards.lua"), nullptr);
  auto* w = engine::WindowCast<tAwardsWindow>(wm->FindWindow("pages"));
  ASSERT_NE(w, nullptr);
  // As the modal's default focus, the window can receive keys without being clicked first.
  EXPECT_EQ(wm->GetTopModal()->GetDefaultFocus(), w);
  EXPECT_EQ(w->GetPageIndex(), 0);
  EXPECT_EQ(Text("item_title"), "Coins\nGalore");
  EXPECT_EQ(Text("item_body"), "Find every coin.");  // not earned: the teaser

  GetAwardList().EarnAward("A");
  // An award's name as the message shows that award and refreshes the texts. That is why the body
  // changes from the teaser to the full text once A is earned.
  EXPECT_EQ(Eval("SendAwardMessage('A') return 1"), "1");
  EXPECT_EQ(Text("item_body"), "You found them all.");
  EXPECT_EQ(Eval("SendAwardMessage('go_right') return 1"), "1");
  EXPECT_EQ(w->GetAwardName(), "B");
  EXPECT_EQ(Text("item_title"), "An award");
  EXPECT_EQ(Text("item_body"), "Not yet.");
  EXPECT_TRUE(w->OnKeyDown(-127));  // down: the next page, past the list
  // The two awards fill pages 0 and 1, so page 2 has none and reports "oops" as its name. Turning
  // pages is limited by the page count, not by the number of awards.
  EXPECT_EQ(w->GetPageIndex(), 2);
  EXPECT_EQ(w->GetAwardName(), "oops");
  for (int i = 0; i < 20; ++i) w->SendAwardMessage("go_right");
  EXPECT_EQ(w->GetPageIndex(), tAwardsWindow::kPageCount - 1);  // never past page 11
  EXPECT_TRUE(w->OnKeyDown(-128));
  EXPECT_EQ(w->GetPageIndex(), 10);
  // Keys the window does not use are answered with false.
  EXPECT_FALSE(w->OnKeyDown('x'));
  for (int i = 0; i < 20; ++i) w->SendAwardMessage("go_left");
  EXPECT_EQ(w->GetPageIndex(), 0);

  // Gone with its modal: the global is cleared and calling a kept copy does nothing.
  EXPECT_EQ(Eval("keep = SendAwardMessage return 1"), "1");
  wm->DoPopModal("awards");
  wm->FlushDestroyed();
  EXPECT_EQ(Eval("return tostring(SendAwardMessage)"), "nil");
  EXPECT_EQ(Eval("keep('go_right') return 'ok'"), "ok");
}

// The window's global reads its text as every script function does: a number as its text.
TEST_F(FrontEndStateTest, AwardsWindowGlobalReadsItsTextByTheCommonRule) {
  content.Write("layouts/awards.lua", "ModalWindow{ name = 'awards', tAwardsWindow{ name = 'pages', w = 10, h = 10 } }");
  ASSERT_NE(wm->OpenModal("layouts/awards.lua"), nullptr);
  auto* w = engine::WindowCast<tAwardsWindow>(wm->FindWindow("pages"));
  ASSERT_NE(w, nullptr);
  const struct {
    const char* arg;
    const char* name;
  } cases[] = {{"'B'", "B"}, {"7", "7"}, {"{}", ""}};
  // A message that is no page command is taken as an award name, even though this test adds no
  // awards. A number arrives as its digits and a table as the empty text.
  for (const auto& c : cases) {
    EXPECT_EQ(Eval(std::string("SendAwardMessage(") + c.arg + ") return 1"), "1") << c.arg;
    EXPECT_EQ(w->GetAwardName(), c.name) << c.arg;
  }
  wm->DoPopModal("awards");
  wm->FlushDestroyed();
}

TEST_F(FrontEndStateTest, PlayerLevelsReachTheSoundGroups) {
  engine::TSoundManager* sm = engine::TSoundManager::GetInstance();
  ASSERT_NE(sm, nullptr);
  tPlayerProfile& p = *GetPlayerProfile();
  engine::TPrefsDB& db = *p.GetPrefsDB();
  // Stands in for the game's walk clock and records the speed that the profile sets; the reference
  // below follows each change.
  garvo_test::FakeWalkClock clock;
  const float& walk = clock.walkSpeed;
  p.CreateNewUser("Anna");
  // Levels are stored in thousandths, so 200 means a volume of 0.2. Writing them to the database
  // changes no volume yet; SetCurrentUser below applies them.
  db.SetInt("soundlevel", 200, 0, true);
  db.SetInt("musiclevel", 600, 0, true);
  db.SetInt("voxlevel", 800, 0, true);
  db.SetInt("walkspeed", 250, 0, true);
  p.SetCurrentUser(0);
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(0), 0.2f);
  // Groups 1 and 2 both follow the music level, groups 3 and 4 the voice level. The scales further
  // down act on 1 and 2 together, but on 4 without 3.
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(1), 0.6f);
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(2), 0.6f);
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(3), 0.8f);
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(4), 0.8f);  // no scale given yet: 1
  EXPECT_FLOAT_EQ(walk, 0.25f);
  EXPECT_FLOAT_EQ(p.GetWalkSpeedFactor(), 1.5f);

  // Multiplies the stored level: 600 / 1000 * 0.5 = 0.3.
  tPlayerProfile::SetMusicVolumeScale(0.5f);
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(1), 0.3f);
  db.SetInt("musiclevel", 1000, 0, true);
  tPlayerProfile::SetMusicVolumeScale(0.5f);  // the same scale: the level is not read again
  // Still 0.3; reading the new level of 1000 would have given 0.5.
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(2), 0.3f);
  tPlayerProfile::SetBGVoxVolumeScale(0.5f);
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(4), 0.4f);
  db.SetInt("voxlevel", 1000, 0, true);
  // A negative value keeps the scale of 0.5 but reads the level again, so the new 1000 gives 1.0 *
  // 0.5 = 0.5.
  tPlayerProfile::SetBGVoxVolumeScale(-1);  // re-applies the remembered scale
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(4), 0.5f);

  EXPECT_EQ(Eval("ToggleSoundMute() return 1"), "1");
  EXPECT_FLOAT_EQ(sm->GetMasterVolume(), 0.0f);
  // Muting works on the master volume, and applying the settings again must not undo it. The group
  // volumes are still updated underneath, ready for when the sound returns.
  p.ApplyUserSettings();
  EXPECT_FLOAT_EQ(sm->GetMasterVolume(), 0.0f);
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(1), 1.0f);  // the plain level, no scale
  EXPECT_EQ(Eval("ToggleSoundMute() return 1"), "1");
  EXPECT_FLOAT_EQ(sm->GetMasterVolume(), 1.0f);

  // Without a profile the scales change nothing.
  DestroyPlayerProfile(false);
  // These are static calls and can come without a profile. The volumes must keep their last
  // values, 0.5 and 1.0.
  tPlayerProfile::SetBGVoxVolumeScale(0.1f);
  tPlayerProfile::SetMusicVolumeScale(0.1f);
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(4), 0.5f);
  EXPECT_FLOAT_EQ(sm->GetGroupVolume(1), 1.0f);
  // The script functions stay registered without a profile and answer false and 0.
  EXPECT_EQ(Eval("return tostring(ToggleFullScreen()) .. GetNumUsers()"), "false0");
}
