#include "platform/hiscores.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/config.h"
#include "platform/files.h"
#include "platform/log.h"
#include "support/prefs_fixture.h"

using namespace engine;

namespace {

// A score service whose answers the test writes; it keeps what it was asked.
class ScriptedService : public THiscoreService {
 public:
  struct Shared {
    std::vector<THiscoreRequest> requests;
    int status = kDone;
    THiscoreReply reply;
  };
  explicit ScriptedService(Shared& s) : mS(s) {}
  void Begin(const THiscoreRequest& r) override { mS.requests.push_back(r); }
  int Poll(THiscoreReply& reply) override {
    if (mS.status != kRunning) reply = mS.reply;
    return mS.status;
  }

 private:
  Shared& mS;
};

class HiscoresTest : public garvo_test::PrefsTest {
 protected:
  static std::unique_ptr<TPfHiscores> Client(const std::string& player) {
    auto c = std::make_unique<TPfHiscores>();
    c->SetLogin(TPfHiscores::kLoginGameMode, "garvo_story_mode");
    c->SetLogin(TPfHiscores::kLoginPlayer, player);
    return c;
  }
};

}  // namespace

TEST_F(HiscoresTest, LocalScoresKeepEachPlayersBestAndRankTheList) {
  {
    auto c = Client("Anna");
    ASSERT_TRUE(c->IsOpen());
    EXPECT_FALSE(c->GetRequestStatus(TPfHiscores::kQueryLocalScore));
    EXPECT_TRUE(c->AddLocalScore(25, true, ""));
    EXPECT_FALSE(c->AddLocalScore(10, true, ""));  // not better: not kept
    EXPECT_TRUE(c->AddLocalScore(35, true, ""));   // better: replaces 25
    c->SetLogin(TPfHiscores::kLoginPlayer, "Ben");
    EXPECT_TRUE(c->AddLocalScore(30, true, ""));
    c->SetLogin(TPfHiscores::kLoginGameMode, "other_mode");
    EXPECT_TRUE(c->AddLocalScore(99, true, ""));
  }
  // Reopened: the list of the mode survives, every player in it, best first.
  auto c = Client("Ben");
  ASSERT_EQ(c->GetScoreCount(true), 2);
  THiscoreRow row;
  ASSERT_TRUE(c->GetScore(true, 0, row));
  EXPECT_EQ(row.rank, 1);
  EXPECT_EQ(row.name, "Anna");
  EXPECT_EQ(row.score, 35);
  EXPECT_TRUE(row.flag);  // not the current player's row
  ASSERT_TRUE(c->GetScore(true, 1, row));
  EXPECT_EQ(row.rank, 2);
  EXPECT_EQ(row.name, "Ben");
  EXPECT_FALSE(row.flag);
  EXPECT_FALSE(c->GetScore(true, 2, row));
  EXPECT_FALSE(c->GetScore(true, -1, row));
  int value = -1;
  EXPECT_TRUE(c->GetRequestStatus(TPfHiscores::kQueryLocalScore, &value));
  EXPECT_EQ(value, 30);
  EXPECT_TRUE(c->GetRequestStatus(TPfHiscores::kQueryEligible, &value));
  EXPECT_EQ(value, 30);
  EXPECT_FALSE(c->GetRequestStatus(TPfHiscores::kQueryFetchedRank, &value));
  EXPECT_EQ(value, 0);
}

TEST_F(HiscoresTest, MedalsArePerModeAndPlayerInTheOrderEarned) {
  auto c = Client("Anna");
  EXPECT_TRUE(c->AddLocalMedal("garvo_yohoho", 0, "unused_soec_storage"));
  EXPECT_TRUE(c->AddLocalMedal("garvo_treasure", 3, "x"));
  EXPECT_TRUE(c->AddLocalMedal("garvo_yohoho", 0, ""));  // twice is twice
  EXPECT_EQ(c->GetLocalMedalCount(), 3);
  EXPECT_EQ(c->GetUnsentMedalCount(), 3);
  TMedalEntry m;
  ASSERT_TRUE(c->GetLocalMedal(1, m));
  EXPECT_EQ(m.name, "garvo_treasure");
  EXPECT_EQ(m.type, 3);
  EXPECT_EQ(m.gameMode, "garvo_story_mode");
  EXPECT_EQ(m.extra, "x");
  EXPECT_FALSE(c->GetLocalMedal(3, m));
  c->SetLogin(TPfHiscores::kLoginPlayer, "Ben");
  EXPECT_EQ(c->GetLocalMedalCount(), 0);
}

