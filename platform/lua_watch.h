#pragma once
// A script that never gives the frame back (a loop without end) would stop the
// game for good. Every Lua state the engine runs counts its instructions; while
// the frame loop is running, Lua that has run longer than the limit within one
// frame raises an error in the script instead, which is reported as any other.
#include "platform/lua.h"

namespace engine {

// Installs the watch on a state (its coroutines made later inherit it).
void WatchLuaState(lua_State* L);
// The game's frame loop arms the watch and starts each frame's allowance; a
// state that is not in a running game (a test, a tool) is never stopped.
void ArmLuaWatch();
void RestartLuaWatch();
void DisarmLuaWatch();
// Seconds of Lua allowed in one frame (tests shorten it).
void SetLuaWatchLimit(double seconds);
double GetLuaWatchLimit();

}  // namespace engine
