#pragma once
// baseObj: the root of every object that scripts can hold. It owns the
// object's Lua table; releasing it clears the table's "this", so scripts that
// still hold the table get a report instead of a stale pointer.
#include <memory>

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

  static ScriptClassDescriptor& Descriptor();

 private:
  std::unique_ptr<zuLuaTable> mTable;
  ScriptClassDescriptor* mClass = nullptr;
};
