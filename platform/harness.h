#pragma once
// The engine's own Lua functions on the front-end script, and the test-script
// harness (--test-script): waits, event injection, exit codes, ReadFile(name).
#include <string>

#include "platform/lua.h"

namespace engine {

class TScript;

// Engine functions content sees (Quit, ...); services add theirs with AddEngineLuaFunction.
void RegisterEngineLuaApi(TScript& script);
// Registers now when the front-end script exists, and on every later front-end script.
void AddEngineLuaFunction(const char* name, lua_CFunction fn);
// Test-only functions, registered only when a test script runs.
void AddHarnessFunction(const char* name, lua_CFunction fn);

// Starts the test script as a thread on the front-end script. Lua error: exit 2;
// returning without TestExit: exit 4.
bool StartTestScript(const std::string& file);
bool IsTestScriptRunning();
bool HarnessWantsFrames();  // a test script runs: keep the last frame readable
void StopTestHarness();

}  // namespace engine
