#pragma once
// Member binding: a script class's method becomes a Lua closure over one
// native thunk per signature shape. Upvalue 1 holds a copy of the member
// pointer at its real size; upvalue 2 (with-name form) the method's name.
//
// A thunk checks only its receiver: stack index 1 must be an object table
// whose "this" is a live object of the method's class. Anything else (a dot
// call, a number, nil, a released table) is reported and the call does nothing.
// Arguments are converted by the one rule of platform/lua_values.h.
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/base_obj.h"
#include "framework/lua_state.h"
#include "framework/script_error.h"
#include "framework/vec2.h"
#include "platform/lua_values.h"

// A member may answer a failure code; it reaches Lua as "succeeded".
using engine::LuaResultCode;

namespace binding_detail {

template <class M>
struct MethodTraits;
template <class C, class R, class... P>
struct MethodTraits<R (C::*)(P...)> {
  using Class = C;
  using Result = R;
  using Params = std::tuple<P...>;
  static constexpr size_t kArity = sizeof...(P);
};
template <class C, class R, class... P>
struct MethodTraits<R (C::*)(P...) const> : MethodTraits<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct MethodTraits<R (C::*)(P...) noexcept> : MethodTraits<R (C::*)(P...)> {};
template <class C, class R, class... P>
struct MethodTraits<R (C::*)(P...) const noexcept> : MethodTraits<R (C::*)(P...)> {};

// The live receiver of the running method, or nullptr.
template <class C>
C* Receiver(zuLuaState& L) {
  lua_State* S = L.GetState();
  if (lua_type(S, 1) != LUA_TTABLE) return nullptr;  // indexing a number or nil would raise
  engine::LuaGetField(S, 1, "this");  // a table that inherits an object is that object
  void* p = lua_type(S, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(S, -1) : nullptr;
  L.Pop(1);
  return dynamic_cast<C*>(baseObj::FromScriptPointer(p));
}

// The member pointer from upvalue 1; false when the closure was not made by
// LuaRegisterMethod for this signature.
template <class M>
bool ReadMember(zuLuaState& L, M& out) {
  lua_State* S = L.GetState();
  int idx = lua_upvalueindex(1);
  if (lua_type(S, idx) != LUA_TUSERDATA || lua_objlen(S, idx) != sizeof(M)) return false;
  std::memcpy(&out, L.GetMethodUpvalue(), sizeof(M));
  return true;
}

template <class M, class Obj, size_t... I>
decltype(auto) CallWithArgs(Obj* obj, M m, zuLuaState& L, std::index_sequence<I...>) {
  using Params = typename MethodTraits<M>::Params;
  return (obj->*m)(LuaGet<std::decay_t<std::tuple_element_t<I, Params>>>(L, static_cast<int>(I) + 2)...);
}

// Shared body of the thunks whose arguments the binding reads.
template <class M>
int DispatchConverted(lua_State* S) {
  using T = MethodTraits<M>;
  zuLuaState L(S);
  M m{};
  auto* obj = ReadMember(L, m) ? Receiver<typename T::Class>(L) : nullptr;
  if (!obj) {
    ReportMissingThis(L);
    return 0;
  }
  if constexpr (std::is_void_v<typename T::Result>) {
    CallWithArgs(obj, m, L, std::make_index_sequence<T::kArity>{});
    return 0;
  } else {
    auto result = CallWithArgs(obj, m, L, std::make_index_sequence<T::kArity>{});
    LuaPush(L, result);
    return 1;
  }
}

// Shared body of the thunks whose member reads the stack itself.
template <class M, class Arg>
int DispatchRaw(lua_State* S) {
  using T = MethodTraits<M>;
  zuLuaState L(S);
  M m{};
  auto* obj = ReadMember(L, m) ? Receiver<typename T::Class>(L) : nullptr;
  if (!obj) {
    ReportMissingThis(L);
    return 0;
  }
  int n;
  if constexpr (std::is_same_v<Arg, zuLuaState&>)
    n = (obj->*m)(L);
  else
    n = (obj->*m)(S);
  // Never answer more results than the stack holds.
  int top = lua_gettop(S);
  return n < 0 ? 0 : (n > top ? top : n);
}

}  // namespace binding_detail

// The thunks by shape.
template <class M> int dispatch_method(lua_State* L) { return binding_detail::DispatchRaw<M, zuLuaState&>(L); }
template <class M> int dispatch_method_LS(lua_State* L) { return binding_detail::DispatchRaw<M, lua_State*>(L); }
template <class M> int dispatch_method_np(lua_State* L) { return binding_detail::DispatchConverted<M>(L); }
template <class M> int dispatch_method_1p(lua_State* L) { return binding_detail::DispatchConverted<M>(L); }
template <class M> int dispatch_method_P1P2(lua_State* L) { return binding_detail::DispatchConverted<M>(L); }
template <class M> int dispatch_method_P1P2P3(lua_State* L) { return binding_detail::DispatchConverted<M>(L); }
template <class M> int dispatch_method_P1P2P3P4(lua_State* L) { return binding_detail::DispatchConverted<M>(L); }
template <class M> int dispatch_method_P1P2P3P4P5(lua_State* L) { return binding_detail::DispatchConverted<M>(L); }
template <class M> int dispatch_method_R1(lua_State* L) { return binding_detail::DispatchConverted<M>(L); }
template <class M> int dispatch_method_R1P1(lua_State* L) { return binding_detail::DispatchConverted<M>(L); }
template <class M> int dispatch_method_R1P1P2(lua_State* L) { return binding_detail::DispatchConverted<M>(L); }

// Which thunk a member signature takes. Every closure carries the method's
// name, so that a report of a missing receiver names the method.
struct MethodShape {
  lua_CFunction thunk;
};

template <class M>
constexpr MethodShape ShapeOf() {
  using T = binding_detail::MethodTraits<M>;
  using P = typename T::Params;
  using R = typename T::Result;
  static_assert(std::is_base_of_v<baseObj, typename T::Class>, "script classes derive from baseObj");
  if constexpr (std::is_same_v<R, int> && std::is_same_v<P, std::tuple<zuLuaState&>>) {
    return {&dispatch_method<M>};
  } else if constexpr (std::is_same_v<R, int> && std::is_same_v<P, std::tuple<lua_State*>>) {
    return {&dispatch_method_LS<M>};
  } else if constexpr (std::is_void_v<R>) {
    static_assert(T::kArity <= 5, "at most five parameters");
    if constexpr (T::kArity == 0) return {&dispatch_method_np<M>};
    else if constexpr (T::kArity == 1) return {&dispatch_method_1p<M>};
    else if constexpr (T::kArity == 2) return {&dispatch_method_P1P2<M>};
    else if constexpr (T::kArity == 3) return {&dispatch_method_P1P2P3<M>};
    else if constexpr (T::kArity == 4) return {&dispatch_method_P1P2P3P4<M>};
    else return {&dispatch_method_P1P2P3P4P5<M>};
  } else {
    static_assert(T::kArity <= 2, "a method with a result takes at most two parameters");
    if constexpr (T::kArity == 0) return {&dispatch_method_R1<M>};
    else if constexpr (T::kArity == 1) return {&dispatch_method_R1P1<M>};
    else return {&dispatch_method_R1P1P2<M>};
  }
}

// Registers a method into the method table on top of the stack. A name
// registered twice keeps the later closure.
template <class M>
void LuaRegisterMethod(zuLuaState& L, const char* name, M method) {
  constexpr MethodShape shape = ShapeOf<M>();
  L.PushUserDataCopy(sizeof(M), &method);
  L.PushString(name);
  L.PushCClosure(shape.thunk, 2);
  L.SetField(-2, name);
}
