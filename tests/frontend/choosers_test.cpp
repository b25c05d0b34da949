// The player and scene choosers, the jumps into listed scenes and the start modes.
#include <gtest/gtest.h>

#include <memory>

#include "framework/vocabulary.h"
#include "frontend/choosers.h"
#include "frontend/menu_fixture.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"
#include "platform/prefs_db.h"
#include "platform/window/button.h"
#include "platform/window/window_manager.h"
#include "runtime/state/gamestate.h"
#include "runtime/scene/scene.h"

namespace {

// The script side: keeps what the choosers hand over.
const char* kRecorders = R"(
function UpdatePlayerChoices(current, count, names) gCurrent, gCount, gNames = current, count, names end
function UpdateSceneList(current, count, labels) gCurrent, gCount, gNames = current, count, labels end
)";

std::string Buttons(int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += "Button{ name = 'button" + std::to_string(i) + "', toggle = true, x = 0, y = " + std::to_string(i * 20) +
         ", w = 100, h = 18 },\n";
  return s;
}

class ChooserTest : public garvo_test::MenuTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    content.Write("scripts/players.lua", "return zuModalWindow{ name = 'players', TChoosePlayer{ name = 'chooser', "
                                         "w = 800, h = 600, zuWindow{ name = 'deep', w = 800, h = 600, " +
                                             Buttons(11) + " } } }");
    content.Write("scripts/scenes.lua", "return zuModalWindow{ name = 'scenes', TChooseScene{ name = 'chooser', "
                                        "w = 800, h = 600, " + Buttons(5) + " } }");
    ASSERT_TRUE(StartMenus());
    ASSERT_EQ(Eval(std::string(kRecorders) + " return 'ok'"), "ok");
  }
  void TearDown() override {
    mainScene.reset();
    MenuTest::TearDown();
  }
  void On(const std::string& name, bool on = true) {
    engine::WindowCast<engine::TButton>(wm->FindWindow(name))->SetToggleState(on);
  }
  // Scenes "one".."three" in "quest/"; the second entry's script is missing.
  void ListScenes() {
    content.Write("quest/shared.lua", "");
    content.Write("quest/one.lua", "scene_spec = {}");
    content.Write("quest/three.lua", "scene_spec = {}");
    GetSceneList() = {{"Scene one", "one", "quest/"}, {"Scene two", "two", "quest/"}, {"Scene three", "three", "quest/"}};
    mainScene = std::make_unique<tScene>();
    GetMainScene() = mainScene.get();
  }
  std::unique_ptr<tScene> mainScene;
};

TEST_F(ChooserTest, TwelvePlayersAreCountedButTenOffered) {
  for (int i = 0; i < 12; ++i) Profile().CreateNewUser("P" + std::to_string(i));
  ASSERT_NE(OpenLayout("scripts/players.lua"), nullptr);
  EXPECT_EQ(Eval("return gCount"), "12");
  EXPECT_EQ(Eval("return #gNames"), "10");
  EXPECT_EQ(Eval("return gNames[1] .. gNames[10]"), "P0P9");
  EXPECT_EQ(Eval("return gCurrent"), "11");
}

