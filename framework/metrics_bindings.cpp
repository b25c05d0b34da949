// The play metrics' script globals.
#include "framework/lua_state.h"
#include "framework/metrics.h"
#include "platform/lua_register.h"

namespace {

// Each row pairs a global's name, as scripts spell it, with the function it forwards to; renaming
// a string breaks scripts that call it.
const engine::LuaFunction kMetricsFunctions[] = {
    {"MET_Count", engine::LuaForward<&MET_Count>},
    {"MET_BeginHelp", engine::LuaForward<&MET_BeginHelp>},
    {"MET_EndHelp", engine::LuaForward<&MET_EndHelp>},
};

}  // namespace

void RegisterMetricsBindings(zuLuaState& L) { engine::RegisterLuaFunctions(L.GetState(), kMetricsFunctions); }
