#pragma once
// zuLuaState: our thin handle on one lua_State. Bindings wrap the incoming
// state without owning it; a wrapper that owns its state closes it.
#include <cstddef>
#include <string>

#include "platform/lua.h"
#include "platform/lua_sandbox.h"
#include "platform/lua_values.h"

class zuLuaState {
 public:
  zuLuaState() = default;
  explicit zuLuaState(lua_State* L) : mL(L) {}
  ~zuLuaState() { Release(); }
  zuLuaState(const zuLuaState&) = delete;
  zuLuaState& operator=(const zuLuaState&) = delete;

  void Attach(lua_State* L, bool owns);
  void Release();

  lua_State* GetState() const { return mL; }
  lua_State* GetLuaState() const { return mL; }
  bool IsValid() const { return mL != nullptr; }

  // Stack
  int GetTop() const { return lua_gettop(mL); }
  void Pop(int n = 1) { lua_settop(mL, -n - 1); }
  void Insert(int idx) { lua_insert(mL, idx); }
  void Remove(int idx) { lua_remove(mL, idx); }
  void PushValue(int idx) { lua_pushvalue(mL, idx); }

  // Types
  int GetType(int idx) const { return lua_type(mL, idx); }
  std::string GetTypeName(int type) const { return lua_typename(mL, type); }
  bool IsNumber(int idx) const { return lua_isnumber(mL, idx) != 0; }
  bool IsString(int idx) const { return lua_isstring(mL, idx) != 0; }  // numbers count
  bool IsTable(int idx) const { return lua_type(mL, idx) == LUA_TTABLE; }
  bool IsFunction(int idx) const { return lua_type(mL, idx) == LUA_TFUNCTION; }
  bool IsBoolean(int idx) const { return lua_type(mL, idx) == LUA_TBOOLEAN; }
  bool IsNil(int idx) const { return lua_type(mL, idx) == LUA_TNIL; }
  bool IsLightUserData(int idx) const { return lua_type(mL, idx) == LUA_TLIGHTUSERDATA; }

  // Reads
  double ToNumber(int idx) const { return lua_tonumber(mL, idx); }
  bool ToBoolean(int idx) const { return lua_toboolean(mL, idx) != 0; }
  void* ToUserData(int idx) const { return lua_touserdata(mL, idx); }
  std::string ToString(int idx) const { return engine::LuaToString(mL, idx); }  // empty unless a string or number
  int ToInteger(int idx) const { return engine::LuaToInteger(mL, idx); }       // booleans give 0 or 1

  // Pushes
  void PushNumber(double v) { lua_pushnumber(mL, v); }
  void PushInteger(int v) { lua_pushinteger(mL, v); }
  void PushBoolean(bool v) { lua_pushboolean(mL, v ? 1 : 0); }
  void PushNil() { lua_pushnil(mL); }
  void PushString(const std::string& s) { lua_pushlstring(mL, s.data(), s.size()); }
  void PushLightUserData(void* p) { lua_pushlightuserdata(mL, p); }
  void PushCFunction(lua_CFunction fn) { lua_pushcclosure(mL, fn, 0); }
  void PushCClosure(lua_CFunction fn, int upvalues) { lua_pushcclosure(mL, fn, upvalues); }
  void PushUserDataCopy(size_t size, const void* bytes);

  // Tables
  void CreateTable() { lua_createtable(mL, 0, 0); }
  void GetField(int idx, const char* key) { lua_getfield(mL, idx, key); }
  void SetField(int idx, const char* key) { lua_setfield(mL, idx, key); }
  void GetTable(int idx) { lua_gettable(mL, idx); }
  void SetTable(int idx) { lua_settable(mL, idx); }
  void GetGlobal(const char* name) { lua_getglobal(mL, name); }
  void SetGlobal(const char* name) { lua_setglobal(mL, name); }
  void SetGlobalNumber(const char* name, double v);
  void SetMetatable(int idx) { lua_setmetatable(mL, idx); }
  size_t ObjLen(int idx) const { return lua_objlen(mL, idx); }

  // Calls and threads
  int PCall(int nargs, int nresults, int handler) { return lua_pcall(mL, nargs, nresults, handler); }
  lua_State* NewThread();
  int Resume(int nargs) { return lua_resume(mL, nargs); }
  // Moves n values to another state. Across global states only plain values
  // copy; the others arrive as nil and are reported.
  void XMove(zuLuaState& to, int n);

  int LoadBuffer(const char* buffer, size_t size, const char* chunkName) {
    return engine::LoadContentChunk(mL, buffer, size, chunkName);
  }

  // The running closure's upvalues: 1 holds the member pointer, 2 the method name.
  void* GetMethodUpvalue() const { return lua_touserdata(mL, lua_upvalueindex(1)); }
  std::string GetUpvalueName() const;

  // Pushes the object table of a game object: a table with field "this" and the
  // class table vtable[className] as metatable; a plain table when the class is unknown.
  void PushObject(const char* className, void* object);

  // Forms a picture of the stack (for a debugger); shows nothing, changes nothing.
  std::string DumpStack(const char* caption) const;

  // The state that lives as long as L's global state: L itself when it is the
  // main thread, else the main thread remembered for it (nullptr when none is known).
  static lua_State* MainThreadOf(lua_State* L);
  // True when a and b share one global state (any value may move between them).
  static bool SameGlobalState(lua_State* a, lua_State* b);
  // Pushes the value at idx of `from` onto `to`; false (nil pushed) for a value
  // that cannot leave its global state (tables, functions, userdata, threads).
  static bool CopyValue(lua_State* from, int idx, lua_State* to);

 private:
  bool mOwns = false;
  lua_State* mL = nullptr;
};

// The one conversion rule of platform/lua_values.h on a wrapped state.
template <class T>
T LuaGet(zuLuaState& L, int idx) {
  return engine::LuaGet<T>(L.GetState(), idx);
}
template <class V>
void LuaPush(zuLuaState& L, const V& v) {
  engine::LuaPush(L.GetState(), v);
}
