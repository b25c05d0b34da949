// The chapter log: each text from its string with the value and total, the
// rank through the main scene's lookup, and rows skipped with their lookups.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/game_window_fixture.h"
#include "frontend/log_window.h"
#include "runtime/state/scene_list.h"
#include "platform/script.h"
#include "platform/window/modal_window.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "runtime/state/gamestate.h"
#include "runtime/scene/scene.h"
#include "runtime/session_fakes.h"

namespace {

// %1% takes the value, %2% the total, and %% prints a percent sign, so 42 in the first row reads
// "Progress 42%". The crackers_used row asks for a total although it has none, which shows that
// the place then stays empty.
constexpr const char* kStrings =
    "<Row><Cell><Data>progress</Data></Cell><Cell><Data>Progress %1%%%</Data></Cell></Row>"
    "<Row><Cell><Data>points</Data></Cell><Cell><Data>Points %1%</Data></Cell></Row>"
    "<Row><Cell><Data>rank</Data></Cell><Cell><Data>Rank [%1%]</Data></Cell></Row>"
    "<Row><Cell><Data>crackers_found</Data></Cell><Cell><Data>Crackers %1% of %2%</Data></Cell></Row>"
    "<Row><Cell><Data>crackers_used</Data></Cell><Cell><Data>Fed %1%%2%</Data></Cell></Row>"
    "<Row><Cell><Data>pieces_o_eight_found</Data></Cell><Cell><Data>Coins %1% of %2%</Data></Cell></Row>"
    "<Row><Cell><Data>pieces_o_eight_used</Data></Cell><Cell><Data>Spent %1%</Data></Cell></Row>";

// SetUp prepares the strings and ranks, Open builds a log with chosen children, and Text and
// Global read back what the log wrote and which script calls it made.
class LogWindowTest : public garvo_test::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    content.Write("strings.xml", kStrings);
    // Each number is the highest score that still earns the rank: 100 is rank_cabin, 101 is
    // rank_deck.
    GetRankList().Add("rank_cabin", 100);
    GetRankList().Add("rank_deck", 200);
    GetRankList().Add("rank_captain", 400);
    // Only this id has a text; the other ranks show their bare id.
    scenes.texts["rank_deck"] = "Deckhand";
  }
  void TearDown() override {
    // The main scene is a plain pointer to the object owned here, so it is cleared before that
    // object is freed.
    GetMainScene() = nullptr;
    scene.reset();
    EndGameSession();
    GameWindowTest::TearDown();
  }
  // A log holding a text for each of the names, and the script's get_progress.
  engine::TWindow* Open(const std::string& children, const std::string& progress = "return 42.7") {
    // The layout sets progressCalls back to 0 whenever it is loaded, so the count covers the
    // latest opening only. The progress argument is the rest of get_progress's body.
    content.Write("ui/log.lua", "progressCalls = 0\nfunction get_progress() progressCalls = progressCalls + 1 " +
                                    progress + " end\nreturn zuModalWindow{ name='logmodal', tLogWindow{ name='log', w=500, h=400, " +
                                    children + " } }");
    // The scene is made only along with the first start, so a main scene cleared by a test stays
    // cleared through later openings.
    if (!wm) {
      EXPECT_TRUE(StartGame());
      scene = std::make_unique<tScene>();
      GetMainScene() = scene.get();
    }
    return OpenLayout("ui/log.lua");
  }
  // The label shows as "unset" until the log writes to it, which tells a skipped row from a filled
  // one. Lua accepts the comma left after the last entry.
  static std::string Texts(std::initializer_list<const char*> names) {
    std::string s;
    for (const char* n : names) s += std::string("Text{ name='") + n + "', w=400, h=30, label='#unset' }, ";
    return s;
  }
  std::string Text(const char* name) {
    auto* t = engine::WindowCast<engine::TText>(wm->FindWindow(name));
    return t ? t->GetText() : "<none>";
  }
  std::string Global(const char* name) {
    lua_State* L = wm->GetScript()->GetLuaState();
    lua_getglobal(L, name);
    std::string v = lua_tostring(L, -1) ? lua_tostring(L, -1) : "nil";
    lua_pop(L, 1);
    return v;
  }

  garvo_test::FreshSession session;
  std::unique_ptr<tScene> scene;
  garvo_test::FakeItemScenes scenes;
  // This refers to the list inside scenes, so it must be declared after it.
  std::vector<std::string>& looked = scenes.looked;
};

