// Play metrics: the writes of a short session, in their order, and nothing
// once shutdown has begun.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/metrics.h"
#include "framework/shutdown.h"
#include "platform/config.h"
#include "platform/files.h"
#include "platform/game_state.h"
#include "platform/metrics_recorder.h"
#include "platform/lua_register.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/script_globals.h"
#include "runtime/scene_fixture.h"
#include "runtime/scene/sub_scene.h"
#include "support/engine_fixture.h"
#include "support/lua_fixture.h"

namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// Registers itself for its whole lifetime and appends each notification in arrival order, so a
// test can compare key, value and sequence at once. The listener list is given a raw pointer to
// this object, so the destructor has to take it out again before the memory goes.
class Capture : public engine::TGameStateListener {
 public:
  Capture() { engine::TGameState::GetInstance()->AddListener(this); }
  ~Capture() override { engine::TGameState::GetInstance()->RemoveListener(this); }
  void OnGameStateSet(const std::string& key, const std::string& value) override { writes.push_back({key, value}); }
  Writes writes;
};

class MetricsTest : public garvo_test::LuaFixture {
 protected:
  // The capture member is built before SetUp() runs, so it is already listening during Clear().
  // The tests compare from the very first write, which works only while Clear() leaves listeners
  // registered and sends them nothing.
  void SetUp() override {
    LuaFixture::SetUp();
    engine::TGameState::GetInstance()->Clear();
    ClearShuttingDownForTests();
  }
  // The shutdown flag, the configuration and the game state outlive a single test. A flag left set
  // by the shutdown test would silence the writes that later tests wait for.
  void TearDown() override {
    ClearShuttingDownForTests();
    engine::TGameState::GetInstance()->Clear();
    engine::ClearConfig();
    LuaFixture::TearDown();
  }
  Capture capture;
};

// The 37 writes expected from BeginSession(): ten for the two column rows, five for each of the
// four progress rows, then the session timer's start and six counters set to zero. The order
// matters, since the comparison goes index by index.
Writes SessionStart() {
  Writes w = {{"begin-status", "SceneChangeColumns"},
              {"add-value", "SceneName"},
              {"add-value", "HintsClicked"},
              {"add-value", "SceneTime"},
              {"end-status", "SceneChangeColumns"},
              {"begin-status", "InteractWithCharacterColumns"},
              {"add-value", "SceneName"},
              {"add-value", "ClickedOnName"},
              {"add-value", "UsedObjectName"},
              {"end-status", "InteractWithCharacterColumns"}};
  // For "15" this gives begin-elapsed(15), three add-state writes and end-elapsed(15), with
  // "Progress-15" as the value of the first and last.
  for (const char* n : {"15", "30", "45", "59"}) {
    std::string name = std::string("Progress-") + n;
    w.push_back({std::string("begin-elapsed(") + n + ")", name});
    w.push_back({"add-state", "UniqueLocationVisited"});
    w.push_back({"add-state", "ButterfliesCollected"});
    w.push_back({"add-state", "BottlesCollected"});
    w.push_back({std::string("end-elapsed(") + n + ")", name});
  }
  w.push_back({"SessionTime", "1"});
  for (const char* s : {"MapVisited", "ButterfliesCollected", "BottlesCollected", "NapkinVisited",
                        "ButterflyScreenVisited", "UniqueLocationVisited"})
    w.push_back({s, "0"});
  return w;
}