TEST_F(ChooserTest, EveryNameArrivesAsExactlyThatName) {
  const std::vector<std::string> names = {"O'Brien", "back\\slash", "two\nlines", "say \"arr\"", "tab\tbell\a",
                                          "]]..os.exit()--", "\xc3\xa9t\xc3\xa9"};
  for (const auto& n : names) Profile().CreateNewUser(n);
  ASSERT_NE(OpenLayout("scripts/players.lua"), nullptr);
  ASSERT_EQ(Eval("return #gNames"), std::to_string(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(Eval("return gNames[" + std::to_string(i + 1) + "]"), Profile().GetUserName(static_cast<int>(i)));
    EXPECT_EQ(Profile().GetUserName(static_cast<int>(i)), names[i]);
  }
  // The same escaping serves the scene labels.
  GetSceneList() = {{"it's \"here\"\n", "x", "quest/"}};
  SetCurrentSceneIndex(0);
  ASSERT_NE(OpenLayout("scripts/scenes.lua"), nullptr);
  EXPECT_EQ(Eval("return gNames[1]"), "it's \"here\"\n");
}

TEST_F(ChooserTest, TheChoiceIsTheFirstNumberedButtonThatIsOn) {
  for (int i = 0; i < 11; ++i) Profile().CreateNewUser("P" + std::to_string(i));
  ASSERT_NE(OpenLayout("scripts/players.lua"), nullptr);
  struct Case {
    std::vector<int> on;
    int chosen;
  } cases[] = {{{}, 0}, {{0}, 0}, {{3}, 3}, {{5, 2}, 2}, {{9}, 9}, {{10}, 0}};
  for (const Case& c : cases) {
    for (int i = 0; i < 11; ++i) On("button" + std::to_string(i), false);
    for (int i : c.on) On("button" + std::to_string(i));
    EXPECT_EQ(Eval("return GetCurrentSelectedUser()"), std::to_string(c.chosen)) << c.on.size();
    EXPECT_EQ(Eval("return GetSelectedPlayerName()"), "P" + std::to_string(c.chosen));
  }
  PopTop();

  // The scene chooser looks at as many buttons as the list has entries.
  GetSceneList() = {{"a", "a", "quest/"}, {"b", "b", "quest/"}, {"c", "c", "quest/"}};
  ASSERT_NE(OpenLayout("scripts/scenes.lua"), nullptr);
  On("button2");
  EXPECT_EQ(Eval("return GetCurrentSelectedScene()"), "2");
  On("button2", false);
  On("button4");
  EXPECT_EQ(Eval("return GetCurrentSelectedScene()"), "0");
}

TEST_F(ChooserTest, TheSelectedNameIsEmptyWithoutSuchAPlayer) {
  ASSERT_NE(OpenLayout("scripts/players.lua"), nullptr);
  EXPECT_EQ(Eval("return gCurrent .. ',' .. gCount .. ',' .. #gNames"), "-1,0,0");
  EXPECT_EQ(Eval("return '[' .. GetSelectedPlayerName() .. ']'"), "[]");
  // The window's globals go with it.
  PopTop();
  EXPECT_EQ(Eval("return GetCurrentSelectedUser == nil and SetPlayerChoices == nil"), "true");
}

TEST_F(ChooserTest, TheSceneListGoesToTheScriptWithTheCurrentIndex) {
  ListScenes();
  SetCurrentSceneIndex(2);
  ASSERT_NE(OpenLayout("scripts/scenes.lua"), nullptr);
  EXPECT_EQ(Eval("return gCurrent .. ',' .. gCount .. ',' .. table.concat(gNames, '|')"),
            "2,3,Scene one|Scene two|Scene three");
  ASSERT_EQ(Eval("SetCurrentScene(7) return 'ok'"), "ok");
  EXPECT_EQ(GetCurrentSceneIndex(), 7);  // not checked against the list
}

TEST_F(ChooserTest, JumpingToAListedSceneSetsTheStateThenLoads) {
  ListScenes();
  ASSERT_NE(OpenLayout("scripts/scenes.lua"), nullptr);
  GetGamestate().SetScene("one", false);
  GetGamestate().Set("crackers", 3);

  EXPECT_EQ(Eval("return JumpToScene(2)"), "true");
  EXPECT_EQ(GetCurrentSceneIndex(), 2);
  EXPECT_EQ(GetGamestate().GetCurrentScene(), "three");
  EXPECT_EQ(GetGamestate().GetLastScene(), "one");
  EXPECT_EQ(GetGamestate().Get("crackers"), 3);

  // A scene whose script is missing: the state has moved on, the answer is false.
  EXPECT_EQ(Eval("return JumpToScene(1)"), "false");
  EXPECT_EQ(GetGamestate().GetCurrentScene(), "two");
  // Indexes outside the list are refused and change nothing.
  for (const char* i : {"-1", "3", "99"}) {
    EXPECT_EQ(Eval(std::string("return JumpToScene(") + i + ")"), "false") << i;
    EXPECT_EQ(GetCurrentSceneIndex(), 1) << i;
  }
  EXPECT_EQ(GetGamestate().GetCurrentScene(), "two");

  // StartAtScene resets the game first; the last scene is the one that was current.
  EXPECT_EQ(Eval("return StartAtScene(0)"), "true");
  EXPECT_EQ(GetGamestate().Get("crackers"), 0);
  EXPECT_EQ(GetGamestate().GetCurrentScene(), "one");
  EXPECT_EQ(GetGamestate().GetLastScene(), "two");

  // An activity loads by name and leaves the state and the index alone.
  GetGamestate().Set("crackers", 5);
  EXPECT_EQ(Eval("return JumpToActivity('three')"), "true");
  EXPECT_EQ(GetGamestate().GetCurrentScene(), "one");
  EXPECT_EQ(GetCurrentSceneIndex(), 0);
  EXPECT_EQ(GetGamestate().Get("crackers"), 5);
}

TEST_F(ChooserTest, StartModes) {
  ListScenes();
  Profile().CreateNewUser("Anne");
  EXPECT_EQ(Eval("return IsSavedGamePresent()"), "false");
  // ACTIVITY answers true without a saved game and loads no scene.
  EXPECT_EQ(Eval("return SetStartMode(STARTMODE.ACTIVITY)"), "true");
  for (const char* mode : {"STARTMODE.NONE", "7", "-1"})
    EXPECT_EQ(Eval(std::string("return SetStartMode(") + mode + ")"), "false") << mode;

  // NEW: a fresh game at the first scene, saved at once.
  GetGamestate().Set("crackers", 4);
  EXPECT_EQ(Eval("return SetStartMode(STARTMODE.NEW)"), "true");
  EXPECT_EQ(Eval("return IsSavedGamePresent()"), "true");
  EXPECT_EQ(GetGamestate().GetCurrentScene(), "one");
  EXPECT_EQ(GetGamestate().Get("crackers"), 0);

  // LOAD and RESUME load the saved game's scene; the last scene comes from the save.
  GetGamestate().SetScene("three", true);
  GetGamestate().SaveGame();
  for (const char* mode : {"STARTMODE.LOAD", "STARTMODE.RESUME"}) {
    GetGamestate().Reset();
    GetGamestate().SetScene("two", false);
    EXPECT_EQ(Eval(std::string("return SetStartMode(") + mode + ")"), "true") << mode;
    EXPECT_EQ(GetGamestate().GetCurrentScene(), "three") << mode;
    EXPECT_EQ(GetGamestate().GetLastScene(), "one") << mode;
  }

  // With a saved scene that no longer loads, LOAD answers false.
  GetGamestate().SetScene("two", true);
  GetGamestate().SaveGame();
  EXPECT_EQ(Eval("return SetStartMode(STARTMODE.LOAD)"), "false");

  // A saved scene that is refused (outside the content) goes on from the first scene, the rest kept.
  GetGamestate().Set("crackers", 6);
  GetGamestate().SaveGame();
  Prefs().SetString("S0:SCENE", "../elsewhere", 0, true);
  GetGamestate().Reset();
  EXPECT_EQ(Eval("return SetStartMode(STARTMODE.LOAD)"), "true");
  EXPECT_EQ(GetGamestate().GetCurrentScene(), "one");
  EXPECT_EQ(GetGamestate().Get("crackers"), 6);
  GetGamestate().SetScene("two", true);
  GetGamestate().SaveGame();

  // NEW with an empty list fails before anything is saved over.
  GetGamestate().Set("crackers", 4);
  const std::vector<tSceneListEntry> list = GetSceneList();
  GetSceneList().clear();
  EXPECT_EQ(Eval("return SetStartMode(STARTMODE.NEW)"), "false");
  GetSceneList() = list;
  GetGamestate().LoadState(Prefs(), 0, 0);
  EXPECT_EQ(GetGamestate().GetCurrentScene(), "two");
}

// Without a saved game there is nothing to go on with: no scene, nothing saved.
TEST_F(ChooserTest, LoadingWithoutASavedGameLoadsNothing) {
  ListScenes();
  Profile().CreateNewUser("Anne");
  for (const char* mode : {"STARTMODE.LOAD", "STARTMODE.RESUME"}) {
    EXPECT_EQ(Eval(std::string("return SetStartMode(") + mode + ")"), "false") << mode;
    EXPECT_EQ(mainScene->GetName(), "") << mode;
    EXPECT_EQ(GetGamestate().GetCurrentScene(), "") << mode;
    EXPECT_EQ(Eval("return IsSavedGamePresent()"), "false") << mode;
  }
}

// The list read from the content keeps a scene without a name in its place, so
// the chooser's numbers and "kSceneCount" match the file.
TEST_F(ChooserTest, ANamelessSceneKeepsItsPlaceInTheChooser) {
  ListScenes();
  content.Write("quest/scenelist.lua", "scenelist = { 'one', { 'Nameless', 'quest/' }, 'three' }");
  ASSERT_TRUE(LoadSceneList());
  EXPECT_EQ(Eval("return kSceneCount"), "3");
  ASSERT_NE(OpenLayout("scripts/scenes.lua"), nullptr);
  EXPECT_EQ(Eval("return gCount .. ',' .. table.concat(gNames, '|')"), "3,one|Nameless|three");
  EXPECT_EQ(Eval("return JumpToScene(2)"), "true");
  EXPECT_EQ(mainScene->GetName(), "three");
  EXPECT_EQ(Eval("return JumpToScene(1)"), "false");
}

}  // namespace
