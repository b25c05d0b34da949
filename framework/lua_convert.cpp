/*
 * Reads points, rectangles and colours from Lua tables and pushes points and colours as new
 * tables. Each reader makes its index absolute, falls back to a default unless it finds a table,
 * and leaves the stack height as it was.
 */
#include "framework/lua_convert.h"

#include "platform/lua_values.h"

namespace {

// Inherited fields count, but only through __index tables: no script code
// runs (or raises) inside a conversion.
void RawField(lua_State* L, int table, const char* key) { engine::LuaGetField(L, table, key); }

// A negative index would point elsewhere once a field is pushed: with 5 values on the stack, -1 is
// fixed as 5. Pseudo-indices, at or below LUA_REGISTRYINDEX, pass through unchanged.
int AbsIndex(lua_State* L, int idx) { return (idx > 0 || idx <= LUA_REGISTRYINDEX) ? idx : lua_gettop(L) + idx + 1; }

}  // namespace

engine::TVec2 LuaReadPoint(lua_State* L, int idx) {
  engine::TVec2 v;
  idx = AbsIndex(L, idx);
  if (lua_type(L, idx) != LUA_TTABLE) return v;
  RawField(L, idx, "x");
  v.x = static_cast<float>(lua_tonumber(L, -1));
  RawField(L, idx, "y");
  v.y = static_cast<float>(lua_tonumber(L, -1));
  lua_pop(L, 2);
  return v;
}

engine::TIntRect LuaReadRect(lua_State* L, int idx) {
  engine::TIntRect r;
  idx = AbsIndex(L, idx);
  if (lua_type(L, idx) != LUA_TTABLE) return r;
  zuLuaState S(L);
  // Each field applies only when present, in this order; "w" and "h" come last.
  auto apply = [&](const char* key, auto&& set) {
    RawField(L, idx, key);
    if (!lua_isnil(L, -1)) set(S.ToInteger(-1));
    lua_pop(L, 1);
  };
  apply("left", [&](int v) { r.left = v; });
  apply("right", [&](int v) { r.right = v; });
  apply("x", [&](int v) { r.left = v; });
  apply("top", [&](int v) { r.top = v; });
  apply("bottom", [&](int v) { r.bottom = v; });
  apply("y", [&](int v) { r.top = v; });
  // Width and height build on the edges read so far and override "right" and "bottom": {x = 10,
  // right = 99, w = 5} gives left 10 and right 15. This is why they must come last.
  apply("w", [&](int v) { r.right = engine::SaturatingAdd(r.left, v); });
  apply("h", [&](int v) { r.bottom = engine::SaturatingAdd(r.top, v); });
  return r;
}

engine::TFloatColor LuaReadColor(lua_State* L, int idx, engine::TFloatColor c) {
  idx = AbsIndex(L, idx);
  if (lua_type(L, idx) != LUA_TTABLE) return c;
  auto apply = [&](const char* key, float& out) {
    RawField(L, idx, key);
    // The type test is strict: a string such as "0.5" leaves the default in place, although
    // lua_tonumber would convert it.
    if (lua_type(L, -1) == LUA_TNUMBER) out = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
  };
  apply("a", c.a);
  apply("r", c.r);
  apply("g", c.g);
  apply("b", c.b);
  return c;
}

void LuaPushPoint(lua_State* L, engine::TVec2 v) {
  lua_createtable(L, 0, 2);
  lua_pushnumber(L, v.x);
  lua_setfield(L, -2, "x");
  lua_pushnumber(L, v.y);
  lua_setfield(L, -2, "y");
}

void LuaPushColor(lua_State* L, const engine::TFloatColor& c) {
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
