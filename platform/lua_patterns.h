#pragma once
// string.find, string.match, string.gmatch and string.gsub for content's Lua
// states. They match as Lua 5.1's own do, but a pattern that backtracks for
// ever (string.rep("a*", 20) .. "b" over forty a's) runs inside C where the
// time watch's count hook never fires: these ask the watch as they go, and a
// pattern nested too deep is refused instead of overflowing the C stack.
#include "platform/lua.h"

namespace engine {

// Replaces the four functions in the state's string table (opened before).
void InstallWatchedPatterns(lua_State* L);

}  // namespace engine