TEST_F(LogWindowTest, EveryRowTakesItsValueAndTotalFromTheGame) {
  GetGamestate().SetScore(150);
  GetGamestate().Set("crackers_found", 12);
  GetGamestate().Set("crackers_used", 5);
  GetGamestate().Set("pieces_o_eight_found", 20);
  GetGamestate().Set("pieces_o_eight_used", 3);
  engine::TWindow* modal = Open(Texts({"progress", "points", "rank", "crackers_found", "crackers_used",
                                       "pieces_o_eight_found", "pieces_o_eight_used"}));
  ASSERT_NE(modal, nullptr);
  // The script returns 42.7: the fraction is cut off, not rounded up to 43.
  EXPECT_EQ(Text("progress"), "Progress 42%");
  EXPECT_EQ(Text("points"), "Points 150");
  EXPECT_EQ(Text("rank"), "Rank [Deckhand]");
  // The test sets only the number found; the total of 90 comes from the log, as does the 24 for
  // the coins.
  EXPECT_EQ(Text("crackers_found"), "Crackers 12 of 90");
  EXPECT_EQ(Text("crackers_used"), "Fed 5");  // no total
  EXPECT_EQ(Text("pieces_o_eight_found"), "Coins 20 of 24");
  EXPECT_EQ(Text("pieces_o_eight_used"), "Spent 3");
  EXPECT_EQ(Global("progressCalls"), "1");
  // 150 lies above 100 and within 200, and one opening asks for the text just once.
  EXPECT_EQ(looked, std::vector<std::string>{"rank_deck"});
  // The log takes the keys of its modal.
  auto* m = engine::WindowCast<engine::TModalWindow>(modal);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetDefaultFocus(), modal->FindChildWindow("log"));
}

TEST_F(LogWindowTest, AMissingChildSkipsItsRowAndTheLookupsBehindIt) {
  GetGamestate().SetScore(150);
  ASSERT_NE(Open(Texts({"points", "rank"})), nullptr);
  EXPECT_EQ(Text("points"), "Points 150");
  EXPECT_EQ(Text("rank"), "Rank [Deckhand]");
  EXPECT_EQ(Global("progressCalls"), "0");  // no "progress" child: get_progress never ran
  // A child that is not a text window is skipped, its value still looked up.
  looked.clear();
  ASSERT_NE(Open("Window{ name='rank', w=10, h=10 }, Window{ name='progress', w=10, h=10 }"), nullptr);
  EXPECT_EQ(Global("progressCalls"), "1");
  EXPECT_EQ(looked.size(), 1u);
}

TEST_F(LogWindowTest, TheRankFollowsTheScoreBounds) {
  // The scores sit on and just beyond the bounds. At 401 no rank is left, the id is empty and the
  // row reads "Rank []".
  struct Case {
    int score;
    const char* id;
  } cases[] = {{0, "rank_cabin"}, {100, "rank_cabin"}, {101, "rank_deck"}, {400, "rank_captain"}, {401, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    GetGamestate().SetScore(c.score);
    looked.clear();
    ASSERT_NE(Open(Texts({"rank"})), nullptr);
    // Above every rank there is no id to look up.
    ASSERT_EQ(looked.size(), *c.id ? 1u : 0u);
    if (*c.id) {
      EXPECT_EQ(looked[0], c.id);
    }
    EXPECT_EQ(Text("rank"), std::string("Rank [") + (c.score == 101 ? "Deckhand" : c.id) + "]");
    // The old log is taken away before the next case, because Text finds its window by name alone.
    wm->DoPopModal("logmodal");
    ASSERT_TRUE(Frames(1));
  }
}

TEST_F(LogWindowTest, WithoutAMainSceneTheRankRowIsSkipped) {
  ASSERT_NE(Open(Texts({"points"})), nullptr);
  // The first opening created the scene; the second finds the game already running and does not
  // bring it back.
  GetMainScene() = nullptr;
  ASSERT_NE(Open(Texts({"points", "rank"})), nullptr);
  EXPECT_EQ(Text("rank"), "unset");
  EXPECT_TRUE(looked.empty());
}

TEST_F(LogWindowTest, AProgressThatIsNotANumberReadsAsZero) {
  ASSERT_NE(Open(Texts({"progress"}), "return 'lots'"), nullptr);
  EXPECT_EQ(Text("progress"), "Progress 0%");
}

}  // namespace