TEST_F(HiscoresTest, OnlineRequestsFailCleanlyWithoutAService) {
  auto c = Client("Anna");
  std::string error;
  bool qualified = true;
  EXPECT_EQ(c->ReceiveScores(error, qualified), TPfHiscores::kIdle);
  c->RequestCategories();
  EXPECT_EQ(c->ReceiveScores(error, qualified), TPfHiscores::kFailed);
  EXPECT_NE(error.find("hiscoreurl"), std::string::npos) << error;
  EXPECT_EQ(c->ReceiveScores(error, qualified), TPfHiscores::kIdle);

  // Addresses the client refuses before anything is sent: the reason names the setting.
  for (const char* url : {"http://scores.example.org/garvo", "ftp://127.0.0.1/", "https://user:pw@scores.example.org/",
                          "https://scores.example.org/?x=1", "not a web address", "http://10.0.0.1:8080/"}) {
    SetConfig("hiscoreurl", url);
    c->SubmitScore("anna", "secret-pw", true, TPfHiscores::kSubmitScoreKind);
    error.clear();
    EXPECT_EQ(c->ReceiveScores(error, qualified), TPfHiscores::kFailed) << url;
    EXPECT_NE(error.find("hiscoreurl"), std::string::npos) << url << ": " << error;
    EXPECT_EQ(error.find("secret-pw"), std::string::npos);
  }
  // Plain http to this computer may read lists, and never carries a password.
  SetConfig("hiscoreurl", "http://127.0.0.1:9/");
  c->SubmitScore("anna", "secret-pw", true, TPfHiscores::kSubmitScoreKind);
  EXPECT_EQ(c->ReceiveScores(error, qualified), TPfHiscores::kFailed);
  EXPECT_NE(error.find("only over https"), std::string::npos) << error;
  EXPECT_EQ(c->GetCategoryCount(), 0);
  SetConfig("hiscoreurl", "");
}

TEST_F(HiscoresTest, RememberedLoginKeepsAServiceTokenNeverThePassword) {
  SetConfig("hiscoreurl", "https://scores.example.org/garvo");
  ScriptedService::Shared server;
  server.reply.qualified = true;
  server.reply.token = "tok-123";
  {
    auto c = Client("Anna");
    c->SetService(std::make_unique<ScriptedService>(server));
    c->AddLocalScore(40, true, "");
    c->SubmitScore("anna_acct", "hunter2", true, TPfHiscores::kSubmitScoreKind);
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].secret, "hunter2");
    EXPECT_FALSE(server.requests[0].secretIsToken);
    EXPECT_EQ(server.requests[0].score, 40);
    std::string error;
    bool qualified = false;
    EXPECT_EQ(c->ReceiveScores(error, qualified), TPfHiscores::kDone);
    EXPECT_TRUE(qualified);
    // Submitted: no longer eligible, still a local score.
    EXPECT_FALSE(c->GetRequestStatus(TPfHiscores::kQueryEligible));
    EXPECT_TRUE(c->GetRequestStatus(TPfHiscores::kQueryLocalScore));
  }
  // The password is nowhere in the file, the log, or what the client hands out.
  std::string file;
  ASSERT_TRUE(ReadWholeFile("user:hiscores.db", file));
  EXPECT_EQ(file.find("hunter2"), std::string::npos);
  EXPECT_FALSE(RecentLogContains("hunter2"));

  auto c = Client("Anna");
  c->SetService(std::make_unique<ScriptedService>(server));
  std::string account, password = "junk";
  ASSERT_TRUE(c->GetRememberedLogin(account, password));
  EXPECT_EQ(account, "anna_acct");
  EXPECT_EQ(password, "");
  // Empty password + remember + the remembered account: the token goes instead.
  c->SubmitScore("anna_acct", "", true, TPfHiscores::kSubmitMedalsKind);
  ASSERT_EQ(server.requests.size(), 2u);
  EXPECT_EQ(server.requests[1].secret, "tok-123");
  EXPECT_TRUE(server.requests[1].secretIsToken);

  // The login is kept per mode and player.
  c->SetLogin(TPfHiscores::kLoginPlayer, "Ben");
  EXPECT_FALSE(c->GetRememberedLogin(account, password));
  EXPECT_EQ(account, "");
  c->SetLogin(TPfHiscores::kLoginPlayer, "Anna");
  // Submitting under that account without "remember" forgets it.
  c->SubmitScore("anna_acct", "pw", false, TPfHiscores::kSubmitScoreKind);
  EXPECT_FALSE(c->GetRememberedLogin(account, password));
}

