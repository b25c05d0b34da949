/*
 * Keeps Lua values alive for C++ by storing each in the Lua registry under its handle's address,
 * and reads and writes table fields through such handles. The constructor takes the value off the
 * stack, Push brings it back, and the destructor clears the registry slot, so a handle must go
 * before its global state is closed. Getters push a field on the handle's home state, convert it
 * and pop it. Setters go through SetRaw, which writes without running metamethods.
 */
#include "framework/lua_obj.h"

#include "platform/lua_values.h"
#include "framework/script_error.h"
#include "platform/lua_values.h"

namespace {
int g_serial = 0;
}  // namespace

zuLuaObj::zuLuaObj(lua_State* L, const std::string& name) : mSerial(++g_serial), mName(name) {
  // Keep the value's home state alive as long as we are: a coroutine can be
  // collected under us, its main thread cannot.
  lua_State* home = zuLuaState::MainThreadOf(L);
  // No main thread is known when L is a coroutine and MainThreadOf has not yet run on the main
  // thread. L then goes into the registry itself, under the separate key &mAnchored, so the
  // collector leaves it alone. The rawset consumes both pushes, which puts the value back on top.
  if (!home) {
    home = L;
    lua_pushlightuserdata(L, &mAnchored);
    lua_pushthread(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    mAnchored = true;
  }
  mState.Attach(home, false);
  lua_pushlightuserdata(L, this);
  // Turns value, key into key, value, the order lua_rawset expects before it pops both. A nil
  // value stores nothing, and Push later reads nil back.
  lua_insert(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

zuLuaObj::~zuLuaObj() {
  lua_State* S = mState.GetState();
  lua_pushlightuserdata(S, this);
  lua_pushnil(S);
  lua_rawset(S, LUA_REGISTRYINDEX);
  // The anchor goes last, since it may be all that keeps S alive.
  if (mAnchored) {
    lua_pushlightuserdata(S, &mAnchored);
    lua_pushnil(S);
    lua_rawset(S, LUA_REGISTRYINDEX);
  }
}

void zuLuaObj::Push() {
  lua_State* S = mState.GetState();
  lua_pushlightuserdata(S, this);
  lua_rawget(S, LUA_REGISTRYINDEX);
}

void zuLuaObj::PushTo(zuLuaState& to) {
  lua_State* S = mState.GetState();
  lua_State* T = to.GetState();
  // All threads of one global state share the registry, so T can read the slot itself.
  if (zuLuaState::SameGlobalState(S, T)) {
    lua_pushlightuserdata(T, this);
    lua_rawget(T, LUA_REGISTRYINDEX);
    return;
  }
  Push();
  bool ok = zuLuaState::CopyValue(S, -1, T);
  lua_pop(S, 1);
  // CopyValue has pushed nil on T by now, so T gains one value on failure too.
  if (!ok) GlobalLuaError("zuLuaObj::PushTo", "Cannot move the value of '" + mName + "' between Lua states");
}

size_t zuLuaObj::GetLength() {
  Push();
  size_t n = lua_objlen(mState.GetState(), -1);
  mState.Pop(1);
  return n;
}

bool zuLuaObj::IsFunction() {
  Push();
  bool r = mState.IsFunction(-1);
  mState.Pop(1);
  return r;
}

bool zuLuaObj::IsTable() {
  Push();
  bool r = mState.IsTable(-1);
  mState.Pop(1);
  return r;
}

// --- zuLuaTable ---------------------------------------------------------------

// Fields are read as scripts see them, inherited ones included, but no script code runs.
void zuLuaTable::PushField(const char* key) {
  Push();
  lua_State* S = GetLua().GetState();
  engine::LuaGetField(S, -1, key);
  // Drops the table from beneath the field, leaving a net gain of one value.
  lua_remove(S, -2);
}

void zuLuaTable::PushElement(int index) {
  Push();
  lua_State* S = GetLua().GetState();
  engine::LuaGetIndex(S, -1, index);
  lua_remove(S, -2);
}

std::string zuLuaTable::GetString(const char* key) {
  PushField(key);
  std::string s = GetLua().ToString(-1);
  GetLua().Pop(1);
  return s;
}

float zuLuaTable::GetNumber(const char* key) {
  PushField(key);
  // A float holds whole numbers exactly only up to 16777216; 16777217 comes back as 16777216.
  float v = static_cast<float>(GetLua().ToNumber(-1));
  GetLua().Pop(1);
  return v;
}

int zuLuaTable::GetInt(const char* key) {
  PushField(key);
  int v = GetLua().ToInteger(-1);
  GetLua().Pop(1);
  return v;
}

std::unique_ptr<zuLuaTable> zuLuaTable::GetTable(const char* key) {
  PushField(key);
  if (!GetLua().IsTable(-1)) {
    GetLua().Pop(1);
    return nullptr;
  }
  // The new handle's constructor pops the field, so only the non-table path pops by hand.
  return std::make_unique<zuLuaTable>(GetLua().GetState(), key);
}

std::unique_ptr<zuLuaObj> zuLuaTable::GetObj(const char* key) {
  PushField(key);
  // Unlike GetTable, a nil field still yields a handle, one whose Push gives nil.
  return std::make_unique<zuLuaObj>(GetLua().GetState(), key);
}

bool zuLuaTable::HasField(const char* key) {
  PushField(key);
  bool has = !GetLua().IsNil(-1);
  GetLua().Pop(1);
  return has;
}

std::string zuLuaTable::GetStringAt(int index) {
  PushElement(index);
  std::string s = GetLua().ToString(-1);
  GetLua().Pop(1);
  return s;
}

float zuLuaTable::GetNumberAt(int index) {
  PushElement(index);
  float v = static_cast<float>(GetLua().ToNumber(-1));
  GetLua().Pop(1);
  return v;
}

namespace {
// Runs set() with the table and the key pushed; set pushes the value.
template <class F>
void SetRaw(zuLuaTable& t, const char* key, F&& pushValue) {
  t.Push();
  lua_State* S = t.GetLua().GetState();
  // On a handle that holds no table the write is dropped and pushValue does not run.
  if (lua_type(S, -1) != LUA_TTABLE) {
    lua_pop(S, 1);
    return;
  }
  lua_pushstring(S, key);
  pushValue(S);
  // Index -3 is the table only if pushValue left exactly one value above the key.
  lua_rawset(S, -3);
  lua_pop(S, 1);
}
}  // namespace

void zuLuaTable::SetField(const char* key, zuLuaObj& value) {
  bool ok = true;
  SetRaw(*this, key, [&](lua_State* S) {
    value.Push();
    lua_State* from = value.GetLua().GetState();
    ok = zuLuaState::CopyValue(from, -1, S);
    // When both handles share one state, the stack here is table, key, value, copy; this pop
    // leaves the single value SetRaw needs.
    lua_pop(from, 1);
  });
  // Reported once SetRaw has balanced the stack. The failed value arrived as nil, so the key is
  // already cleared.
  if (!ok)
    GlobalLuaError("zuLuaTable::SetField",
                   std::string("Cannot move the value of '") + value.GetName() + "' between Lua states into '" + key + "'");
}

void zuLuaTable::SetInt(const char* key, int value) {
  SetRaw(*this, key, [&](lua_State* S) { lua_pushinteger(S, value); });
}

void zuLuaTable::SetNumber(const char* key, double value) {
  SetRaw(*this, key, [&](lua_State* S) { lua_pushnumber(S, value); });
}

void zuLuaTable::SetString(const char* key, const std::string& value) {
  SetRaw(*this, key, [&](lua_State* S) { lua_pushlstring(S, value.data(), value.size()); });
}

// Removes only the table's own entry; an inherited value shows through again, so HasField may
// still be true.
void zuLuaTable::ClearField(const char* key) {
  SetRaw(*this, key, [&](lua_State* S) { lua_pushnil(S); });
}

engine::TVec2 zuLuaTable::GetPointField(const char* key) {
  PushField(key);
  engine::TVec2 v = engine::LuaReadPoint(GetLua().GetState(), -1);
  GetLua().Pop(1);
  return v;
}

engine::TIntRect zuLuaTable::GetRectField(const char* key) {
  PushField(key);
  engine::TIntRect r = engine::LuaReadRect(GetLua().GetState(), -1);
  GetLua().Pop(1);
  return r;
}

engine::TFloatColor zuLuaTable::GetColorField(const char* key) {
  PushField(key);
  engine::TFloatColor c = engine::LuaReadColor(GetLua().GetState(), -1, engine::TFloatColor{0, 0, 0, 0});
  GetLua().Pop(1);
  return c;
}
