// The game screen on the running engine: steps per timer call, no steps under
// a modal, pause by Escape and by losing the focus, keys, HUD refresh.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock.h"
#include "platform/config.h"
#include "platform/engine_main.h"
#include "platform/prefs_db.h"
#include "runtime/state/player_profile.h"
#include "platform/window/image_window.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "framework/game_clocks.h"
#include "runtime/game/game_hud.h"
#include "runtime/game/game_screen.h"
#include "runtime/state/gamestate.h"
#include "runtime/mesh/path_finder.h"
#include "runtime/game/pause.h"
#include "runtime/game_screen_fixture.h"

namespace {

using garvo_test::GameScreenTest;

// Steps run by one frame that comes `gapMs` after the previous frame.
int StepsAfterGap(GameScreenTest* t, int gapMs, bool (GameScreenTest::*frames)(int)) {
  int before = GetGameStepCounter();
  // Frames(1) brings 20 ms of its own, so only the excess is added: a gap of 47 advances the clock
  // by 27 first. Gaps under 20 behave as 20.
  if (gapMs > 20) engine::AdvanceClockInFrame(gapMs - 20);
  (t->*frames)(1);
  return GetGameStepCounter() - before;
}

// Drives the game screen inside the running engine. OpenAndSettle comes first in most tests; after
// that a test injects events or calls the screen directly, lets frames pass, and reads the step
// counter, the clocks, the modal stack or the HUD windows. The game pointer does not keep the
// screen alive, so it must not be used once "gamescreen" is popped.
class GameScreen : public GameScreenTest {
 protected:
  int Gap(int ms) { return StepsAfterGap(this, ms, &GameScreen::Frames); }
  TGame* game = nullptr;
  void OpenAndSettle() {
    game = OpenGame();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(TopModalName(), "gamescreen");
    // A few frames pass so that later counts start from a timer that is already running.
    ASSERT_TRUE(Frames(3));
  }
};

TEST_F(GameScreen, BecomesTheGameScreenAndStepsOncePerTimerCall) {
  EXPECT_EQ(GetGameScreen(), nullptr);
  EXPECT_EQ(Eval("IsGameRunning()"), "false");
  OpenAndSettle();
  EXPECT_EQ(Eval("IsGameRunning()"), "true");
  EXPECT_EQ(Eval("type(SendGameMessage)"), "function");
  EXPECT_FALSE(IsPaused());

  // The rows share one running screen, so each also checks what the previous one left behind. A
  // gap of 1000 ms is cut to ten steps, and the 20 ms row after it expects just one, so the
  // backlog is dropped.
  struct Row {
    int gapMs, steps;
  } rows[] = {{20, 1}, {20, 1}, {47, 2}, {20, 1}, {1000, 10}, {20, 1}, {100, 6}, {35, 2}};
  for (const Row& r : rows) EXPECT_EQ(Gap(r.gapMs), r.steps) << "gap " << r.gapMs;

  int before = GetGameStepCounter();
  // Two steps fit into 35 ms, so a step is at most 17.5 ms and a full second would hold at least
  // 57. Exactly 50 shows that the rest of each frame is not saved up.
  ASSERT_TRUE(Frames(50));
  EXPECT_EQ(GetGameStepCounter() - before, 50) << "one second of 20 ms frames";
}

TEST_F(GameScreen, StepsFromTheFirstTimerCallWhateverWindowTopsTheLayout) {
  // Here TGame is itself the top of the layout, with no modal window around it.
  content.Write("layouts/bare.lua", "return TGame{ name = 'game', x = 0, y = 0, w = 800, h = 600 }\n");
  for (const char* layout : {"layouts/game.lua", "layouts/bare.lua"}) {
    SCOPED_TRACE(layout);
    // Read before the layout opens, so that a step missed at the start would show in the count.
    const int before = GetGameStepCounter();
    RunThread(std::string("DoModal('") + layout + "')");
    ASSERT_NE(GetGameScreen(), nullptr);
    ASSERT_TRUE(Frames(5));
    EXPECT_EQ(GetGameStepCounter() - before, 5) << "one step for each 20 ms frame since it opened";
    // The first screen has to go before the next layout opens, since a second screen does not take
    // over from one that is still there.
    ASSERT_TRUE(wm->DoPopModal(wm->GetTopModal()));
    ASSERT_TRUE(Frames(1));
    ASSERT_EQ(GetGameScreen(), nullptr);
  }
}

TEST_F(GameScreen, NoStepsUnderAModalAndNoBurstAfter) {
  OpenAndSettle();
  RunThread("DoModal('layouts/cover.lua')");
  ASSERT_EQ(TopModalName(), "cover");
  int before = GetGameStepCounter();
  // 100 frames of 20 ms are two seconds under the cover.
  ASSERT_TRUE(Frames(100));
  EXPECT_EQ(GetGameStepCounter(), before) << "steps ran under the cover";
  ASSERT_TRUE(wm->DoPopModal("cover"));
  ASSERT_TRUE(Frames(1));
  ASSERT_EQ(TopModalName(), "gamescreen");
  // Up to two steps are allowed for the frame in which the cover goes away; the exact count starts
  // again from there.
  EXPECT_LE(GetGameStepCounter() - before, 2) << "two seconds under a modal made up afterwards";
  before = GetGameStepCounter();
  ASSERT_TRUE(Frames(10));
  EXPECT_EQ(GetGameStepCounter() - before, 10);
}

TEST_F(GameScreen, EscapeOpensThePauseMenuAndFreezesTheGameClock) {
  OpenAndSettle();
  Inject(engine::kEventKeyDown, engine::kKeyEscape);
  ASSERT_TRUE(Frames(1));
  EXPECT_EQ(TopModalName(), "pause");
  EXPECT_TRUE(IsPaused());
  // Read once the pause is on, because the frame that handled Escape may still have moved the
  // clocks.
  int clock = GetGameClock()->GetTime();
  int walk = GetWalkClock()->GetTime();
  int steps = GetGameStepCounter();
  ASSERT_TRUE(Frames(25));
  EXPECT_EQ(GetGameClock()->GetTime(), clock);
  EXPECT_EQ(GetWalkClock()->GetTime(), walk);
  EXPECT_EQ(GetGameStepCounter(), steps);

  // Popping the menu does not end the pause by itself. The frames that follow let the code waiting
  // on the menu go on to ExitPause.
  ASSERT_TRUE(wm->DoPopModal("pause"));
  ASSERT_TRUE(Frames(2));
  EXPECT_FALSE(IsPaused()) << "ExitPause runs once the menu closes";
  EXPECT_EQ(TopModalName(), "gamescreen");
  ASSERT_TRUE(Frames(10));
  EXPECT_GT(GetGameClock()->GetTime(), clock);
  EXPECT_GT(GetGameStepCounter(), steps);
}

TEST_F(GameScreen, DeactivationOpensExactlyOnePauseMenu) {
  OpenAndSettle();
  // An activate event with 0 means the focus was lost, and with 1 that it came back.
  Inject(engine::kEventActivate, 0);
  ASSERT_TRUE(Frames(1));
  // More input while inactive (pointer moves never reach the windows).
  Inject(engine::kEventKeyDown, 'a');
  Inject(engine::kEventLeftDown, 0, 400, 300);
  Inject(engine::kEventLeftUp, 0, 400, 300);
  Inject(engine::kEventMouseMove, 0, 10, 10);
  ASSERT_TRUE(Frames(3));
  // The key and the clicks sent while inactive must not stack a second menu on the first.
  EXPECT_EQ(CountModals("pause"), 1);
  EXPECT_EQ(TopModalName(), "pause");
  EXPECT_TRUE(IsPaused());

  // Back, the menu closed: paused no longer, and still active, so nothing reopens.
  Inject(engine::kEventActivate, 1);
  ASSERT_TRUE(Frames(1));
  // The menu is closed only after the focus is back, and the key press that follows gives the
  // screen a chance to open another one wrongly.
  ASSERT_TRUE(wm->DoPopModal("pause"));
  Inject(engine::kEventKeyDown, 'a');
  ASSERT_TRUE(Frames(3));
  EXPECT_EQ(CountModals("pause"), 0);
  EXPECT_FALSE(IsPaused());
}

TEST_F(GameScreen, DeactivationWithoutAGameScreenOpensNothing) {
  // The events are those of the test above but no game is open, so neither a menu nor a pause may
  // follow.
  Inject(engine::kEventActivate, 0);
  Inject(engine::kEventKeyDown, 'a');
  ASSERT_TRUE(Frames(3));
  EXPECT_EQ(CountModals("pause"), 0);
  EXPECT_FALSE(IsPaused());
}

TEST_F(GameScreen, DeactivationUnderAnotherModalOpensNothing) {
  OpenAndSettle();
  // With the cover on top the game is already stopped, so losing the focus adds no menu.
  RunThread("DoModal('layouts/cover.lua')");
  Inject(engine::kEventActivate, 0);
  Inject(engine::kEventKeyDown, 'a');
  ASSERT_TRUE(Frames(3));
  EXPECT_EQ(CountModals("pause"), 0);
}

TEST_F(GameScreen, SpaceHeldUntilKeyUpOrPause) {
  OpenAndSettle();
  // Called directly rather than injected, so the answer can be seen: false means the key is not
  // used up, even though the held flag changes.
  EXPECT_FALSE(game->OnKeyDown(engine::kKeySpace)) << "space goes on to other windows";
  EXPECT_TRUE(IsSpaceHeld());
  EXPECT_FALSE(game->OnKeyUp(engine::kKeySpace));
  EXPECT_FALSE(IsSpaceHeld());

  EXPECT_FALSE(game->OnKeyDown(engine::kKeySpace));
  // No key-up is sent this time; opening the menu has to clear the flag on its own.
  game->OpenPauseMenu();
  EXPECT_TRUE(IsPaused());
  EXPECT_FALSE(IsSpaceHeld()) << "no hotspot highlight may stay after the pause";
}

TEST_F(GameScreen, CheatKeysOnlyInCheatMode) {
  OpenAndSettle();
  const int cheatKeys[] = {engine::kKeyF1, engine::kKeyF2, engine::kKeyF3,
                           engine::kKeyF4, engine::kKeyF5, engine::kKeyF6};
  // The path finder's choice is static and would outlast this test, so it is remembered here and
  // put back below.
  const bool astar = tPathFinder::UsesTriangleAStar();
  for (int key : cheatKeys) EXPECT_FALSE(game->OnKeyDown(key)) << key;
  EXPECT_EQ(GetCheatToggles().zoneOutlines, 0);
  EXPECT_EQ(tPathFinder::UsesTriangleAStar(), astar);

  engine::SetConfig("cheatmode", "1");
  for (int key : cheatKeys) EXPECT_TRUE(game->OnKeyDown(key)) << key;
  // A reference, so the checks after the second key presses see the new values without fetching it
  // again.
  const tCheatToggles& t = GetCheatToggles();
  EXPECT_EQ(t.zoneOutlines, 1);
  EXPECT_EQ(t.sceneDebugView, 1);
  EXPECT_EQ(t.meshDebugView, 1);
  EXPECT_EQ(t.actorIndex, 1);
  EXPECT_TRUE(t.actorDebug);
  EXPECT_NE(tPathFinder::UsesTriangleAStar(), astar);
  // The index steps 0, 1, 0; the flags flip back.
  EXPECT_TRUE(game->OnKeyDown(engine::kKeyF4));
  EXPECT_TRUE(game->OnKeyDown(engine::kKeyF1));
  EXPECT_EQ(t.actorIndex, 0);
  EXPECT_EQ(t.zoneOutlines, 0);
  tPathFinder::SetUseTriangleAStar(astar);

  // The first key is emptied so that the answers below depend on debug_cheatmode alone: "2" turns
  // cheats on and "no" does not.
  engine::SetConfig("cheatmode", "");
  engine::SetConfig("debug_cheatmode", "2");
  EXPECT_TRUE(IsCheatMode());
  engine::SetConfig("debug_cheatmode", "no");
  EXPECT_FALSE(IsCheatMode());
}

TEST_F(GameScreen, KeysAnsweredAsTheScreenTakesThem) {
  OpenAndSettle();
  for (int key : {engine::kKeyUp, engine::kKeyDown, engine::kKeyLeft, engine::kKeyRight})
    EXPECT_TRUE(game->OnKeyDown(key)) << "arrows go to the scene script even without cheat mode";
  EXPECT_FALSE(game->OnKeyDown('a'));
  EXPECT_FALSE(game->OnKeyUp('a'));
  // Escape acts when pressed, so its release is left to others.
  EXPECT_FALSE(game->OnKeyUp(engine::kKeyEscape));
}

TEST_F(GameScreen, DiaryPulseFollowsTheStepCounter) {
  OpenAndSettle();
  auto* image = engine::WindowCast<engine::TImage>(game->GetDiaryImage());
  ASSERT_NE(image, nullptr);
  ASSERT_TRUE(Frames(1));
  // 0.7 is the resting alpha while flash_diary is off, and it must return once the flag is
  // cleared.
  EXPECT_FLOAT_EQ(image->GetAlpha(), 0.7f);

  GetGamestate().Set("flash_diary", 1);
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(Frames(1));
    // Integer division holds the alpha for five steps at a time: counters 10 to 14 all give 2, so
    // the alpha is (sin 2 + 1) / 2, about 0.95. Twelve frames of one step each touch at least
    // three such groups.
    const int n = GetGameStepCounter() / 5;
    EXPECT_FLOAT_EQ(image->GetAlpha(), (std::sin(static_cast<float>(n)) + 1.0f) / 2.0f) << GetGameStepCounter();
  }
  GetGamestate().Set("flash_diary", 0);
  ASSERT_TRUE(Frames(1));
  EXPECT_FLOAT_EQ(image->GetAlpha(), 0.7f);
}

