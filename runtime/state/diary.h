#pragma once
// tDiary: the player's diary entries, three strings each, that the game's
// scripts add and remove as the story goes on. Scripts make one with
// Factory("tDiary"); what a diary page shows is the scripts' business. The
// entries live with the object and are not saved with the game.
#include <string>
#include <vector>

#include "framework/base_obj.h"
#include "platform/lua.h"

struct tDiaryEntry {
  std::string key;    // AddDiaryEntry matches on it
  std::string name;   // RemoveDiaryEntry matches on it
  std::string value;
};

class tDiary : public baseObj {
 public:
  tDiary();

  static ScriptClassDescriptor& Descriptor();

  // Replaces the entry with this key in place, or appends a new one.
  void AddDiaryEntry(const std::string& key, const std::string& name, const std::string& value);
  // Removes every entry with this name.
  void RemoveDiaryEntry(const std::string& name);
  // The script form: the three strings from the top three stack slots, top last.
  int LuaAddDiaryEntry(lua_State* L);

  const std::vector<tDiaryEntry>& GetEntries() const { return entries; }

 private:
  std::vector<tDiaryEntry> entries;
};
