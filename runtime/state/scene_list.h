#pragma once
// The lists "quest/scenelist.lua" declares, read once at start-up: the scenes
// the chooser offers (with their folders), the cursors, the awards with their
// points and the ranks with their score bounds.
#include <string>
#include <vector>

#include "platform/lua.h"

struct tSceneListEntry {
  std::string label;   // what the scene chooser shows
  std::string name;    // what the scene loader is given
  std::string folder;  // the scene's content folder
};

struct tAwardEntry {
  std::string name;
  int points = 0;
};

struct tRankEntry {
  std::string textId;
  int points = 0;  // upper bound of the scores this rank covers
};

// The scene list and the index of the scene last chosen.
std::vector<tSceneListEntry>& GetSceneList();
const tSceneListEntry* FindSceneListEntry(const std::string& name);
int GetCurrentSceneIndex();
void SetCurrentSceneIndex(int index);

class tAwardList {
 public:
  void Load(lua_State* L);
  void Clear() { mAwards.clear(); }
  int GetCount() const { return static_cast<int>(mAwards.size()); }
  // Index <= 0 gives the first entry; null past the end or when empty.
  const tAwardEntry* GetAt(int index) const;
  // Earned: the current mode's local medals hold one of this name.
  bool IsAwardEarned(const std::string& name) const;
  void EarnAward(const std::string& name);
  void Add(const std::string& name, int points) { mAwards.push_back({name, points}); }

 private:
  std::vector<tAwardEntry> mAwards;
};

class tRankList {
 public:
  void Load(lua_State* L);
  void Clear() { mRanks.clear(); }
  int GetCount() const { return static_cast<int>(mRanks.size()); }
  // The first rank (in list order) whose bound is at least score; empty when none.
  std::string GetRankDesc(int score) const;
  void Add(const std::string& textId, int points) { mRanks.push_back({textId, points}); }

 private:
  std::vector<tRankEntry> mRanks;
};

tAwardList& GetAwardList();
tRankList& GetRankList();

// Runs "quest/scenelist.lua" in a script state of its own and fills the lists;
// a missing or failing file changes nothing. False when the file did not run.
bool LoadSceneList(const std::string& file = "quest/scenelist.lua");
