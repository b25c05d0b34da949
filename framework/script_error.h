#pragma once
// The one path by which script errors reach the player: "scripts/error.lua".
#include <string>

#include "platform/lua.h"

class zuLuaState;

// Shows the error dialog (title and message are literal texts, not labels).
// Fire and forget: it never stops the running script.
void GlobalLuaError(const std::string& title, const std::string& message);
// GlobalLuaError with the detail and the file and line of the calling Lua function.
void ReportScriptError(zuLuaState& L, const std::string& title, const std::string& detail);
// A method was called without an object table ("this" missing or not a live object).
void ReportMissingThis(zuLuaState& L);

inline constexpr const char* kMissingThisTitle = "Missing base object in Lua function call";
inline constexpr const char* kErrorDialogFile = "scripts/error.lua";
