#include "runtime/state/diary.h"

#include <algorithm>
#include <memory>

#include "framework/lua_binding.h"
#include "framework/script_class.h"

namespace {

// A diary belongs to the table "Factory" answers: the scripts' shared file
// makes one in every scene's state, and each goes with its state.
baseObj* CreateDiary() { return baseObj::MadeForScript(std::make_unique<tDiary>()); }

void RegisterDiaryMethods(zuLuaState& L) {
  LuaRegisterMethod(L, "AddDiaryEntry", &tDiary::LuaAddDiaryEntry);
  LuaRegisterMethod(L, "RemoveDiaryEntry", &tDiary::RemoveDiaryEntry);
}

// A slot that holds no string gives the empty string (numbers are not strings
// here); so does a slot below the call's first argument, which is not ours to read.
std::string StringAt(lua_State* L, int idx) {
  if (-idx > lua_gettop(L) || lua_type(L, idx) != LUA_TSTRING) return std::string();
  size_t n = 0;
  const char* s = lua_tolstring(L, idx, &n);
  return std::string(s, n);
}

}  // namespace

ScriptClassDescriptor& tDiary::Descriptor() {
  static ScriptClassDescriptor d{"tDiary", 0, &CreateDiary, &RegisterDiaryMethods, &baseObj::Descriptor()};
  return d;
}

tDiary::tDiary() { SetClass(&Descriptor()); }

void tDiary::AddDiaryEntry(const std::string& key, const std::string& name, const std::string& value) {
  tDiaryEntry entry{key, name, value};
  auto it = std::find_if(entries.begin(), entries.end(), [&](const tDiaryEntry& e) { return e.key == key; });
  if (it != entries.end())
    *it = std::move(entry);
  else
    entries.push_back(std::move(entry));
}

void tDiary::RemoveDiaryEntry(const std::string& name) {
  std::erase_if(entries, [&](const tDiaryEntry& e) { return e.name == name; });
}

int tDiary::LuaAddDiaryEntry(lua_State* L) {
  AddDiaryEntry(StringAt(L, -3), StringAt(L, -2), StringAt(L, -1));
  return 0;
}
