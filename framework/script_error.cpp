#include "framework/script_error.h"

#include "framework/lua_state.h"
#include "platform/log.h"
#include "platform/window/window_manager.h"

namespace {

// Every report goes to the log, so it survives even when no dialog can open
// (before the window manager exists, or while another error dialog is up).
void ShowErrorDialog(const std::string& body, const std::string& title) {
  engine::Log("GlobalLuaError: %s: %s", title.c_str() + 1, body.c_str() + 1);
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance())
    wm->DisplayDialog(kErrorDialogFile, body, title, "");
}

}  // namespace

void GlobalLuaError(const std::string& title, const std::string& message) {
  // A leading "#" tells the engine the text is literal, not a string-table label.
  ShowErrorDialog("#" + message, "#" + title);
}

void ReportScriptError(zuLuaState& L, const std::string& title, const std::string& detail) {
  std::string location;
  lua_Debug ar;
  lua_State* S = L.GetState();
  // Level 1 is the Lua function that called the running native function.
  if (S && lua_getstack(S, 1, &ar) && lua_getinfo(S, "nSl", &ar) && ar.currentline >= 0)
    location = "File " + std::string(ar.short_src) + "\nLine " + std::to_string(ar.currentline);
  GlobalLuaError(title, detail + "\n" + location);
}

void ReportMissingThis(zuLuaState& L) {
  std::string name = L.GetUpvalueName();
  ReportScriptError(L, kMissingThisTitle, "Called Function " + name);
  L.DumpStack("no this");
}

