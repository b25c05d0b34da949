#include "framework/base_obj.h"

#include <unordered_set>
#include <vector>

#include "framework/lua_obj.h"
#include "framework/lua_state.h"
#include "framework/script_class.h"

namespace {

std::unordered_set<const baseObj*>& LiveObjects() {
  static std::unordered_set<const baseObj*> live;
  return live;
}

// A bare baseObj made by a script has no owner in the game. It stays listed
// (and alive) for the run: deleting it later could touch a closed Lua state.
baseObj* CreateBareBaseObj() {
  static auto* made = new std::vector<baseObj*>();  // never torn down, like its contents
  made->push_back(new baseObj());
  return made->back();
}

}  // namespace

ScriptClassDescriptor& baseObj::Descriptor() {
  static ScriptClassDescriptor d{"baseObj", 0, &CreateBareBaseObj, nullptr, nullptr};
  return d;
}

baseObj::baseObj() : mClass(&Descriptor()) { LiveObjects().insert(this); }

baseObj::~baseObj() {
  ReleaseTable();
  LiveObjects().erase(this);
}

baseObj* baseObj::FromScriptPointer(void* p) {
  if (!p) return nullptr;
  auto* obj = static_cast<baseObj*>(p);
  return LiveObjects().count(obj) ? obj : nullptr;
}

void baseObj::Bind(zuLuaState& L) {
  const char* name = mClass ? mClass->name : "baseObj";
  L.PushObject(name, static_cast<void*>(this));
  SetTable(std::make_unique<zuLuaTable>(L.GetState(), name));
}

void baseObj::SetTable(std::unique_ptr<zuLuaTable> table) {
  if (table.get() == mTable.get()) {
    (void)table.release();  // already ours
    return;
  }
  ReleaseTable();
  mTable = std::move(table);
}

void baseObj::ReleaseTable() {
  if (!mTable) return;
  mTable->ClearField("this");
  mTable.reset();
}
