/*
 * Gives the front-end script its Lua functions and runs a test script as a thread on it. Two
 * tables, EngineFns and HarnessFns, keep what other code adds, so that it can be registered again
 * on a later script. StartTestScript registers the test functions, compiles the file and starts
 * it; the callback at the thread's end turns the outcome into an exit code unless TestExit has
 * already asked for one. g_testRunning and g_testExited carry that state between the Lua
 * functions, the callback and the queries at the end.
 */
#include "platform/harness.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/engine_main.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/script.h"

namespace engine {

namespace {
// The table is built on the first call, so it exists however early a caller adds functions to it.
std::vector<LuaFunction>& EngineFns() {
  static std::vector<LuaFunction> v;
  return v;
}
std::vector<LuaFunction>& HarnessFns() {
  static std::vector<LuaFunction> v;
  return v;
}
bool g_testRunning = false;
bool g_testExited = false;

int LuaQuit(lua_State*) {
  TPlatform::GetInstance()->RequestQuit(0);
  return 0;
}

// print writes to stdout at once, so a test's output survives a crash.
int LuaPrint(lua_State* L) {
  int n = lua_gettop(L);
  lua_getglobal(L, "tostring");
  // tostring stays on top of the arguments between rounds, so index -1 finds it each time; the pop
  // below removes just the result.
  for (int i = 1; i <= n; ++i) {
    lua_pushvalue(L, -1);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    const char* s = lua_tostring(L, -1);
    if (i > 1) std::fputs("\t", stdout);
    std::fputs(s ? s : "", stdout);
    lua_pop(L, 1);
  }
  std::fputs("\n", stdout);
  std::fflush(stdout);
  return 0;
}

int LuaTestExit(lua_State* L) {
  int code = LuaOptInt(L, 1, 0);
  // Tells the callback in StartTestScript to leave the exit code alone should the thread still
  // end.
  g_testExited = true;
  TPlatform::GetInstance()->RequestQuit(code);
  // The thread stops here for good.
  if (TScript::IsInThread(L)) return TScript::Yield(L, {[] { return false; }, {}}, "TestExit");
  return 0;
}

int LuaSendEvent(lua_State* L) {
  TEvent e;
  e.type = LuaCheckInt<int32_t>(L, 1);
  e.code = LuaOptInt<int32_t>(L, 2, 0);
  e.point = TPlatform::GetInstance()->GetMousePosition();
  // The given position counts only when both x and y are there; with fewer than four arguments the
  // event happens where the mouse is now.
  if (lua_gettop(L) >= 4) e.point = {LuaToInt(L, 3), LuaToInt(L, 4)};
  TPlatform::GetInstance()->InjectEvent(e);
  return 0;
}

// WaitUntil(fn, maxFrames) -> true when fn answered true within maxFrames.
int LuaWaitUntil(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  long maxFrames = LuaOptInt<long>(L, 2, 1000);
  TScript* script = TScript::FromState(L);
  lua_State* main = script->GetLuaState();
  lua_pushvalue(L, 1);
  // The condition is called later, from outside this coroutine, so it moves to the main state and
  // is held in the registry, where the collector cannot take it.
  lua_xmove(L, main, 1);
  int ref = luaL_ref(main, LUA_REGISTRYINDEX);
  // Called in frame 500 with maxFrames 3, the deadline is 503, and a check in frame 503 that still
  // gets false gives up. Zero or a negative number leaves just the immediate check below.
  uint64_t deadline = GetFrameNumber() + static_cast<uint64_t>(maxFrames < 0 ? 0 : maxFrames);
  // -1 is undecided, 0 is no and 1 is yes. It is shared because the test sets it and the function
  // that resumes the thread reads it.
  auto result = std::make_shared<int>(-1);
  auto test = [main, ref, deadline, result]() {
    lua_rawgeti(main, LUA_REGISTRYINDEX, ref);
    bool ok = lua_pcall(main, 0, 1, 0) == 0;
    // An error in the condition is logged and ends the wait with false; it is not raised in the
    // waiting thread.
    if (!ok) {
      Log("WaitUntil: %s", lua_tostring(main, -1));
      lua_pop(main, 1);
      *result = 0;
      return true;
    }
    bool yes = lua_toboolean(main, -1);
    lua_pop(main, 1);
    if (yes) *result = 1;
    else if (GetFrameNumber() >= deadline) *result = 0;
    return *result != -1;
  };
  // A condition that already holds answers at once.
  if (test()) {
    // The registry reference is given back here when there was no wait, otherwise by the resume
    // function below.
    luaL_unref(main, LUA_REGISTRYINDEX, ref);
    lua_pushboolean(L, *result == 1);
    return 1;
  }
  return TScript::Yield(L,
                        {test,
                         [main, ref, result](lua_State* co) {
                           luaL_unref(main, LUA_REGISTRYINDEX, ref);
                           lua_pushboolean(co, *result == 1);
                           return 1;
                         }},
                        "WaitUntil");
}

// StartThread(fn): runs fn as a new script thread up to its first wait.
int LuaStartThread(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  TScript* script = TScript::FromState(L);
  lua_State* main = script->GetLuaState();
  lua_pushvalue(L, 1);
  // script->StartThread gets its function on top of the main state's stack, so it must be moved
  // there first. StartTestScript leaves its compiled chunk in the same place.
  lua_xmove(L, main, 1);
  script->StartThread(TScript::CurrentWindow(L));
  return 0;
}

// ReadFile(name) -> the whole file through the engine's names ("user:...", content), or nil.
int LuaReadFile(lua_State* L) {
  std::string text;
  if (!ReadWholeFile(luaL_checkstring(L, 1), text)) {
    lua_pushnil(L);
    return 1;
  }
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

// The folders a test's helper files are looked for in: the test script's own,
// then the two above it (the tests of one kind, then every test).
std::vector<std::string> g_helperFolders;

// "name" or "folder/name": letters, digits, '_' and '-' between the slashes.
bool IsHelperName(const std::string& name) {
  // Dots are refused along with other signs, so "../other" is no helper name and a lookup cannot
  // climb out of the listed folders. "ui/menu" passes, "/ui", "ui/" and "ui//menu" do not.
  if (name.empty() || name.size() > 128 || name.front() == '/' || name.back() == '/') return false;
  char last = 0;
  for (char c : name) {
    if (c == '/' && last == '/') return false;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '/') return false;
    last = c;
  }
  return true;
}

// LoadTestHelper(name) -> the compiled chunk of "<name>.lua"; raises when there is none.
int LuaLoadTestHelper(lua_State* L) {
  const std::string name = luaL_checkstring(L, 1);
  if (!IsHelperName(name))
    return luaL_error(L, "RequireHelper: '%s' is not a helper name (letters, digits, '_', '-', '/')", name.c_str());
  // The first folder that has the file wins, so a helper beside the test hides one of the same
  // name higher up.
  for (const std::string& folder : g_helperFolders) {
    const std::filesystem::path path = std::filesystem::path(folder) / (name + ".lua");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) continue;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    // The "@" tells Lua that the chunk name is a file name, so error messages show "name.lua" and
    // a line. A syntax error is raised in the calling test.
    if (luaL_loadbuffer(L, text.data(), text.size(), ("@" + name + ".lua").c_str()) != 0) return lua_error(L);
    return 1;
  }
  return luaL_error(L, "RequireHelper: no helper file '%s.lua' beside the test or in the folders above it",
                    name.c_str());
}

// TestEnv(name) -> an environment variable of the test run, or nil.
int LuaTestEnv(lua_State* L) {
  const char* v = std::getenv(luaL_checkstring(L, 1));
  if (v)
    lua_pushstring(L, v);
  else
    lua_pushnil(L);
  return 1;
}

// RequireHelper runs in Lua, so a helper may wait (WaitFrames) while it runs.
const char* const kRequireHelper = R"(
local load = ...
local done = {}
function RequireHelper(name)
  local v = done[name]
  if v == nil then
    v = load(name)()
    if v == nil then v = true end
    done[name] = v
  end
  return v
end
)";

