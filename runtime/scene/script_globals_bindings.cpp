// The global functions every Lua state of the game receives, in their fixed
// order: each forwards to its domain's native function.
#include "framework/lua_state.h"
#include "framework/metrics.h"
#include "framework/script_error.h"
#include "platform/files.h"
#include "platform/lua_register.h"
#include "runtime/game/game_hud.h"
#include "runtime/scene/script_globals.h"

namespace {

// Each row pairs the name scripts call with a native function given as a template argument, so its
// forwarder is fixed at compile time. Renaming a native function stops the build here, whereas
// changing a string surfaces only when a script uses the old name. New rows must respect the fixed
// order.
const engine::LuaFunction kScriptGlobals[] = {
    {"GlobalLuaError", engine::LuaForward<&GlobalLuaError>},
    {"SetToolTipFillColor", engine::LuaForward<&SetToolTipFillColor>},
    {"SetToolTipEdgeColor", engine::LuaForward<&SetToolTipEdgeColor>},
    {"SetToolTipMargins", engine::LuaForward<&SetToolTipMargins>},
    {"IsCheatMode", engine::LuaForward<&IsCheatMode>},
    {"IsDiaryEnabled", engine::LuaForward<&IsDiaryEnabled>},
    {"IsHUDEnabled", engine::LuaForward<&IsHUDEnabled>},
    {"SetDiaryEnable", engine::LuaForward<&SetDiaryEnable>},
    {"IsCommentaryEnabled", engine::LuaForward<&IsCommentaryEnabled>},
    {"IsSubtitleEnabled", engine::LuaForward<&IsSubtitleEnabled>},
    {"SetHUDEnable", engine::LuaForward<&SetHUDEnable>},
    {"SetHUDOffset", engine::LuaForward<&SetHUDOffset>},
    {"GetHUDOffset", engine::LuaForward<&GetHUDOffset>},
    {"SetDefaultInventoryWindowText", engine::LuaForward<&SetDefaultInventoryWindowText>},
    {"Color8888", engine::LuaForward<&Color8888>},
    {"FileExists", engine::LuaForward<&engine::FileExists>},
    {"MET_Count", engine::LuaForward<&MET_Count>},
};

}  // namespace

// The table has no closing row and no count is passed, so it has to go in as a real array, not a
// pointer, for its length to be known.
void RegisterScriptGlobalsBindings(zuLuaState& L) { engine::RegisterLuaFunctions(L.GetState(), kScriptGlobals); }
