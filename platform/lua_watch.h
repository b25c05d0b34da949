#pragma once
// A script that never gives the frame back (a loop without end) would stop the
// game for good. Every Lua state the engine runs counts its instructions; while
// the frame loop is running, Lua that has run longer than the limit within one
// frame raises an error in the script instead, which is reported as any other.
// A script cannot catch that error and go on: pcall, xpcall and
// coroutine.resume pass it on, so the thread that ran over ends.
#include "platform/lua.h"

namespace engine {

// Installs the watch on a state (its coroutines made later inherit it) and
// replaces its pcall, xpcall and coroutine.resume with ones that pass the
// watch's error on.
void WatchLuaState(lua_State* L);
// The game's frame loop arms the watch and starts each frame's allowance; a
// state that is not in a running game (a test, a tool) is never stopped.
void ArmLuaWatch();
void RestartLuaWatch();
void DisarmLuaWatch();
// Seconds of Lua allowed in one frame (tests shorten it).
void SetLuaWatchLimit(double seconds);
double GetLuaWatchLimit();
// Long work in C called from Lua (pattern matching) asks here now and then:
// raises the watch's error when the script is over its time.
void CheckLuaWatch(lua_State* L);
// The game is ending (a signal): running Lua is stopped as if over its time,
// until the frame loop has left.
void StopAllLua(bool on);

}  // namespace engine
