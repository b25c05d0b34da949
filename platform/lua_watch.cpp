#include "platform/lua_watch.h"

#include <chrono>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

// Instructions between two looks at the clock: rare enough to cost nothing.
constexpr int kInstructionsPerLook = 100000;
constexpr double kDefaultLimitSeconds = 10.0;

bool g_armed = false;
double g_limit = kDefaultLimitSeconds;
Clock::time_point g_frameStart;

void Look(lua_State* L, lua_Debug*) {
  if (!g_armed) return;
  const std::chrono::duration<double> ran = Clock::now() - g_frameStart;
  if (ran.count() <= g_limit) return;
  // The report of this error may run Lua of its own: it gets a fresh allowance.
  g_frameStart = Clock::now();
  // Where the loop is: the function running now (level 0 inside a hook), not its caller.
  luaL_where(L, 0);
  lua_pushfstring(L, "the script ran for more than %d seconds without letting the game go on (a loop that never ends?)",
                  static_cast<int>(g_limit));
  lua_concat(L, 2);
  lua_error(L);
}
}  // namespace

void WatchLuaState(lua_State* L) {
  if (L) lua_sethook(L, Look, LUA_MASKCOUNT, kInstructionsPerLook);
}

void ArmLuaWatch() {
  g_armed = true;
  g_frameStart = Clock::now();
}

void RestartLuaWatch() { g_frameStart = Clock::now(); }

void DisarmLuaWatch() { g_armed = false; }

void SetLuaWatchLimit(double seconds) { g_limit = seconds; }
double GetLuaWatchLimit() { return g_limit; }

}  // namespace engine
