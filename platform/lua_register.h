#pragma once
// The engine's registration of free functions as Lua globals by their parameter
// types: the closure's one upvalue holds the function pointer; arguments are read
// from index 1 on by type, by the rule of lua_values.h, without type checks, and
// a result is pushed by the same header.
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/lua.h"
#include "platform/lua_values.h"

namespace engine {

namespace lua_register_detail {

template <class T>
T Read(lua_State* L, int idx) {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, const char*>) {
    const char* s = lua_tostring(L, idx);
    return s ? s : "";
  } else {
    return LuaGet<U>(L, idx);
  }
}

template <class R>
int Push(lua_State* L, R&& r) {
  LuaPush(L, r);
  return 1;
}

template <class R, class... P, size_t... I>
int Call(lua_State* L, R (*fn)(P...), std::index_sequence<I...>) {
  // Arguments become values before the call, so the order of reading is fixed.
  std::tuple<std::decay_t<P>...> args{Read<P>(L, static_cast<int>(I) + 1)...};
  if constexpr (std::is_void_v<R>) {
    fn(std::get<I>(args)...);
    return 0;
  } else {
    return Push(L, fn(std::get<I>(args)...));
  }
}

template <class R, class... P>
int Thunk(lua_State* L) {
  using Fn = R (*)(P...);
  Fn fn;
  std::memcpy(&fn, lua_touserdata(L, lua_upvalueindex(1)), sizeof fn);
  return Call(L, fn, std::index_sequence_for<P...>{});
}

}  // namespace lua_register_detail

template <class R, class... P>
void RegisterEngineFunction(lua_State* L, const char* name, R (*fn)(P...)) {
  // The pointer is kept at its own size in a userdata of the closure.
  void* box = lua_newuserdata(L, sizeof fn);
  std::memcpy(box, &fn, sizeof fn);
  lua_pushcclosure(L, &lua_register_detail::Thunk<R, P...>, 1);
  lua_setfield(L, LUA_GLOBALSINDEX, name);
}

}  // namespace engine
