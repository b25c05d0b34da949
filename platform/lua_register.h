#pragma once
// The one way free functions become Lua globals: a domain lists its functions
// in one table of LuaFunction and registers the table, in its order (a name
// listed twice keeps the later function).
//
// LuaForward<&fn> is the lua_CFunction of a native function taken by its
// parameter types: the arguments are read from index 1 on by the rule of
// lua_values.h, without type checks, the function is called, and a result is
// pushed by the same header. A function that reads the stack itself is listed
// as it is.
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/lua.h"
#include "platform/lua_values.h"

namespace engine {

struct LuaFunction {
  const char* name;
  lua_CFunction fn;
};

inline void RegisterLuaFunctions(lua_State* L, std::span<const LuaFunction> functions) {
  for (const LuaFunction& f : functions) {
    lua_pushcfunction(L, f.fn);
    lua_setfield(L, LUA_GLOBALSINDEX, f.name);
  }
}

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

template <class F>
struct Signature;
template <class R, class... P>
struct Signature<R (*)(P...)> {
  using Result = R;
  using Args = std::tuple<std::decay_t<P>...>;
};
template <class R, class... P>
struct Signature<R (*)(P...) noexcept> : Signature<R (*)(P...)> {};

template <auto Fn, size_t... I>
int Call(lua_State* L, std::index_sequence<I...>) {
  using S = Signature<decltype(Fn)>;
  // Arguments become values before the call, so the order of reading is fixed.
  typename S::Args args{Read<std::tuple_element_t<I, typename S::Args>>(L, static_cast<int>(I) + 1)...};
  if constexpr (std::is_void_v<typename S::Result>) {
    Fn(std::get<I>(args)...);
    return 0;
  } else {
    LuaPush(L, Fn(std::get<I>(args)...));
    return 1;
  }
}

}  // namespace lua_register_detail

template <auto Fn>
int LuaForward(lua_State* L) {
  using Args = typename lua_register_detail::Signature<decltype(Fn)>::Args;
  return lua_register_detail::Call<Fn>(L, std::make_index_sequence<std::tuple_size_v<Args>>{});
}

}  // namespace engine
