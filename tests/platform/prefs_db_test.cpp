/*
 * Drives the preferences store through its public calls on a real file and checks what lasts.
 * Values go in under a group number: -1 for the global group, 0 and up for players. The last
 * argument of a write says whether it commits at once or is held with others until a later commit.
 * To tell held from committed, the tests read with Committed, look at the file's change counter,
 * or open a second store. The later tests first damage, lock or starve the file with plain SQLite
 * calls and a disk-space limit, then check how the next open or commit copes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "platform/prefs_db.h"
#include "support/full_disk_vfs.h"
#include "support/prefs_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

class PrefsDBTest : public garvo_test::PrefsTest {};

// Writes in an inner scope and reads back in an outer one, so the second half sees what a newly
// opened store finds in the file and not anything the first object remembered.
TEST_F(PrefsDBTest, TypedValuesWithDefaultsAndGroups) {
  const float colour[4] = {0.25f, 0.5f, 1.0f, -2.0f};
  // The explicit length keeps all three bytes; built from the literal alone, the string would end
  // at the NUL and hold just "a".
  const std::string withNul("a\0b", 3);
  {
    TPrefsDB db;
    ASSERT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetUserCount(), 0);
    // Missing keys and missing players read as the default.
    EXPECT_EQ(db.GetInt("fullscreen", 1, -1), 1);
    EXPECT_EQ(db.GetString("name", "nobody", 0), "nobody");
    EXPECT_EQ(db.GetBinary("c", {9}, -1), std::vector<uint8_t>{9});

    EXPECT_TRUE(db.SetInt("curuser", -1, -1, true));
    EXPECT_TRUE(db.SetInt("level", 750, -1, true));
    EXPECT_TRUE(db.SetString("name", "Anna", 0, true));  // player 0 == count: created
    EXPECT_EQ(db.GetUserCount(), 1);
    EXPECT_TRUE(db.SetInt("level", 100, 0, true));
    EXPECT_TRUE(db.SetString("name", "Ben", 1, true));
    EXPECT_TRUE(db.SetString("raw", withNul, 1, true));
    EXPECT_TRUE(db.SetString("empty", "", 1, true));
    EXPECT_TRUE(db.SetBinary("overtext_color", colour, sizeof colour, 1, true));
    EXPECT_TRUE(db.SetBinary("nothing", std::vector<uint8_t>{}, 1, true));
    // The largest 32-bit int, so a narrowing step on the way in or out would show.
    EXPECT_TRUE(db.SetInt("level", 2147483647, 1, true));
    EXPECT_EQ(db.GetUserCount(), 2);

    // A player beyond the next one, or a selector below -2, is refused.
    EXPECT_FALSE(db.SetInt("level", 5, 3, true));
    EXPECT_FALSE(db.SetInt("level", 5, -3, true));
    EXPECT_TRUE(RecentLogContains("TPrefsDB::SetInt: no player 3"));
    EXPECT_EQ(db.GetUserCount(), 2);
  }
  TPrefsDB db;  // everything above was committed
  // With two players stored, group 2 is the next free number and -3 is no selector; both read as
  // the default 7 and raise no error.
  struct IntCase {
    const char* key;
    int user, def, want;
  } ints[] = {
      {"level", -1, 0, 750}, {"level", 0, 0, 100},  {"level", 1, 0, 2147483647},
      {"level", 2, 7, 7},    {"level", -3, 7, 7},   {"missing", 0, -5, -5},
  };
  for (const auto& c : ints) EXPECT_EQ(db.GetInt(c.key, c.def, c.user), c.want) << c.key << " user " << c.user;
  EXPECT_EQ(db.GetString("name", "", 0), "Anna");
  EXPECT_EQ(db.GetString("name", "", 1), "Ben");
  EXPECT_EQ(db.GetString("name", "dflt", -1), "dflt");  // groups do not leak into each other
  EXPECT_EQ(db.GetString("raw", "", 1), withNul);
  EXPECT_EQ(db.GetString("empty", "dflt", 1), "");  // stored empty is not missing
  EXPECT_EQ(db.GetString("level", "", 0), "100");   // lenient across kinds
  float back[4] = {};
  // This overload fills a caller's buffer and succeeds when the stored size equals the given one:
  // four floats, 16 bytes on both sides.
  ASSERT_TRUE(db.GetBinary("overtext_color", back, sizeof back, 1));
  EXPECT_EQ(std::memcmp(back, colour, sizeof colour), 0);
  EXPECT_EQ(db.GetBinary("overtext_color", {}, 1).size(), 16u);
  // A stored empty blob wins over the default, just as the stored empty string does above.
  EXPECT_TRUE(db.GetBinary("nothing", {1, 2}, 1).empty());
  // A buffer of the wrong size is left as it was.
  float wrong[3] = {7, 7, 7};
  // Three floats are 12 bytes against the 16 stored, so the call fails and copies no part of the
  // value.
  EXPECT_FALSE(db.GetBinary("overtext_color", wrong, sizeof wrong, 1));
  EXPECT_EQ(wrong[0], 7.0f);
}

// The selector is looked up on every call from "curuser" in the global group, for writes as well
// as reads, so changing that one key redirects the calls that follow.
TEST_F(PrefsDBTest, CurrentUserSelectorFollowsCuruser) {
  TPrefsDB db;
  db.SetInt("v", 10, -1, true);
  db.SetInt("v", 20, 0, true);
  db.SetInt("v", 30, 1, true);
  EXPECT_EQ(db.GetInt("v", 0, TPrefsDB::kCurrentUser), 10);  // no "curuser": the global group
  db.SetInt("curuser", 1, -1, true);
  EXPECT_EQ(db.GetInt("v", 0, TPrefsDB::kCurrentUser), 30);
  // Goes through the selector to player 1, turning 30 into 31; the next line reads it back by
  // plain number to prove where it landed.
  db.SetInt("v", 31, TPrefsDB::kCurrentUser, true);
  EXPECT_EQ(db.GetInt("v", 0, 1), 31);
  // Two players exist, 0 and 1, so 5 names nobody.
  db.SetInt("curuser", 5, -1, true);  // out of range: the global group again
  EXPECT_EQ(db.GetInt("v", 0, TPrefsDB::kCurrentUser), 10);
}

// Compares two views of the store at each step: db itself, which sees its own uncommitted writes,
// and Committed, which sees what has reached the file.
TEST_F(PrefsDBTest, HeldWritesWaitForTheNextCommit) {
  TPrefsDB db;
  db.SetString("name", "Anna", 0, true);
  db.SetInt("gen", 1, 0, true);
  EXPECT_FALSE(db.HasHeldWrites());

  db.SetInt("gen", 2, 0, false);
  // Player 1 equals the count of one, so the write creates the player. The new count is part of
  // the held batch too, and becomes visible to others together with the name.
  db.SetString("name", "Carl", 1, false);  // a player created by a held write
  EXPECT_TRUE(db.HasHeldWrites());
  EXPECT_EQ(db.GetInt("gen", 0, 0), 2);  // the store reads its own held writes
  EXPECT_EQ(db.GetUserCount(), 2);
  EXPECT_EQ(Committed(0, "gen"), "1");  // another reader does not see them yet
  EXPECT_EQ(Committed(1, "name"), std::nullopt);

  // A commit-now write commits everything held with it.
  db.SetInt("fullscreen", 0, -1, true);
  EXPECT_FALSE(db.HasHeldWrites());
  EXPECT_EQ(Committed(0, "gen"), "2");
  EXPECT_EQ(Committed(1, "name"), "Carl");

  db.SetInt("gen", 3, 0, false);
  EXPECT_EQ(Committed(0, "gen"), "2");
  // Save is the other way to end a batch; unlike the commit-now write above, it adds no value of
  // its own.
  EXPECT_TRUE(db.Save());
  EXPECT_EQ(Committed(0, "gen"), "3");
  EXPECT_TRUE(db.Save());  // nothing held: still fine

  // Closing the store in order commits what is held.
  db.SetInt("gen", 4, 0, false);
}

// SQLite's file change counter (header bytes 24..27) moves with every committed write.
static uint32_t ChangeCounter(const fs::path& file) {
  // Reads the main database file directly, which works because the store commits through a
  // rollback journal: the header is already updated when the commit returns. In SQLite's WAL mode
  // the counter need not move with each commit.
  std::ifstream in(file, std::ios::binary);
  // 28 bytes reach just past the counter. Zeroed first, so a file too short to hold it gives 0 and
  // not leftover memory.
  unsigned char h[28] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  // The counter is stored big-endian: bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258. The top byte is
  // widened to unsigned before its shift, since 128 or more moved up by 24 would not fit a signed
  // int.
  return static_cast<uint32_t>(h[24]) << 24 | h[25] << 16 | h[26] << 8 | h[27];
}

// A write that matches the stored value in both kind and bytes must not touch the disk. The sample
// covers the easily confused cases: a NUL inside a text, an empty text, an empty blob and a blob
// with a zero byte.
TEST_F(PrefsDBTest, WritingBackTheStoredValueLeavesTheFileAlone) {
  TPrefsDB db;
  const std::string withNul("a\0b", 3);
  const uint8_t blob[3] = {1, 0, 2};
  auto writeAll = [&] {
    // Results are gathered with &=, which does not stop at the first failure as && would, so all
    // six writes run on each pass.
    bool ok = db.SetInt("curuser", 0, -1, true);
    ok &= db.SetString("name", "Anna", 0, true);
    ok &= db.SetString("raw", withNul, 0, true);
    ok &= db.SetString("empty", "", 0, true);
    ok &= db.SetBinary("blob", blob, sizeof blob, 0, true);
    ok &= db.SetBinary("none", std::vector<uint8_t>{}, 0, true);
    return ok;
  };
  ASSERT_TRUE(writeAll());
  const uint32_t before = ChangeCounter(db.GetPath());
  // The second pass repeats the six commit-now writes with the same values; the counter staying
  // put shows that none of them led to a commit that changed the file.
  EXPECT_TRUE(writeAll());
  EXPECT_EQ(ChangeCounter(db.GetPath()), before);
  EXPECT_FALSE(db.HasHeldWrites());

  // The same bytes as another kind, or another value, are real changes.
  struct Change {
    const char* what;
    std::function<bool()> write;
  } changes[] = {
      {"int as text", [&] { return db.SetString("curuser", "0", -1, true); }},
      {"text as blob", [&] { return db.SetBinary("name", "Anna", 4, 0, true); }},
      {"one byte more", [&] { return db.SetString("raw", withNul + "c", 0, true); }},
      {"another int", [&] { return db.SetInt("gen", 1, 0, true); }},
  };
  // Moves along with the loop, so each change is measured against the one before it. Measured
  // against the first counter, a later write that did nothing would still pass.
  uint32_t last = before;
  for (const auto& c : changes) {
    ASSERT_TRUE(c.write()) << c.what;
    EXPECT_NE(ChangeCounter(db.GetPath()), last) << c.what;
    last = ChangeCounter(db.GetPath());
  }
  EXPECT_EQ(db.GetString("curuser", "", -1), "0");
  // Four bytes were passed, so the blob holds the letters without the literal's closing NUL.
  EXPECT_EQ(db.GetBinary("name", {}, 0), (std::vector<uint8_t>{'A', 'n', 'n', 'a'}));

  // An unchanged commit-now write still commits what is held.
  db.SetInt("gen", 2, 0, false);
  EXPECT_TRUE(db.SetInt("gen", 2, 0, true));
  EXPECT_FALSE(db.HasHeldWrites());
  EXPECT_EQ(Committed(0, "gen"), "2");
}

// The inner scope ends the store's life with a write still held; its destructor has to commit, as
// no Save is called.
TEST_F(PrefsDBTest, ClosingCommitsHeldWrites) {
  {
    TPrefsDB db;
    db.SetInt("gen", 4, -1, false);
  }
  EXPECT_EQ(Committed(-1, "gen"), "4");
}

// A failed commit undoes the whole batch, both the changed value and the new player, and leaves
// the store usable.
TEST_F(PrefsDBTest, FailedCommitDropsHeldWritesAndKeepsTheSavedState) {
  TPrefsDB db;
  db.SetString("name", "Anna", 0, true);
  db.SetInt("gen", 1, 0, true);
  db.SetInt("gen", 2, 0, false);
  db.SetString("name", "Ben", 1, false);
  // The switch belongs to the class and not to this object, so it must be turned off again before
  // the next commit that is meant to succeed.
  TPrefsDB::FailCommitsForTesting(true);
  EXPECT_FALSE(db.Save());
  TPrefsDB::FailCommitsForTesting(false);
  EXPECT_TRUE(RecentLogContains("TPrefsDB::Save: commit of 'user:prefsdb.dat' failed"));
  EXPECT_FALSE(db.HasHeldWrites());
  // Reads no longer return the held 2: the store is back at the committed 1, and Ben, who existed
  // only in the batch, is not counted.
  EXPECT_EQ(db.GetInt("gen", 0, 0), 1);
  EXPECT_EQ(db.GetUserCount(), 1);
  EXPECT_TRUE(db.SetInt("gen", 5, 0, true));  // the store goes on working
  EXPECT_EQ(Committed(0, "gen"), "5");
}

// Deleting a player closes the gap by moving the later ones down by one. Each player carries a key
// of its own besides the shared ones, so keys left behind or mixed between players would show up.
TEST_F(PrefsDBTest, DeleteUserRenumbersLaterPlayers) {
  struct Case {
    int index;
    std::vector<std::string> names;  // who remains, in order
  } cases[] = {
      {0, {"P1", "P2", "P3"}},
      {1, {"P0", "P2", "P3"}},
      {3, {"P0", "P1", "P2"}},
  };
  for (const auto& c : cases) {
    // Starts every case from no file. The previous case's store is already closed here, since it
    // went out of scope at the end of its pass.
    fs::remove(DbPath());
    TPrefsDB db;
    db.SetInt("curuser", 2, -1, true);
    for (int i = 0; i < 4; ++i) {
      // Must come first for each player: i equals the count at this point, so this write creates
      // the player that the next two lines fill.
      db.SetString("name", "P" + std::to_string(i), i, true);
      db.SetInt("own" + std::to_string(i), 100 + i, i, true);  // a key only player i has
      db.SetInt("level", i, i, true);
    }
    ASSERT_TRUE(db.DeleteUser(c.index)) << c.index;
    EXPECT_EQ(db.GetUserCount(), 3);
    for (int i = 0; i < 3; ++i) {
      // The number this player had before the deletion. With player 1 deleted, 0 stays 0, while 1
      // and 2 were 2 and 3, so player 1 must now hold "own2" with 102.
      const int was = i < c.index ? i : i + 1;
      EXPECT_EQ(db.GetString("name", "", i), c.names[i]) << "delete " << c.index << " player " << i;
      EXPECT_EQ(db.GetInt("level", -1, i), was);
      EXPECT_EQ(db.GetInt("own" + std::to_string(was), -1, i), 100 + was);
      EXPECT_EQ(db.GetInt("own" + std::to_string(c.index), -1, i), -1);  // the deleted player's keys are gone
    }
    // The number keeps its value while the players move under it: after deleting player 1, 2
    // stands for P3, where it stood for P2 before.
    EXPECT_EQ(db.GetInt("curuser", 0, -1), 2);  // the global group is untouched
    // The next new player starts clean, not with the old last player's keys.
    EXPECT_EQ(db.GetString("name", "none", 3), "none");
    ASSERT_TRUE(db.SetString("name", "New", 3, true));
    // The old player 3 had level 3; the default -1 shows that its rows did not outlive the move.
    EXPECT_EQ(db.GetInt("level", -1, 3), -1);
  }
}

TEST_F(PrefsDBTest, DeleteUserRefusesMissingPlayersAndEmptiesToZero) {
  TPrefsDB db;
  db.SetString("name", "Only", 0, true);
  EXPECT_FALSE(db.DeleteUser(1));
  // -1 selects the global group in reads and writes, but it is not a player and cannot be deleted.
  EXPECT_FALSE(db.DeleteUser(-1));
  EXPECT_TRUE(RecentLogContains("TPrefsDB::DeleteUser: no player 1"));
  EXPECT_TRUE(db.DeleteUser(0));
  EXPECT_EQ(db.GetUserCount(), 0);
  EXPECT_EQ(db.GetString("name", "gone", 0), "gone");
  // Opened while the first store is still alive, so it can only see the deletion if DeleteUser
  // itself committed it.
  TPrefsDB again;  // the deletion was committed
  EXPECT_EQ(again.GetUserCount(), 0);
}

// The store checks its configuration as it opens. Refusing must leave no file behind, and must not
// prevent a later store from opening once the setting is there.
TEST_F(PrefsDBTest, RefusesToOpenBeforeTheKeyIsSet) {
  engine::SetConfig("encryptionkey", "");
  {
    TPrefsDB db;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(RecentLogContains("TPrefsDB: refusing to open 'user:prefsdb.dat'"));
    EXPECT_TRUE(RecentLogContains("\"encryptionkey\""));
    // A store that did not open still answers calls: reads give the default, writes and Save
    // return false, and the player count is 0. Callers need no check before each call.
    EXPECT_EQ(db.GetInt("x", 42, -1), 42);
    EXPECT_FALSE(db.SetInt("x", 1, -1, true));
    EXPECT_FALSE(db.Save());
    EXPECT_EQ(db.GetUserCount(), 0);
  }
  EXPECT_FALSE(fs::exists(DbPath()));
  engine::SetConfig("encryptionkey", "0123456789ab");
  TPrefsDB db;
  EXPECT_TRUE(db.IsOpen());
  EXPECT_TRUE(db.SetInt("x", 1, -1, true));
}

namespace {
// Takes the bytes exactly as they are: binary mode and stream-buffer iterators neither translate
// line ends nor skip white space. A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// Each kind of damage must end the same way: the bad file is kept under a new name, byte for byte,
// and an empty store opens at the usual path.
TEST_F(PrefsDBTest, DamagedFilesAreMovedAsideAndAFreshStoreMade) {
  // A real store with enough in it to span many pages, to cut short below.
  std::string real;
  {
    TPrefsDB db;
    // 400 values of 200 bytes make 80,000 bytes of text. They are held and committed once by Save,
    // which spares 400 separate commits.
    for (int i = 0; i < 400; ++i) db.SetString("key" + std::to_string(i), std::string(200, 'x'), -1, false);
    db.Save();
  }
  // Read after the scope above has closed the store, so the copy is a finished file.
  real = ReadAll(DbPath());
  // Four pages of 4096 bytes. Were the store smaller, the cuts below might remove nothing that
  // matters.
  ASSERT_GT(real.size(), 16384u);

  // SQLite's file signature is 15 characters and a NUL. The length of 16 is given so that the NUL
  // is kept; without it the file would not even look like a database.
  std::string header("SQLite format 3\0", 16);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"garbage", std::string(3000, '\x5a')},
      {"truncated", real.substr(0, real.size() / 2)},
      {"header then garbage", header + std::string(5000, '\x07')},
      {"first page only", real.substr(0, 4096)},
  };
  // Files moved aside stay in the directory from case to case, so the n-th case must find the
  // suffixes below n taken and use n.
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    { std::ofstream(DbPath(), std::ios::binary | std::ios::trunc) << c.bytes; }
    // Without this, the log lines of an earlier case would satisfy the checks below.
    engine::ClearRecentLog();
    TPrefsDB db;
    ASSERT_TRUE(db.IsOpen()) << c.what;
    // Tells a new store on disk from the fallback kept in memory, whose path is empty.
    EXPECT_EQ(db.GetPath(), DbPath()) << c.what;
    EXPECT_EQ(db.GetUserCount(), 0) << c.what;
    // Nothing is salvaged: "key1" was in the real store that two of the cases were cut from, yet
    // it reads as missing.
    EXPECT_EQ(db.GetString("key1", "fresh", -1), "fresh") << c.what;
    EXPECT_TRUE(db.SetInt("works", 1, -1, true)) << c.what;
    // Renamed, never deleted, never overwriting an earlier one.
    const fs::path aside = user.path() / ("prefsdb.dat.damaged-" + std::to_string(n));
    ASSERT_TRUE(fs::exists(aside)) << c.what;
    EXPECT_EQ(ReadAll(aside), c.bytes) << c.what;
    EXPECT_TRUE(RecentLogContains("is damaged")) << c.what;
    EXPECT_TRUE(RecentLogContains("moved it to '" + aside.string() + "'")) << c.what;
  }
}

// The number of players is kept in the meta table, but the rows in prefs decide. Each statement
// spoils the stored count while both players' rows stay whole.
TEST_F(PrefsDBTest, ThePlayersAreThoseWhoseRowsArePresentWhateverTheStoredCount) {
  // A lost, small or huge count: neither players taken over by the next new one, nor players that are not there.
  const char* damage[] = {"DROP TABLE meta", "UPDATE meta SET value = 0 WHERE name = 'users'",
                          "UPDATE meta SET value = 1 WHERE name = 'users'", "DELETE FROM meta WHERE name = 'users'",
                          "UPDATE meta SET value = 2000000000 WHERE name = 'users'",
                          "UPDATE meta SET value = -4 WHERE name = 'users'"};
  for (const char* sql : damage) {
    fs::remove(DbPath());
    {
      TPrefsDB db;
      for (int i = 0; i < 2; ++i) db.SetString("name", "P" + std::to_string(i), i, true);
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(raw);
    engine::ClearRecentLog();
    {
      TPrefsDB db;
      // All six kinds of damage lead to the same answer, counted from the rows. A wrong count is
      // repaired in place and is no reason to set the file aside, as the checks below confirm.
      EXPECT_EQ(db.GetUserCount(), 2) << sql;
      EXPECT_EQ(db.GetString("name", "", 1), "P1") << sql;
      EXPECT_TRUE(RecentLogContains("counting the players present")) << sql;
      EXPECT_FALSE(fs::exists(user.path() / "prefsdb.dat.damaged-1")) << sql;
      EXPECT_TRUE(db.UserHasString("name", "P1"));
      EXPECT_FALSE(db.UserHasString("name", "P2"));
      // Works only if the count really is 2. At 1, player 2 would be beyond the next one and
      // refused.
      EXPECT_TRUE(db.SetString("name", "P2", 2, true)) << "the next player is number 2";
    }
    TPrefsDB again;
    // The corrected count was written back along with the new player, so another open finds 3.
    EXPECT_EQ(again.GetUserCount(), 3) << sql;
  }
}

// Groups left with gaps are renumbered from 0 in ascending order when the store opens. Groups 2, 5
// and 9 become 0, 1 and 2, and a "curuser" of 5 becomes 1 with them.
TEST_F(PrefsDBTest, PlayersWithGapsBetweenThemAreNumberedAgainAndTheCurrentOneFollows) {
  struct Case {
    std::vector<int> groups;
    int curuser;
    std::vector<std::string> names;
    int curuserAfter;
  } cases[] = {
      {{0, 3}, 3, {"G0", "G3"}, 1},
      {{2, 5, 9}, 5, {"G2", "G5", "G9"}, 1},
      {{1}, 0, {"G1"}, -1},  // its player is gone: nobody is current
  };
  for (const Case& c : cases) {
    fs::remove(DbPath());
    {
      // Opened and closed at once just to create the tables, which the plain inserts below need.
      TPrefsDB db;
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &raw), SQLITE_OK);
    for (int g : c.groups) {
      // Gives each group two rows, so the test can see that a player's rows move together. For
      // group 3 these are 'name' = 'G3' and 'S0:SCENE' = 'scene3'.
      const std::string sql = "INSERT INTO prefs VALUES(" + std::to_string(g) + ", 'name', 'G" + std::to_string(g) +
                              "'), (" + std::to_string(g) + ", 'S0:SCENE', 'scene" + std::to_string(g) + "')";
      ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const std::string cur = "INSERT INTO prefs VALUES(-1, 'curuser', " + std::to_string(c.curuser) + ")";
    ASSERT_EQ(sqlite3_exec(raw, cur.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    TPrefsDB db;
    ASSERT_EQ(db.GetUserCount(), static_cast<int>(c.names.size()));
    for (size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(db.GetString("name", "", static_cast<int>(i)), c.names[i]);
      // Drops the leading G to get the old group number: "G5" must come with "scene5".
      EXPECT_EQ(db.GetString("S0:SCENE", "", static_cast<int>(i)), "scene" + c.names[i].substr(1));
    }
    // The default is -9 so that a missing key cannot pass for a stored -1, which the last case
    // expects.
    EXPECT_EQ(db.GetInt("curuser", -9, -1), c.curuserAfter);
  }
}

// This file is a sound SQLite database, but its prefs table has two columns where the store's has
// three. It is set aside like a damaged one, with a log line of its own.
TEST_F(PrefsDBTest, ForeignDatabaseIsMovedAside) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &raw), SQLITE_OK);
  sqlite3_exec(raw, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  TPrefsDB db;
  ASSERT_TRUE(db.IsOpen());
  EXPECT_TRUE(fs::exists(user.path() / "prefsdb.dat.damaged-1"));
  EXPECT_TRUE(RecentLogContains("not a preferences store"));
  EXPECT_TRUE(db.SetString("name", "A", 0, true));
}

// SQLite takes a file of zero length for a new, empty database, so there is nothing here worth
// setting aside.
TEST_F(PrefsDBTest, EmptyFileIsAFreshStoreNotDamage) {
  { std::ofstream(DbPath(), std::ios::binary | std::ios::trunc); }
  TPrefsDB db;
  ASSERT_TRUE(db.IsOpen());
  EXPECT_FALSE(fs::exists(user.path() / "prefsdb.dat.damaged-1"));
  EXPECT_TRUE(db.SetInt("x", 3, -1, true));
}

TEST_F(PrefsDBTest, FileLockedByAnotherProgramIsLeftAlone) {
  { TPrefsDB db; db.SetString("name", "Anna", 0, true); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
  // An exclusive transaction keeps other connections from reading as well as writing, so the store
  // cannot even look at the file's contents. Being locked must not be mistaken for being damaged.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    TPrefsDB db;  // waits out the busy timeout, then works from memory
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.GetPath().empty());
    EXPECT_TRUE(RecentLogContains("kept in memory"));
    EXPECT_TRUE(db.SetInt("x", 1, -1, true));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(fs::exists(user.path() / "prefsdb.dat.damaged-1"));
  TPrefsDB db;
  EXPECT_EQ(db.GetString("name", "", 0), "Anna");
  // The value was written while the store lived in memory and went away with it; the file on disk
  // still holds only what was there before the lock.
  EXPECT_EQ(db.GetInt("x", 0, -1), 0);
}

TEST_F(PrefsDBTest, ANewStoreOnAFullDiskIsKeptInMemoryAndNothingIsSetAside) {
  // Has to come before any store is opened, because an SQLite connection stays with the VFS it was
  // opened on.
  garvo_test::InstallFullDiskVfs();
  fs::remove(DbPath());
  garvo_test::SetFreeDiskSpace(0);
  {
    TPrefsDB db;
    // The store still counts as open without a file: it takes writes and reads them back, and the
    // empty path is what tells a caller that they will not last.
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.GetPath().empty());
    EXPECT_FALSE(db.GetRepair().setAside);
    EXPECT_TRUE(db.SetString("name", "Anna", 0, true));
    EXPECT_EQ(db.GetString("name", "", 0), "Anna");
  }
  // Lifts the limit, which is set outside the store and would otherwise hold for the one opened
  // below too.
  garvo_test::SetFreeDiskSpace(-1);
  EXPECT_FALSE(fs::exists(user.path() / "prefsdb.dat.damaged-1"));
  // With room again the store is made on disk as on any first start.
  TPrefsDB db;
  EXPECT_FALSE(db.GetPath().empty());
  EXPECT_FALSE(db.GetRepair().setAside);
  EXPECT_TRUE(db.SetString("name", "Ben", 0, true));
}

// Once a held write fails, the whole batch is lost, even the writes that had succeeded. Saving the
// remainder would leave a state that no caller asked for.
TEST_F(PrefsDBTest, HeldWritesStandOrFallTogether) {
  garvo_test::InstallFullDiskVfs();
  const std::string big(3000, 'x');
  // Runs once for each way of ending a batch: an explicit Save, or a commit-now write.
  for (bool endWithSave : {true, false}) {
    fs::remove(DbPath());
    TPrefsDB db;
    ASSERT_TRUE(db.SetString("name", "Anna", 0, true));
    ASSERT_TRUE(db.SetInt("gen", 1, 0, true));
    ASSERT_TRUE(db.SetInt("gen", 2, 0, false));
    garvo_test::SetFreeDiskSpace(0);
    EXPECT_FALSE(db.SetString("big", big, 0, false));
    garvo_test::SetFreeDiskSpace(-1);
    // Room again, but the batch is lost: the rest of it is refused and its commit fails.
    EXPECT_FALSE(db.SetString("tail", "t", 0, false));
    // This call reports the loss. The commit-now write is refused along with the batch, which is
    // why "fullscreen" must be absent below although there was room for it.
    EXPECT_FALSE(endWithSave ? db.Save() : db.SetInt("fullscreen", 0, -1, true));
    // Neither the held 2 nor anything after it remains; the failed end of the batch has returned
    // the store to its last commit.
    EXPECT_EQ(db.GetInt("gen", 0, 0), 1);
    EXPECT_EQ(Committed(0, "gen"), "1");
    EXPECT_EQ(Committed(0, "tail"), std::nullopt);
    EXPECT_EQ(Committed(-1, "fullscreen"), std::nullopt);
    // The next batch starts afresh.
    EXPECT_TRUE(db.SetInt("gen", 3, 0, false));
    EXPECT_TRUE(db.Save());
    EXPECT_EQ(Committed(0, "gen"), "3");
  }
}
