#pragma once
// Play metrics. The game writes no metrics file itself: every fact is a
// key/value write to the engine's TGameState, which the engine's metrics
// recorder turns into rows. Nothing is written once shutdown has begun.
#include <string>

#include "platform/lua.h"

class zuLuaState;

// What the metrics ask of the game: the name of the active scene (the
// sub-scene's while one is open), empty while no scene is loaded. Start-up
// connects the scenes' answer; with none connected every event row names "NULL".
class tMetricsSceneName {
 public:
  virtual std::string ActiveSceneName() const = 0;

 protected:
  ~tMetricsSceneName() = default;
};

namespace tMetrics {

// The source lives at least as long as it is connected; null disconnects.
void ConnectSceneName(const tMetricsSceneName* source);

void BeginSession();  // column definitions, progress snapshots, session timer, counters zeroed
void EndSession();
void ReportSceneChange(const std::string& sceneName);
void BeginScene();
void ReportTaskComplete(const std::string& kind, const std::string& task, const std::string& detail);
// One record of the active scene's name, value1 and value2 (when not empty).
void ReportEvent(const std::string& record, const std::string& value1, const std::string& value2);
void BeginPlayTime();
void EndPlayTime();
void PausePlayTime();
void ResumePlayTime();
void BeginMainMenuTime();
void EndMainMenuTime();

}  // namespace tMetrics

// Counts a state up by one ("++" + name).
void MET_Count(const std::string& name);
void MET_BeginHelp();
void MET_EndHelp();
// Sets a state to 0.
void zuSetStatus(const std::string& name);

// "MET_Count", "MET_BeginHelp" and "MET_EndHelp" as globals (the front end's;
// every state gets "MET_Count" with the script globals).
void RegisterMetricsBindings(zuLuaState& L);
