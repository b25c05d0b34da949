#pragma once
// Runs Lua text as a function body in a state and answers its first result
// through tostring ("<error>" and the message on a Lua error). The stack is
// left as it was.
#include <string>

#include "platform/lua.h"

namespace garvo_test {

inline std::string EvalLua(lua_State* L, const std::string& body) {
  const int top = lua_gettop(L);
  const std::string chunk = "return tostring((function() " + body + " end)())";
  std::string out = "<error>";
  if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") == 0 && lua_pcall(L, 0, 1, 0) == 0) {
    out = lua_tostring(L, -1);
  } else {
    const char* msg = lua_tostring(L, -1);
    out += msg ? msg : "";
  }
  lua_settop(L, top);
  return out;
}

}  // namespace garvo_test
