#pragma once
// Engine log: one line per message to stderr, kept in memory so tests can look.
#include <string>
#include <vector>

namespace engine {

void Log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void LogLine(const std::string& line);

// The last lines logged (bounded), oldest first; tests read and clear it.
const std::vector<std::string>& RecentLog();
void ClearRecentLog();
bool RecentLogContains(const std::string& needle);

// When false, lines go only to memory (tests that provoke errors on purpose).
void SetLogToStderr(bool on);

// While one is alive, the lines its thread logs are kept in it instead: work
// done ahead on a worker hands them back, and the main thread logs them where
// the work used to be done. An inner one keeps its lines from the outer one.
class TLogCapture {
 public:
  TLogCapture();
  ~TLogCapture();
  TLogCapture(const TLogCapture&) = delete;
  TLogCapture& operator=(const TLogCapture&) = delete;
  const std::vector<std::string>& Lines() const { return mLines; }
  std::vector<std::string> Take() { return std::move(mLines); }

 private:
  friend void LogLine(const std::string& line);
  std::vector<std::string> mLines;
  TLogCapture* mOuter;
};

}  // namespace engine
