#pragma once
// zuLuaObj: a handle on one Lua value, kept alive in the registry under the
// handle's own address. zuLuaTable: a handle on a table, with typed accessors
// that leave the stack as they found it and give defaults for missing fields.
#include <memory>
#include <string>

#include "framework/lua_state.h"
#include "platform/types.h"

class zuLuaObj {
 public:
  // Takes (pops) the value on top of L's stack.
  zuLuaObj(lua_State* L, const std::string& name);
  virtual ~zuLuaObj();
  zuLuaObj(const zuLuaObj&) = delete;
  zuLuaObj& operator=(const zuLuaObj&) = delete;

  void Push();
  // Pushes the value onto another state: directly within one global state;
  // across global states only plain values copy (others push nil and report).
  void PushTo(zuLuaState& to);

  zuLuaState& GetLua() { return mState; }
  size_t GetLength();
  bool IsFunction();
  bool IsTable();
  int GetSerial() const { return mSerial; }
  const std::string& GetName() const { return mName; }

 private:
  int mSerial;
  std::string mName;
  zuLuaState mState;       // the main thread of the value's global state, not owned
  bool mAnchored = false;  // a coroutine state kept alive because no main thread is known
};

class zuLuaTable : public zuLuaObj {
 public:
  zuLuaTable(lua_State* L, const std::string& name) : zuLuaObj(L, name) {}

  std::string GetString(const char* key);
  float GetNumber(const char* key);
  int GetInt(const char* key);
  std::unique_ptr<zuLuaTable> GetTable(const char* key);  // nullptr unless a table
  std::unique_ptr<zuLuaObj> GetObj(const char* key);
  bool HasField(const char* key);
  void PushField(const char* key);   // leaves t[key] on the stack
  void PushElement(int index);       // leaves t[index] on the stack
  std::string GetStringAt(int index);
  float GetNumberAt(int index);

  void SetField(const char* key, zuLuaObj& value);
  void SetInt(const char* key, int value);
  void SetNumber(const char* key, double value);
  void SetString(const char* key, const std::string& value);
  void ClearField(const char* key);

  engine::TVec2 GetPointField(const char* key);
  engine::TIntRect GetRectField(const char* key);
  engine::TFloatColor GetColorField(const char* key);  // missing fields read 0
};
