// The fuzz targets run without a window manager: script error reports go to
// the log alone, as they do before the window manager exists in the game.
#include "framework/lua_state.h"
#include "framework/script_error.h"
#include "platform/log.h"

void GlobalLuaError(const std::string& title, const std::string& message) {
  engine::Log("GlobalLuaError: %s: %s", title.c_str(), message.c_str());
}
void ReportScriptError(zuLuaState&, const std::string& title, const std::string& detail) {
  GlobalLuaError(title, detail);
}
void ReportMissingThis(zuLuaState& L) { GlobalLuaError(kMissingThisTitle, L.GetUpvalueName()); }
int lf_GlobalLuaError(lua_State*) { return 0; }
