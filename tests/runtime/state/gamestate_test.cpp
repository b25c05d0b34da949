/*
 * Tests that the game state survives a trip through the prefs database, and how it handles items
 * in use and scores. Most tests fill the state through its setters, save it, look at single stored
 * keys to pin the layout, then load and compare. The state is one object shared through
 * GetGamestate(), so values have to be reset or overwritten before a load for the comparison to
 * prove anything. The last number given to a save, load or key lookup picks the user, with -1 for
 * the global group.
 */
#include "runtime/state/gamestate.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/hiscores.h"
#include "platform/prefs_db.h"
#include "runtime/game/game_hud.h"
#include "runtime/session_fakes.h"
#include "runtime/state_fixture.h"
#include "support/full_disk_vfs.h"

using namespace engine;

namespace {

class GamestateTest : public garvo_test::StateTest {
 protected:
  tGamestate& game = GetGamestate();

  static tInventoryItem Item(const std::string& text) {
    tInventoryItem it;
    it.text = text;
    it.cursor = "cursor/" + text;
    return it;
  }
};

}  // namespace

TEST_F(GamestateTest, SaveAndReloadWithAShrinkingListReadsOnlyTheNewOne) {
  TPrefsDB db;
  // Eight variables fill entries 0 to 7, and entry 8 gets an empty key that ends the list.
  for (int i = 0; i < 8; ++i) game.Set("v" + std::to_string(i), i * 10);
  game.SaveGame(db, 0, -1);
  EXPECT_EQ(db.GetString("V:S0:I7:key", "", -1), "v7");
  // The default "?" would come back if the key were absent, so an empty string proves that the
  // terminator was really written.
  EXPECT_EQ(db.GetString("V:S0:I8:key", "?", -1), "");

  game.Reset();
  // Set in reverse order, to show that the saved order comes from the names and not from the
  // calls.
  for (const char* n : {"e", "d", "c", "b", "a"}) game.Set(n, 5);
  game.Set("c", 0);  // zero is a value like any other
  game.SaveGame(db, 0, -1);
  EXPECT_FALSE(db.HasHeldWrites());
  // Names in ascending order, the terminator at 5, the old entries behind it left alone.
  EXPECT_EQ(db.GetString("V:S0:I0:key", "", -1), "a");
  EXPECT_EQ(db.GetString("V:S0:I4:key", "", -1), "e");
  EXPECT_EQ(db.GetString("V:S0:I5:key", "?", -1), "");
  // Still there from the longer list. A load that ran past the terminator at 5 would pick up v6
  // and v7 as well and find seven variables.
  EXPECT_EQ(db.GetString("V:S0:I6:key", "", -1), "v6");

  game.Reset();
  // Not in the database: a load has to replace the variables, not merge into them.
  game.Set("stray", 1);
  ASSERT_TRUE(game.LoadState(db, 0, -1));
  EXPECT_EQ(game.Ints().size(), 5u);
  EXPECT_EQ(game.Ints().count("stray"), 0u);
  EXPECT_EQ(game.Ints().count("c"), 1u);
  EXPECT_EQ(game.Get("c"), 0);
  EXPECT_EQ(game.Get("e"), 5);
}

