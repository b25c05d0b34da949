/*
 * Holds the game's progress as named integers, named strings and bags of items, and moves it to
 * and from the preferences store. Saving writes each map as numbered key and value pairs closed by
 * an empty key, and LoadState reads the same names until it meets that empty key, so the two must
 * change together. The forms without arguments use slot 0 and the profile's current user. The item
 * in use is remembered by key and bag, and looked up whenever it is needed.
 */
#include "runtime/state/gamestate.h"

#include <cstdio>

#include "framework/metrics.h"
#include "framework/player_notice.h"
#include "framework/vocabulary.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"
#include "platform/files.h"
#include "platform/hiscores.h"
#include "platform/log.h"
#include "platform/prefs_db.h"
#include "framework/game_clocks.h"
#include "runtime/game/game_hud.h"
#include "runtime/session.h"
#include "runtime/state/item_cursors.h"
#include "runtime/state/item_scenes.h"

tGamestate& GetGamestate() { return GameSession().gamestate; }

// While the session builds this member, GameSession() does not know the session yet. Calling
// GetGamestate() from here would therefore start building another one.
tGamestate::tGamestate() {
  SetClass(&Descriptor());
  // Each bag is named by the BAG value of its index.
  for (int i = 0; i < kBagCount; ++i) mBags[i].SetBag(GetBagName(i), i);
}

// Slot 0 and index 3 give "V:S0:I3:", to which the callers add "key" or "value".
std::string tGamestate::IntPrefix(int slot, int index) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "V:S%d:I%d:", slot, index);
  return buf;
}
// The different first letter keeps string entries apart from integer entries of the same slot and
// index.
std::string tGamestate::StringPrefix(int slot, int index) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "S:S%d:I%d:", slot, index);
  return buf;
}
std::string tGamestate::SlotPrefix(int slot) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "S%d:", slot);
  return buf;
}

// The scene names are not touched here; LoadState replaces them itself once the bags have loaded.
void tGamestate::Reset() {
  mInts.clear();
  mStrings.clear();
  for (tInventory& bag : mBags) bag.Clear();
  mInUseKey.clear();
  mInUseBag = kNoBag;
}

void tGamestate::SetScene(const std::string& name, bool keepLast) {
  // The old name has to be copied before the next line overwrites it.
  if (keepLast) mLastScene = mCurrentScene;
  mCurrentScene = name;
}

// A missing name reads as 0, just like a stored 0. Using find() keeps a mere read from adding an
// entry that would then be saved.
int tGamestate::Get(const std::string& name) const {
  auto it = mInts.find(name);
  return it == mInts.end() ? 0 : it->second;
}

std::string tGamestate::GetString(const std::string& name) const {
  auto it = mStrings.find(name);
  return it == mStrings.end() ? std::string() : it->second;
}

// GetString answers an empty string for a missing name, so removing the entry reads the same and
// keeps it out of the saved game.
void tGamestate::SetString(const std::string& name, const std::string& value) {
  if (value.empty())
    RemoveString(name);
  else
    mStrings[name] = value;
}

tInventory* tGamestate::GetBag(int bag) { return bag >= 0 && bag < kBagCount ? &mBags[bag] : nullptr; }

tInventoryItem* tGamestate::FindItem(const std::string& key, int bag) {
  tInventory* b = GetBag(bag);
  return b ? b->FindItem(key) : nullptr;
}

// Looked up afresh on each call, so an item that has left its bag meanwhile gives null and not a
// stale pointer.
tInventoryItem* tGamestate::GetUsedItem() { return mInUseBag == kNoBag ? nullptr : FindItem(mInUseKey, mInUseBag); }

// ---- the saved game ----

