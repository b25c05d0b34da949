#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/lua_sandbox.h"
#include "platform/lua_watch.h"
#include "platform/script.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
// Runs text in L; answers "ok" or the error message.
std::string RunLua(lua_State* L, const std::string& text) {
  if (luaL_loadbuffer(L, text.data(), text.size(), "=test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
    std::string err = lua_isstring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_pop(L, 1);
    return err;
  }
  return "ok";
}

// The answers of one call as text, for comparing two states.
std::string Results(lua_State* L, const std::string& expr) {
  const std::string text = "local r = {pcall(function() return " + expr +
                           " end)} for i = 1, table.maxn(r) do r[i] = type(r[i]) .. ':' .. tostring(r[i]) end "
                           "return table.concat(r, ' ')";
  if (luaL_loadbuffer(L, text.data(), text.size(), "=expr") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    std::string err = lua_tostring(L, -1);
    lua_pop(L, 1);
    return "error " + err;
  }
  std::string s = lua_tostring(L, -1);
  lua_pop(L, 1);
  return s;
}

struct ArmedWatch {
  double limit = GetLuaWatchLimit();
  explicit ArmedWatch(double seconds) {
    SetLuaWatchLimit(seconds);
    ArmLuaWatch();
  }
  ~ArmedWatch() {
    DisarmLuaWatch();
    SetLuaWatchLimit(limit);
  }
};
}  // namespace

class LuaSandboxTest : public garvo_test::FileSystemTest {};

TEST_F(LuaSandboxTest, ContentHasTheLibrariesItNeedsAndNoWayOutOfItsFolders) {
  TScript s;
  lua_State* L = s.GetLuaState();
  const char* const holds[] = {
      "io == nil", "package == nil", "require == nil", "module == nil", "debug == nil",
      "os.execute == nil", "os.remove == nil", "os.rename == nil", "os.exit == nil", "os.getenv == nil",
      "os.tmpname == nil", "type(os.time()) == 'number'", "type(os.clock()) == 'number'",
      "type(os.date('%Y')) == 'string'", "string.rep('ab', 2) == 'abab'", "table.concat({1, 2}, ',') == '1,2'",
      "math.floor(2.5) == 2", "coroutine.resume(coroutine.create(function() end))",
      "loadstring('return 7')() == 7",
      // A collector's finaliser runs without the time limit's hook.
      "newproxy == nil",
      "select(2, xpcall(function() error('x', 0) end, function(e) return 'h' .. e end)) == 'hx'",
      // dofile and loadfile read the game's files, never the system's.
      "loadfile('/etc/passwd') == nil", "loadfile('../../etc/passwd') == nil",
      "not pcall(dofile, '/etc/passwd')", "not pcall(dofile)",
      "loadfile('helper.lua')() == 'from the content'", "dofile('user:mine.lua') == 5",
  };
  content.Write("helper.lua", "return 'from the content'");
  Remount();
  ASSERT_TRUE(WriteWholeFile("user:mine.lua", "return 5"));
  for (const char* h : holds) EXPECT_EQ(RunLua(L, std::string("assert(") + h + ")"), "ok") << h;
}

// A precompiled chunk is never run, however it arrives: Lua 5.1 does not check
// one, so a crafted chunk could reach memory outside the state.
TEST_F(LuaSandboxTest, PrecompiledChunksAreRefusedWhereverTheyArrive) {
  lua_State* plain = luaL_newstate();
  luaL_openlibs(plain);
  ASSERT_EQ(luaL_dostring(plain, "return string.dump(function() return 9 end)"), 0);
  size_t size = 0;
  const char* bytes = lua_tolstring(plain, -1, &size);
  const std::string binary(bytes, size);
  lua_close(plain);
  ASSERT_EQ(binary[0], '\033');
  ASSERT_TRUE(WriteWholeFile("user:compiled.lua", binary));

  TScript s;
  lua_State* L = s.GetLuaState();
  const char* const holds[] = {
      "select(2, loadstring(string.dump(function() return 9 end))):find('binary chunks are not accepted')",
      "loadstring(string.dump(function() return 9 end), '=x') == nil",
      "load(coroutine.wrap(function() coroutine.yield(string.dump(function() end)) end)) == nil",
      "loadfile('user:compiled.lua') == nil",
      "not pcall(dofile, 'user:compiled.lua')",
      // Source still loads, whole or in pieces.
      "loadstring('return 7')() == 7",
      "load(coroutine.wrap(function() coroutine.yield('return ') coroutine.yield('8') end))() == 8",
      // An empty piece ends the chunk; a piece that is no string is an error answered.
      "load(function() return '' end) ~= nil",
      "select(2, load(function() return {} end)) == 'reader function must return a string'",
  };
  for (const char* h : holds) EXPECT_EQ(RunLua(L, std::string("assert(") + h + ")"), "ok") << h;
  EXPECT_FALSE(s.RunScript("user:compiled.lua"));
  EXPECT_FALSE(s.DoLuaString(binary, "=compiled"));
}