TEST_F(GamestateTest, EverythingOfAPlayThroughComesBackInAnotherProcessView) {
  GetSceneList() = {{"Beach", "beach", "quest/beach/"}, {"Cave", "cave", "quest/cave/"}};
  // Two scenes in a row, so that "beach" becomes the last scene and both names have something to
  // save.
  game.SetScene("beach", false);
  game.SetScene("cave", true);
  game.SetString("conv", "hello");
  game.SetString("gone", "x");
  game.SetString("gone", "");  // removed: never saved
  game.Set("game_score", 120);
  tInventoryItem shovel = Item("Shovel");
  // Fractions on both sides of zero show that the hot spot is cut towards zero when saved: -3.7
  // becomes -3, where rounding down would give -4.
  shovel.cursorHot = {12.9f, -3.7f};
  shovel.cantuse = "No.";
  shovel.overtext = "3";
  shovel.overtextColor = {0.25f, 0.5f, 1.0f, 0.75f};
  shovel.overtextFlags = 6;
  shovel.visible = false;
  game.GetBag(0)->StoreItem("shovel", shovel, false);
  game.GetBag(1)->StoreItem("spell", Item("Spell"), false);
  // The same key in both bags, to show that each bag keeps its own item under it.
  game.GetBag(1)->StoreItem("shovel", Item("Magic shovel"), false);
  SetDiaryEnable(false);
  SetDefaultInventoryWindowText("Pick something");
  {
    TPrefsDB db;
    db.SetString("name", "Anna", 0, true);
    garvo_test::FakeItemScenes scenes;
    // Without a scene that follows clicks, UseInventory does nothing and there would be no item in
    // use to save.
    scenes.follows = true;
    game.UseInventory(1, 0);  // BAG_MAGIC's first key: "shovel"
    ASSERT_EQ(game.GetInvUsage(), "shovel");
    game.SaveGame(db, 0, 0);
    // Nothing went to the global group.
    EXPECT_EQ(db.GetString("S0:SCENE", "", -1), "");
  }
  // A separate reader sees the committed keys.
  EXPECT_EQ(Committed(0, "S0:SCENE"), "cave");
  EXPECT_EQ(Committed(0, "S0:LASTSCENE"), "beach");
  EXPECT_EQ(Committed(0, "S0:IUSE"), "shovel");
  EXPECT_EQ(Committed(0, "I:S0:I0:B[BAG_INV]cursor_x"), "12");
  EXPECT_EQ(Committed(0, "I:S0:I0:B[BAG_INV]cursor_y"), "-3");
  EXPECT_EQ(Committed(0, "I:S0:I1:B[BAG_MAGIC]key"), "spell");
  EXPECT_EQ(Committed(0, "S:S0:I0:key"), "conv");
  // "gone" was removed before the save, so the list of strings ends right after "conv".
  EXPECT_EQ(Committed(0, "S:S0:I1:key"), "");
  EXPECT_EQ(Committed(0, "DIARY"), "0");
  EXPECT_EQ(Committed(0, "HUDENABLED"), "1");

  TPrefsDB db;
  // The colour is stored as raw bytes. Comparing them here fixes the stored form itself, which a
  // mere save and load would not notice changing.
  std::vector<uint8_t> blob = db.GetBinary("I:S0:I0:B[BAG_INV]overtext_color", {}, 0);
  const uint8_t expected[16] = {0, 0, 0x80, 0x3e, 0, 0, 0, 0x3f, 0, 0, 0x80, 0x3f, 0, 0, 0x40, 0x3f};
  ASSERT_EQ(blob.size(), 16u);
  EXPECT_EQ(std::memcmp(blob.data(), expected, 16), 0);

  // The HUD state and the scene are cleared separately from Reset(), so that what is found after
  // the load must come from the database.
  GameSession().hud = tHUDState();
  game.Reset();
  game.SetScene("", false);
  ASSERT_TRUE(game.LoadState(db, 0, 0));
  EXPECT_EQ(game.GetCurrentScene(), "cave");
  EXPECT_EQ(game.GetLastScene(), "beach");
  EXPECT_EQ(game.GetString("conv"), "hello");
  EXPECT_EQ(game.GetScore(), 120);
  EXPECT_FALSE(IsDiaryEnabled());
  EXPECT_EQ(GetDefaultInventoryText(), "Pick something");
  const tInventoryItem* s = game.GetBag(0)->FindItem("shovel");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->text, "Shovel");
  EXPECT_EQ(s->cursor, "cursor/Shovel");
  EXPECT_EQ(s->cursorHot.x, 12.0f);
  EXPECT_EQ(s->cursorHot.y, -3.0f);
  EXPECT_EQ(s->cantuse, "No.");
  EXPECT_EQ(s->overtext, "3");
  EXPECT_EQ(s->overtextColor.b, 1.0f);
  EXPECT_EQ(s->overtextColor.a, 0.75f);
  EXPECT_EQ(s->overtextFlags, 6);
  EXPECT_TRUE(s->visible);  // visibility is not saved
  EXPECT_EQ(game.GetBag(1)->GetItemCount(), 2);
  // The item in use comes back by key only: its bag is not saved.
  EXPECT_EQ(game.GetInvUsage(), "shovel");
  EXPECT_EQ(game.GetInvUsageBag(), -1);
  // With no bag known there is no item to ask, so the "can't use" text is empty although the
  // shovel has one.
  EXPECT_EQ(game.GetInvUsage_CantUse(), "");
}

