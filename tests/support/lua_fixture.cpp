/*
 * Sets up a plain Lua state for each test, runs text in it and picks the game's error reports out
 * of the engine log. The log is shared by the process, so SetUp empties it, and Reports sees just
 * what came after.
 */
#include "support/lua_fixture.h"

#include "platform/log.h"
#include "support/lua_eval.h"

namespace garvo_test {

void LuaFixture::SetUp() {
  L = luaL_newstate();
  luaL_openlibs(L);
  S.Attach(L, false);
  engine::SetLogToStderr(false);
  engine::ClearRecentLog();
}

void LuaFixture::TearDown() {
  // The wrapper lets go before the state it refers to is closed.
  S.Release();
  lua_close(L);
  engine::SetLogToStderr(true);
}

bool LuaFixture::Run(const std::string& text, std::string* error) {
  int top = lua_gettop(L);
  bool ok = luaL_loadbuffer(L, text.data(), text.size(), "=test") == 0 && lua_pcall(L, 0, 0, 0) == 0;
  // Read before the stack is reset. An error value that is not a string or number, such as a
  // table, has no text and becomes "?".
  if (!ok && error) *error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
  lua_settop(L, top);
  return ok;
}

std::string LuaFixture::Eval(const std::string& text) {
  return garvo_test::EvalLua(L, text);
}

std::vector<std::string> LuaFixture::Reports() const {
  const std::string prefix = "GlobalLuaError: ";
  std::vector<std::string> out;
  for (const auto& line : engine::RecentLog())
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}

}  // namespace garvo_test
