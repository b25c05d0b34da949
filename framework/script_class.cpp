#include "framework/script_class.h"

#include <algorithm>

#include "framework/base_obj.h"
#include "framework/lua_obj.h"
#include "framework/lua_state.h"
#include "platform/lua_register.h"

namespace {

std::vector<ScriptClassDescriptor*>& List() {
  static std::vector<ScriptClassDescriptor*> list;
  return list;
}

// Pushes the global "vtable", making it when missing (or overwritten by a script).
void PushVtable(lua_State* S) {
  lua_getglobal(S, "vtable");
  if (lua_type(S, -1) == LUA_TTABLE) return;
  lua_pop(S, 1);
  lua_createtable(S, 0, 0);
  lua_pushvalue(S, -1);
  lua_setglobal(S, "vtable");
}

}  // namespace

void AddScriptClass(ScriptClassDescriptor* d) {
  auto& list = List();
  if (d && std::find(list.begin(), list.end(), d) == list.end()) list.push_back(d);
}

const std::vector<ScriptClassDescriptor*>& ScriptClassList() { return List(); }

void ClearScriptClassList() { List().clear(); }

ScriptClassDescriptor* FindScriptClass(const std::string& name) {
  if (name.empty()) return nullptr;
  for (ScriptClassDescriptor* d : List())
    if (name == d->name) return d;
  return nullptr;
}

void RegisterClassTable(zuLuaState& L, const char* name, const char* parent) {
  lua_State* S = L.GetState();
  PushVtable(S);
  lua_getfield(S, -1, name);
  if (lua_type(S, -1) == LUA_TTABLE) {
    lua_remove(S, -2);  // vtable
    lua_getfield(S, -1, "__index");
    if (lua_type(S, -1) != LUA_TTABLE) {  // a script broke it: mend rather than fail
      lua_pop(S, 1);
      lua_createtable(S, 0, 0);
      lua_pushvalue(S, -1);
      lua_setfield(S, -3, "__index");
    }
    lua_remove(S, -2);  // class table
  } else {
    lua_pop(S, 1);
    lua_createtable(S, 0, 1);  // class table
    lua_pushvalue(S, -1);
    lua_setfield(S, -3, name);
    lua_remove(S, -2);  // vtable
    lua_createtable(S, 0, 0);  // method table
    lua_pushvalue(S, -1);
    lua_setfield(S, -3, "__index");
    lua_remove(S, -2);  // class table
  }
  if (parent && *parent) {
    RegisterClassTable(L, parent, "");
    lua_pop(S, 1);
    PushVtable(S);
    lua_getfield(S, -1, parent);
    lua_remove(S, -2);
    if (lua_isnil(S, -1))
      lua_pop(S, 1);
    else
      lua_setmetatable(S, -2);
  }
}

void RegisterScriptClasses(zuLuaState& L) {
  lua_State* S = L.GetState();
  // Objects bound later from coroutines of this state anchor to its main thread.
  zuLuaState::MainThreadOf(S);
  for (ScriptClassDescriptor* d : List()) {
    RegisterClassTable(L, d->name, d->parent ? d->parent->name : "");
    int top = lua_gettop(S);
    if (d->bind) d->bind(L);
    lua_settop(S, top - 1);  // the method table, and whatever a bind function left
  }
  static const engine::LuaFunction kFactory[] = {{"Factory", &Factory}};
  engine::RegisterLuaFunctions(S, kFactory);
}

int Factory(lua_State* S) {
  zuLuaState L(S);
  if (!L.IsString(-1)) {
    L.DumpStack("lf_Factory");
    return 0;
  }
  ScriptClassDescriptor* d = FindScriptClass(L.ToString(-1));
  // A class without a create function (a singleton) answers nothing, like an unknown one.
  if (!d || !d->create) {
    L.DumpStack("lf_Factory");
    return 0;
  }
  baseObj* obj = d->create();
  if (!obj) return 0;
  obj->Bind(L);
  obj->GetTable()->PushTo(L);
  baseObj::GiveToTable(S, obj);
  return 1;
}
