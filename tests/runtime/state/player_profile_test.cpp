/*
 * Drives a player profile through its public calls and checks the outcome in three places it
 * feeds: the preferences store, the game state and the score object. Players are numbered from 0
 * in the order they were created, and index -1 addresses the global group of the store and also
 * stands for nobody chosen. A test that needs an earlier state writes it through a store object or
 * raw file bytes of its own and closes that before Make() opens the profile.
 * DestroyPlayerProfile(false) leaves the files in place, so the next Make() shows what was really
 * stored, while true deletes the preferences file. The damage tests overwrite bytes of a closed
 * file and then read the notice back from the recent log.
 */
#include "runtime/state/player_profile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/config.h"
#include "platform/game_state.h"
#include "platform/hiscores.h"
#include "platform/prefs_db.h"
#include "runtime/state_fixture.h"

using engine::TPrefsDB;

namespace {

class ProfileTest : public garvo_test::StateTest {
 protected:
  // Each created player becomes the current one, so after Make({"Anna", "Ben"}) the current index
  // is 1. Without names the profile simply opens on what the store file already holds, which is
  // how the tests reopen a store.
  tPlayerProfile& Make(std::vector<std::string> names = {}) {
    tPlayerProfile* p = CreatePlayerProfile();
    for (const auto& n : names) p->CreateNewUser(n);
    return *p;
  }
  // Goes through the live profile without a null check, so it may only be used between Make() and
  // DestroyPlayerProfile().
  TPrefsDB& Db() { return *GetPlayerProfile()->GetPrefsDB(); }
};

}  // namespace

