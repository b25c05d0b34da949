#pragma once
// The value helpers every Lua binding shares, the platform's and the game's:
// one rule turns a script's number into an integer. It is truncated toward
// zero and saturates at the integer type's bounds; NaN reads as 0. A plain
// static_cast of a number that does not fit (1e300, -inf) is undefined.
#include <cstdint>
#include <limits>
#include <type_traits>

#include "platform/lua.h"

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

// The value at idx as an integer: a number (or a numeric string) by the rule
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

// How many __index tables a read follows before it gives up (nil).
constexpr int kLuaIndexDepth = 16;

// Push t[key] (t[n]) as a script reads it, except that only a metatable's
// __index that is a table is followed, raw at each level and at most
// kLuaIndexDepth deep: no metamethod function, and so no script code, runs
// inside a conversion. nil when the value at idx is not a table.
void LuaGetField(lua_State* L, int idx, const char* key);
void LuaGetIndex(lua_State* L, int idx, int n);

}  // namespace engine
