#include "platform/lua_watch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

#include "platform/lua_register.h"

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

// Instructions between two looks at the clock: rare enough to cost nothing.
constexpr int kInstructionsPerLook = 100000;
constexpr double kDefaultLimitSeconds = 10.0;

// Once the watch has raised in a frame, the rest of that frame's Lua (the
// report's own, and whatever engine code caught the error goes on to run)
// has this much more, so that no loop around an engine call that catches
// errors keeps the frame from ending.
constexpr double kGraceSeconds = 1.0;

bool g_armed = false;
double g_limit = kDefaultLimitSeconds;
Clock::time_point g_frameStart;
bool g_raisedThisFrame = false;
std::atomic<bool> g_stopAll{false};
// Counts the watch's errors, so a protected call can tell whether one was
// raised inside it.
unsigned long g_raised = 0;
std::string g_lastMessage;

bool Overdue() {
  if (g_stopAll.load(std::memory_order_relaxed)) return true;
  if (!g_armed) return false;
  const std::chrono::duration<double> ran = Clock::now() - g_frameStart;
  return ran.count() > (g_raisedThisFrame ? std::min(kGraceSeconds, g_limit) : g_limit);
}

void RaiseOverdue(lua_State* L, int level) {
  if (!g_raisedThisFrame) {
    // The report of this error may run Lua of its own: the grace starts now.
    g_frameStart = Clock::now();
    g_raisedThisFrame = true;
  }
  ++g_raised;
  luaL_where(L, level);
  if (g_stopAll.load(std::memory_order_relaxed))
    lua_pushliteral(L, "the game is ending; the script is stopped");
  else
    lua_pushfstring(L, "the script ran for more than %d seconds without letting the game go on (a loop that never ends?)",
                    static_cast<int>(g_limit));
  lua_concat(L, 2);
  g_lastMessage = lua_tostring(L, -1);
  lua_error(L);
}

void Look(lua_State* L, lua_Debug*) {
  if (!Overdue()) {
    // A state that was stopped at every instruction looks rarely again in the next frame.
    if (lua_gethookcount(L) != kInstructionsPerLook) lua_sethook(L, Look, LUA_MASKCOUNT, kInstructionsPerLook);
    return;
  }
  // Past the grace, the state is stopped at its next instruction wherever it is,
  // so a loop around engine code that caught the error ends too.
  if (g_raisedThisFrame) lua_sethook(L, Look, LUA_MASKCOUNT, 1);
  // Where the loop is: the function running now (level 0 inside a hook), not its caller.
  RaiseOverdue(L, 0);
}

// After a protected call that failed: when the watch raised inside it, the
// error goes on to the caller's caller, whatever the script meant to catch.
void PassOverdueOn(lua_State* L, unsigned long before) {
  if (g_raised == before) return;
  lua_pushlstring(L, g_lastMessage.data(), g_lastMessage.size());
  lua_error(L);
}

int WatchedPcall(lua_State* L) {
  luaL_checkany(L, 1);
  const unsigned long before = g_raised;
  const int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
  if (status != 0) PassOverdueOn(L, before);
  lua_pushboolean(L, status == 0);
  lua_insert(L, 1);
  return lua_gettop(L);
}

// The script's handler hears only the script's own errors: the watch raises
// from a hook, and Lua runs no hook inside what that error calls, so a handler
// that loops would never be stopped.
int GuardedHandler(lua_State* L) {
  if (g_raised != static_cast<unsigned long>(lua_tonumber(L, lua_upvalueindex(2)))) return 1;
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

int WatchedXpcall(lua_State* L) {
  luaL_checkany(L, 2);
  lua_settop(L, 2);
  const unsigned long before = g_raised;
  lua_pushnumber(L, static_cast<lua_Number>(before));
  lua_pushcclosure(L, GuardedHandler, 2);
  lua_insert(L, 1);  // the handler below the function
  const int status = lua_pcall(L, 0, LUA_MULTRET, 1);
  if (status != 0) PassOverdueOn(L, before);
  lua_pushboolean(L, status == 0);
  lua_replace(L, 1);
  return lua_gettop(L);
}

// coroutine.resume answers false with the error of the coroutine; the watch's
// error ends the resumer too. The library's own resume does the work.
int WatchedResume(lua_State* L) {
  const unsigned long before = g_raised;
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  if (lua_gettop(L) > 0 && lua_isboolean(L, 1) && !lua_toboolean(L, 1)) PassOverdueOn(L, before);
  return lua_gettop(L);
}
}  // namespace

void WatchLuaState(lua_State* L) {
  if (!L) return;
  lua_sethook(L, Look, LUA_MASKCOUNT, kInstructionsPerLook);
  lua_getglobal(L, "pcall");
  const bool hasBase = lua_isfunction(L, -1);
  lua_pop(L, 1);
  if (hasBase) {
    static const LuaFunction kWatched[] = {{"pcall", WatchedPcall}, {"xpcall", WatchedXpcall}};
    RegisterLuaFunctions(L, kWatched);
  }
  lua_getglobal(L, "coroutine");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "resume");
    if (lua_iscfunction(L, -1)) {
      lua_pushcclosure(L, WatchedResume, 1);
      lua_setfield(L, -2, "resume");
    } else {
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
}

void ArmLuaWatch() {
  g_armed = true;
  g_frameStart = Clock::now();
  g_raisedThisFrame = false;
}

void RestartLuaWatch() {
  g_frameStart = Clock::now();
  g_raisedThisFrame = false;
}

void DisarmLuaWatch() { g_armed = false; }

void SetLuaWatchLimit(double seconds) { g_limit = seconds; }
double GetLuaWatchLimit() { return g_limit; }

void CheckLuaWatch(lua_State* L) {
  if (Overdue()) RaiseOverdue(L, 1);
}

void StopAllLua(bool on) { g_stopAll.store(on, std::memory_order_relaxed); }

}  // namespace engine