// The 23 writes expected from EndSession(). The timer stops first, then a row of nine column names
// is written, then the data row with the version, three timers and five states. Names and values
// must stay in the same order, or the columns no longer describe the data.
Writes SessionEnd(const std::string& version) {
  Writes w = {{"SessionTime", "0"}, {"begin-status", "SessionDataColumns"}};
  for (const char* s : {"VersionNumber", "SessionTime", "MainMenuScreenTime", "HelpScreenTime", "MapVisited",
                        "ButterfliesCollected", "BottlesCollected", "NapkinVisited", "ButterflyScreenVisited"})
    w.push_back({"add-value", s});
  w.push_back({"end-status", "SessionDataColumns"});
  w.push_back({"begin-session", "SessionData"});
  w.push_back({"add-value", version});
  for (const char* t : {"SessionTime", "MainMenuScreenTime", "HelpScreenTime"}) w.push_back({"add-timer", t});
  for (const char* s : {"MapVisited", "ButterfliesCollected", "BottlesCollected", "NapkinVisited",
                        "ButterflyScreenVisited"})
    w.push_back({"add-state", s});
  w.push_back({"end-session", "SessionData"});
  return w;
}

void Append(Writes& to, const Writes& more) { to.insert(to.end(), more.begin(), more.end()); }

