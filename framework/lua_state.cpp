/*
 * Manages the lifetime of a wrapped lua_State and moves values between states. MainThreadOf and
 * SameGlobalState both rely on the registry that the threads of a global state share. CopyValue
 * uses the latter to choose between a direct move and a copy by type, and XMove applies the same
 * choice to a run of values. The stack methods expect a state to be attached.
 */
#include "framework/lua_state.h"

#include <cstring>

#include "framework/script_error.h"

namespace {
// Registry key under which a global state remembers its main thread.
char kMainThreadKey;
}  // namespace

// The old state is released first, so L must not be a state this wrapper already owns: it would be
// closed before being stored.
void zuLuaState::Attach(lua_State* L, bool owns) {
  Release();
  mL = L;
  mOwns = owns;
}

void zuLuaState::Release() {
  if (mOwns && mL) lua_close(mL);
  mL = nullptr;
  mOwns = false;
}

void zuLuaState::PushUserDataCopy(size_t size, const void* bytes) {
  void* p = lua_newuserdata(mL, size);
  // With size 0 nothing is read, so bytes may then be null.
  if (size) std::memcpy(p, bytes, size);
}

void zuLuaState::SetGlobalNumber(const char* name, double v) {
  lua_pushnumber(mL, v);
  lua_setglobal(mL, name);
}

// The new thread is also left on this stack; that reference keeps it from being collected until it
// is popped.
lua_State* zuLuaState::NewThread() {
  // Plain Lua 5.1 has no JIT to switch off for the thread.
  return lua_newthread(mL);
}

std::string zuLuaState::GetUpvalueName() const {
  int idx = lua_upvalueindex(2);
  // The type is tested first because lua_tolstring would turn a number into a string in place. A
  // missing upvalue gives an empty name.
  if (lua_type(mL, idx) != LUA_TSTRING) return {};
  size_t len = 0;
  const char* s = lua_tolstring(mL, idx, &len);
  return std::string(s, len);
}

void zuLuaState::PushObject(const char* className, void* object) {
  lua_createtable(mL, 0, 0);
  lua_getglobal(mL, "vtable");
  // A missing or damaged vtable counts as "class unknown", never as an error.
  if (lua_type(mL, -1) == LUA_TTABLE) {
    lua_getfield(mL, -1, className);
  } else {
    lua_pushnil(mL);
  }
  // Removes vtable, so the class table or nil lies directly above the new object table. For an
  // unknown class the field "this" is not set either.
  lua_remove(mL, -2);
  if (lua_type(mL, -1) == LUA_TTABLE) {
    lua_setmetatable(mL, -2);
    lua_pushlightuserdata(mL, object);
    lua_setfield(mL, -2, "this");
  } else {
    lua_pop(mL, 1);
  }
}

// Caption "x" over a stack of true and nil gives the lines "x", "1: boolean true" and "2: nil".
std::string zuLuaState::DumpStack(const char* caption) const {
  std::string out = caption ? caption : "";
  int top = lua_gettop(mL);
  for (int i = 1; i <= top; ++i) {
    out += "\n";
    out += std::to_string(i);
    out += ": ";
    out += lua_typename(mL, lua_type(mL, i));
    switch (lua_type(mL, i)) {
      case LUA_TSTRING:
      case LUA_TNUMBER:
        out += " ";
        out += ToString(i);
        break;
      case LUA_TBOOLEAN:
        out += lua_toboolean(mL, i) ? " true" : " false";
        break;
      default:
        break;
    }
  }
  return out;
}

lua_State* zuLuaState::MainThreadOf(lua_State* L) {
  if (!L) return nullptr;
  bool isMain = lua_pushthread(L) == 1;
  lua_pop(L, 1);
  // Each call on the main thread records it; a coroutine can only read what such a call left
  // behind, and gets nullptr before the first one.
  if (isMain) {
    lua_pushlightuserdata(L, &kMainThreadKey);
    lua_pushlightuserdata(L, L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return L;
  }
  lua_pushlightuserdata(L, &kMainThreadKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  auto* main = static_cast<lua_State*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return main;
}

bool zuLuaState::SameGlobalState(lua_State* a, lua_State* b) {
  // Two null pointers also count as the same state.
  if (a == b) return true;
  if (!a || !b) return false;
  // Every thread of one global state shares its registry.
  lua_pushvalue(a, LUA_REGISTRYINDEX);
  const void* ra = lua_topointer(a, -1);
  lua_pop(a, 1);
  lua_pushvalue(b, LUA_REGISTRYINDEX);
  const void* rb = lua_topointer(b, -1);
  lua_pop(b, 1);
  return ra == rb;
}

bool zuLuaState::CopyValue(lua_State* from, int idx, lua_State* to) {
  if (SameGlobalState(from, to)) {
    // Duplicates before moving, so the source stack ends as it began.
    lua_pushvalue(from, idx);
    if (from != to) lua_xmove(from, to, 1);
    return true;
  }
  switch (lua_type(from, idx)) {
    case LUA_TNIL:
    case LUA_TNONE:
      lua_pushnil(to);
      return true;
    case LUA_TBOOLEAN:
      lua_pushboolean(to, lua_toboolean(from, idx));
      return true;
    case LUA_TNUMBER:
      lua_pushnumber(to, lua_tonumber(from, idx));
      return true;
    case LUA_TSTRING: {
      size_t len = 0;
      const char* s = lua_tolstring(from, idx, &len);
      lua_pushlstring(to, s, len);
      return true;
    }
    default:
      lua_pushnil(to);
      return false;
  }
}

void zuLuaState::XMove(zuLuaState& to, int n) {
  if (n <= 0) return;
  if (SameGlobalState(mL, to.mL)) {
    lua_xmove(mL, to.mL, n);
    return;
  }
  bool ok = true;
  // With 5 values on the stack and n = 2, base is 4: slots 4 and 5 are copied in order, then the
  // top is cut to 3.
  int base = lua_gettop(mL) - n + 1;
  // CopyValue stands before "&& ok" so that it still runs after a failure; otherwise the target
  // would receive fewer than n values.
  for (int i = 0; i < n; ++i) ok = CopyValue(mL, base + i, to.mL) && ok;
  lua_settop(mL, base - 1);
  if (!ok) GlobalLuaError("zuLuaState::XMove", "Only plain values can move between Lua states");
}