// An empty key marks the end of a saved list, and an empty name sorts first. Written out, it would
// end the list at entry 0 and lose everything behind it, so the save skips it and "b" and "rope"
// take entry 0.
TEST_F(GamestateTest, EmptyNamesAndKeysNeverEndASavedListEarly) {
  TPrefsDB db;
  game.Set("", 3);
  game.Set("b", 2);
  game.GetBag(0)->StoreItem("", Item("Nameless"), false);
  game.GetBag(0)->StoreItem("rope", Item("Rope"), false);
  game.SaveGame(db, 0, -1);
  EXPECT_EQ(db.GetString("V:S0:I0:key", "", -1), "b");
  EXPECT_EQ(db.GetString("I:S0:I0:B[BAG_INV]key", "", -1), "rope");
  ASSERT_TRUE(game.LoadState(db, 0, -1));
  EXPECT_EQ(game.Get("b"), 2);
  EXPECT_TRUE(game.GetBag(0)->CheckInventory("rope"));
}

TEST_F(GamestateTest, MissingAndOvertextDefaultsOnLoad) {
  TPrefsDB db;
  // A record written by hand, without colour or flags.
  db.SetString("I:S0:I0:B[BAG_INV]key", "coin", -1, true);
  ASSERT_TRUE(game.LoadState(db, 0, -1));
  const tInventoryItem* c = game.GetBag(0)->FindItem("coin");
  ASSERT_NE(c, nullptr);
  // What the record lacks is filled in: red 0, full alpha and no flags.
  EXPECT_EQ(c->overtextColor.r, 0.0f);
  EXPECT_EQ(c->overtextColor.a, 1.0f);
  EXPECT_EQ(c->overtextFlags, 0);
  // Nobody ever saved: both flags on, no scene.
  EXPECT_TRUE(IsDiaryEnabled());
  EXPECT_TRUE(IsHUDEnabled());
  EXPECT_FALSE(tGamestate::HasSavedGameIn(db, 0, -1));
}

// A saved name is accepted if it is in the scene list or is the path of a script in the content.
// Other names leave the scene empty, but the load as a whole still succeeds.
TEST_F(GamestateTest, ASavedSceneNameIsLoadedOnlyWhenTheGameKnowsIt) {
  content.Write("quest/loose.lua", "-- a scene outside the list\n");
  content.Write("quest/beach/sand.jpg", "not a script");
  content.Write("quest/notes.txt", "not a script either");
  Remount();
  GetSceneList().push_back({"Beach", "beach", "quest/beach/"});
  struct Case {
    const char* saved;
    const char* loaded;
  } cases[] = {
      {"beach", "beach"},                // in the scene list
      {"quest/loose.lua", "quest/loose.lua"},  // a scene script of the content
      {"quest/beach/sand.jpg", ""},            // content, but no scene
      {"quest/notes.txt", ""},
      {"quest/none.lua", ""},
      {"../../etc/passwd", ""},
      {"/etc/passwd", ""},
      {"nowhere", ""},
  };
  TPrefsDB db;
  for (const Case& c : cases) {
    db.SetString("S0:SCENE", c.saved, -1, true);
    // The state is not reset between cases, so a refused name must also clear the scene already
    // there: the third case starts with "quest/loose.lua" and ends with none.
    ASSERT_TRUE(game.LoadState(db, 0, -1));
    EXPECT_EQ(game.GetCurrentScene(), c.loaded) << c.saved;
  }
}

TEST_F(GamestateTest, HasSavedGameFollowsTheSceneOfTheCurrentPlayer) {
  // The profile has to exist before its database can be fetched, and the reference below is
  // borrowed from it.
  CreatePlayerProfile();
  TPrefsDB& db = *GetPlayerProfile()->GetPrefsDB();
  GetPlayerProfile()->CreateNewUser("Anna");
  game.Set("x", 1);
  game.SaveGame();  // the scene is empty: variables alone are not a saved game
  EXPECT_EQ(db.GetInt("V:S0:I0:value", 0, 0), 1);
  EXPECT_FALSE(tGamestate::HasSavedGame());
  // Autosave stores the scene name it is given, and that name is what makes this count as a saved
  // game.
  game.Autosave("cave");
  EXPECT_TRUE(tGamestate::HasSavedGame());
  EXPECT_EQ(db.GetString("S0:SCENE", "", 0), "cave");
  EXPECT_TRUE(game.LoadGame());
  EXPECT_EQ(game.Get("x"), 1);
}

