/*
 * Converts strings, points, rectangles and colours between the Lua stack and native values. Field
 * reads go through one raw lookup that follows __index tables itself, to a bounded depth, and
 * never calls an __index function. Readers restore the stack height, while the lookups and the
 * push functions leave one new value on top.
 */
#include "platform/lua_values.h"

namespace engine {

namespace {

// Positive and pseudo indices stay as they are; with five values on the stack, -1 becomes 5 and
// still names the same slot after further pushes.
int AbsIndex(lua_State* L, int idx) { return (idx > 0 || idx <= LUA_REGISTRYINDEX) ? idx : lua_gettop(L) + idx + 1; }

// With the key on top and the table at t, replaces the key by the value.
void GetInherited(lua_State* L, int t) {
  // Anything but a table swaps the key for nil, so callers find one value in either case.
  if (lua_type(L, t) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_pushnil(L);
    return;
  }
  lua_pushvalue(L, t);  // key, table
  // The depth limit also ends a cycle of __index tables. The first table is depth 0, so up to
  // kLuaIndexDepth further ones are searched.
  for (int depth = 0;; ++depth) {
    lua_pushvalue(L, -2);
    lua_rawget(L, -2);  // key, table, value
    // lua_getmetatable pushes nothing when it fails, so each way out of this line leaves key,
    // table, value.
    if (!lua_isnil(L, -1) || depth == kLuaIndexDepth || !lua_getmetatable(L, -2)) break;
    lua_pushliteral(L, "__index");
    lua_rawget(L, -2);  // key, table, nil, metatable, __index
    // An __index that is a function or missing ends the search with the nil already found.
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
  // Resolved before the key is pushed, which would shift a relative index.
  idx = AbsIndex(L, idx);
  lua_pushstring(L, key);
  GetInherited(L, idx);
}

void LuaGetIndex(lua_State* L, int idx, int n) {
  idx = AbsIndex(L, idx);
  lua_pushinteger(L, n);
  GetInherited(L, idx);
}

std::string LuaToString(lua_State* L, int idx) {
  if (!lua_isstring(L, idx)) return {};
  size_t len = 0;
  // The explicit length keeps embedded zero bytes. A number is converted in its stack slot, so
  // don't pass a key that lua_next still needs.
  const char* s = lua_tolstring(L, idx, &len);
  return s ? std::string(s, len) : std::string();
}

TVec2 LuaReadPoint(lua_State* L, int idx) {
  TVec2 v;
  idx = AbsIndex(L, idx);
  if (lua_type(L, idx) != LUA_TTABLE) return v;
  // Both values stay on the stack until the shared pop; a missing or non-numeric coordinate reads
  // as 0.
  LuaGetField(L, idx, "x");
  v.x = static_cast<float>(lua_tonumber(L, -1));
  LuaGetField(L, idx, "y");
  v.y = static_cast<float>(lua_tonumber(L, -1));
  lua_pop(L, 2);
  return v;
}

TIntRect LuaReadRect(lua_State* L, int idx) {
  TIntRect r;
  idx = AbsIndex(L, idx);
  if (lua_type(L, idx) != LUA_TTABLE) return r;
  // Each field applies only when present, in this order; "w" and "h" come last.
  auto apply = [&](const char* key, auto&& set) {
    LuaGetField(L, idx, key);
    if (!lua_isnil(L, -1)) set(LuaToInteger(L, -1));
    lua_pop(L, 1);
  };
  // Later keys override earlier ones, and sizes count from the final left and top: {x=10,
  // right=99, w=5} gives left 10 and right 15.
  apply("left", [&](int v) { r.left = v; });
  apply("right", [&](int v) { r.right = v; });
  apply("x", [&](int v) { r.left = v; });
  apply("top", [&](int v) { r.top = v; });
  apply("bottom", [&](int v) { r.bottom = v; });
  apply("y", [&](int v) { r.top = v; });
  apply("w", [&](int v) { r.right = SaturatingAdd(r.left, v); });
  apply("h", [&](int v) { r.bottom = SaturatingAdd(r.top, v); });
  return r;
}

TFloatColor LuaReadColor(lua_State* L, int idx, TFloatColor c) {
  idx = AbsIndex(L, idx);
  if (lua_type(L, idx) != LUA_TTABLE) return c;
  auto apply = [&](const char* key, float& out) {
    LuaGetField(L, idx, key);
    // Only real numbers replace a channel of the default c; the string "0.5" is ignored, unlike in
    // ReadLuaColor.
    if (lua_type(L, -1) == LUA_TNUMBER) out = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
  };
  apply("a", c.a);
  apply("r", c.r);
  apply("g", c.g);
  apply("b", c.b);
  return c;
}

void LuaPushPoint(lua_State* L, TVec2 v) {
  lua_createtable(L, 0, 2);
  lua_pushnumber(L, v.x);
  // lua_setfield pops the value, so the table is back on top for the next field.
  lua_setfield(L, -2, "x");
  lua_pushnumber(L, v.y);
  lua_setfield(L, -2, "y");
}

void LuaPushColor(lua_State* L, const TFloatColor& c) {
  lua_createtable(L, 0, 4);
  lua_pushnumber(L, c.a);
  lua_setfield(L, -2, "a");
  lua_pushnumber(L, c.r);
  lua_setfield(L, -2, "r");
  lua_pushnumber(L, c.g);
  lua_setfield(L, -2, "g");
  lua_pushnumber(L, c.b);
  lua_setfield(L, -2, "b");
}

}  // namespace engine