bool tGamestate::SaveGame(engine::TPrefsDB& prefs, int slot, int user) {
  // Every write is held and committed once at the end, and the first write
  // that fails ends the save: the store drops what was held, so the previous
  // saved game stays whole. An empty name would end its list early and lose
  // the rest, so it is never written.
  bool ok = true;
  int i = 0;
  for (const auto& [name, value] : mInts) {
    if (!ok) break;
    if (name.empty()) continue;
    ok = prefs.SetString(IntPrefix(slot, i) + "key", name, user, false) &&
         prefs.SetInt(IntPrefix(slot, i) + "value", value, user, false);
    // Counts only the pairs written. A skipped name must not leave a hole, because loading stops
    // at the first index without a key.
    ++i;
  }
  // The end mark also hides what a longer save left behind: after 10 integers, a save of 7 puts
  // the empty key at index 7, and the old pairs 8 and 9 are never read.
  ok = ok && prefs.SetString(IntPrefix(slot, i) + "key", "", user, false);
  i = 0;
  for (const auto& [name, value] : mStrings) {
    if (!ok) break;
    if (name.empty()) continue;
    ok = prefs.SetString(StringPrefix(slot, i) + "key", name, user, false) &&
         prefs.SetString(StringPrefix(slot, i) + "value", value, user, false);
    ++i;
  }
  ok = ok && prefs.SetString(StringPrefix(slot, i) + "key", "", user, false);
  for (const tInventory& bag : mBags) ok = ok && bag.SaveItems(prefs, slot, user);
  const std::string s = SlotPrefix(slot);
  // The last three keys carry no slot prefix, so all slots of one user share them.
  ok = ok && prefs.SetString(s + "IUSE", mInUseKey, user, false) &&
       prefs.SetString(s + "SCENE", mCurrentScene, user, false) &&
       prefs.SetString(s + "LASTSCENE", mLastScene, user, false) &&
       prefs.SetInt("DIARY", IsDiaryEnabled() ? 1 : 0, user, false) &&
       prefs.SetString("DINVTEXT", GetDefaultInventoryText(), user, false) &&
       prefs.SetInt("HUDENABLED", IsHUDEnabled() ? 1 : 0, user, false);
  if (!ok) {
    prefs.Rollback();
    engine::Log("tGamestate::SaveGame: a write failed; the game is not saved and the last saved game stays");
    return false;
  }
  // The held writes are committed here, and this step can fail too, so its result is the answer.
  return prefs.Save();
}

// An empty name passes because it only means that none was saved. The scene list has to be filled
// before a game is loaded; while it is empty, only script paths are accepted.
bool tGamestate::AcceptSceneName(const std::string& name, const char* which) const {
  if (name.empty() || FindSceneListEntry(name)) return true;
  engine::FileRoot root;
  std::string relative;
  // A name the list does not hold is the path of a scene script: a Lua file of the content.
  const bool script = name.size() > 4 && name.compare(name.size() - 4, 4, ".lua") == 0;
  if (script && engine::ResolveFileName(name, root, relative) && root == engine::FileRoot::Content &&
      engine::FileExists(name))
    return true;
  engine::Log("tGamestate::LoadState: the saved %s '%s' is neither in the scene list nor a scene script of the "
              "content; it is not loaded",
              which, name.c_str());
  return false;
}

bool tGamestate::LoadState(const engine::TPrefsDB& prefs, int slot, int user) {
  // The game in memory is given up here, before anything is read. If a bag then fails to load, the
  // caller gets false with the saved integers and strings already in place and the scene names
  // still the old ones.
  Reset();
  // A key that was never written reads as the empty default, so the loop also ends at once for a
  // slot without a save.
  for (int i = 0;; ++i) {
    std::string name = prefs.GetString(IntPrefix(slot, i) + "key", "", user);
    if (name.empty()) break;
    mInts[name] = prefs.GetInt(IntPrefix(slot, i) + "value", 0, user);
  }
  for (int i = 0;; ++i) {
    std::string name = prefs.GetString(StringPrefix(slot, i) + "key", "", user);
    if (name.empty()) break;
    mStrings[name] = prefs.GetString(StringPrefix(slot, i) + "value", "", user);
  }
  for (tInventory& bag : mBags)
    if (!bag.LoadItems(prefs, slot, user)) return false;
  const std::string s = SlotPrefix(slot);
  mInUseKey = prefs.GetString(s + "IUSE", "", user);
  std::string scene = prefs.GetString(s + "SCENE", "", user);
  std::string last = prefs.GetString(s + "LASTSCENE", "", user);
  // A rejected name becomes empty and the rest of the save still loads.
  mCurrentScene = AcceptSceneName(scene, "scene") ? scene : std::string();
  mLastScene = AcceptSceneName(last, "last scene") ? last : std::string();
  // A store without these keys leaves the diary and the HUD on and the inventory text empty.
  SetDiaryEnable(prefs.GetInt("DIARY", 1, user) != 0);
  SetDefaultInventoryWindowText(prefs.GetString("DINVTEXT", "", user));
  SetHUDEnable(prefs.GetInt("HUDENABLED", 1, user) != 0);
  return true;
}

// A slot counts as saved when its scene name is not empty, so a game saved before any scene was
// set is not found.
bool tGamestate::HasSavedGameIn(const engine::TPrefsDB& prefs, int slot, int user) {
  return !prefs.GetString(SlotPrefix(slot) + "SCENE", "", user).empty();
}