TEST_F(GamestateTest, UsingItemsTogglesPerBagAndMakesTheCursorOnce) {
  tInventory& inv = *game.GetBag(0);
  for (const char* k : {"a", "b", "c", "d"}) inv.StoreItem(k, Item(k), false);
  game.GetBag(1)->StoreItem("m", Item("m"), false);
  garvo_test::FakeItemScenes scenes;
  garvo_test::FakeItemCursors made;
  // A reference into the fake, so setting it later changes what the fake scene answers.
  bool& follow = scenes.follows;
  const std::vector<std::string>& cursors = made.names;

  // Positions count through the sorted keys, so 1 means "b".
  game.UseInventory(0, 1);
  EXPECT_EQ(game.GetInvUsage(), "");  // nobody follows clicks: nothing
  follow = true;
  game.UseInventory(0, 1);
  EXPECT_EQ(game.GetInvUsage(), "b");
  game.UseInventory(0, 3);  // same bag: put away, not switched
  EXPECT_EQ(game.GetInvUsage(), "");
  EXPECT_EQ(game.GetInvUsageBag(), -1);
  game.UseInventory(0, 1);
  game.UseInventory(1, 0);  // the other bag switches
  EXPECT_EQ(game.GetInvUsage(), "m");
  game.UseInventory(1, 0);
  game.UseInventory(0, 1);
  EXPECT_EQ(cursors, (std::vector<std::string>{"b", "m"}));  // "b" made once
  game.UseInventory(0, 9);  // past the end: usage with an empty key, no cursor
  EXPECT_EQ(game.GetInvUsage(), "");
  EXPECT_EQ(game.GetInvUsageBag(), -1);  // same bag as before: toggled off
  // A bag number out of range is ignored on either side.
  game.UseInventory(5, 0);  // no such bag
  game.UseInventory(-1, 0);
  EXPECT_EQ(game.GetInvUsage(), "");
  EXPECT_EQ(cursors.size(), 2u);

  // Hiding "c" does not shift the others: it keeps position 2 and only becomes unusable, while "d"
  // is still at 3.
  inv.ShowInventory("c", false);
  EXPECT_FALSE(game.CanUseInventory(0, 2));
  EXPECT_TRUE(game.CanUseInventory(0, 3));
  EXPECT_FALSE(game.CanUseInventory(0, 7));
  EXPECT_FALSE(game.CanUseInventory(2, 0));

  // Removing the item in use clears it, whichever bag it was taken from.
  game.UseInventory(1, 0);
  ASSERT_EQ(game.GetInvUsage(), "m");
  // "m" is in use from bag 1, while a second "m" goes into bag 0 and out again. Only the key is
  // compared, so this ends the use, and bag 1 still keeps its own "m".
  inv.StoreItem("m", Item("m"), false);
  inv.RemoveInventory("m");
  EXPECT_EQ(game.GetInvUsage(), "");
  EXPECT_TRUE(game.GetBag(1)->CheckInventory("m"));
}

// AddScore and SubScore change the score without recording it, and it may go below zero: 0 + 50 -
// 70 = -20. SetScore is the call that also enters the result in the local list.
TEST_F(GamestateTest, OnlySetScoreRecordsALocalScore) {
  CreatePlayerProfile();
  GetPlayerProfile()->CreateNewUser("Anna");
  TPfHiscores& scores = *GetProfileHiscores();
  game.AddScore(50);
  game.SubScore(70);
  EXPECT_EQ(game.GetScore(), -20);
  EXPECT_EQ(scores.GetScoreCount(true), 0);
  game.SetScore(30);
  EXPECT_EQ(game.GetScore(), 30);
  int best = 0;
  EXPECT_TRUE(scores.GetRequestStatus(TPfHiscores::kQueryLocalScore, &best));
  EXPECT_EQ(best, 30);
  game.SetReturnFromScene("lighthouse");
  // The return scene is kept as an ordinary variable and an ordinary string, so it is saved and
  // loaded along with the others.
  EXPECT_EQ(game.Get("canreturnfromscene"), 1);
  EXPECT_EQ(game.GetString("returnfromscene"), "lighthouse");
}