// With three players P2 is current at index 2, being the last one created. The expected index is
// the one just before the deleted player, or the last remaining one when player 0 goes: removing 1
// gives 0, removing 0 gives 1. Removing the only player leaves -1.
TEST_F(ProfileTest, DeletingAPlayerChoosesTheNextCurrentOne) {
  struct Case {
    int players, remove, current;
    std::vector<std::string> left;
  } cases[] = {
      {3, 0, 1, {"P1", "P2"}},
      {3, 2, 1, {"P0", "P1"}},
      {3, 1, 0, {"P0", "P2"}},
      {1, 0, -1, {}},
  };
  for (const Case& c : cases) {
    // Deletes the store file too, otherwise the players of the previous case would be counted in
    // this one. In the first case there is no profile yet, so the call has to cope with that.
    DestroyPlayerProfile(true);
    std::vector<std::string> names;
    for (int i = 0; i < c.players; ++i) names.push_back("P" + std::to_string(i));
    tPlayerProfile& p = Make(names);
    p.DeleteUser(c.remove);
    EXPECT_EQ(p.GetCurrentUser(), c.current) << c.players << " players, deleted " << c.remove;
    // The default -9 differs from every expected value, so a missing row cannot pass for a stored
    // -1.
    EXPECT_EQ(Db().GetInt("curuser", -9, -1), c.current);
    ASSERT_EQ(p.GetNumUsers(), static_cast<int>(c.left.size()));
    for (size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(p.GetUserName(static_cast<int>(i)), c.left[i]);
  }
  // A deletion that is refused leaves the current player alone.
  tPlayerProfile& p = *GetPlayerProfile();
  // The last case left no players, so Q gets index 0 and both -5 and 4 are out of range.
  p.CreateNewUser("Q");
  p.DeleteUser(-5);
  p.DeleteUser(4);
  EXPECT_EQ(p.GetCurrentUser(), 0);
}

TEST_F(ProfileTest, TheFirstPlayerCopiesTheGlobalLevelsAndLaterOnesTheCurrentPlayers) {
  tPlayerProfile& p = Make();
  EXPECT_EQ(p.GetCurrentUser(), -1);
  p.CreateNewUser("Anna");
  EXPECT_EQ(p.GetCurrentUser(), 0);
  EXPECT_EQ(Db().GetInt("soundlevel", -1, 0), 750);
  EXPECT_EQ(Db().GetInt("musiclevel", -1, 0), 750);
  EXPECT_EQ(Db().GetInt("voxlevel", -1, 0), 950);
  EXPECT_EQ(Db().GetInt("soundoff", -1, 0), 0);
  // Changes only Anna's own values (player 0). The global levels stay as they were, so the checks
  // on Ben below can tell which of the two he was given.
  Db().SetInt("soundlevel", 300, 0, true);
  Db().SetInt("soundoff", 1, 0, true);
  Db().SetInt("walkspeed", 500, 0, true);
  Db().SetInt("subtitle", 1, 0, true);
  p.CreateNewUser("Ben");
  EXPECT_EQ(p.GetCurrentUser(), 1);
  // Anna was current when Ben was created, so he gets her 300 and not the 750 she had started
  // with.
  EXPECT_EQ(Db().GetInt("soundlevel", -1, 1), 300);
  EXPECT_EQ(Db().GetInt("soundoff", -1, 1), 1);
  EXPECT_EQ(Db().GetInt("walkspeed", -1, 1), -1);  // speeds and toggles are not copied
  EXPECT_EQ(Db().GetInt("subtitle", -1, 1), -1);
  // The copied soundoff also reaches the game state, so creating a player takes effect at once and
  // not only in the store.
  EXPECT_EQ(engine::TGameState::GetInstance()->GetStateInt("mute", -1), 1);
  EXPECT_EQ(GetProfileHiscores()->GetPlayer(), "Ben");
  EXPECT_EQ(GetProfileHiscores()->GetGameMode(), "garvo_story_mode");
}

TEST_F(ProfileTest, AStaleCurrentPlayerReadsAsTheGlobalGroup) {
  {
    // The inner scope closes this store object before the profile opens the same file. The global
    // speed (1000) and Anna's (500) differ, so the value read later tells which group it came
    // from.
    TPrefsDB db;
    db.SetString("name", "Anna", 0, true);
    db.SetInt("walkspeed", 1000, -1, true);
    db.SetInt("walkspeed", 500, 0, true);
  }
  // Only index 0 exists. 1 is the first index past the end, 7 lies well past it, and -2 and -40
  // are negative without being the regular -1.
  for (int stale : {1, 7, -2, -40}) {
    {
      TPrefsDB db;
      db.SetInt("curuser", stale, -1, true);
    }
    tPlayerProfile& p = Make();
    EXPECT_EQ(p.GetCurrentUser(), -1) << stale;
    // Speeds are stored in thousandths: the global 1000 reads as 1.0, where Anna's 500 would read
    // as 0.5.
    EXPECT_EQ(p.GetWalkSpeed(), 1.0f) << stale;  // the global group's value
    EXPECT_EQ(p.GetWalkSpeedFactor(), 3.0f);
    // The file has to stay, because the next stale value is written into the same store with Anna
    // and both speeds still in it.
    DestroyPlayerProfile(false);
  }
  {
    TPrefsDB db;
    db.SetInt("curuser", 0, -1, true);
  }
  tPlayerProfile& p = Make();
  EXPECT_EQ(p.GetCurrentUser(), 0);
  EXPECT_EQ(p.GetWalkSpeed(), 0.5f);
  // -1 clears the player; an index past the last is ignored; any other negative means none.
  p.SetCurrentUser(3);
  EXPECT_EQ(p.GetCurrentUser(), 0);
  p.SetCurrentUser(-6);
  // -6 is stored as plain -1. The default of 0 is a valid player index, so a missing row would
  // fail here.
  EXPECT_EQ(Db().GetInt("curuser", 0, -1), -1);
}

TEST_F(ProfileTest, NamesTogglesAndGameModes) {
  tPlayerProfile& p = Make({"Anna"});
  EXPECT_TRUE(p.IsNameInUse("Anna"));
  EXPECT_FALSE(p.IsNameInUse("anna"));
  p.ChangeCurrentUserName("Annie");
  EXPECT_EQ(p.GetCurrentUserName(), "Annie");
  // A new player has no subtitle row, which counts as off, so the first toggle writes 1 and the
  // second writes 0.
  p.ToggleSubtitle();
  EXPECT_EQ(Db().GetInt("subtitle", -1, 0), 1);
  p.ToggleSubtitle();
  EXPECT_EQ(Db().GetInt("subtitle", -1, 0), 0);
  p.ToggleCommentary();
  EXPECT_EQ(Db().GetInt("commentary", -1, 0), 1);
  p.ToggleSoundMute();
  EXPECT_EQ(Db().GetInt("soundoff", -1, 0), 1);
  // The toggle must reach the running game as well as the store, so both are checked.
  EXPECT_TRUE(engine::TGameState::GetInstance()->QueryMuteGame());
  p.ToggleSoundMute();
  EXPECT_FALSE(engine::TGameState::GetInstance()->QueryMuteGame());
  // Only mode 0 exists.
  GetProfileHiscores()->SetLogin(engine::TPfHiscores::kLoginGameMode, "x");
  p.SetCurrentGameMode(1);
  EXPECT_EQ(GetProfileHiscores()->GetGameMode(), "x");
  p.SetCurrentGameMode(0);
  EXPECT_EQ(GetProfileHiscores()->GetGameMode(), "garvo_story_mode");
  // Players change: the speeds are read again.
  EXPECT_EQ(p.GetTalkSpeed(), 0.0f);
  Db().SetInt("talkspeed", 250, 0, true);
  EXPECT_EQ(p.GetTalkSpeed(), 0.0f);  // still the cached value
  // Player 0 is already current. Choosing the same player again must still read the speeds anew,
  // so an early return for an unchanged index would break this.
  p.SetCurrentUser(0);
  EXPECT_EQ(p.GetTalkSpeed(), 0.25f);
}

TEST_F(ProfileTest, DestroyingWithTheFlagDeletesTheStoreFile) {
  Make({"Anna"});
  Db().SetInt("walkspeed", 1000, 0, true);
  Db().SetInt("talkspeed", 500, 0, true);
  Db().SetInt("subtitle", 1, 0, true);
  // Choosing the player again loads the speeds just written, which the profile would otherwise
  // keep answering from its cache.
  GetPlayerProfile()->SetCurrentUser(0);
  EXPECT_EQ(GetProfileWalkSpeedFactor(), 3.0f);
  EXPECT_EQ(GetProfileTalkSpeed(), 0.5f);
  // A stored subtitle value of 1 means that subtitles are not shown.
  EXPECT_FALSE(AreProfileSubtitlesShown());
  DestroyPlayerProfile(false);
  EXPECT_EQ(GetPlayerProfile(), nullptr);
  EXPECT_EQ(GetProfileHiscores(), nullptr);
  // Gone: the readers take their defaults instead of reaching for it.
  EXPECT_EQ(GetProfileWalkSpeedFactor(), 1.0f);
  EXPECT_EQ(GetProfileTalkSpeed(), 0.0f);
  EXPECT_TRUE(AreProfileSubtitlesShown());
  EXPECT_TRUE(std::filesystem::exists(DbPath()));
  tPlayerProfile& p = Make();
  // Anna was not created again, so the count of 1 comes from the file that the call with false
  // left behind.
  EXPECT_EQ(p.GetNumUsers(), 1);
  DestroyPlayerProfile(true);
  EXPECT_FALSE(std::filesystem::exists(DbPath()));
}

namespace {

// A score service that accepts every submission and issues a token for it.
class TokenService : public engine::THiscoreService {
 public:
  // Keeps a reference to the caller's vector, so that the test can inspect the requests. The
  // vector must live as long as requests are begun or polled.
  explicit TokenService(std::vector<engine::THiscoreRequest>& seen) : mSeen(seen) {}
  void Begin(const engine::THiscoreRequest& r) override { mSeen.push_back(r); }
  // Finishes on the first call, so a submission needs no waiting loop. It reads the latest request
  // and therefore needs an earlier Begin(), since back() on an empty vector is undefined.
  int Poll(engine::THiscoreReply& reply) override {
    reply.token = "token-of-" + mSeen.back().player;
    return kDone;
  }

 private:
  std::vector<engine::THiscoreRequest>& mSeen;
};

// Submits the current player's score under account, remembering the login.
void SubmitRemembered(const std::string& account) {
  engine::TPfHiscores* h = GetProfileHiscores();
  h->SubmitScore(account, "pw", true, engine::TPfHiscores::kSubmitScoreKind);
  std::string error;
  bool qualified = false;
  ASSERT_EQ(h->ReceiveScores(error, qualified), engine::TPfHiscores::kDone) << error;
}

}  // namespace

// Follows one award, one score and one login through deletion, renaming, a switch of players and a
// reopened store. Reusing a name on purpose shows that the rows hang on the player and not on the
// text of the name.
TEST_F(ProfileTest, ScoresAwardsAndLoginsBelongToThePlayerNotTheName) {
  engine::SetConfig("hiscoreurl", "https://scores.example.org/garvo");
  GetAwardList().Add("garvo_commentary", 10);
  std::vector<engine::THiscoreRequest> seen;
  tPlayerProfile& p = Make({"Anna"});
  GetProfileHiscores()->SetService(std::make_unique<TokenService>(seen));
  GetGamestate().EarnAward("garvo_commentary");
  ASSERT_TRUE(GetGamestate().HasAward("garvo_commentary"));
  SubmitRemembered("anna_acct");
  std::string account, password;
  ASSERT_TRUE(GetProfileHiscores()->GetRememberedLogin(account, password));

  // Deleted, then a new player of the same name: nothing of the first one reaches her.
  p.DeleteUser(0);
  p.CreateNewUser("Anna");
  EXPECT_FALSE(GetGamestate().HasAward("garvo_commentary"));
  EXPECT_FALSE(GetProfileHiscores()->GetRequestStatus(engine::TPfHiscores::kQueryLocalScore));
  EXPECT_EQ(GetProfileHiscores()->GetScoreCount(true), 0);
  EXPECT_FALSE(GetProfileHiscores()->GetRememberedLogin(account, password));
  // Submits with an empty password for the account the first Anna had remembered. Had her token
  // survived, it would be sent in place of the password; the second request shows an empty secret
  // that is not marked as a token.
  GetProfileHiscores()->SubmitScore("anna_acct", "", true, engine::TPfHiscores::kSubmitScoreKind);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[1].secretIsToken);
  EXPECT_EQ(seen[1].secret, "");

  // Renamed: the awards and the login stay with her, the list shows the new name.
  p.CreateNewUser("Ben");
  GetGamestate().EarnAward("garvo_commentary");
  SubmitRemembered("ben_acct");
  p.ChangeCurrentUserName("Bob");
  // Switches to Anna at index 0 while Bob's award and login exist, to show that they do not carry
  // over to another player.
  p.SetCurrentUser(0);
  EXPECT_FALSE(GetGamestate().HasAward("garvo_commentary"));
  EXPECT_FALSE(GetProfileHiscores()->GetRememberedLogin(account, password));
  // Reopens the profile so that the checks on Bob read what was stored and not what was still in
  // memory.
  DestroyPlayerProfile(false);
  tPlayerProfile& again = Make();
  again.SetCurrentUser(1);
  EXPECT_EQ(again.GetCurrentUserName(), "Bob");
  EXPECT_TRUE(GetGamestate().HasAward("garvo_commentary"));
  ASSERT_TRUE(GetProfileHiscores()->GetRememberedLogin(account, password));
  EXPECT_EQ(account, "ben_acct");
  engine::THiscoreRow row;
  ASSERT_TRUE(GetProfileHiscores()->GetScore(true, 0, row));
  EXPECT_EQ(row.name, "Bob");
  EXPECT_FALSE(row.flag);
  // A player created under the old name finds nothing of Bob's.
  again.CreateNewUser("Ben");
  // The rename freed the name Ben, so this is a third player whose name equals the one Bob had
  // when he earned the award.
  EXPECT_FALSE(GetGamestate().HasAward("garvo_commentary"));
  EXPECT_FALSE(GetProfileHiscores()->GetRememberedLogin(account, password));
  // With nobody chosen, nobody's login is reachable.
  again.SetCurrentUser(1);
  again.SetCurrentUser(-1);
  EXPECT_FALSE(GetProfileHiscores()->GetRememberedLogin(account, password));
  EXPECT_FALSE(GetGamestate().HasAward("garvo_commentary"));
}