// Clears only the name HasSavedGameIn looks at; the slot's other keys stay in the store until a
// later save writes over them.
bool tGamestate::ForgetSavedGame(engine::TPrefsDB& prefs, int slot, int user) {
  return prefs.SetString(SlotPrefix(slot) + "SCENE", "", user, true);
}

bool tGamestate::HasSavedGame() {
  tPlayerProfile* profile = GetPlayerProfile();
  if (!profile || !profile->GetPrefsDB()) return false;
  return HasSavedGameIn(*profile->GetPrefsDB(), 0, profile->GetCurrentUser());
}

void tGamestate::Autosave(const std::string& target) {
  // The target becomes the current scene before the save, so loading leads into the scene being
  // entered, with the one just left as the last scene.
  SetScene(target, true);
  SaveGame();
}

bool tGamestate::SaveGame() {
  tPlayerProfile* profile = GetPlayerProfile();
  if (!profile || !profile->GetPrefsDB()) {
    engine::Log("tGamestate::SaveGame: there is no player profile yet; the game is not saved");
    // True here means that no write failed, not that a game was stored.
    return true;
  }
  const bool saved = SaveGame(*profile->GetPrefsDB(), 0, profile->GetCurrentUser());
  // Told once, not at every chain while the disk stays full; a save that
  // works again makes the next failure worth telling.
  if (saved) {
    mToldSaveFailed = false;
  } else if (!mToldSaveFailed) {
    mToldSaveFailed = true;
    TellPlayer("The game could not be saved",
               "Your progress since the last save could not be written (the disk may be full).\n"
               "The last saved game is kept. You can play on; the game tries again at the next save.");
  }
  return saved;
}

bool tGamestate::LoadGame() {
  tPlayerProfile* profile = GetPlayerProfile();
  if (!profile || !profile->GetPrefsDB()) {
    engine::Log("tGamestate::LoadGame: there is no player profile yet; nothing is loaded");
    // The state is untouched in this case, whereas a false from LoadState comes after the reset.
    return false;
  }
  return LoadState(*profile->GetPrefsDB(), 0, profile->GetCurrentUser());
}

// ---- script-facing ----

void tGamestate::SetReturnFromScene(const std::string& name) {
  Set("canreturnfromscene", 1);
  SetString("returnfromscene", name);
}

void tGamestate::ClearInvUsage() {
  mInUseKey.clear();
  mInUseBag = kNoBag;
}

void tGamestate::UseInventory(int bag, int position) {
  // Without an actor that follows clicks nothing changes, not even an item already in use.
  if (!ItemScenes().ActorFollowsClicks()) return;
  if (bag == mInUseBag) {
    ClearInvUsage();  // a second use from the same bag always puts the item away
    return;
  }
  // Only the two bags hold items: any other bag gives an empty key, and no item.
  tInventory* b = GetBag(bag);
  mInUseKey = b ? b->GetInventoryKey(position) : std::string();
  // Set even if no item is found below: GetUsedItem then gives null, and the next use from this
  // bag just clears the choice.
  mInUseBag = bag;
  const tInventoryItem* item = b ? b->FindItem(mInUseKey) : nullptr;
  if (!item) return;
  // The cursor is registered under the item's key at first use, and later uses find it there.
  if (ItemCursors().HasCursor(mInUseKey)) return;
  ItemCursors().AddCursor(mInUseKey, item->cursor, item->cursorHot);
}

bool tGamestate::CanUseInventory(int bag, int position) {
  tInventory* b = GetBag(bag);
  return b && b->IsItemVisible(b->GetInventoryKey(position));
}

std::string tGamestate::GetInvUsage_CantUse() {
  const tInventoryItem* item = GetUsedItem();
  return item ? item->cantuse : std::string();
}

void tGamestate::EarnAward(const std::string& name) { GetAwardList().EarnAward(name); }
bool tGamestate::HasAward(const std::string& name) { return GetAwardList().IsAwardEarned(name); }

void tGamestate::TaskComplete(const std::string& name) {
  tMetrics::ReportTaskComplete("scripted-task", name, "");
}

int tGamestate::GetTime() { return GetGameClock()->GetTime(); }

void tGamestate::SetScore(int score) {
  // Every call enters the score in the local table when there is one, so calling this for a
  // running score would add an entry each time. The state gets the score even without a profile.
  if (engine::TPfHiscores* scores = GetProfileHiscores()) scores->AddLocalScore(score, true, "");
  if (tPlayerProfile* profile = GetPlayerProfile()) profile->LogHighScore();
  Set(kScore, score);
}