namespace {

// What a loaded game holds, in one text: two loads compare equal exactly when they hold the same.
std::string Contents(tGamestate& g) {
  std::string out = g.GetCurrentScene() + "|" + g.GetLastScene() + "|";
  for (const auto& [k, v] : g.Ints()) out += k + "=" + std::to_string(v) + ";";
  for (const auto& [k, v] : g.Strings()) out += k + "=" + v + ";";
  for (int b = 0; b < tGamestate::kBagCount; ++b)
    for (const auto& [k, item] : g.GetBag(b)->Items()) out += "[" + k + ":" + item.text + "]";
  return out;
}

// A play-through of many variables and long texts, so that a save writes many pages.
void Play(tGamestate& g, const std::string& scene, int progress, char letter, bool extra) {
  g.Reset();
  g.SetScene(scene, false);
  // 150 texts of 300 bytes make 45,000 bytes, about eleven pages of 4096, so the space can run out
  // in the middle of a save. Each value carries the progress or the letter, so one left over from
  // the other game shows up in Contents().
  for (int i = 0; i < 150; ++i) {
    g.Set("v" + std::to_string(1000 + i), progress);
    g.SetString("s" + std::to_string(1000 + i), std::string(300, letter));
  }
  tInventoryItem item;
  item.text = std::string(1, letter);
  g.GetBag(0)->StoreItem("crackers", item, false);
  if (extra) {
    g.GetBag(1)->StoreItem("rum", item, false);
    // Sorts behind all the "v" names and is therefore the last variable in the saved list.
    g.Set("zz_set_just_before", 1);
  }
}

}  // namespace

TEST_F(GamestateTest, ASaveOnAFullDiskStoresAllOfItOrNoneOfIt) {
  // Has to come before the first database is opened, so that its file goes through the limited
  // disk.
  garvo_test::InstallFullDiskVfs();
  GetSceneList() = {{"Beach", "beach", "quest/"}, {"Tavern", "tavern", "quest/"}};
  Play(game, "beach", 1, 'a', false);
  const std::string before = Contents(game);
  Play(game, "tavern", 2, 'b', true);
  const std::string after = Contents(game);
  // From no room at all up to enough room for the whole save, a page at a time.
  int failed = 0, stored = 0;
  std::string loaded;
  // Ends at the first try that stores the new game, or after 1 MiB so that a save that never
  // succeeds cannot loop forever.
  for (int64_t space = 0; loaded != after && space <= 1024 * 1024; space += 4096) {
    // Each try starts from a new file; the size and free pages of an earlier one would blur how
    // much room the save needs.
    std::filesystem::remove(DbPath());
    bool saved = false;
    {
      TPrefsDB db;
      Play(game, "beach", 1, 'a', false);
      // Saved without a limit: this is the game that must survive if the next save fails.
      ASSERT_TRUE(game.SaveGame(db, 0, -1));
      Play(game, "tavern", 2, 'b', true);
      // The limit covers just the second save; -1 lifts it again.
      garvo_test::SetFreeDiskSpace(space);
      saved = game.SaveGame(db, 0, -1);
      garvo_test::SetFreeDiskSpace(-1);
      // Holds for a failed save too. Writes still held back could otherwise reach the disk with
      // the next successful one and mix the two games.
      EXPECT_FALSE(db.HasHeldWrites());
      ++(saved ? stored : failed);
      // The store goes on working once there is room again.
      EXPECT_TRUE(db.SetInt("fullscreen", 0, -1, true)) << space;
    }
    // The database above is closed by now, so this one reads what is in the file and not what the
    // other had in memory.
    TPrefsDB reopened;
    ASSERT_TRUE(game.LoadState(reopened, 0, -1));
    loaded = Contents(game);
    EXPECT_TRUE(loaded == before || loaded == after) << "a mixed saved game with " << space << " bytes free";
    // The result must tell the truth: true only when the new game is on disk, false only when the
    // old one is.
    EXPECT_EQ(saved, loaded == after) << space << " bytes free";
    // One mixed game is enough; trying on would only repeat the failure.
    if (loaded != before && loaded != after) break;
  }
  // Guards against an empty proof: the limit must have stopped at least one save and let at least
  // one through.
  EXPECT_GT(failed, 0);
  EXPECT_GT(stored, 0);
}