// Compares 87 writes in all: 37 at the start, 27 from the calls between, and 23 at the end. For a
// timer, "1" follows its begin call, "0" its end call, and "restart" comes before "1" when it has
// to count from the beginning.
TEST_F(MetricsTest, ShortSessionWritesEveryRecordInOrder) {
  engine::SetConfig("version", "1.2");
  RegisterMetricsBindings(S);
  tMetrics::BeginSession();
  tMetrics::BeginMainMenuTime();
  tMetrics::EndMainMenuTime();
  tMetrics::BeginPlayTime();
  tMetrics::BeginScene();
  Run("MET_Count('HintsClicked') MET_BeginHelp() MET_EndHelp()");
  // Pausing and resuming are neither counted nor filtered: two pauses write "0" twice and two
  // resumes write "1" twice, so one resume is enough after any number of pauses.
  tMetrics::PausePlayTime();
  tMetrics::PausePlayTime();
  tMetrics::ResumePlayTime();
  tMetrics::ResumePlayTime();
  // Only "findmap" and the task timer reach the row; the first argument and the empty third one
  // leave no write. The task timer then restarts, so the next task is timed from this point.
  tMetrics::ReportTaskComplete("scripted-task", "findmap", "");
  tMetrics::ReportSceneChange("beach");
  tMetrics::EndPlayTime();
  tMetrics::EndSession();

  Writes expected = SessionStart();
  Append(expected, {{"MainMenuScreenTime", "1"},
                    {"MainMenuScreenTime", "0"},
                    {"PlayTime", "1"},
                    {"TaskTime", "restart"},
                    {"TaskTime", "1"},
                    {"HintsClicked", "0"},
                    {"SceneTime", "restart"},
                    {"SceneTime", "1"},
                    {"++HintsClicked", "0"},
                    {"HelpScreenTime", "1"},
                    {"HelpScreenTime", "0"},
                    {"PlayTime", "0"},
                    {"PlayTime", "0"},
                    {"PlayTime", "1"},
                    {"PlayTime", "1"},
                    {"begin-status", "TaskComplete"},
                    {"add-value", "findmap"},
                    {"add-timer", "TaskTime"},
                    {"end-status", "TaskComplete"},
                    {"TaskTime", "restart"},
                    {"TaskTime", "1"},
                    {"begin-status", "SceneChange"},
                    {"add-value", "beach"},
                    {"add-state", "HintsClicked"},
                    {"add-timer", "SceneTime"},
                    {"end-status", "SceneChange"},
                    {"PlayTime", "0"}});
  Append(expected, SessionEnd("1.2"));
  // The sizes must agree before the loop, which indexes capture.writes by the expected length and
  // would read past the end of a shorter list.
  ASSERT_EQ(capture.writes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(capture.writes[i], expected[i]) << "write " << i;
  // BeginScene() set the counter to 0 and the one script count raised it to 1. Reporting the scene
  // change reads the counter without resetting it, so the value is still there after the session
  // ends.
  EXPECT_EQ(engine::TGameState::GetInstance()->GetStateInt("HintsClicked"), 1);
}

// Event records through the scenes start-up connects: the second column names
// the active scene (the close-up's while one is open), "NULL" with none loaded.
class MetricsEventRowsTest : public garvo_test::SceneTest {
 protected:
  // Metrics get the scene's name through a connected function instead of asking the scene code
  // themselves. The two scene files hold an empty spec, because only their names matter here.
  void SetUp() override {
    SceneTest::SetUp();
    ClearShuttingDownForTests();
    tMetrics::ConnectSceneName(&ActiveSceneNameForMetrics());
    WriteScene("beach", "scene_spec = {}\n");
    WriteScene("closeup", "scene_spec = {}\n");
  }
  void TearDown() override {
    DestroySubScene();
    tMetrics::ConnectSceneName(nullptr);
    engine::TGameState::GetInstance()->Clear();
    SceneTest::TearDown();
  }
};

TEST_F(MetricsEventRowsTest, TheActiveScenesNameAndTheValuesInOrder) {
  const struct {
    const char* main;  // nullptr: no main scene; "": made but nothing loaded
    const char* sub;   // nullptr: no close-up open
    const char* record;
    const char* value1;
    const char* value2;
    const char* sceneColumn;
  } cases[] = {
      {nullptr, nullptr, "ItemPickUp", "map", "", "NULL"},
      {"", nullptr, "InteractWithCharacter", "parrot", "crackers", "NULL"},
      {"beach", nullptr, "ItemPickUp", "crackers", "", "beach"},
      {"beach", nullptr, "InteractWithCharacter", "parrot", "crackers", "beach"},
      {"beach", "closeup", "InteractWithCharacter", "gem", "", "closeup"},
      {"beach", "closeup", "ClickedChoice", "rum", "", "closeup"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + " in " + (c.main ? c.main : "<no scene>") + "/" + (c.sub ? c.sub : ""));
    // The global main scene pointer still refers to the previous case's scene when this assignment
    // replaces it, so it has to be set again before anything asks for the active scene.
    scene = std::make_unique<tScene>();
    GetMainScene() = c.main ? scene.get() : nullptr;
    if (c.main && *c.main) {
      ASSERT_TRUE(Load(c.main));
    }
    if (c.sub) {
      ASSERT_TRUE(MakeSubScene()->LoadSceneByName(c.sub));
    }

    Writes writes;
    {
      // The listener exists only around ReportEvent(), which keeps whatever scene loading writes
      // out of the comparison. The list is copied out before the capture is destroyed.
      Capture capture;
      tMetrics::ReportEvent(c.record, c.value1, c.value2);
      writes = capture.writes;
    }
    Writes expected = {{"begin-status", c.record}, {"add-value", c.sceneColumn}, {"add-value", c.value1}};
    // An empty second value adds no column. "parrot" with "crackers" in beach gives five writes,
    // while "map" with "" gives four.
    if (*c.value2) expected.push_back({"add-value", c.value2});
    expected.push_back({"end-status", c.record});
    EXPECT_EQ(writes, expected);
    // The close-up has to go before the next case, because its name would otherwise win over that
    // case's main scene.
    DestroySubScene();
  }
}

TEST_F(MetricsTest, CountsAndStatusFromScripts) {
  RegisterScriptGlobalsBindings(S);
  lua_pushcfunction(L, engine::LuaForward<&zuSetStatus>);
  lua_setglobal(L, "zuSetStatus");
  // A name never set before counts from nothing to 1, and the number 7 is taken as the name "7".
  Run("MET_Count('BottlesCollected') MET_Count('BottlesCollected') MET_Count('NeverSet') MET_Count(7)");
  auto* gs = engine::TGameState::GetInstance();
  EXPECT_EQ(gs->GetStateInt("BottlesCollected"), 2);
  EXPECT_EQ(gs->GetStateInt("NeverSet"), 1);
  EXPECT_EQ(gs->GetStateInt("7"), 1);
  EXPECT_TRUE(Run("zuSetStatus('BottlesCollected') zuSetStatus({})"));  // a table reads as an empty name
  // The default of -1 tells a counter that was reset to 0 from one that was removed.
  EXPECT_EQ(gs->GetStateInt("BottlesCollected", -1), 0);
  EXPECT_EQ(Eval("return MET_BeginHelp"), "nil");  // a scene state gets MET_Count alone
}

TEST_F(MetricsTest, NothingIsWrittenOnceShuttingDown) {
  engine::SetConfig("warnondeadsound", "1");
  RegisterMetricsBindings(S);
  SetShuttingDown();
  EXPECT_TRUE(IsShuttingDown());
  EXPECT_TRUE(engine::HasConfig("warnondeadsound"));
  // Once shutdown begins the key still exists but its value reads empty, so asking whether it is
  // present and asking what it holds give different answers.
  EXPECT_EQ(engine::GetConfig("warnondeadsound"), "");
  // The script functions stay registered and callable during shutdown; they simply write nothing.
  Run("MET_Count('TotalClicks') MET_BeginHelp() MET_EndHelp()");
  tMetrics::BeginSession();
  tMetrics::EndMainMenuTime();  // a main menu destroyed late
  tMetrics::ReportEvent("ItemPickUp", "map", "");
  tMetrics::ReportSceneChange("beach");
  tMetrics::EndSession();
  zuSetStatus("x");
  EXPECT_TRUE(capture.writes.empty());
}

// Through the engine's recorder: the session row lines up with its column row.
class GameMetricsRowsTest : public garvo_test::FileSystemTest {
 protected:
  void TearDown() override {
    engine::TGameState::GetInstance()->Clear();
    FileSystemTest::TearDown();
  }
};

TEST_F(GameMetricsRowsTest, SessionRowMatchesItsColumns) {
  ClearShuttingDownForTests();
  engine::SetConfig("version", "7");
  {
    // The recorder has to exist before BeginSession() to receive the column rows. Its block ends
    // before the file is read, so its destructor has run by then.
    engine::TMetricsGameStateHandler recorder;
    tMetrics::BeginSession();
    tMetrics::BeginScene();
    tMetrics::ReportSceneChange("beach");
    tMetrics::EndSession();
  }
  std::string csv;
  ASSERT_TRUE(engine::ReadWholeFile("user:metrics.csv", csv));
  std::vector<std::string> rows;
  size_t start = 0;
  // Splits at each newline and drops a last piece that has none: "a\nb\nc" would give "a" and "b".
  for (size_t nl; (nl = csv.find('\n', start)) != std::string::npos; start = nl + 1) rows.push_back(csv.substr(start, nl - start));
  auto count = [](const std::string& row) { return std::count(row.begin(), row.end(), ','); };
  auto find = [&](const std::string& prefix) {
    // The added comma makes the whole first field match, so "SessionData" does not find the
    // "SessionDataColumns" row. A row that is not there comes back as an empty string.
    for (const auto& r : rows)
      if (r.rfind(prefix + ",", 0) == 0) return r;
    return std::string();
  };
  std::string cols = find("SessionDataColumns"), data = find("SessionData");
  ASSERT_FALSE(cols.empty()) << csv;
  ASSERT_FALSE(data.empty()) << csv;
  // Nine commas separate the row's name from nine fields: the version, three timers and five
  // states.
  EXPECT_EQ(count(cols), 9);
  EXPECT_EQ(count(data), 9);
  EXPECT_EQ(data.rfind("SessionData,7,", 0), 0u) << data;
  std::string scene = find("SceneChange");
  // The 0 is the hint counter that BeginScene() reset; the scene timer follows it, and its value
  // is left unchecked.
  EXPECT_EQ(scene.rfind("SceneChange,beach,0,", 0), 0u) << csv;
  EXPECT_EQ(count(find("SceneChangeColumns")), 3);
}

}  // namespace
