#pragma once
// baseObj: the root of every object that scripts can hold. It owns the
// object's Lua table; releasing it clears the table's "this", so scripts that
// still hold the table get a report instead of a stale pointer.
#include <memory>

struct lua_State;
class zuLuaState;
class zuLuaTable;
struct ScriptClassDescriptor;

class baseObj {
 public:
  baseObj();
  virtual ~baseObj();
  baseObj(const baseObj&) = delete;
  baseObj& operator=(const baseObj&) = delete;

  ScriptClassDescriptor* GetClass() const { return mClass; }
  void SetClass(ScriptClassDescriptor* c) { mClass = c; }
  zuLuaTable* GetTable() const { return mTable.get(); }

  // Makes the object's table on L (class from GetClass) and keeps it.
  void Bind(zuLuaState& L);
  void SetTable(std::unique_ptr<zuLuaTable> table);
  void ReleaseTable();

  // The live object a "this" value points at, or nullptr for anything else
  // (a pointer copied out of a released table, a forged light userdata).
  static baseObj* FromScriptPointer(void* p);

  // For create functions of objects that nothing in the game owns: "Factory"
  // hands such an object to its table, which then owns it. It is deleted when
  // the table is collected, or at the latest when its Lua state closes.
  static baseObj* MadeForScript(std::unique_ptr<baseObj> obj);
  // The table on top of L's stack (obj's own) takes obj when it was made for a script.
  static void GiveToTable(lua_State* L, baseObj* obj);

  static ScriptClassDescriptor& Descriptor();

 private:
  std::unique_ptr<zuLuaTable> mTable;
  ScriptClassDescriptor* mClass = nullptr;
};
