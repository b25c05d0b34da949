#pragma once
// The metrics recorder: listens to every game-state write and turns the
// game's key/value vocabulary into rows of "user:metrics.csv".
//   "begin-status"/"begin-session" NAME .. "end-..."   one row: NAME, then the added columns
//   "add-value" TEXT | "add-state" NAME | "add-timer" NAME   a column (state value, timer in seconds)
//   "begin-elapsed(N)" NAME .. "end-elapsed(N)"        a row taken once N minutes of the session passed
//   TIMER "1" / "0" / "restart"                         start (resume), stop (keep time), zero and run
// "++NAME" and plain states are kept by TGameState itself; "add-state" reads them there.
// Rows are CSV (RFC 4180 quoting), the record name first, appended and flushed one by one.
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_state.h"

namespace engine {

class TMetricsGameStateHandler : public TGameStateListener {
 public:
  // Listens to TGameState::GetInstance() from construction to destruction.
  // The session clock starts now.
  explicit TMetricsGameStateHandler(std::string file = "user:metrics.csv");
  ~TMetricsGameStateHandler() override;
  TMetricsGameStateHandler(const TMetricsGameStateHandler&) = delete;
  TMetricsGameStateHandler& operator=(const TMetricsGameStateHandler&) = delete;

  void OnGameStateSet(const std::string& key, const std::string& value) override;
  // Takes the elapsed-time snapshots that are due (once a frame).
  void Update();

  // A timer's reading in milliseconds (0 for a timer never started).
  int64_t TimerMs(const std::string& name) const;
  bool IsTimerRunning(const std::string& name) const;
  size_t PendingSnapshots() const { return mSnapshots.size(); }

  static std::string CsvField(const std::string& text);

 private:
  enum class ItemKind { Value, State, Timer };
  struct Item {
    ItemKind kind;
    std::string text;
  };
  struct Record {
    std::string name;
    std::vector<Item> items;
    bool snapshot = false;
    int64_t dueMs = 0;  // session time at which a snapshot is taken
  };
  struct Timer {
    int64_t accumulated = 0;
    int64_t since = 0;
    bool running = false;
  };

  std::string Evaluate(const Item& item) const;
  void WriteRow(const Record& record);
  void TimerCommand(const std::string& name, const std::string& value);

  std::string mFile;
  std::FILE* mOut = nullptr;
  bool mOpenFailed = false;
  int64_t mSessionStart = 0;
  std::optional<Record> mOpen;
  std::vector<Record> mSnapshots;
  std::map<std::string, Timer> mTimers;
};

// The recorder the engine loop runs (a service: started before init, stopped after shutdown).
void StartMetricsRecorder();
void UpdateMetricsRecorder();
void StopMetricsRecorder();
TMetricsGameStateHandler* GetMetricsRecorder();  // null when not running

}  // namespace engine
