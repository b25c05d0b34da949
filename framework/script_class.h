#pragma once
// Script classes: one descriptor per class that scripts can see, in one
// ordered list, turned per Lua state into class tables under the global
// "vtable" and reachable by name through the global "Factory".
#include <string>
#include <vector>

#include "platform/lua.h"

class baseObj;
class zuLuaState;

struct ScriptClassDescriptor {
  const char* name;
  int reserved = 0;
  baseObj* (*create)() = nullptr;         // nullptr: scripts cannot make one
  void (*bind)(zuLuaState&) = nullptr;    // registers methods into the table on top
  ScriptClassDescriptor* parent = nullptr;
};

// Appends a descriptor (a descriptor already listed is not added twice).
void AddScriptClass(ScriptClassDescriptor* descriptor);
const std::vector<ScriptClassDescriptor*>& ScriptClassList();
void ClearScriptClassList();  // tests

ScriptClassDescriptor* FindScriptClass(const std::string& name);

// Leaves the method table of class `name` on top of the stack, creating the
// class table, method table and parent link as needed.
void RegisterClassTable(zuLuaState& L, const char* name, const char* parent);
// Class tables for every listed class, then the global "Factory".
void RegisterScriptClasses(zuLuaState& L);

// "Factory"(className) -> the new object's table, or nothing.
int Factory(lua_State* L);
