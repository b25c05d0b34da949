/*
 * Tests the Lua script host: running files and strings, calling functions, and script threads that
 * sleep across frames. Scripts are written to a temporary content directory or passed as strings,
 * and results are read back through Lua globals or the main state's stack. Failures arrive through
 * an error reporter that a test installs before it runs anything expected to fail. Threads move
 * only when the frame number is advanced and then UpdateThreads is called, so tests do both, in
 * that order, for each simulated frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/engine_main.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
// Leaves the stack as it found it. The text is copied before the pop, because Lua may free the
// string after it. lua_isstring also accepts numbers, so a global holding 42 reads as "42"; nil or
// a table gives "<nil>".
std::string GlobalString(lua_State* L, const char* name) {
  lua_getglobal(L, name);
  std::string s = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<nil>";
  lua_pop(L, 1);
  return s;
}

// The reporter keeps a pointer to this object, so it has to stay in place while scripts can still
// report through it.
struct Errors {
  std::vector<std::string> lines;
  TScript::ErrorFn fn() {
    return [this](const std::string& t, const std::string& m) { lines.push_back(t + ": " + m); };
  }
};
}  // namespace

class ScriptTest : public garvo_test::FileSystemTest {};

TEST_F(ScriptTest, RunScriptDoStringAndErrors) {
  content.Write("ok.lua", "x = 41 + 1");
  content.Write("syntax.lua", "x = = 1");
  content.Write("runtime.lua", "\nlocal t = nil\nreturn t.field");
  TScript s;
  Errors e;
  s.SetErrorReporter(e.fn());
  EXPECT_TRUE(s.RunScript("ok.lua"));
  EXPECT_EQ(GlobalString(s.GetLuaState(), "x"), "42");
  EXPECT_FALSE(s.RunScript("syntax.lua"));
  EXPECT_FALSE(s.RunScript("runtime.lua"));
  EXPECT_FALSE(s.RunScript("missing.lua"));
  // One report for each of the three failed runs, in call order. An assertion, since the next
  // lines index the list.
  ASSERT_EQ(e.lines.size(), 3u);
  EXPECT_NE(e.lines[0].find("syntax.lua:1"), std::string::npos) << e.lines[0];
  EXPECT_NE(e.lines[1].find("runtime.lua:3"), std::string::npos) << e.lines[1];
  EXPECT_NE(e.lines[2].find("missing.lua"), std::string::npos);
  EXPECT_TRUE(s.DoLuaString("y = 'a' .. 'b'"));
  EXPECT_EQ(GlobalString(s.GetLuaState(), "y"), "ab");
  EXPECT_FALSE(s.DoLuaString("error('boom')"));
  // Neither successful nor failed runs leave values on the main stack.
  EXPECT_EQ(lua_gettop(s.GetLuaState()), 0);
}

TEST_F(ScriptTest, RunFunctionAlwaysLeavesResults) {
  TScript s;
  Errors e;
  s.SetErrorReporter(e.fn());
  lua_State* L = s.GetLuaState();
  s.DoLuaString("function two(a) return a, a * 2 end function bad() error('x') end");
  lua_getglobal(L, "two");
  lua_pushnumber(L, 3);
  // One argument, two results: the function is pushed first, then its argument. two(3) leaves 3
  // below 6.
  EXPECT_TRUE(s.RunFunction(1, 2));
  EXPECT_EQ(lua_tonumber(L, -2), 3);
  EXPECT_EQ(lua_tonumber(L, -1), 6);
  lua_settop(L, 0);
  lua_getglobal(L, "bad");
  // A failed call still leaves the three results asked for, the top one checked to be nil, so a
  // caller can pop a fixed number either way.
  EXPECT_FALSE(s.RunFunction(0, 3));
  EXPECT_EQ(lua_gettop(L), 3);
  EXPECT_TRUE(lua_isnil(L, -1));
  EXPECT_EQ(e.lines.size(), 1u);
}

TEST_F(ScriptTest, ChunkReturningFunctionBecomesThreadRunToFirstWait) {
  content.Write("main.lua",
                "log = {}\n"
                "table.insert(log, 'top')\n"
                "return function()\n"
                "  table.insert(log, 'slice1')\n"
                "  WaitFrames(2)\n"
                "  table.insert(log, 'slice2')\n"
                "end\n");
  TScript s;
  s.SetStartsThreadsFromChunks(true);
  ASSERT_TRUE(s.RunScript("main.lua"));
  lua_State* L = s.GetLuaState();
  auto logText = [&] {
    s.DoLuaString("logtext = table.concat(log, ',')");
    return GlobalString(L, "logtext");
  };
  EXPECT_EQ(logText(), "top,slice1");  // the first slice ran before RunScript returned
  EXPECT_EQ(s.ThreadCount(), 1u);
  // First of the two frames waited for: the update must leave the thread asleep. The second
  // advance and update let it run to its end.
  AdvanceFrameNumber();
  s.UpdateThreads();
  EXPECT_EQ(logText(), "top,slice1");
  AdvanceFrameNumber();
  s.UpdateThreads();
  EXPECT_EQ(logText(), "top,slice1,slice2");
  EXPECT_EQ(s.ThreadCount(), 0u);
}

TEST_F(ScriptTest, WaitsOutsideThreadsAndAcrossPcallAreErrors) {
  TScript s;
  Errors e;
  s.SetErrorReporter(e.fn());
  EXPECT_FALSE(s.DoLuaString("WaitFrames(1)"));
  ASSERT_EQ(e.lines.size(), 1u);
  EXPECT_NE(e.lines[0].find("only usable in a script thread"), std::string::npos);
  // Inside a thread but under pcall: Lua cannot yield across it; the thread sees an error, not a hang.
  ASSERT_TRUE(s.StartThreadFromString("ok, err = pcall(WaitFrames, 1) result = tostring(ok)"));
  // Reading "false" and not "<nil>" also proves that the thread went on past the pcall to its last
  // statement.
  EXPECT_EQ(GlobalString(s.GetLuaState(), "result"), "false");
}

TEST_F(ScriptTest, ThreadErrorIsReportedAndThreadEnds) {
  TScript s;
  Errors e;
  s.SetErrorReporter(e.fn());
  bool ended = false, endedOk = true;
  // Lua drops the leading @ of a chunk name and uses the rest as a file name, hence "t.lua:2"
  // below. The error lies after the wait, so starting succeeds and the failure comes from a later
  // update.
  ASSERT_TRUE(s.StartThreadFromString("WaitFrames(1)\nerror('late failure')", 0, "@t.lua",
                                      [&](bool ok, const std::string&) {
                                        ended = true;
                                        endedOk = ok;
                                      }));
  EXPECT_FALSE(ended);
  AdvanceFrameNumber();
  s.UpdateThreads();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(endedOk);
  ASSERT_EQ(e.lines.size(), 1u);
  EXPECT_NE(e.lines[0].find("t.lua:2"), std::string::npos) << e.lines[0];
  EXPECT_EQ(s.ThreadCount(), 0u);
}

TEST_F(ScriptTest, ThreadStartedByAThreadRunsAtOnceAndIsSteppedToo) {
  TScript s;
  lua_State* L = s.GetLuaState();
  s.DoLuaString("order = ''");
  // Runs on the calling thread's own state. The function argument is copied, moved to the main
  // state's stack, and started as a thread from there.
  lua_pushcfunction(L, [](lua_State* L) -> int {
    lua_pushvalue(L, 1);
    TScript::FromState(L)->GetLuaState();
    lua_xmove(L, TScript::FromState(L)->GetLuaState(), 1);
    TScript::FromState(L)->StartThread();
    return 0;
  });
  lua_setglobal(L, "Spawn");
  ASSERT_TRUE(s.StartThreadFromString(
      "order = order .. 'a'\n"
      "Spawn(function() order = order .. 'b' WaitFrames(1) order = order .. 'd' end)\n"
      "order = order .. 'c'\n"
      "WaitFrames(1)\n"
      "order = order .. 'e'"));
  EXPECT_EQ(GlobalString(L, "order"), "abc");
  AdvanceFrameNumber();
  s.UpdateThreads();
  // The spawning thread is resumed before the one it spawned, so 'e' comes ahead of 'd'.
  EXPECT_EQ(GlobalString(L, "order"), "abced");
}
