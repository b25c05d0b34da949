// The main menu window and the menu's particle window.
#include <gtest/gtest.h>

#include "framework/sfx_manager.h"
#include "frontend/main_menu.h"
#include "frontend/menu_fixture.h"
#include "frontend/menu_party.h"
#include "runtime/state/player_profile.h"
#include "platform/clock.h"
#include "platform/game_state.h"
#include "platform/sound/sound_manager.h"
#include "platform/window/modal_window.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "runtime/state/gamestate.h"

namespace {

// The tests look children up by these names. The welcome label shows as "-" until the menu
// replaces it.
const char* kMenuLayout = R"(
return zuModalWindow{ name = "mainmenu",
  TMainMenu{ name = "menu", w = 800, h = 600,
    Text{ name = "welcome", x = 0, y = 0, w = 400, h = 40, label = "#-" },
    zuWindow{ name = "buttons", x = 0, y = 100, w = 800, h = 400,
      Button{ name = "changeplayer", x = 0, y = 0, w = 100, h = 40 },
      Button{ name = "load_game", x = 0, y = 50, w = 100, h = 40 },
      Button{ name = "log", x = 0, y = 100, w = 100, h = 40 },
      Button{ name = "resume_game", x = 0, y = 150, w = 100, h = 40 },
      Button{ name = "moregames", x = 0, y = 200, w = 100, h = 40 },
      Button{ name = "quit", x = 0, y = 250, w = 100, h = 40 },
    },
  },
})";

