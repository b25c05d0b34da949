/*
 * Builds at most one open record at a time from game-state writes and appends finished ones to a
 * CSV file. OnGameStateSet receives the writes: a begin key opens the record, add keys fill it, an
 * end key closes it, and the remaining keys, counters aside, go to the timers. A closed plain row
 * is written at once, while a snapshot waits in mSnapshots until Update finds its moment reached.
 * Both routes end in WriteRow, which opens the file when it is first needed.
 */
#include "platform/metrics_recorder.h"

#include <cstdlib>
#include <memory>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"

namespace engine {

namespace {
// rfind from position 0 can match only at index 0, so the rest of the string is not searched.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// "begin-elapsed(15)" -> 15; -1 when the key is not of that form.
int ElapsedMinutes(const std::string& key, const char* prefix) {
  if (!StartsWith(key, prefix)) return -1;
  const char* p = key.c_str() + std::char_traits<char>::length(prefix);
  char* end = nullptr;
  long n = std::strtol(p, &end, 10);
  // For "begin-elapsed(15)" the parse stops at the ')' and the string must end right after it. end
  // == p means there were no digits. end[1] is read only once *end is known to be ')', so the test
  // stays inside the string.
  if (end == p || *end != ')' || end[1] != '\0' || n < 0) return -1;
  return static_cast<int>(n);
}

std::unique_ptr<TMetricsGameStateHandler>& Active() {
  static std::unique_ptr<TMetricsGameStateHandler> recorder;
  return recorder;
}
}  // namespace

TMetricsGameStateHandler::TMetricsGameStateHandler(std::string file)
    : mFile(std::move(file)), mSessionStart(GetPlatformTimeMs()) {
  TGameState::GetInstance()->AddListener(this);
}

TMetricsGameStateHandler::~TMetricsGameStateHandler() {
  TGameState::GetInstance()->RemoveListener(this);
  if (mOut) std::fclose(mOut);
}

// Text without a comma, quote or line break passes unchanged. Otherwise it is wrapped in quotes
// and inner quotes are doubled: a"b,c becomes "a""b,c".
std::string TMetricsGameStateHandler::CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

void TMetricsGameStateHandler::OnGameStateSet(const std::string& key, const std::string& value) {
  if (StartsWith(key, "++")) return;  // the count lives in the game state
  // Tested before the general begin- case, which would match this key too and make it a plain row.
  // 15 minutes give a dueMs of 900000.
  if (int minutes = ElapsedMinutes(key, "begin-elapsed("); minutes >= 0) {
    mOpen = Record{value, {}, true, int64_t(minutes) * 60 * 1000};
    return;
  }
  if (StartsWith(key, "begin-")) {
    // Assigning replaces a record that is still open; nothing of the old one is written.
    mOpen = Record{value, {}, false, 0};
    return;
  }
  if (key == "add-value" || key == "add-state" || key == "add-timer") {
    if (!mOpen) return;  // nothing open: nowhere to put it
    ItemKind kind = key == "add-value" ? ItemKind::Value : key == "add-state" ? ItemKind::State : ItemKind::Timer;
    Item item{kind, value};
    // A row takes its values now; a snapshot takes them when it falls due.
    if (!mOpen->snapshot && kind != ItemKind::Value) item = Item{ItemKind::Value, Evaluate(item)};
    mOpen->items.push_back(std::move(item));
    return;
  }
  // The suffix is not compared with the begin key: whichever end- key comes first closes the open
  // record.
  if (StartsWith(key, "end-")) {
    if (!mOpen) return;
    Record record = std::move(*mOpen);
    mOpen.reset();
    if (!record.snapshot) {
      WriteRow(record);
    } else if (GetPlatformTimeMs() - mSessionStart < record.dueMs) {
      mSnapshots.push_back(std::move(record));
    }  // else that moment of the session has already passed
    return;
  }
  TimerCommand(key, value);
}

void TMetricsGameStateHandler::TimerCommand(const std::string& name, const std::string& value) {
  const int64_t now = GetPlatformTimeMs();
  if (value == "1") {
    Timer& t = mTimers[name];
    // A timer already running keeps its start, so a repeated "1" loses no time. Started at 1000,
    // stopped at 4000, resumed at 10000 and read at 12000, it gives 3000 + 2000 = 5000 ms.
    if (!t.running) {
      t.running = true;
      t.since = now;
    }
  } else if (value == "restart") {
    mTimers[name] = Timer{0, now, true};
  } else if (value == "0") {
    // "0" on a name that never ran a timer is a plain state set to 0.
    auto it = mTimers.find(name);
    if (it != mTimers.end() && it->second.running) {
      it->second.accumulated += now - it->second.since;
      it->second.running = false;
    }
  }
}

int64_t TMetricsGameStateHandler::TimerMs(const std::string& name) const {
  auto it = mTimers.find(name);
  if (it == mTimers.end()) return 0;
  const Timer& t = it->second;
  return t.accumulated + (t.running ? GetPlatformTimeMs() - t.since : 0);
}

bool TMetricsGameStateHandler::IsTimerRunning(const std::string& name) const {
  auto it = mTimers.find(name);
  return it != mTimers.end() && it->second.running;
}

std::string TMetricsGameStateHandler::Evaluate(const Item& item) const {
  switch (item.kind) {
    case ItemKind::Value:
      return item.text;
    case ItemKind::State:
      return TGameState::GetInstance()->GetState(item.text, "0");
    case ItemKind::Timer: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.3f", double(TimerMs(item.text)) / 1000.0);
      return buf;
    }
  }
  return {};
}

void TMetricsGameStateHandler::Update() {
  const int64_t elapsed = GetPlatformTimeMs() - mSessionStart;
  for (size_t i = 0; i < mSnapshots.size();) {
    if (elapsed >= mSnapshots[i].dueMs) {
      Record r = std::move(mSnapshots[i]);
      // The next snapshot slides into index i, so i advances only when nothing was erased.
      mSnapshots.erase(mSnapshots.begin() + i);
      WriteRow(r);
    } else {
      ++i;
    }
  }
}

void TMetricsGameStateHandler::WriteRow(const Record& record) {
  if (!mOut && !mOpenFailed) {
    std::filesystem::path path = UserFilePath(mFile);
    // Opened at the first row, so a session that writes none does not create the file.
    if (!path.empty()) mOut = std::fopen(path.c_str(), "ab");
    if (!mOut) {
      mOpenFailed = true;  // say it once, then drop rows quietly
      Log("TMetricsGameStateHandler: cannot open '%s' for appending; metrics are not recorded", mFile.c_str());
    }
  }
  if (!mOut) return;
  std::string line = CsvField(record.name);
  // Plain rows hold only fixed values by now; a snapshot's states and timers are read here.
  for (const Item& item : record.items) line += "," + CsvField(Evaluate(item));
  line += "\n";
  std::fwrite(line.data(), 1, line.size(), mOut);
  std::fflush(mOut);
}

void StartMetricsRecorder() { Active() = std::make_unique<TMetricsGameStateHandler>(); }
void UpdateMetricsRecorder() {
  if (Active()) Active()->Update();
}
// Destroying the recorder ends its listening and closes the file; snapshots still pending are
// dropped unwritten.
void StopMetricsRecorder() { Active().reset(); }
TMetricsGameStateHandler* GetMetricsRecorder() { return Active().get(); }

}  // namespace engine
