// The start-up's script globals on the front-end state, in their order.
#include "app/script_apis.h"
#include "framework/app_state.h"
#include "framework/global_flash.h"
#include "framework/lua_state.h"
#include "framework/metrics.h"
#include "platform/lua_register.h"
#include "runtime/game/pause.h"
#include "runtime/speech/choice_handler.h"

namespace {

// SetMovie belongs to the object GetGlobalFlash() returns, so this free function gives LuaForward
// something it can name as a template argument.
void GlobalFlash(const std::string& name) { GetGlobalFlash().SetMovie(name); }

// Each row pairs the global name scripts call with a thunk built for that one function, so
// renaming a row breaks the scripts that use it.
const engine::LuaFunction kStartupFunctions[] = {
    {"zuSetStatus", engine::LuaForward<&zuSetStatus>},
    {"IsPaused", engine::LuaForward<&IsPaused>},
    {"IsGameRunning", engine::LuaForward<&IsGameRunning>},
    {"ExitPause", engine::LuaForward<&ExitPause>},
    {"EnterPause", engine::LuaForward<&EnterPause>},
    {"ChoiceClicked", engine::LuaForward<&ChoiceClicked>},
    {"LaunchPrivacyPolicy", engine::LuaForward<&LaunchPrivacyPolicy>},
    {"IsVoiceEnabled", engine::LuaForward<&IsVoiceEnabled>},
    {"GlobalFlash", engine::LuaForward<&GlobalFlash>},
    {"SetWindowVisible", engine::LuaForward<&SetWindowVisible>},
};

}  // namespace

// pfInit calls this before lua.Release(), while L is still attached to the front-end state.
void RegisterStartupBindings(zuLuaState& L) { engine::RegisterLuaFunctions(L.GetState(), kStartupFunctions); }