TEST_F(LuaSandboxTest, PatternsMatchAsTheStockLibraryDoes) {
  // The watched matcher against Lua's own, call by call.
  TScript s;
  lua_State* mine = s.GetLuaState();
  lua_State* stock = luaL_newstate();
  luaL_openlibs(stock);
  const char* const calls[] = {
      "string.find('hello world', 'o w')", "string.find('hello world', 'l+')", "string.find('a.b', '.', 1, true)",
      "string.find('abc', 'b', -1)", "string.find('abc', '', 10)", "string.find('key = value', '(%w+)%s*=%s*(%w+)')",
      "string.match('  trim  ', '^%s*(.-)%s*$')", "string.match('2027-01-04', '(%d+)-(%d+)-(%d+)')",
      "string.match('f(a(b)c)d', '%b()')", "string.match('THE (quick) fox', '%f[%a]%a+')",
      "string.match('abab', '(ab)%1')", "string.match('x', '()x()')", "string.match('aaa', 'a-b')",
      "string.match('aaab', 'a-b')", "string.match('[x]', '[%]x[]+')", "string.match('hello', '[^aeiou]+$')",
      "string.match('abc', '^(b)')", "string.gsub('hello world', 'o', '0')", "string.gsub('abc', '%w', '%0%0')",
      "string.gsub('hello world', '(%w+)', '<%1>')", "string.gsub('abc', '', '-')", "string.gsub('abc', 'b', {b = 'B'})",
      "string.gsub('a b c', '%a', function(c) return c:upper() end, 2)", "string.gsub('abc', '^a', 'x')",
      "string.gsub('x', 'x', '%2')", "string.match('a', '(')", "string.match('a', '%')", "string.match('a', '[a')",
      "('a,b,,c'):gsub(',', ';')",
      "(function() local t = {} for w in string.gmatch('one two  three', '%a+') do t[#t + 1] = w end "
      "return table.concat(t, '|') end)()",
      "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end "
      "return table.concat(t, '|') end)()",
      "(function() local n = 0 for _ in string.gmatch('abc', '') do n = n + 1 end return n end)()",
  };
  for (const char* c : calls) EXPECT_EQ(Results(mine, c), Results(stock, c)) << c;
  lua_close(stock);
}

TEST_F(LuaSandboxTest, APatternThatBacktracksForEverIsStoppedByTheTimeLimit) {
  TScript s;
  lua_State* L = s.GetLuaState();
  ArmedWatch watch(0.2);
  const std::string err = RunLua(L, "return string.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')");
  EXPECT_NE(err.find("a loop that never ends"), std::string::npos) << err;
  // Nesting deeper than the matcher takes is refused, not a C stack overflow.
  const std::string deep = RunLua(L, "return string.find(string.rep('a', 100000), string.rep('a?', 100000))");
  EXPECT_NE(deep.find("pattern too complex"), std::string::npos) << deep;
  RestartLuaWatch();
  EXPECT_EQ(RunLua(L, "assert(string.find('aab', 'a*b') == 1)"), "ok");
}

TEST_F(LuaSandboxTest, AScriptOverItsTimeEndsWhateverItCatches) {
  const char* const dodges[] = {
      "while true do pcall(function() while true do end end) end",
      "while true do xpcall(function() while true do end end, function(e) return e end) end",
      "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
      "while true do pcall(coroutine.wrap(function() while true do end end)) end",
      "while true do pcall(string.gsub, 'abc', '%w', function() while true do end end) end",
      // A handler that never returns, for the watch's error and for the script's own.
      "xpcall(function() while true do end end, function() while true do end end)",
      "while true do xpcall(error, function() while true do end end) end",
  };
  for (const char* dodge : dodges) {
    TScript s;
    ArmedWatch watch(0.1);
    const std::string err = RunLua(s.GetLuaState(), dodge);
    EXPECT_NE(err.find("a loop that never ends"), std::string::npos) << dodge << ": " << err;
    // What is caught after the report is the script's own business again.
    RestartLuaWatch();
    EXPECT_EQ(RunLua(s.GetLuaState(), "assert(not pcall(error, 'x'))"), "ok");
  }
}

// Engine code that runs a script's function under its own protected call (a
// handler, a layout) reports the error and returns: a loop around such a call
// is stopped within the grace that follows the first report.
TEST_F(LuaSandboxTest, ALoopAroundAnEngineCallThatCatchesIsStoppedToo) {
  TScript s;
  lua_State* L = s.GetLuaState();
  static int reports = 0;
  reports = 0;
  lua_register(L, "EngineCall", [](lua_State* S) -> int {
    lua_settop(S, 1);
    if (lua_pcall(S, 0, 0, 0) != 0) {
      ++reports;
      lua_pop(S, 1);
    }
    return 0;
  });
  ArmedWatch watch(0.3);
  const std::string err = RunLua(L, "while true do EngineCall(function() while true do end end) end");
  EXPECT_NE(err.find("a loop that never ends"), std::string::npos) << err;
  EXPECT_GE(reports, 1);
  EXPECT_LE(reports, 2);
}

TEST_F(LuaSandboxTest, AStateOverItsMemoryCeilingFailsTheCallAndLivesOn) {
  const size_t ceiling = GetLuaMemoryCeiling();
  SetLuaMemoryCeiling(16u << 20);
  {
    TScript s;
    lua_State* L = s.GetLuaState();
    // A big string at once, and many small ones kept in a global.
    EXPECT_NE(RunLua(L, "big = string.rep('x', 64 * 1024 * 1024)").find("not enough memory"), std::string::npos);
    EXPECT_NE(RunLua(L, "keep = {} for i = 1, 1e8 do keep[i] = 'item ' .. i end").find("not enough memory"),
              std::string::npos);
    EXPECT_LE(LuaMemoryInUse(L), (16u << 20) + (8u << 20));
    // The engine's small work still finds room, and the state answers once the script lets go.
    EXPECT_EQ(RunLua(L, "local t = {1, 2, 3} assert(#t == 3)"), "ok");
    EXPECT_EQ(RunLua(L, "keep = nil collectgarbage() small = string.rep('y', 1024 * 1024)"), "ok");
  }
  SetLuaMemoryCeiling(ceiling);
}