TEST_F(GameScreen, BagWindowsFollowTheInventory) {
  OpenAndSettle();
  for (const char* name : {"BAG_INV_bg", "BAG_INV_left", "BAG_INV_right"}) {
    ASSERT_NE(Find(name), nullptr) << name;
    EXPECT_FALSE(Find(name)->IsShown()) << name << " shown with an empty bag";
  }
  tInventoryItem item;
  GetGamestate().GetBag(0)->StoreItem("rope", item, false);
  GetGamestate().GetBag(0)->StoreItem("key", item, false);
  // Two items with room for one: the strip starts at the first, so only the right arrow has
  // somewhere to go.
  GetGamestate().GetBag(0)->SetVisibleCount(1);
  ASSERT_TRUE(Frames(1));
  EXPECT_TRUE(Find("BAG_INV_bg")->IsShown());
  EXPECT_FALSE(Find("BAG_INV_left")->IsShown()) << "nothing to scroll back to";
  EXPECT_TRUE(Find("BAG_INV_right")->IsShown()) << "a second item lies beyond the strip";
}

TEST_F(GameScreen, HudTextsAndButtons) {
  OpenAndSettle();
  GetGamestate().Set(tGamestate::kScore, 42);
  SetDefaultInventoryWindowText("Nothing in hand");
  GetGamestate().Set("canreturnfromscene", 1);
  // The HUD picks up the score, the text and the flag during a frame, so one must pass before they
  // are read.
  ASSERT_TRUE(Frames(1));
  EXPECT_EQ(engine::WindowCast<engine::TText>(Find("score_text"))->GetText(), "42");
  EXPECT_EQ(engine::WindowCast<engine::TText>(Find("inv_desc"))->GetText(), "Nothing in hand");
  EXPECT_TRUE(Find("return")->IsShown());
  EXPECT_FALSE(Find("bye")->IsShown()) << "no conversation runs";
  GetGamestate().Set("canreturnfromscene", 0);
  ASSERT_TRUE(Frames(1));
  EXPECT_FALSE(Find("return")->IsShown());
}

