#pragma once
// The typed helpers every Lua binding shares, the engine's and the game's, and
// the one rule by which a script's value reaches native code. Nothing here
// reports a mismatch: a value of the wrong type reads as the type's default.
//
//   integer  a number (or numeric string) truncated toward zero, saturating at
//            the integer type's bounds, NaN as 0; a boolean as 0 or 1 (LuaGet);
//            anything else 0. LuaToInt reads numbers only: the engine's own
//            functions take a count or an id, where a boolean is no number.
//   float    lua_tonumber: a number or numeric string, else 0
//   boolean  Lua's truth: nil and false are false, everything else true
//   string   a string's bytes (all of them) or a number's text, else ""
//   point    {x, y}; (0, 0) unless a table
//   rect     {left, top, right, bottom} or {x, y, w, h}; fields apply when present
//   colour   {r, g, b, a}, each a number or left as it was (white, opaque)
//   enum     by integer, no range check
// Tables are read through __index tables only, so no script code runs inside a
// conversion.
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/lua.h"
#include "platform/types.h"

namespace engine {

template <class T = int>
T LuaNumberToInt(lua_Number n) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "an integer type");
  if (!(n == n)) return T{};
  // The bounds as numbers: the upper one of a 64-bit type rounds up to 2^63
  // (or 2^64), so the test is >= and the type's own maximum is answered.
  constexpr lua_Number lo = static_cast<lua_Number>(std::numeric_limits<T>::min());
  constexpr lua_Number hi = static_cast<lua_Number>(std::numeric_limits<T>::max());
  if (n <= lo) return std::numeric_limits<T>::min();
  if (n >= hi) return std::numeric_limits<T>::max();
  return static_cast<T>(n);
}

// The number at idx as an integer: a number (or a numeric string) by the rule
// above, anything else 0.
template <class T = int>
T LuaToInt(lua_State* L, int idx) {
  return LuaNumberToInt<T>(lua_tonumber(L, idx));
}

// luaL_checknumber and luaL_optnumber (a wrong type raises their usual Lua error), then the rule.
template <class T = int>
T LuaCheckInt(lua_State* L, int idx) {
  return LuaNumberToInt<T>(luaL_checknumber(L, idx));
}
template <class T = int>
T LuaOptInt(lua_State* L, int idx, T dflt) {
  return lua_isnoneornil(L, idx) ? dflt : LuaCheckInt<T>(L, idx);
}

// A script function's integer argument: a boolean as 0 or 1, else LuaToInt.
template <class T = int>
T LuaToInteger(lua_State* L, int idx) {
  if (lua_type(L, idx) == LUA_TBOOLEAN) return static_cast<T>(lua_toboolean(L, idx) ? 1 : 0);
  return LuaToInt<T>(L, idx);
}

std::string LuaToString(lua_State* L, int idx);

// How many __index tables a read follows before it gives up (nil).
constexpr int kLuaIndexDepth = 16;

// Push t[key] (t[n]) as a script reads it, except that only a metatable's
// __index that is a table is followed, raw at each level and at most
// kLuaIndexDepth deep: no metamethod function, and so no script code, runs
// inside a conversion. nil when the value at idx is not a table.
void LuaGetField(lua_State* L, int idx, const char* key);
void LuaGetIndex(lua_State* L, int idx, int n);

TVec2 LuaReadPoint(lua_State* L, int idx);
TIntRect LuaReadRect(lua_State* L, int idx);
TFloatColor LuaReadColor(lua_State* L, int idx, TFloatColor dflt);
void LuaPushPoint(lua_State* L, TVec2 v);
void LuaPushColor(lua_State* L, const TFloatColor& c);

// A native failure code (0 = success); it reaches Lua as a boolean "succeeded".
struct LuaResultCode {
  int code = 0;
};

// A type of the game that reads and pushes as a point.
template <class T>
concept LuaPointLike = !std::is_same_v<T, TVec2> && requires(const T& v) {
  { v.ToTVec2() } -> std::convertible_to<TVec2>;
  T(TVec2{});
};

template <class T>
T LuaGet(lua_State* L, int idx) {
  if constexpr (std::is_same_v<T, bool>) {
    return lua_toboolean(L, idx) != 0;
  } else if constexpr (std::is_integral_v<T>) {
    return LuaToInteger<T>(L, idx);
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(LuaToInteger<int>(L, idx));
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(lua_tonumber(L, idx));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return LuaToString(L, idx);
  } else if constexpr (std::is_same_v<T, TVec2>) {
    return LuaReadPoint(L, idx);
  } else if constexpr (LuaPointLike<T>) {
    return T(LuaReadPoint(L, idx));
  } else if constexpr (std::is_same_v<T, TIntRect>) {
    return LuaReadRect(L, idx);
  } else if constexpr (std::is_same_v<T, TFloatColor>) {
    return LuaReadColor(L, idx, TFloatColor{1, 1, 1, 1});
  } else {
    static_assert(sizeof(T) == 0, "no Lua conversion for this type");
  }
}

// Each pushes one value.
inline void LuaPush(lua_State* L, bool v) { lua_pushboolean(L, v ? 1 : 0); }
inline void LuaPush(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
inline void LuaPush(lua_State* L, const char* v) { lua_pushstring(L, v ? v : ""); }
inline void LuaPush(lua_State* L, TVec2 v) { LuaPushPoint(L, v); }
inline void LuaPush(lua_State* L, const TFloatColor& c) { LuaPushColor(L, c); }
inline void LuaPushSucceeded(lua_State* L, int failureCode) { lua_pushboolean(L, failureCode == 0); }
inline void LuaPush(lua_State* L, LuaResultCode r) { LuaPushSucceeded(L, r.code); }
template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
void LuaPush(lua_State* L, T v) {
  // An unsigned value as wide as lua_Integer would turn negative on the way.
  if constexpr (std::is_integral_v<T> && (std::is_signed_v<T> || sizeof(T) < sizeof(lua_Integer)))
    lua_pushinteger(L, static_cast<lua_Integer>(v));
  else
    lua_pushnumber(L, static_cast<lua_Number>(v));
}
template <class E>
  requires std::is_enum_v<E>
void LuaPush(lua_State* L, E v) {
  lua_pushinteger(L, static_cast<lua_Integer>(v));
}
template <LuaPointLike T>
void LuaPush(lua_State* L, const T& v) {
  LuaPushPoint(L, v.ToTVec2());
}

}  // namespace engine
