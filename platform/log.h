#pragma once
// Engine log: one line per message to stderr, kept in memory so tests can look.
// The main thread's alone: a job on the job pool hands its messages to its taker.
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

}  // namespace engine
