#pragma once
// The engine's own Lua functions on the front-end script, and the test-script
// harness (--test-script): waits, event injection, exit codes, ReadFile(name).
#include <span>
#include <string>

#include "platform/lua.h"
#include "platform/lua_register.h"

namespace engine {

class TScript;

// Engine functions content sees (Quit, ...); services add their tables with AddEngineLuaFunctions.
void RegisterEngineLuaApi(TScript& script);
// Registers now when the front-end script exists, and on every later front-end script.
void AddEngineLuaFunctions(std::span<const LuaFunction> functions);
// Test-only functions, registered only when a test script runs.
void AddHarnessFunctions(std::span<const LuaFunction> functions);

// Starts the test script as a thread on the front-end script. Lua error: exit 2;
// returning without TestExit: exit 4.
bool StartTestScript(const std::string& file);
bool IsTestScriptRunning();
bool HarnessWantsFrames();  // a test script runs: keep the last frame readable
void StopTestHarness();

}  // namespace engine
