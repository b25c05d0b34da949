/*
 * Log formats a message and hands it to LogLine, which prints it to stderr unless that is switched
 * off and keeps it in one shared list that the query functions read.
 */
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {
constexpr size_t kRecentLines = 512;
std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}
bool g_toStderr = true;
}  // namespace

void LogLine(const std::string& line) {
  if (g_toStderr) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  auto& lines = Lines();
  // At 512 held lines the oldest 256 go in one step, so a full list is not shifted on every call.
  if (lines.size() >= kRecentLines) lines.erase(lines.begin(), lines.begin() + kRecentLines / 2);
  lines.push_back(line);
}

void Log(const char* fmt, ...) {
  // vsnprintf cuts a longer message to 2047 bytes plus the closing zero.
  char buf[2048];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  LogLine(buf);
}

const std::vector<std::string>& RecentLog() { return Lines(); }
void ClearRecentLog() { Lines().clear(); }
bool RecentLogContains(const std::string& needle) {
  for (const auto& l : Lines())
    if (l.find(needle) != std::string::npos) return true;
  return false;
}
void SetLogToStderr(bool on) { g_toStderr = on; }

}  // namespace engine