TEST_F(GameScreen, HudSwitchesAndOffset) {
  OpenAndSettle();
  EXPECT_EQ(Eval("IsHUDEnabled()"), "true");
  EXPECT_EQ(Eval("IsDiaryEnabled()"), "true");
  // No frame runs between these calls and the checks, so the switches must act on the windows at
  // once.
  Eval("SetDiaryEnable(false)");
  EXPECT_FALSE(Find("DiaryButton")->IsShown());
  EXPECT_EQ(Eval("IsDiaryEnabled()"), "false");
  Eval("SetHUDEnable(false)");
  EXPECT_FALSE(Find("HUDBG")->IsShown());
  EXPECT_FALSE(Find("INTERCEPTSPEC")->IsShown());
  Eval("SetHUDEnable(true)");
  EXPECT_TRUE(Find("HUDBG")->IsShown());

  Eval("SetHUDOffset({x = 12, y = -30})");
  EXPECT_EQ(Eval("GetHUDOffset().x .. ',' .. GetHUDOffset().y"), "12,-30");
  EXPECT_EQ(Find("HUDBG")->GetRect().left, 12);
  EXPECT_EQ(Find("HUDBG")->GetRect().top, -30);
  engine::TWindow* intercept = Find("INTERCEPTSPEC");
  EXPECT_EQ(intercept->GetRect().left, 12);
  // INTERCEPTSPEC sits on the bottom edge of the 600-high screen and moves with the offset. At a
  // height of 100 its top would be -30 + 600 - 100 = 470.
  EXPECT_EQ(intercept->GetRect().top, -30 + 600 - intercept->GetHeight());
}

