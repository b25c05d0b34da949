#include "platform/lua_values.h"

namespace engine {

namespace {

int AbsIndex(lua_State* L, int idx) { return (idx > 0 || idx <= LUA_REGISTRYINDEX) ? idx : lua_gettop(L) + idx + 1; }

// With the key on top and the table at t, replaces the key by the value.
void GetInherited(lua_State* L, int t) {
  if (lua_type(L, t) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_pushnil(L);
    return;
  }
  lua_pushvalue(L, t);  // key, table
  for (int depth = 0;; ++depth) {
    lua_pushvalue(L, -2);
    lua_rawget(L, -2);  // key, table, value
    if (!lua_isnil(L, -1) || depth == kLuaIndexDepth || !lua_getmetatable(L, -2)) break;
    lua_pushliteral(L, "__index");
    lua_rawget(L, -2);  // key, table, nil, metatable, __index
    if (lua_type(L, -1) != LUA_TTABLE) {
      lua_pop(L, 2);
      break;
    }
    lua_replace(L, -4);  // key, __index, nil, metatable
    lua_pop(L, 2);
  }
  lua_replace(L, -3);  // value, table
  lua_pop(L, 1);
}

}  // namespace

void LuaGetField(lua_State* L, int idx, const char* key) {
  idx = AbsIndex(L, idx);
  lua_pushstring(L, key);
  GetInherited(L, idx);
}

void LuaGetIndex(lua_State* L, int idx, int n) {
  idx = AbsIndex(L, idx);
  lua_pushinteger(L, n);
  GetInherited(L, idx);
}

}  // namespace engine
