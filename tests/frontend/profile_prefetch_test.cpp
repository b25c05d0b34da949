/*
 * Checks that opening the preference and score stores ahead on a worker ends just as it does when
 * the profile opens them itself. PrefetchProfileStores starts the work, TakeProfileStores waits
 * for it and hands over the stores with the log lines held back, and DropProfileStores discards
 * what was not taken. The main test runs each starting folder through MakeProfile both ways and
 * compares the outcomes; the others test the hand-over itself.
 */
#include "frontend/profile_prefetch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "frontend/player_profile.h"
#include "platform/config.h"
#include "platform/hiscores.h"
#include "platform/log.h"
#include "platform/prefs_db.h"
#include "runtime/state_fixture.h"

namespace fs = std::filesystem;

namespace {

class ProfilePrefetchTest : public garvo_test::StateTest {
 protected:
  // Stores opened ahead and never taken would outlive the test, so they are dropped before the
  // base fixture is torn down.
  void TearDown() override {
    DropProfileStores();
    StateTest::TearDown();
  }

  // Every file of the user folder, name to bytes.
  std::map<std::string, std::string> Files() const {
    // The map sorts by name, so the unspecified order of a directory listing cannot make two equal
    // folders differ.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(user.path())) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      out[e.path().filename().string()] = ss.str();
    }
    return out;
  }
  void EmptyFolder() const {
    for (const auto& e : fs::directory_iterator(user.path())) fs::remove_all(e.path());
  }

  // Holds copies of plain values, so one start can be compared with another after its profile is
  // gone.
  struct Outcome {
    std::vector<std::string> lines;
    std::map<std::string, std::string> files;
    int players = 0, current = 0;
    std::string currentName;
    bool prefsOpen = false, hiscoresOpen = false;
  };
  // Makes the profile from the folder `arrange` leaves, opened ahead or not.
  Outcome MakeProfile(const std::function<void()>& arrange, bool ahead) {
    Clean();
    EmptyFolder();
    arrange();
    // Cleared after arranging, since building the folder may itself log; the lines compared are
    // those of this start alone.
    engine::ClearRecentLog();
    if (ahead) {
      EXPECT_TRUE(PrefetchProfileStores("user:prefsdb.dat", "user:hiscores.db"));
    }
    tPlayerProfile* p = CreatePlayerProfile();
    Outcome o;
    o.lines = engine::RecentLog();
    o.players = p->GetNumUsers();
    o.current = p->GetCurrentUser();
    o.currentName = p->GetCurrentUserName();
    o.prefsOpen = p->GetPrefsDB()->IsOpen() && !p->GetPrefsDB()->GetPath().empty();
    o.hiscoresOpen = p->GetHiscores()->IsOpen();
    // Closes the stores but keeps their files, so that Files reads them in their final state.
    DestroyPlayerProfile(false);
    o.files = Files();
    return o;
  }
};

// Edits a store through SQLite directly, past the profile, to make a state that the profile would
// not write itself. A failed assertion returns from this helper only.
void Exec(const fs::path& db, const char* sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(h);
}

}  // namespace

