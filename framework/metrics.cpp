/*
 * Records play statistics as an ordered stream of key/value writes to the engine's game state.
 * Rows are bracketed by a begin and an end key, and the values between them follow the order of
 * the columns declared earlier, so a declaration and its report must change together. Write and
 * WriteInt are the common exit and drop everything once shutdown has begun. For a scene,
 * ReportSceneChange must come before the next BeginScene, which zeroes the counters it reports.
 */
#include "framework/metrics.h"

#include "framework/shutdown.h"
#include "platform/config.h"
#include "platform/game_state.h"

namespace {

// States counted per scene: column titles, zeroed at each load, reported at each leave.
const char* const kPerSceneStates[] = {"HintsClicked"};

// Every single write asks the flag, so a destructor that runs late writes nothing.
void Write(const std::string& key, const std::string& value) {
  if (IsShuttingDown()) return;
  engine::TGameState::GetInstance()->SetState(key, value);
}

void WriteInt(const std::string& key, int value) {
  if (IsShuttingDown()) return;
  engine::TGameState::GetInstance()->SetStateInt(key, value);
}

const tMetricsSceneName* g_sceneName = nullptr;

// The active scene's name (the sub-scene when one is loaded), "NULL" without a scene.
std::string ActiveSceneName() {
  // Both a missing source and an empty answer end up as "NULL", so the row's first value is never
  // blank.
  std::string name = g_sceneName ? g_sceneName->ActiveSceneName() : std::string();
  return name.empty() ? "NULL" : name;
}

// For 15 minutes this brackets three states between "begin-elapsed(15)" and "end-elapsed(15)",
// both with the value "Progress-15".
void Snapshot(int minutes) {
  std::string n = std::to_string(minutes);
  std::string name = "Progress-" + n;
  Write("begin-elapsed(" + n + ")", name);
  Write("add-state", "UniqueLocationVisited");
  Write("add-state", "ButterfliesCollected");
  Write("add-state", "BottlesCollected");
  Write("end-elapsed(" + n + ")", name);
}

// The order matters: the closing "1" is the same value the Begin functions write to set a timer
// going.
void Restart(const char* timer) {
  Write(timer, "restart");
  Write(timer, "1");
}

}  // namespace

namespace tMetrics {

void ConnectSceneName(const tMetricsSceneName* source) { g_sceneName = source; }

// Declares the columns before any row uses them. HintsClicked is not among the counters zeroed
// here, because BeginScene does that at each load.
void BeginSession() {
  Write("begin-status", "SceneChangeColumns");
  Write("add-value", "SceneName");
  for (const char* s : kPerSceneStates) Write("add-value", s);
  Write("add-value", "SceneTime");
  Write("end-status", "SceneChangeColumns");

  // These three columns have the shape of a ReportEvent row: scene name, value1, value2.
  Write("begin-status", "InteractWithCharacterColumns");
  Write("add-value", "SceneName");
  Write("add-value", "ClickedOnName");
  Write("add-value", "UsedObjectName");
  Write("end-status", "InteractWithCharacterColumns");

  // 59, not 60: the hour's snapshot lands before a typical session ends.
  for (int minutes : {15, 30, 45, 59}) Snapshot(minutes);

  WriteInt("SessionTime", 1);
  for (const char* s : {"MapVisited", "ButterfliesCollected", "BottlesCollected", "NapkinVisited",
                        "ButterflyScreenVisited", "UniqueLocationVisited"})
    WriteInt(s, 0);
}

// Has to run before shutdown is flagged, or the whole session row is dropped.
void EndSession() {
  WriteInt("SessionTime", 0);

  Write("begin-status", "SessionDataColumns");
  // Nine columns, matched below by one config value, three timers and five states in the same
  // order.
  for (const char* s : {"VersionNumber", "SessionTime", "MainMenuScreenTime", "HelpScreenTime", "MapVisited",
                        "ButterfliesCollected", "BottlesCollected", "NapkinVisited", "ButterflyScreenVisited"})
    Write("add-value", s);
  Write("end-status", "SessionDataColumns");

  Write("begin-session", "SessionData");
  Write("add-value", engine::GetConfig("version"));
  for (const char* t : {"SessionTime", "MainMenuScreenTime", "HelpScreenTime"}) Write("add-timer", t);
  for (const char* s : {"MapVisited", "ButterfliesCollected", "BottlesCollected", "NapkinVisited",
                        "ButterflyScreenVisited"})
    Write("add-state", s);
  Write("end-session", "SessionData");
}

void ReportSceneChange(const std::string& sceneName) {
  Write("begin-status", "SceneChange");
  Write("add-value", sceneName);
  // The per-scene states sit between name and time, just as BeginSession declares them; adding one
  // to kPerSceneStates extends columns, rows and zeroing together.
  for (const char* s : kPerSceneStates) Write("add-state", s);
  Write("add-timer", "SceneTime");
  Write("end-status", "SceneChange");
}

void BeginScene() {
  for (const char* s : kPerSceneStates) WriteInt(s, 0);
  Restart("SceneTime");
}

// Only the task name and its time reach the row; kind and detail are ignored.
void ReportTaskComplete(const std::string& /*kind*/, const std::string& task, const std::string& /*detail*/) {
  Write("begin-status", "TaskComplete");
  Write("add-value", task);
  Write("add-timer", "TaskTime");
  Write("end-status", "TaskComplete");
  // Restarted after the row is closed, so the next task is timed from this one's completion.
  Restart("TaskTime");
}

void ReportEvent(const std::string& record, const std::string& value1, const std::string& value2) {
  Write("begin-status", record);
  Write("add-value", ActiveSceneName());
  Write("add-value", value1);
  // An empty value2 shortens the row to two values instead of adding a blank one.
  if (!value2.empty()) Write("add-value", value2);
  Write("end-status", record);
}

void BeginPlayTime() {
  Write("PlayTime", "1");
  Restart("TaskTime");
}

void EndPlayTime() { Write("PlayTime", "0"); }
void PausePlayTime() { Write("PlayTime", "0"); }
void ResumePlayTime() { Write("PlayTime", "1"); }
void BeginMainMenuTime() { Write("MainMenuScreenTime", "1"); }
void EndMainMenuTime() { Write("MainMenuScreenTime", "0"); }

}  // namespace tMetrics

void MET_Count(const std::string& name) {
  // The increment is carried by the key: counting "MapVisited" writes to "++MapVisited".
  WriteInt("++" + name, 0);
}

void MET_BeginHelp() { Write("HelpScreenTime", "1"); }
void MET_EndHelp() { Write("HelpScreenTime", "0"); }
void zuSetStatus(const std::string& name) { WriteInt(name, 0); }
