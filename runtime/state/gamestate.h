#pragma once
// tGamestate: what a play-through remembers between scenes and runs (the
// script global "game"): int and string variables, the two bags, the item in
// use, the current and last scene. It also owns the saved-game format in the
// preferences store; every save is one transaction.
#include <cstdint>
#include <map>
#include <string>

#include "framework/base_obj.h"
#include "platform/types.h"
#include "platform/lua.h"
#include "runtime/state/inventory.h"

namespace engine {
class TPrefsDB;
}

class tGamestate : public baseObj {
 public:
  static constexpr int kBagCount = 2;
  static constexpr int kNoBag = -1;

  tGamestate();
  static ScriptClassDescriptor& Descriptor();

  // Makes "game", "BAG_INV" and "BAG_MAGIC" on a script state.
  void Publish(lua_State* L);

  void Reset();
  void SetScene(const std::string& name, bool keepLast);
  const std::string& GetCurrentScene() const { return mCurrentScene; }
  const std::string& GetLastScene() const { return mLastScene; }

  int Get(const std::string& name) const;
  void Set(const std::string& name, int value) { mInts[name] = value; }
  std::string GetString(const std::string& name) const;
  void SetString(const std::string& name, const std::string& value);
  void RemoveString(const std::string& name) { mStrings.erase(name); }
  const std::map<std::string, int32_t>& Ints() const { return mInts; }
  const std::map<std::string, std::string>& Strings() const { return mStrings; }

  // Bag 0 ("BAG_INV") or 1 ("BAG_MAGIC"); null for any other index.
  tInventory* GetBag(int bag);
  std::string GetInvUsage() const { return mInUseKey; }
  int GetInvUsageBag() const { return mInUseBag; }
  tInventoryItem* GetUsedItem();
  tInventoryItem* FindItem(const std::string& key, int bag);

  // The saved game. SaveGame answers whether all of it was stored (a failed
  // save stores none of it); LoadState answers whether the bags loaded.
  bool SaveGame(engine::TPrefsDB& prefs, int slot, int user);
  bool LoadState(const engine::TPrefsDB& prefs, int slot, int user);
  static bool HasSavedGameIn(const engine::TPrefsDB& prefs, int slot, int user);
  // The slot is no longer offered as a saved game (its scene name is cleared).
  static bool ForgetSavedGame(engine::TPrefsDB& prefs, int slot, int user);
  // Slot 0 of the current player of the profile's store.
  static bool HasSavedGame();
  // A scene chains to target: remember it (keeping the last) and save slot 0.
  void Autosave(const std::string& target);

  // What scripts call on "game".
  void SetReturnFromScene(const std::string& name);
  void UseInventory(int bag, int position);
  bool CanUseInventory(int bag, int position);
  void ClearInvUsage();
  std::string GetInvUsage_CantUse();
  // Slot 0 of the current player; a failure is told to the player once.
  bool SaveGame();
  bool LoadGame();
  void EarnAward(const std::string& name);
  bool HasAward(const std::string& name);
  void TaskComplete(const std::string& name);
  int GetTime();
  void SetScore(int score);
  void AddScore(int n) { Set(kScore, engine::SaturatingAdd(Get(kScore), n)); }
  void SubScore(int n) { Set(kScore, engine::SaturatingSub(Get(kScore), n)); }
  int GetScore() const { return Get(kScore); }

  static constexpr const char* kScore = "game_score";

  // Key prefixes of the saved game.
  static std::string IntPrefix(int slot, int index);
  static std::string StringPrefix(int slot, int index);
  static std::string SlotPrefix(int slot);

 private:
  bool AcceptSceneName(const std::string& name, const char* which) const;

  std::string mCurrentScene;
  std::string mLastScene;
  std::map<std::string, int32_t> mInts;
  std::map<std::string, std::string> mStrings;
  tInventory mBags[kBagCount];
  int32_t mInUseBag = kNoBag;
  std::string mInUseKey;
  bool mToldSaveFailed = false;
};

// The single game state.
tGamestate& GetGamestate();

// The 22 methods of "game", into the method table on top.
void RegisterGamestateMethods(zuLuaState& L);
// The single game state as "game" and its bags under their names (Publish).
void RegisterGamestateGlobals(zuLuaState& L);