TEST_F(ProfilePrefetchTest, OpenedAheadTheStoresReportAndKeepWhatOpeningThemInPlaceDoes) {
  const std::string garbage = "this is not a database, only some saved bytes";
  // Leaves two players on disk with the stores closed, as an earlier run of the game would.
  auto players = [&] {
    tPlayerProfile* p = CreatePlayerProfile();
    p->CreateNewUser("Anna");
    p->CreateNewUser("Ben");
    DestroyPlayerProfile(false);
  };
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool wantLines;
  } cases[] = {
      {"a first start", [] {}, false},
      {"a returning player", players, false},
      {"a damaged store", [&] { user.Write("prefsdb.dat", garbage); }, true},
      {"a damaged store with one moved aside before",
       [&] {
         // The first name for a file moved aside is already taken here. Comparing the folders
         // shows that both ways deal with it alike.
         user.Write("prefsdb.dat", garbage);
         user.Write("prefsdb.dat.damaged-1", "older");
       },
       true},
      {"a damaged store and its journal",
       [&] {
         // SQLite finds a rollback journal by the database's name plus "-journal", so one left
         // behind could be taken for the fresh store's own.
         user.Write("prefsdb.dat", garbage);
         user.Write("prefsdb.dat-journal", "journal bytes");
       },
       true},
      {"a damaged score table", [&] { user.Write("hiscores.db", garbage); }, true},
      {"a player count lost",
       [&] {
         players();
         // The store still opens, but its count says 0 while two players are in it, which the
         // start has to report.
         Exec(DbPath(), "UPDATE meta SET value = 0 WHERE name = 'users'");
       },
       true},
  };
  for (const Case& c : cases) {
    // Opening in place is the reference. Both runs arrange the folder anew, so neither sees what
    // the other left.
    const Outcome inPlace = MakeProfile(c.arrange, false);
    const Outcome ahead = MakeProfile(c.arrange, true);
    EXPECT_EQ(ahead.lines, inPlace.lines) << c.what;
    // Equal logs alone would also pass if both runs stayed silent, so the reference has to log
    // exactly in the cases that call for it.
    EXPECT_EQ(!inPlace.lines.empty(), c.wantLines) << c.what;
    EXPECT_EQ(ahead.files, inPlace.files) << c.what;
    EXPECT_EQ(ahead.players, inPlace.players) << c.what;
    EXPECT_EQ(ahead.current, inPlace.current) << c.what;
    EXPECT_EQ(ahead.currentName, inPlace.currentName) << c.what;
    EXPECT_EQ(ahead.prefsOpen, inPlace.prefsOpen) << c.what;
    EXPECT_EQ(ahead.hiscoresOpen, inPlace.hiscoresOpen) << c.what;
  }
  // The damaged file is kept, byte for byte, beside the fresh store.
  const Outcome damaged = MakeProfile([&] { user.Write("prefsdb.dat", garbage); }, true);
  ASSERT_TRUE(damaged.files.count("prefsdb.dat.damaged-1"));
  EXPECT_EQ(damaged.files.at("prefsdb.dat.damaged-1"), garbage);
  EXPECT_TRUE(damaged.prefsOpen);
  ASSERT_EQ(damaged.lines.size(), 1u);
  EXPECT_NE(damaged.lines[0].find("is damaged"), std::string::npos) << damaged.lines[0];
}

TEST_F(ProfilePrefetchTest, TheWorkerLogsNothingAndOnlyTheNamedStoresAreTaken) {
  user.Write("prefsdb.dat", "damaged");
  ASSERT_TRUE(PrefetchProfileStores("user:prefsdb.dat", "user:hiscores.db"));
  EXPECT_FALSE(PrefetchProfileStores("user:prefsdb.dat", "user:hiscores.db"));  // one at a time
  tProfileStores out;
  // A request for another name is refused without using up the stores: the take with the right
  // names still succeeds below.
  EXPECT_FALSE(TakeProfileStores("user:other.dat", "user:hiscores.db", out));
  EXPECT_TRUE(engine::RecentLog().empty());  // the worker is done (the take waited): its lines are held
  ASSERT_TRUE(TakeProfileStores("user:prefsdb.dat", "user:hiscores.db", out));
  ASSERT_TRUE(out.prefs && out.hiscores);
  EXPECT_TRUE(out.prefs->IsOpen());
  // The held lines travel with the stores, leaving it to the taker to log them.
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_NE(out.lines[0].find("is damaged"), std::string::npos);
  EXPECT_FALSE(TakeProfileStores("user:prefsdb.dat", "user:hiscores.db", out));  // taken once

  // Dropped: nothing logged, nothing left to take, and the profile opens its own.
  ASSERT_TRUE(PrefetchProfileStores("user:prefsdb.dat", "user:hiscores.db"));
  // The take above emptied the single place, which is why this second prefetch could start;
  // dropping empties it again.
  DropProfileStores();
  EXPECT_TRUE(engine::RecentLog().empty());
  EXPECT_FALSE(TakeProfileStores("user:prefsdb.dat", "user:hiscores.db", out));
}

TEST_F(ProfilePrefetchTest, WithoutTheKeyNothingIsOpenedAheadAndTheProfileReportsAsBefore) {
  engine::SetConfig("encryptionkey", "");
  // The refusal itself is silent. The two lines expected below come from CreatePlayerProfile,
  // which then tries the stores itself.
  EXPECT_FALSE(PrefetchProfileStores("user:prefsdb.dat", "user:hiscores.db"));
  EXPECT_TRUE(engine::RecentLog().empty());
  CreatePlayerProfile();
  EXPECT_TRUE(engine::RecentLogContains("TPrefsDB: refusing to open 'user:prefsdb.dat'"));
  EXPECT_TRUE(engine::RecentLogContains("TPfHiscores: cannot use 'user:hiscores.db'"));
}