// The tables are written with plain SQLite because the rows must name their player by text.
// Opening the profile then has to turn them into rows of the players in the preferences store,
// matching by name.
TEST_F(ProfileTest, AScoreStoreKeptByNameIsHandedToThePlayersPresent) {
  // A store written before players had keys: rows of Anna (present), Zed (deleted
  // since) and of no player, and a remembered login of Anna's.
  {
    // Makes Anna player 0 and current. She is the only name the old score rows can be matched to.
    TPrefsDB db;
    db.SetString("name", "Anna", 0, true);
    db.SetInt("curuser", 0, -1, true);
  }
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((user.path() / "hiscores.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE scores(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, player TEXT NOT NULL,"
                           " score INTEGER NOT NULL, extra TEXT NOT NULL, sent INTEGER NOT NULL DEFAULT 0);"
                           "CREATE TABLE medals(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, player TEXT NOT NULL,"
                           " name TEXT NOT NULL, type INTEGER NOT NULL, extra TEXT NOT NULL,"
                           " sent INTEGER NOT NULL DEFAULT 0);"
                           "CREATE TABLE logins(mode TEXT NOT NULL, player TEXT NOT NULL, account TEXT NOT NULL,"
                           " token TEXT NOT NULL, PRIMARY KEY(mode, player));"
                           "INSERT INTO scores(mode, player, score, extra) VALUES('garvo_story_mode', 'Anna', 30, ''),"
                           " ('garvo_story_mode', 'Zed', 90, '');"
                           "INSERT INTO medals(mode, player, name, type, extra) VALUES"
                           " ('garvo_story_mode', 'Anna', 'garvo_a', 0, ''),"
                           " ('garvo_story_mode', 'Zed', 'garvo_z', 0, ''),"
                           " ('garvo_story_mode', '', 'garvo_none', 0, '');"
                           "INSERT INTO logins VALUES('garvo_story_mode', 'Anna', 'anna_acct', 'tok');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closes the hand-made file before the profile opens it and converts the rows.
    sqlite3_close(db);
  }
  GetAwardList().Add("garvo_a", 1);
  GetAwardList().Add("garvo_z", 1);
  GetAwardList().Add("garvo_none", 1);
  tPlayerProfile& p = Make();
  EXPECT_TRUE(GetGamestate().HasAward("garvo_a"));
  EXPECT_FALSE(GetGamestate().HasAward("garvo_z"));
  std::string account, password;
  ASSERT_TRUE(GetProfileHiscores()->GetRememberedLogin(account, password));
  EXPECT_EQ(account, "anna_acct");
  EXPECT_EQ(GetProfileHiscores()->GetScoreCount(true), 1);  // Zed's row went with Zed
  // The medal with an empty player name belongs to nobody, so it shows while nobody is chosen.
  p.SetCurrentUser(-1);
  EXPECT_TRUE(GetGamestate().HasAward("garvo_none"));
  // Zed's rows are gone, so a new Zed starts with nothing.
  p.CreateNewUser("Zed");
  EXPECT_FALSE(GetGamestate().HasAward("garvo_z"));
  EXPECT_FALSE(GetProfileHiscores()->GetRequestStatus(engine::TPfHiscores::kQueryLocalScore));
}

// The store keeps a player count beside the player rows. Here the count claims two billion while
// rows exist for two, so a loop that trusted it would practically never end and would report
// players with empty names.
TEST_F(ProfileTest, ADamagedPlayerCountNeitherHangsTheNameCheckNorOffersPlayersThatAreNotThere) {
  {
    TPrefsDB db;
    db.SetString("name", "Anna", 0, true);
    db.SetString("name", "Ben", 1, true);
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &raw), SQLITE_OK);
  // Edited with plain SQLite while no store object is open, so the profile meets the wrong count
  // when it opens.
  ASSERT_EQ(sqlite3_exec(raw, "UPDATE meta SET value = 2000000000 WHERE name = 'users'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  tPlayerProfile& p = Make();
  // An ASSERT, so the name checks below are not run with a huge count.
  ASSERT_EQ(p.GetNumUsers(), 2);
  EXPECT_TRUE(p.IsNameInUse("Ben"));
  EXPECT_FALSE(p.IsNameInUse("ben"));
  EXPECT_FALSE(p.IsNameInUse("Cara"));
  // No player has an empty name yet. An index without rows would read as one and make this true.
  EXPECT_FALSE(p.IsNameInUse(""));
  p.CreateNewUser("Cara");
  // The new player follows directly after the two real ones; the false count does not push the
  // index up.
  EXPECT_EQ(p.GetCurrentUser(), 2);
  EXPECT_TRUE(p.IsNameInUse("Cara"));
  // A player whose name row is missing reads as the empty name.
  Db().SetInt("soundlevel", 5, 3, true);
  EXPECT_TRUE(p.IsNameInUse(""));
}

namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, which the
// size checks in the callers catch.
std::string ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before a profile opens it.
void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST_F(ProfileTest, ADamagedPlayerFileKeepsWhatCanBeReadAndTellsWhatWasLost) {
  GetSceneList() = {{"Beach", "beach", "quest/"}};
  // Three players, each with a saved game big enough to fill many pages, and an option.
  {
    tPlayerProfile& p = Make({"Anna", "Ben", "Cara"});
    for (int u = 0; u < 3; ++u) {
      p.SetCurrentUser(u);
      GetGamestate().Reset();
      GetGamestate().SetScene("beach", false);
      // 100 strings of 300 bytes make about 30,000 bytes a player and 90,000 for three, above the
      // 81,920 (20 pages) demanded below. Each player has a letter of their own.
      for (int i = 0; i < 100; ++i) GetGamestate().SetString("note" + std::to_string(i), std::string(300, 'a' + u));
      ASSERT_TRUE(GetGamestate().SaveGame());
    }
    Db().SetInt("fullscreen", 0, -1, true);
    p.SetCurrentUser(2);
    DestroyPlayerProfile(false);
  }
  // Taken after the profile is closed, so that this is a complete file. Every case damages a fresh
  // copy of it.
  const std::string sound = ReadFileBytes(DbPath());
  ASSERT_GT(sound.size(), 20u * 4096);
  const size_t pageSize = 4096;
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    std::vector<std::string> told;  // every text the notice must hold
    int players;                    // kept
    bool savedGamesWhole;
  } cases[] = {
      {"the free-page count of the header", [](std::string& b) { b[36 + 3] = 9; },
       {"prefsdb.dat.damaged-1", "nothing is lost"}, 3, true},
      {"a page in the middle",
       [&](std::string& b) { std::fill_n(b.begin() + static_cast<long>(b.size() / pageSize / 2 * pageSize), pageSize, '\x5a'); },
       {"prefsdb.dat.damaged-2", "Kept: Anna", "saved game, which could be read only in part"}, 3, false},
      {"garbage", [](std::string& b) { std::fill(b.begin(), b.end(), '\x07'); },
       {"prefsdb.dat.damaged-3", "Nothing in it could be read"}, 0, false},
  };
  for (const Case& c : cases) {
    std::string bytes = sound;
    c.damage(bytes);
    WriteFileBytes(DbPath(), bytes);
    // SQLite would play a leftover journal back into the file and so change the damage just
    // written.
    std::filesystem::remove(user.path() / "prefsdb.dat-journal");
    // Without this, a notice from the previous case could satisfy the checks of this one.
    engine::ClearRecentLog();
    tPlayerProfile& p = Make();
    for (const std::string& t : c.told) EXPECT_TRUE(engine::RecentLogContains(t)) << c.what << ": " << t;
    EXPECT_TRUE(engine::RecentLogContains("TellPlayer: Saved data was damaged")) << c.what;
    EXPECT_EQ(p.GetNumUsers(), c.players) << c.what;
    int games = 0;
    // A player whose saved game was hit may have none left, which is accepted. A game cut short
    // but still offered is not, so each remaining one must load with its full 100 strings.
    for (int u = 0; u < p.GetNumUsers(); ++u) {
      if (!tGamestate::HasSavedGameIn(Db(), 0, u)) continue;
      ++games;
      // A saved game still offered is the whole of it.
      ASSERT_TRUE(GetGamestate().LoadState(Db(), 0, u));
      EXPECT_EQ(GetGamestate().Strings().size(), 100u) << c.what << " player " << u;
    }
    // Exact values are checked only where nothing may be lost. Which rows the overwritten middle
    // page held depends on the file's layout.
    if (c.savedGamesWhole) {
      EXPECT_EQ(games, 3) << c.what;
      EXPECT_EQ(p.GetCurrentUser(), 2) << c.what;
      EXPECT_EQ(Db().GetInt("fullscreen", 1, -1), 0) << c.what;
      EXPECT_EQ(p.GetUserName(1), "Ben") << c.what;
    }
    DestroyPlayerProfile(false);
    std::filesystem::remove(DbPath());
  }
}

TEST_F(ProfileTest, ADamagedScoreFileIsSetAsideRebuiltFromWhatCanBeReadAndTold) {
  GetAwardList().Add("garvo_first", 5);
  {
    tPlayerProfile& p = Make({"Anna", "Ben"});
    for (int u = 0; u < 2; ++u) {
      p.SetCurrentUser(u);
      GetGamestate().EarnAward("garvo_first");
      // Enough rows for many pages.
      for (int i = 0; i < 150; ++i) GetProfileHiscores()->AddLocalMedal("garvo_more", 0, std::string(300, 'm'));
    }
    DestroyPlayerProfile(false);
  }
  const std::filesystem::path file = user.path() / "hiscores.db";
  const std::string sound = ReadFileBytes(file);
  ASSERT_GT(sound.size(), 20u * 4096);
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* told;
    bool anna;  // her award is still there
  } cases[] = {
      {"the free-page count of the header", [](std::string& b) { b[36 + 3] = 9; }, "nothing is lost", true},
      {"a page near the end", [](std::string& b) { std::fill_n(b.end() - 3 * 4096, 4096, '\x5a'); },
       "the rest could not be read and is lost", true},
      {"garbage", [](std::string& b) { std::fill(b.begin(), b.end(), '\x07'); }, "are lost", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    std::string bytes = sound;
    c.damage(bytes);
    WriteFileBytes(file, bytes);
    engine::ClearRecentLog();
    {
      tPlayerProfile& p = Make();
      EXPECT_TRUE(std::filesystem::exists(user.path() / ("hiscores.db.damaged-" + std::to_string(n)))) << c.what;
      EXPECT_TRUE(engine::RecentLogContains("TellPlayer: Saved data was damaged")) << c.what;
      EXPECT_TRUE(engine::RecentLogContains("The score file was damaged")) << c.what;
      EXPECT_TRUE(engine::RecentLogContains(c.told)) << c.what;
      // The rebuilt store has to be a file. One held only in memory would lose garvo_new, which
      // the second opening below looks for.
      EXPECT_FALSE(engine::RecentLogContains("kept in memory")) << c.what;
      p.SetCurrentUser(0);
      EXPECT_EQ(GetGamestate().HasAward("garvo_first"), c.anna) << c.what;
      GetGamestate().EarnAward("garvo_new");
      DestroyPlayerProfile(false);
    }
    // The fresh file is the store from now on: what is earned in it stays.
    engine::ClearRecentLog();
    Make().SetCurrentUser(0);
    EXPECT_TRUE(GetGamestate().HasAward("garvo_new")) << c.what;
    // The second opening finds a sound file, so the damage is told once and not at every start.
    EXPECT_FALSE(engine::RecentLogContains("damaged")) << c.what;
    DestroyPlayerProfile(false);
  }
}

TEST_F(ProfileTest, PlayersWhoseRowsAreAllUnreadableAreCountedAsLostAndTheRestKeepTheirPlaceInOrder) {
  // Forty small players: a page of the file holds several of them whole.
  {
    tPlayerProfile& p = Make();
    // The names run from P100 to P139, so the digits after the P give the order in which the
    // players were created.
    for (int u = 0; u < 40; ++u) p.CreateNewUser("P" + std::to_string(100 + u));
    DestroyPlayerProfile(false);
  }
  const std::string sound = ReadFileBytes(DbPath());
  bool seen = false;
  // It is not known beforehand which page holds all the rows of some player, so one page after
  // another is overwritten until the repair reports a lost player. The first two pages are left
  // alone.
  for (size_t page = 2; !seen && page < sound.size() / 4096; ++page) {
    std::string bytes = sound;
    std::fill_n(bytes.begin() + static_cast<long>(page * 4096), 4096, '\x5a');
    WriteFileBytes(DbPath(), bytes);
    engine::ClearRecentLog();
    tPlayerProfile& p = Make();
    const int lost = Db().GetRepair().playersLost;
    if (lost > 0) {
      seen = true;
      EXPECT_TRUE(engine::RecentLogContains("Lost: " + std::to_string(lost) + " players, unreadable")) << page;
      EXPECT_LE(p.GetNumUsers(), 40 - lost) << page;
      // Those kept are still in their order (one whose name row was lost has no name).
      std::vector<int> numbers;
      // Skips players who lost only their name row and takes the number from the others: "P107"
      // gives 107.
      for (int u = 0; u < p.GetNumUsers(); ++u)
        if (const std::string name = p.GetUserName(u); !name.empty()) numbers.push_back(std::stoi(name.substr(1)));
      EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << page;
      // is_sorted accepts equal neighbours, so this separately rules out a player who appears
      // twice.
      EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << page;
      // Players kept without a name are in neither number, so the sum may be below 40 but not
      // above it.
      EXPECT_LE(numbers.size() + static_cast<size_t>(lost), 40u) << page;
    }
    DestroyPlayerProfile(false);
    // Clears the set-aside copies and the score file too, so each page is tried from the same
    // start. The directory must exist again before the next write.
    std::filesystem::remove_all(user.path());
    std::filesystem::create_directories(user.path());
  }
  // Without this the test would pass even if no page ever led to a lost player.
  EXPECT_TRUE(seen) << "no page of the file held a player whole";
}