TEST_F(HiscoresTest, ServiceTextIsCleanedAndCappedBeforeAnyoneSeesIt) {
  SetConfig("hiscoreurl", "https://scores.example.org/garvo");
  ScriptedService::Shared server;
  server.reply.categories = {"Weekly\nBest", std::string(200, 'c')};
  auto c = Client("Anna");
  c->SetService(std::make_unique<ScriptedService>(server));
  std::string error;
  bool q;
  server.status = THiscoreService::kRunning;
  c->RequestCategories();
  EXPECT_EQ(c->ReceiveScores(error, q), TPfHiscores::kRunning);
  server.status = THiscoreService::kDone;
  EXPECT_EQ(c->ReceiveScores(error, q), TPfHiscores::kDone);
  ASSERT_EQ(c->GetCategoryCount(), 2);
  std::string name;
  ASSERT_TRUE(c->GetCategoryName(0, name));
  EXPECT_EQ(name, "Weekly Best");
  ASSERT_TRUE(c->GetCategoryName(1, name));
  EXPECT_EQ(name.size(), TPfHiscores::kMaxServiceName);
  EXPECT_FALSE(c->GetCategoryName(2, name));

  server.reply.rows = {{1, "Zed", true, 900}, {2, "Anna", false, 40}};
  c->RequestScores(0);
  EXPECT_EQ(c->ReceiveScores(error, q), TPfHiscores::kDone);
  EXPECT_EQ(c->GetScoreCount(false), 2);
  int rank = 0;
  EXPECT_TRUE(c->GetRequestStatus(TPfHiscores::kQueryFetchedRank, &rank));
  EXPECT_EQ(rank, 2);

  server.status = THiscoreService::kFailed;
  server.reply.error = "bad\x01gateway";
  c->RequestScores(1);
  EXPECT_EQ(c->ReceiveScores(error, q), TPfHiscores::kFailed);
  EXPECT_EQ(error, "bad gateway");

  // A multi-byte character is never cut in half.
  const std::string accents = "\xc3\xa9\xc3\xa9\xc3\xa9";  // three two-byte characters
  EXPECT_EQ(TPfHiscores::CleanServiceText(accents, 5), "\xc3\xa9\xc3\xa9");
  EXPECT_EQ(TPfHiscores::CleanServiceText(accents, 6), accents);
}

TEST_F(HiscoresTest, WithoutTheEncryptionKeyScoresLiveInMemory) {
  ClearConfig();
  TPfHiscores c;
  EXPECT_TRUE(c.IsOpen());
  EXPECT_TRUE(RecentLogContains("TPfHiscores: cannot use 'user:hiscores.db'"));
  EXPECT_TRUE(c.AddLocalScore(5, false, ""));
  EXPECT_EQ(c.GetScoreCount(true), 1);
}

// A table definition damaged where the integrity check does not look (a column's
// name): the store is set aside like any damaged one, what it holds is read back,
// and new medals are kept again.
TEST_F(HiscoresTest, AStoreWhoseTableLacksAColumnIsSetAsideAndItsRowsReadBack) {
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((user.path() / "hiscores.db").c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE medals(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, player TEXT NOT NULL,"
                           " name TEXT NOT NULL, type INTEGER NOT NULL, extra TEXT NOT NULL,"
                           " sent INTEGER NOT NULL DEFAULT 0, playerkez TEXT NOT NULL DEFAULT '');"
                           "INSERT INTO medals(mode, player, name, type, extra) VALUES('garvo_story_mode', 'Ada',"
                           " 'garvo_treasure', 1, '');"
                           "PRAGMA user_version = 2;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  SetLogToStderr(false);
  TPfHiscores scores;
  SetLogToStderr(true);
  EXPECT_TRUE(scores.GetRepair().setAside);
  EXPECT_TRUE(std::filesystem::exists(user.path() / scores.GetRepair().movedTo));
  EXPECT_TRUE(scores.HasNamedRows());  // Ada's medal, waiting for her key
  scores.SetPlayer("p1", "Bo");
  scores.SetLogin(TPfHiscores::kLoginGameMode, "garvo_story_mode");
  EXPECT_TRUE(scores.AddLocalMedal("garvo_yohoho", 1, ""));
  EXPECT_EQ(scores.GetLocalMedalCount(), 1);
}

// A header that lets SQLite only read the file (its write version damaged): set
// aside too, its scores read back, and new scores are kept again.
TEST_F(HiscoresTest, AStoreThatCanOnlyBeReadIsSetAsideAndItsScoresReadBack) {
  {
    auto scores = Client("Ada");
    ASSERT_TRUE(scores->AddLocalScore(700, false, ""));
  }
  const std::filesystem::path file = user.path() / "hiscores.db";
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(18);
    f.put('\x5d');  // the file format's write version
  }
  SetLogToStderr(false);
  auto scores = Client("Ada");
  SetLogToStderr(true);
  EXPECT_TRUE(scores->GetRepair().setAside);
  EXPECT_TRUE(scores->AddLocalScore(900, false, ""));
  EXPECT_EQ(scores->GetScoreCount(true), 2);
}

// Opening a store made at this version reads it and writes nothing: no start
// of a returning player pays for a transaction and its syncs.
TEST_F(HiscoresTest, ReopeningAStoreOfThisVersionLeavesItsFileAsItWas) {
  auto bytes = [] {
    std::ifstream in(UserFilePath("user:hiscores.db"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  {
    auto c = Client("Anna");
    ASSERT_TRUE(c->IsOpen());
    EXPECT_TRUE(c->AddLocalScore(25, true, ""));
  }
  const std::string before = bytes();
  ASSERT_FALSE(before.empty());
  {
    auto c = Client("Anna");
    ASSERT_TRUE(c->IsOpen());
    EXPECT_EQ(c->GetScoreCount(true), 1);
  }
  EXPECT_EQ(bytes(), before);
}