// Each test starts the menus, prepares players, saves or files, and then opens the layout, because
// the menu settles its buttons and welcome text as it is built.
class MainMenuTest : public garvo_test::MenuTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The %1% in the welcome string is where the player's name goes.
    content.Write("strings.xml",
                  "<Row><Cell><Data ss:Type=\"String\">welcome</Data></Cell>"
                  "<Cell><Data ss:Type=\"String\">Ahoy, %1%!</Data></Cell></Row>");
    WriteWav("audio/music/mainmenumusic.wav", 500);
    WriteWav("audio/music/mainmenumusic_intro.wav", 500);
    WriteWav("audio/music/island.wav", 500);
  }
  // Call it after creating a player if the save is to be that player's; without one it lands in
  // the global group.
  void SaveAGame() {
    GetGamestate().SetScene("beach", false);
    GetGamestate().SaveGame();
  }
  // Matches part of a name: "mainmenumusic.wav" counts only the plain track, while "mainmenumusic"
  // counts the intro as well.
  int Played(const std::string& part) {
    int n = 0;
    for (const auto& e : engine::TSoundManager::GetInstance()->Log())
      if (e.name.find(part) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(MainMenuTest, WithoutAPlayerThePlayersButtonsAreHidden) {
  ASSERT_TRUE(StartMenus());
  ASSERT_NE(Open("mainmenu", kMenuLayout), nullptr);
  for (const char* name : {"welcome", "changeplayer", "load_game", "log", "resume_game"})
    EXPECT_FALSE(Shown(name)) << name;
  EXPECT_TRUE(Shown("quit"));
  // The text is still the layout's own label, so the menu did not fill in a greeting without a
  // player.
  EXPECT_EQ(Text("welcome"), "-");
}

TEST_F(MainMenuTest, APlayerIsWelcomedByNameAndASavedGameOffersLoading) {
  ASSERT_TRUE(StartMenus());
  Profile().CreateNewUser("Anne");
  // The newest player becomes the current one, and the angle brackets in the name must reach the
  // screen unchanged.
  Profile().CreateNewUser("Mary <Read>");
  ASSERT_NE(Open("mainmenu", kMenuLayout), nullptr);
  EXPECT_EQ(Text("welcome"), "Ahoy, Mary <Read>!");
  EXPECT_TRUE(Shown("welcome") && Shown("changeplayer") && Shown("resume_game"));
  EXPECT_FALSE(Shown("load_game") || Shown("log"));  // no saved game yet
  // The menu is closed and built again, so that the check after saving sees a menu which found the
  // saved game.
  PopTop();

  SaveAGame();
  ASSERT_NE(Open("mainmenu", kMenuLayout), nullptr);
  EXPECT_TRUE(Shown("load_game") && Shown("log"));
}

TEST_F(MainMenuTest, ASavedGameShowsLoadingEvenWithoutAPlayer) {
  ASSERT_TRUE(StartMenus());
  SaveAGame();  // in the global group
  ASSERT_NE(Open("mainmenu", kMenuLayout), nullptr);
  // Player and saved game are separate conditions: these three need a player, the two below only a
  // save.
  EXPECT_FALSE(Shown("welcome") || Shown("changeplayer") || Shown("resume_game"));
  EXPECT_TRUE(Shown("load_game") && Shown("log"));
}

TEST_F(MainMenuTest, MoreGamesNeedsTheCrossSellFile) {
  ASSERT_TRUE(StartMenus());
  ASSERT_NE(Open("mainmenu", kMenuLayout), nullptr);
  EXPECT_FALSE(Shown("moregames"));
  PopTop();
  // A file with nothing but an empty root element is enough to bring the button up.
  content.Write("xsell/xsell.xml", "<xsell/>");
  ASSERT_NE(Open("mainmenu", kMenuLayout), nullptr);
  EXPECT_TRUE(Shown("moregames"));
}

TEST_F(MainMenuTest, TheMenuMusicStartsOnceAndAnIntroPlaysOn) {
  ASSERT_TRUE(StartMenus());
  tSFXManager* sfx = tSFXManager::GetInstance();
  // Game music is started first, so that the empty music name below shows the menu stopped it.
  sfx->SetMusic("audio/music/island", true);
  ASSERT_NE(Open("mainmenu", kMenuLayout), nullptr);
  EXPECT_EQ(sfx->GetMenuMusicName(), TMainMenu::kMenuMusic);
  EXPECT_EQ(Played("mainmenumusic.wav"), 1);
  EXPECT_TRUE(sfx->GetMusicName().empty());  // the game's music stops
  // A rebuilt menu keeps the music running.
  PopTop();
  // The count stays at 1 since the start of the test, so the second menu did not start the track
  // over.
  ASSERT_NE(Open("mainmenu", kMenuLayout), nullptr);
  EXPECT_EQ(Played("mainmenumusic.wav"), 1);

  sfx->SetMenuMusic(TMainMenu::kMenuMusicIntro, false);
  // Cleared after the intro was set, so its own start is not counted. The zero below then covers
  // both tracks: the new menu neither restarts the intro nor replaces it.
  ClearSounds();
  PopTop();
  ASSERT_NE(Open("mainmenu", kMenuLayout), nullptr);
  EXPECT_EQ(sfx->GetMenuMusicName(), TMainMenu::kMenuMusicIntro);
  EXPECT_EQ(Played("mainmenumusic"), 0);
}

TEST_F(MainMenuTest, SetWelcomeNameSpeaksToTheNewestMenuAndOutlivesNone) {
  ASSERT_TRUE(StartMenus());
  Profile().CreateNewUser("Anne");
  engine::TWindow* first = Open("mainmenu", kMenuLayout);
  ASSERT_NE(first, nullptr);
  // The second menu opens on top of the first, and both have a child called welcome.
  engine::TWindow* second = Open("mainmenu", kMenuLayout);
  ASSERT_NE(second, nullptr);
  Profile().ChangeCurrentUserName("Grace");
  // The rename alone is not what is tested: the script function must rewrite the greeting of the
  // newest menu, while the older one keeps "Anne".
  ASSERT_EQ(Eval("SetWelcomeName() return 'ok'"), "ok");
  // Searches within the given modal, because a search by name over all windows could not tell the
  // two greetings apart.
  auto text = [](engine::TWindow* modal) {
    return engine::WindowCast<engine::TText>(modal->FindChildWindow("welcome"))->GetText();
  };
  EXPECT_EQ(text(second), "Ahoy, Grace!");
  EXPECT_EQ(text(first), "Ahoy, Anne!");
  PopTop();
  // Closing the newest menu removes the script function, even though the first menu is still open
  // and does not take it over.
  EXPECT_EQ(Eval("return SetWelcomeName == nil"), "true");
  EXPECT_EQ(wm->GetTopModal(), first);
}

TEST_F(MainMenuTest, TheMenuIsTimedForThePlayMetrics) {
  ASSERT_TRUE(StartMenus());
  engine::TGameState* state = engine::TGameState::GetInstance();
  ASSERT_NE(Open("mainmenu", kMenuLayout), nullptr);
  // The state is kept as text: "1" while the menu is up and "0" once it has gone.
  EXPECT_EQ(state->GetState("MainMenuScreenTime"), "1");
  PopTop();
  EXPECT_EQ(state->GetState("MainMenuScreenTime"), "0");
}

// ---- tMenuParty ----

class MenuPartyTest : public garvo_test::MenuTest {
 protected:
  tMenuParty* Party() { return engine::WindowCast<tMenuParty>(wm->FindWindow("party")); }
  // Reads from the effect's own Lua state, not the window manager's. A global that is not set
  // reads as 0, so a test should also check that the value has grown.
  double ScriptNumber(const char* global) {
    lua_State* L = Party()->GetParticles().GetLuaState();
    lua_getglobal(L, global);
    double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return v;
  }
};

TEST_F(MenuPartyTest, ItsParticlesAreDrawnAtThePositionTheLayoutGives) {
  // One red particle that stays where it was born, on the locus (0, 0).
  content.Write("fx/dot.lua",
                "Emitter{ burst = 1, count = 1, rate = 0, life = { 100000, 100000 }, speed = { 0, 0 },"
                " pixels = 8, color = { 1, 0, 0, 1 }, locus = { 0, 0 } }");
  // The window's offset (50, 20) differs from the effect's position (100, 50), so adding the two
  // by mistake would put the dot at (150, 70), which is checked below.
  content.Write("scripts/party.lua",
                "return zuModalWindow{ name = 'm', tMenuParty{ name = 'party', x = 50, y = 20, w = 400, h = 300,"
                " file = 'fx/dot.lua', px = 100, py = 50 } }");
  ASSERT_TRUE(StartMenus());
  ASSERT_NE(OpenLayout("scripts/party.lua"), nullptr);
  Frames(3);
  EXPECT_TRUE(garvo_test::Near(Pixel(100, 50), {255, 0, 0, 255}, 40));
  // The particle is 8 pixels in size, so a point 30 pixels to the side must stay clear of it.
  EXPECT_FALSE(garvo_test::Near(Pixel(130, 50), {255, 0, 0, 255}, 40));
  // Screen coordinates, not the window's: the window's own offset is not added.
  EXPECT_FALSE(garvo_test::Near(Pixel(150, 70), {255, 0, 0, 255}, 40));
}

TEST_F(MenuPartyTest, TheEffectRunsOnItsScreensClockAndStandsStillUnderAnother) {
  // The effect emits nothing and only adds up the milliseconds it is given, which makes its
  // running time readable.
  content.Write("fx/count.lua", "total = 0 function update(ms) total = total + ms end");
  content.Write("scripts/party.lua",
                "return zuModalWindow{ name = 'm', tMenuParty{ name = 'party', file = 'fx/count.lua' } }");
  content.Write("scripts/above.lua", "return zuModalWindow{ name = 'above' }");
  ASSERT_TRUE(StartMenus());
  engine::TWindow* menu = OpenLayout("scripts/party.lua");
  ASSERT_NE(menu, nullptr);
  auto* modal = engine::WindowCast<engine::TModalWindow>(menu);
  ASSERT_NE(modal, nullptr);
  // Taken after opening and before the first counted frame, so that both sums cover the same
  // stretch of time.
  const int start = modal->GetClock()->GetTime();
  Frames(20);
  const double ran = ScriptNumber("total");
  EXPECT_GT(ran, 0);
  // The effect's sum and the modal's clock may differ by up to 40 ms.
  EXPECT_NEAR(ran, modal->GetClock()->GetTime() - start, 40);
  ASSERT_NE(OpenLayout("scripts/above.lua"), nullptr);
  Frames(20);
  // Exact equality is meant: under another modal the effect must not get a single step, not just
  // slower ones.
  EXPECT_EQ(ScriptNumber("total"), ran);
}

// The effect file is never written. The window must still live through its frames, and its
// particles count as done.
TEST_F(MenuPartyTest, AMissingEffectStillStepsAndDraws) {
  content.Write("scripts/party.lua",
                "return zuModalWindow{ name = 'm', tMenuParty{ name = 'party', file = 'fx/nothing.lua' } }");
  ASSERT_TRUE(StartMenus());
  ASSERT_NE(OpenLayout("scripts/party.lua"), nullptr);
  EXPECT_TRUE(Frames(5));
  EXPECT_TRUE(Party()->GetParticles().IsDone());
}

}  // namespace