TEST_F(GameScreen, SendGameMessageIgnoresUnknownAndOutlivesTheScreen) {
  OpenAndSettle();
  // The inner parentheses cut the call to exactly one value, so a function that returns nothing
  // still reads as nil.
  EXPECT_EQ(Eval("(SendGameMessage('nonsense'))"), "nil");
  EXPECT_EQ(TopModalName(), "gamescreen");
  ASSERT_TRUE(wm->DoPopModal("gamescreen"));
  ASSERT_TRUE(Frames(2));
  EXPECT_EQ(GetGameScreen(), nullptr);
  EXPECT_EQ(Eval("IsGameRunning()"), "false");
  // The global still exists, bound to a screen that is gone: it does nothing.
  EXPECT_EQ(Eval("(SendGameMessage('quit'))"), "nil");
}

TEST_F(GameScreen, SecondScreenDoesNotReplaceTheFirst) {
  OpenAndSettle();
  RunThread("DoModal('layouts/game.lua')");
  ASSERT_EQ(CountModals("gamescreen"), 2);
  // Both screens are on the modal stack, yet the global accessor keeps answering with the one
  // opened first.
  EXPECT_EQ(GetGameScreen(), game);
}

TEST_F(GameScreen, MovieWindowPausesWithoutSounds) {
  OpenAndSettle();
  game->OpenFlashWindow();
  EXPECT_EQ(TopModalName(), "flashwindow");
  EXPECT_TRUE(IsPaused());
  // Closing the movie window also lifts the pause, but that is checked only after two frames have
  // run.
  game->CloseFlashWindow();
  ASSERT_TRUE(Frames(2));
  EXPECT_EQ(TopModalName(), "gamescreen");
  EXPECT_FALSE(IsPaused());
}

TEST_F(GameScreen, PlayerPreferencesForSubtitlesAndCommentary) {
  tPlayerProfile* profile = GetPlayerProfile();
  ASSERT_NE(profile, nullptr);
  ASSERT_NE(profile->GetPrefsDB(), nullptr);
  profile->CreateNewUser("Ann");
  // The new player is selected explicitly, because the preferences below are stored per user.
  profile->SetCurrentUser(0);
  EXPECT_EQ(Eval("IsSubtitleEnabled()"), "true") << "a player who never changed the option";
  EXPECT_EQ(Eval("IsCommentaryEnabled()"), "false");
  const int user = profile->GetCurrentUser();
  // The two settings are stored with opposite senses: 1 under "subtitle" turns subtitles off,
  // while 1 under "commentary" turns commentary on. That is why an untouched profile has subtitles
  // but no commentary.
  profile->GetPrefsDB()->SetInt("subtitle", 1, user);
  profile->GetPrefsDB()->SetInt("commentary", 1, user);
  EXPECT_EQ(Eval("IsSubtitleEnabled()"), "false");
  EXPECT_EQ(Eval("IsCommentaryEnabled()"), "true");
}

}  // namespace
