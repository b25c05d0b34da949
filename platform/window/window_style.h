#pragma once
// TWindowStyle: typed reads of a window's layout table. A key missing from the
// table is looked up in the style the table names ("style", default "default"),
// then in that style's "parent" and so on, ending at the style "default".
// Styles are defined by scripts with DefineStyle{ name=..., parent=..., ... }.
#include <string>

#include "platform/lua.h"
#include "platform/lua_ref.h"
#include "platform/types.h"

namespace engine {

class TWindowStyle {
 public:
  TWindowStyle() = default;  // no table: every read answers its default
  TWindowStyle(lua_State* L, int tableIndex);

  bool IsValid() const { return mTable.IsValid(); }
  lua_State* GetLuaState() const { return mTable.GetState(); }
  const TLuaTable& GetLayoutTable() const { return mTable; }

  // Pushes the value of key found through the chain (nil when none); answers whether found.
  bool Push(const char* key) const;
  // True when the layout table itself holds the key (no chain).
  bool HasOwn(const char* key) const;
  bool Has(const char* key) const;

  bool GetBool(const char* key, bool def = false) const;
  int GetInt(const char* key, int def = 0) const;
  double GetNumber(const char* key, double def = 0) const;
  std::string GetString(const char* key, const std::string& def = "") const;
  TFloatColor GetColor(const char* key, const TFloatColor& def = {}) const;
  bool GetTable(const char* key, TLuaTable& out) const;
  bool GetFunction(const char* key, TLuaFunction& out) const;

  // Stores the style table at idx under its "name" (a later definition replaces it).
  static bool DefineStyle(lua_State* L, int idx);
  static void ClearStyles(lua_State* L);

 private:
  TLuaTable mTable;
};

}  // namespace engine