const LuaFunction kEngineFunctions[] = {
    {"Quit", LuaQuit},
    {"print", LuaPrint},
};

const LuaFunction kHarnessFunctions[] = {
    {"TestExit", LuaTestExit},   {"SendEvent", LuaSendEvent}, {"WaitUntil", LuaWaitUntil},
    {"StartThread", LuaStartThread}, {"ReadFile", LuaReadFile}, {"TestEnv", LuaTestEnv},
};
}  // namespace

void RegisterEngineLuaApi(TScript& script) {
  lua_State* L = script.GetLuaState();
  RegisterLuaFunctions(L, kEngineFunctions);
  RegisterLuaFunctions(L, EngineFns());
}

void AddEngineLuaFunctions(std::span<const LuaFunction> functions) {
  EngineFns().insert(EngineFns().end(), functions.begin(), functions.end());
  if (TScript* fe = TPlatform::GetInstance()->GetFrontEndScript()) RegisterLuaFunctions(fe->GetLuaState(), functions);
}

void AddHarnessFunctions(std::span<const LuaFunction> functions) {
  HarnessFns().insert(HarnessFns().end(), functions.begin(), functions.end());
  // Before a test starts, the functions are just kept; StartTestScript registers the whole table.
  if (g_testRunning)
    if (TScript* fe = TPlatform::GetInstance()->GetFrontEndScript()) RegisterLuaFunctions(fe->GetLuaState(), functions);
}

