/*
 * Answers typed reads of a layout table held in Lua: first from the table itself, then from the
 * style it names and that style's parents, which sit in a styles table in the Lua registry. The
 * Get methods and Has rest on Push, which leaves exactly one value on the Lua stack when there is
 * a state and nothing when there is none. So callers pop one value, found or not, but only with a
 * state. DefineStyle fills the registry table and ClearStyles drops it.
 */
#include "platform/window/window_style.h"

#include <cstring>
#include <set>

#include "platform/lua_values.h"

namespace engine {

namespace {
const char* const kStylesKey = "engine.styles";
// Keys that belong to a style itself, never inherited by the windows using it.
bool IsStyleOwnKey(const char* key) {
  // Without this, a window with no "name" of its own would answer with the name of its style.
  return std::strcmp(key, "name") == 0 || std::strcmp(key, "parent") == 0 || std::strcmp(key, "style") == 0;
}

void PushStyles(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, kStylesKey);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  // lua_setfield pops the value it stores, so this second reference is what stays on the stack for
  // the caller.
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, kStylesKey);
}

// The name of the style that table t (at the top) falls back to, or "".
std::string NextStyle(lua_State* L, const char* field, const std::string& current) {
  lua_getfield(L, -1, field);
  std::string next = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
  lua_pop(L, 1);
  // A style without a parent leads to "default"; "default" without a parent gives "", which ends
  // the chain.
  if (next.empty() && current != "default") next = "default";
  return next;
}
}  // namespace

TWindowStyle::TWindowStyle(lua_State* L, int tableIndex) {
  if (L && lua_istable(L, tableIndex)) mTable = TLuaTable(L, tableIndex);
}

bool TWindowStyle::HasOwn(const char* key) const {
  if (!IsValid()) return false;
  lua_State* L = GetLuaState();
  mTable.Push();
  lua_getfield(L, -1, key);
  bool has = !lua_isnil(L, -1);
  lua_pop(L, 2);
  return has;
}

bool TWindowStyle::Push(const char* key) const {
  lua_State* L = GetLuaState();
  if (!L) return false;
  mTable.Push();
  lua_getfield(L, -1, key);
  // Only nil continues the search, so an explicit false in the layout overrides a true in the
  // style.
  if (!lua_isnil(L, -1)) {
    lua_remove(L, -2);
    return true;
  }
  lua_pop(L, 1);  // the table stays: the chain starts from it
  std::string name = NextStyle(L, "style", "");
  lua_pop(L, 1);
  if (IsStyleOwnKey(key)) {
    lua_pushnil(L);
    return false;
  }
  PushStyles(L);
  std::set<std::string> seen;
  // The set stops circular parents: with a -> b -> a the second "a" is refused and the search ends
  // with nil.
  while (!name.empty() && seen.insert(name).second) {
    lua_getfield(L, -1, name.c_str());
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      // An undefined style name falls back to "default"; if "default" itself is undefined, the
      // search is over.
      name = name == "default" ? "" : "default";
      continue;
    }
    lua_getfield(L, -1, key);
    if (!lua_isnil(L, -1)) {
      // The stack is styles, style, value. Replacing slot -3 and popping one leaves just the
      // value.
      lua_replace(L, -3);  // over the styles table
      lua_pop(L, 1);
      return true;
    }
    lua_pop(L, 1);
    name = NextStyle(L, "parent", name);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  lua_pushnil(L);
  return false;
}

bool TWindowStyle::Has(const char* key) const {
  bool found = Push(key);
  if (GetLuaState()) lua_pop(GetLuaState(), 1);
  return found;
}

bool TWindowStyle::GetBool(const char* key, bool def) const {
  lua_State* L = GetLuaState();
  if (!L) return def;
  bool r = def;
  if (Push(key)) {
    if (lua_type(L, -1) == LUA_TBOOLEAN) r = lua_toboolean(L, -1) != 0;
    else if (lua_type(L, -1) == LUA_TNUMBER) r = lua_tonumber(L, -1) != 0;
    else if (lua_type(L, -1) == LUA_TSTRING) {
      std::string s = lua_tostring(L, -1);
      // Other strings, "True" included, read as false; values of other types, such as tables, keep
      // def.
      r = s == "true" || s == "1" || s == "yes";
    }
  }
  lua_pop(L, 1);
  return r;
}

double TWindowStyle::GetNumber(const char* key, double def) const {
  lua_State* L = GetLuaState();
  if (!L) return def;
  double r = def;
  // lua_isnumber also accepts numeric strings, so "12" reads as 12. A found value of the wrong
  // type gives def and does not resume the style search.
  if (Push(key) && lua_isnumber(L, -1)) r = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return r;
}

int TWindowStyle::GetInt(const char* key, int def) const {
  return LuaNumberToInt(GetNumber(key, def));
}

std::string TWindowStyle::GetString(const char* key, const std::string& def) const {
  lua_State* L = GetLuaState();
  if (!L) return def;
  std::string r = def;
  if (Push(key) && lua_isstring(L, -1)) r = lua_tostring(L, -1);
  lua_pop(L, 1);
  return r;
}

TFloatColor TWindowStyle::GetColor(const char* key, const TFloatColor& def) const {
  lua_State* L = GetLuaState();
  if (!L) return def;
  TFloatColor r = def;
  // Resets r, so nothing a failed read may have written to it gets out.
  if (Push(key) && !ReadLuaColor(L, -1, r)) r = def;
  lua_pop(L, 1);
  return r;
}

bool TWindowStyle::GetTable(const char* key, TLuaTable& out) const {
  lua_State* L = GetLuaState();
  if (!L) return false;
  bool ok = Push(key) && lua_istable(L, -1);
  if (ok) out = TLuaTable(L, -1);
  lua_pop(L, 1);
  return ok;
}

bool TWindowStyle::GetFunction(const char* key, TLuaFunction& out) const {
  lua_State* L = GetLuaState();
  if (!L) return false;
  bool ok = Push(key) && lua_isfunction(L, -1);
  if (ok) out = TLuaFunction(L, -1);
  lua_pop(L, 1);
  return ok;
}

bool TWindowStyle::DefineStyle(lua_State* L, int idx) {
  if (!lua_istable(L, idx)) return false;
  // Makes a negative index absolute, because the pushes below shift it: with 3 values on the
  // stack, -1 becomes 3.
  int t = idx < 0 ? lua_gettop(L) + idx + 1 : idx;
  lua_getfield(L, t, "name");
  if (!lua_isstring(L, -1)) {
    lua_pop(L, 1);
    return false;
  }
  std::string name = lua_tostring(L, -1);
  lua_pop(L, 1);
  PushStyles(L);
  // Stores a reference, not a copy, so later script changes to this table show in the style.
  lua_pushvalue(L, t);
  lua_setfield(L, -2, name.c_str());
  lua_pop(L, 1);
  return true;
}

void TWindowStyle::ClearStyles(lua_State* L) {
  lua_pushnil(L);
  lua_setfield(L, LUA_REGISTRYINDEX, kStylesKey);
}

}  // namespace engine
