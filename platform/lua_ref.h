#pragma once
// Thin holders of Lua values kept across calls (tables, functions), as registry
// references in the state's main thread. Move-only; the reference is released
// with the holder.
#include <string>

#include "platform/lua.h"
#include "platform/types.h"

namespace engine {

class TLuaRef {
 public:
  TLuaRef() = default;
  // References the value at idx of L (any thread of the state).
  TLuaRef(lua_State* L, int idx);
  ~TLuaRef() { Release(); }
  TLuaRef(TLuaRef&& o) noexcept;
  TLuaRef& operator=(TLuaRef&& o) noexcept;
  TLuaRef(const TLuaRef&) = delete;
  TLuaRef& operator=(const TLuaRef&) = delete;

  bool IsValid() const { return mL && mRef >= 0; }
  // Pushes the value on L (nil when empty).
  void Push(lua_State* L) const;
  void Push() const { Push(mL); }
  lua_State* GetState() const { return mL; }
  void Release();

 protected:
  lua_State* mL = nullptr;  // the main thread
  int mRef = LUA_NOREF;
};

class TLuaTable : public TLuaRef {
 public:
  using TLuaRef::TLuaRef;
  std::string GetString(const char* key, const std::string& def = "") const;
  double GetNumber(const char* key, double def = 0) const;
  bool GetBool(const char* key, bool def = false) const;
  double GetNumberAt(int index, double def = 0) const;
  std::string GetStringAt(int index, const std::string& def = "") const;
  int Length() const;
  // A table or colour held in a field of this table.
  bool GetTable(const char* key, TLuaTable& out) const;
  TFloatColor GetColor(const char* key, const TFloatColor& def = {}) const;
};

class TLuaFunction : public TLuaRef {
 public:
  using TLuaRef::TLuaRef;
  // Calls the function protected; errors go to the script's reporter under `title`.
  bool Call(int nargs, int nresults, const char* title) const;
};

// Reads a colour {r, g, b, a} (elements 1..4 or fields r, g, b, a; alpha 1 when
// missing), a packed ARGB number, or a "rrggbb"/"rrggbbaa" string at idx.
bool ReadLuaColor(lua_State* L, int idx, TFloatColor& out);

// A Lua 5.1 string literal for text built into a chunk: quotes, backslashes and
// every control byte escaped.
std::string LuaStringLiteral(const std::string& s);

}  // namespace engine
