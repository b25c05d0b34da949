#include "framework/base_obj.h"

#include <unordered_set>

#include "framework/lua_obj.h"
#include "framework/lua_state.h"
#include "framework/script_class.h"
#include "platform/lua.h"

namespace {

std::unordered_set<const baseObj*>& LiveObjects() {
  static std::unordered_set<const baseObj*> live;
  return live;
}

// A bare baseObj made by a script belongs to its table.
baseObj* CreateBareBaseObj() { return baseObj::MadeForScript(std::make_unique<baseObj>()); }

}  // namespace

ScriptClassDescriptor& baseObj::Descriptor() {
  static ScriptClassDescriptor d{"baseObj", 0, &CreateBareBaseObj, nullptr, nullptr};
  return d;
}

baseObj::baseObj() : mClass(&Descriptor()) { LiveObjects().insert(this); }

baseObj::~baseObj() {
  ReleaseTable();
  LiveObjects().erase(this);
}

namespace {

// Made by create functions, not yet handed to a table by "Factory".
std::unordered_set<baseObj*>& MadeForScripts() {
  static std::unordered_set<baseObj*> made;
  return made;
}

// Registry keys: the weak-keyed table of {object table = keeper}, and the keeper's metatable.
char kKeepersKey;
char kKeeperMetaKey;

// A keeper is a userdata holding the object; its finaliser deletes it.
int DeleteKept(lua_State* L) {
  auto** box = static_cast<baseObj**>(lua_touserdata(L, 1));
  if (box && *box) {
    baseObj* obj = *box;
    *box = nullptr;
    delete obj;
  }
  return 0;
}

// Pushes registry[key], made on first use by make().
template <class F>
void PushRegistryTable(lua_State* L, char* key, F make) {
  lua_pushlightuserdata(L, key);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_type(L, -1) == LUA_TTABLE) return;
  lua_pop(L, 1);
  make();
  lua_pushlightuserdata(L, key);
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace

baseObj* baseObj::MadeForScript(std::unique_ptr<baseObj> obj) {
  baseObj* p = obj.release();
  if (p) MadeForScripts().insert(p);
  return p;
}

void baseObj::GiveToTable(lua_State* L, baseObj* obj) {
  if (!obj || !MadeForScripts().erase(obj) || lua_type(L, -1) != LUA_TTABLE) return;
  const int table = lua_gettop(L);
  PushRegistryTable(L, &kKeepersKey, [L] {
    lua_createtable(L, 0, 0);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
  });
  lua_pushvalue(L, table);
  auto** box = static_cast<baseObj**>(lua_newuserdata(L, sizeof(baseObj*)));
  *box = obj;
  PushRegistryTable(L, &kKeeperMetaKey, [L] {
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &DeleteKept);
    lua_setfield(L, -2, "__gc");
  });
  lua_setmetatable(L, -2);
  lua_rawset(L, -3);  // keepers[table] = keeper
  lua_pop(L, 1);
  // The table no longer needs anchoring by the object: it anchors the object.
  obj->mTable.reset();
}

baseObj* baseObj::FromScriptPointer(void* p) {
  if (!p) return nullptr;
  auto* obj = static_cast<baseObj*>(p);
  return LiveObjects().count(obj) ? obj : nullptr;
}

void baseObj::Bind(zuLuaState& L) {
  const char* name = mClass ? mClass->name : "baseObj";
  L.PushObject(name, static_cast<void*>(this));
  SetTable(std::make_unique<zuLuaTable>(L.GetState(), name));
}

void baseObj::SetTable(std::unique_ptr<zuLuaTable> table) {
  if (table.get() == mTable.get()) {
    (void)table.release();  // already ours
    return;
  }
  ReleaseTable();
  mTable = std::move(table);
}

void baseObj::ReleaseTable() {
  if (!mTable) return;
  mTable->ClearField("this");
  mTable.reset();
}