bool StartTestScript(const std::string& file) {
  TScript* fe = TPlatform::GetInstance()->GetFrontEndScript();
  // No exit is requested here, unlike the failures to open or compile the file below, so the
  // caller has to act on the false.
  if (!fe) return false;
  lua_State* L = fe->GetLuaState();
  RegisterLuaFunctions(L, kHarnessFunctions);
  RegisterLuaFunctions(L, HarnessFns());
  {
    const std::filesystem::path own = std::filesystem::absolute(file).parent_path();
    // For "/t/ui/menu/open.lua" the folders are "/t/ui/menu", "/t/ui" and "/t", searched in that
    // order.
    g_helperFolders = {own.string(), own.parent_path().string(), own.parent_path().parent_path().string()};
    luaL_loadbuffer(L, kRequireHelper, std::strlen(kRequireHelper), "=RequireHelper");
    lua_pushcfunction(L, LuaLoadTestHelper);
    // The loader goes in as the chunk's argument and stays a local of RequireHelper, out of the
    // scripts' reach as a global. The chunk's table of finished helpers makes a helper run once
    // per test run; one that returns nil is remembered as true.
    lua_call(L, 1, 0);
  }

  // The test script is a file of the tester's, not of the content: read it directly.
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "test script: cannot open %s\n", file.c_str());
    TPlatform::GetInstance()->RequestQuit(2);
    return false;
  }
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);

  // Both flags must be set before StartThread: the script runs up to its first wait inside that
  // call and may already finish or call TestExit there.
  g_testRunning = true;
  g_testExited = false;
  int st = luaL_loadbuffer(L, text.data(), text.size(), ("@" + file).c_str());
  if (st != 0) {
    std::fprintf(stderr, "test script: %s\n", lua_tostring(L, -1));
    lua_pop(L, 1);
    g_testRunning = false;
    TPlatform::GetInstance()->RequestQuit(2);
    return false;
  }
  fe->StartThread(0, [](bool ok, const std::string& err) {
    g_testRunning = false;
    if (g_testExited) return;
    if (!ok) {
      std::fprintf(stderr, "test script failed: %s\n", err.c_str());
      TPlatform::GetInstance()->RequestQuit(2);
    } else {
      // A script that just ends has given no verdict, so it gets an exit code of its own and does
      // not pass for a success.
      std::fprintf(stderr, "test script returned without calling TestExit\n");
      TPlatform::GetInstance()->RequestQuit(4);
    }
  });
  return true;
}

// After TestExit the suspended thread may never reach its end callback, so g_testRunning can still
// be true. The test then no longer counts as running, but HarnessWantsFrames goes on answering
// true until StopTestHarness.
bool IsTestScriptRunning() { return g_testRunning && !g_testExited; }
bool HarnessWantsFrames() { return g_testRunning || !GetEngineOptions().screenshot.empty(); }
void StopTestHarness() {
  g_testRunning = false;
  g_testExited = false;
}

}  // namespace engine
