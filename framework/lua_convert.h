#pragma once
// Lenient conversions between Lua values and the game's types. None of them
// reports a mismatch: a wrong type reads as the type's default.
#include <string>
#include <type_traits>

#include "framework/lua_state.h"
#include "framework/vec2.h"
#include "platform/types.h"

// A member's failure code (0 = success); it reaches Lua as a boolean "succeeded".
struct LuaResultCode {
  int code = 0;
};

// Structures read from tables. Shared by the stack conversions and zuLuaTable.
engine::TVec2 LuaReadPoint(lua_State* L, int idx);      // {x, y}; (0, 0) unless a table
engine::TIntRect LuaReadRect(lua_State* L, int idx);    // {left, top, right, bottom} or {x, y, w, h}
engine::TFloatColor LuaReadColor(lua_State* L, int idx, engine::TFloatColor dflt);  // {r, g, b, a}
void LuaPushPoint(lua_State* L, engine::TVec2 v);
void LuaPushColor(lua_State* L, const engine::TFloatColor& c);

template <class T>
T LuaGet(zuLuaState& L, int idx) {
  if constexpr (std::is_same_v<T, std::string>) {
    return L.ToString(idx);
  } else if constexpr (std::is_same_v<T, bool>) {
    return L.ToBoolean(idx);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return static_cast<T>(L.ToNumber(idx));
  } else if constexpr (std::is_same_v<T, int>) {
    return L.ToInteger(idx);
  } else if constexpr (std::is_enum_v<T>) {
    // Vocabulary values (MODE, DIR, DEPTH, AFLAG, BAG): by integer, no range check.
    return static_cast<T>(L.ToInteger(idx));
  } else if constexpr (std::is_same_v<T, engine::TVec2>) {
    return LuaReadPoint(L.GetState(), idx);
  } else if constexpr (std::is_same_v<T, zuVec2>) {
    return zuVec2(LuaReadPoint(L.GetState(), idx));
  } else if constexpr (std::is_same_v<T, engine::TIntRect>) {
    return LuaReadRect(L.GetState(), idx);
  } else if constexpr (std::is_same_v<T, engine::TFloatColor>) {
    // A number or anything else but a table stays white, opaque.
    return LuaReadColor(L.GetState(), idx, engine::TFloatColor{1, 1, 1, 1});
  } else {
    static_assert(sizeof(T) == 0, "no Lua conversion for this type");
  }
}

inline void LuaPush(zuLuaState& L, const std::string& v) { L.PushString(v); }
inline void LuaPush(zuLuaState& L, const char* v) { L.PushString(v ? v : ""); }
inline void LuaPush(zuLuaState& L, bool v) { L.PushBoolean(v); }
inline void LuaPush(zuLuaState& L, int v) { L.PushInteger(v); }
inline void LuaPush(zuLuaState& L, float v) { L.PushNumber(v); }
inline void LuaPush(zuLuaState& L, double v) { L.PushNumber(v); }
inline void LuaPush(zuLuaState& L, engine::TVec2 v) { LuaPushPoint(L.GetState(), v); }
inline void LuaPush(zuLuaState& L, const zuVec2& v) { LuaPushPoint(L.GetState(), v.ToTVec2()); }
inline void LuaPush(zuLuaState& L, const engine::TFloatColor& c) { LuaPushColor(L.GetState(), c); }
inline void LuaPushSucceeded(zuLuaState& L, int failureCode) { L.PushBoolean(failureCode == 0); }
inline void LuaPush(zuLuaState& L, LuaResultCode r) { LuaPushSucceeded(L, r.code); }
template <class E>
  requires std::is_enum_v<E>
void LuaPush(zuLuaState& L, E v) {
  L.PushInteger(static_cast<int>(v));
}
