// The score client over HTTPS against the real score service on loopback, with
// a certificate made for the test: every request kind end to end, remembered
// sign-ins and their loss, the service's checks, and slower tries after
// failed sign-ins.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/config.h"
#include "platform/hiscores.h"
#include "support/prefs_fixture.h"
#include "support/test_cert.h"
#include "tools/scored/load_driver.h"
#include "tools/scored/server.h"
#include "tools/scored/store.h"

using engine::TPfHiscores;

namespace {

// The client's login, the hand-written request bodies and the direct call to Top share this mode,
// so the rows they store and read meet in the same lists.
constexpr const char* kMode = "garvo_story_mode";
// Besides signing in, this is the exact text searched for in both databases and the log, so it has
// to be a string that would not turn up there by chance.
constexpr const char* kPassword = "Parsnip-7-Walrus";

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, so the result can be joined to another file's bytes without first asking whether both
// exist.
std::string FileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// googletest builds a new fixture object for each test, so accounts, scores and a moved clock in
// one test's store do not reach the next. The server runs on its own thread while the test body
// acts as the client, and the test may also call the store directly.
class ScoreServiceTest : public garvo_test::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    cert = garvo_test::MakeTestCert(dir.str(), "service", {"DNS:localhost", "IP:127.0.0.1"});
    store = std::make_unique<scored::Store>(dir.str() + "/scores.db");
    server = std::make_unique<scored::Server>(*store, cert.certFile, cert.keyFile);
    // Port 0 is passed in and the returned number is used from here on. Binding happens before the
    // thread starts, so the port is already known when the client's address is put together below.
    port = server->Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    // The lambda holds the fixture's pointer, so the thread must have ended before the fixture is
    // destroyed; TearDown sees to that.
    thread = std::thread([this] { server->Run(); });
    engine::SetConfig("hiscoreurl", "https://127.0.0.1:" + std::to_string(port) + "/");
    engine::SetConfig("hiscoreca", cert.certFile);
  }
  void TearDown() override {
    // Stop comes first because join waits until Run has returned. Without the join, destroying a
    // thread that is still joinable would end the whole test program.
    server->Stop();
    thread.join();
    engine::SetConfig("hiscoreurl", "");
    engine::SetConfig("hiscoreca", "");
    PrefsTest::TearDown();
  }
  std::unique_ptr<TPfHiscores> Client(const std::string& player) {
    // Clients in a test open the same database name, whatever player they stand for; only the
    // player login set below tells Anna from Ben.
    auto c = std::make_unique<TPfHiscores>("user:hiscores.db");
    c->SetLogin(TPfHiscores::kLoginGameMode, kMode);
    c->SetLogin(TPfHiscores::kLoginPlayer, player);
    return c;
  }
  // Polls as the screens do until the request ends; the status, with the texts.
  static int Wait(TPfHiscores& c, std::string* error = nullptr, bool* qualified = nullptr) {
    std::string e;
    bool q = false;
    // The steady clock is used so that a change of the system time can neither shorten nor stretch
    // the 30 seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = TPfHiscores::kRunning;
    // The status is fetched before the time is checked, so a request that never ends leaves the
    // loop with kRunning. That differs from both kDone and kFailed, so the caller's assertion
    // fails instead of the test hanging.
    while ((status = c.ReceiveScores(e, q)) == TPfHiscores::kRunning && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The texts are handed over whatever the status, so a failed assertion can print the reason.
    if (error) *error = e;
    if (qualified) *qualified = q;
    return status;
  }
  // A plain client of the service, for the cases the game never sends.
  httplib::Result Post(const std::string& path, const std::string& body, const std::string& token = "") {
    httplib::SSLClient http("127.0.0.1", port);
    // The certificate is self-signed, so it serves as its own CA here, and the address used above
    // is among the names it was made for.
    http.set_ca_cert_path(cert.certFile.c_str());
    httplib::Headers h;
    // With no token the header is left out altogether, which makes the request an anonymous one.
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    // The result is false when no HTTP answer came at all, so callers test it before they read the
    // status.
    return http.Post(path.c_str(), h, body, "application/json");
  }

  garvo_test::TempDir dir;
  garvo_test::TestCert cert;
  // Members are destroyed in reverse order: the server goes before the store it was built on, and
  // the folder that holds the database and certificate files goes last.
  std::unique_ptr<scored::Store> store;
  std::unique_ptr<scored::Server> server;
  std::thread thread;
  int port = 0;
};

}  // namespace

// Anna sends 120 and Ben 300, so the list read later must show Ben first and Anna second. The
// steps build on each other: the medals need the token from the first sign-in, and the lists need
// both scores.
TEST_F(ScoreServiceTest, ScoresAwardsAndRemembedSignInsGoAllTheWay) {
  auto anna = Client("Anna");
  ASSERT_TRUE(anna->AddLocalScore(120, true, ""));
  ASSERT_TRUE(anna->AddLocalMedal("beach_found", 1, "x"));
  ASSERT_TRUE(anna->AddLocalMedal("chest_opened", 2, ""));

  // A new account: made by its first sign-in, remembered as a token.
  bool qualified = false;
  std::string error;
  // The third argument asks for the sign-in to be remembered, which the GetRememberedLogin call
  // below relies on.
  anna->SubmitScore("anna_acct", kPassword, true, TPfHiscores::kSubmitScoreKind);
  ASSERT_EQ(Wait(*anna, &error, &qualified), TPfHiscores::kDone) << error;
  EXPECT_TRUE(qualified);
  std::string account, password;
  ASSERT_TRUE(anna->GetRememberedLogin(account, password));
  EXPECT_EQ(account, "anna_acct");
  EXPECT_EQ(password, "");
  EXPECT_FALSE(anna->GetRequestStatus(TPfHiscores::kQueryEligible));  // sent

  // The medals go with the remembered token: no password given.
  anna->SubmitScore("anna_acct", "", true, TPfHiscores::kSubmitMedalsKind);
  ASSERT_EQ(Wait(*anna, &error), TPfHiscores::kDone) << error;
  EXPECT_EQ(anna->GetUnsentMedalCount(), 0);

  // Anonymous, under a typed name.
  auto ben = Client("Ben");
  ASSERT_TRUE(ben->AddLocalScore(300, true, ""));
  ben->SubmitScore("Ben the Bold", "", false, TPfHiscores::kSubmitScoreKind);
  ASSERT_EQ(Wait(*ben, &error, &qualified), TPfHiscores::kDone) << error;
  EXPECT_TRUE(qualified);

  // Categories, then each top list with the asker's own rank.
  anna->RequestCategories();
  ASSERT_EQ(Wait(*anna, &error), TPfHiscores::kDone) << error;
  // The lists are requested by index in this set of three: 0 is the best scores and 2 the awards.
  ASSERT_EQ(anna->GetCategoryCount(), 3);
  std::string name;
  ASSERT_TRUE(anna->GetCategoryName(0, name));
  EXPECT_EQ(name, "Best scores");
  anna->RequestScores(0);
  ASSERT_EQ(Wait(*anna, &error), TPfHiscores::kDone) << error;
  ASSERT_EQ(anna->GetScoreCount(false), 2);
  engine::THiscoreRow row;
  ASSERT_TRUE(anna->GetScore(false, 0, row));
  EXPECT_EQ(row.name, "Ben the Bold");
  EXPECT_EQ(row.score, 300);
  EXPECT_EQ(row.rank, 1);
  EXPECT_TRUE(row.flag);  // not Anna's
  ASSERT_TRUE(anna->GetScore(false, 1, row));
  EXPECT_EQ(row.name, "anna_acct");
  // The flag is false on the asker's own row and true on another player's.
  EXPECT_FALSE(row.flag);
  int rank = 0;
  // The asker's rank is also kept apart from the rows, and must agree with Anna's place in them:
  // 300, then 120, so 2.
  EXPECT_TRUE(anna->GetRequestStatus(TPfHiscores::kQueryFetchedRank, &rank));
  EXPECT_EQ(rank, 2);
  anna->RequestScores(2);  // the awards
  ASSERT_EQ(Wait(*anna, &error), TPfHiscores::kDone) << error;
  // Only Anna sent medals, so Ben, who leads the scores, has no row here.
  ASSERT_EQ(anna->GetScoreCount(false), 1);
  ASSERT_TRUE(anna->GetScore(false, 0, row));
  EXPECT_EQ(row.name, "anna_acct");
  EXPECT_EQ(row.score, 2);

  // The password is nowhere on either side's disk.
  const std::string serviceDb = FileBytes(dir.str() + "/scores.db") + FileBytes(dir.str() + "/scores.db-wal");
  const std::string clientDb = FileBytes((user.path() / "hiscores.db").string());
  // The service is still running at this point, and SQLite can hold recent writes in the "-wal"
  // file before they reach the main one, so the service's text joins both.
  EXPECT_EQ(serviceDb.find(kPassword), std::string::npos);
  EXPECT_EQ(clientDb.find(kPassword), std::string::npos);
  for (const std::string& line : engine::RecentLog()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
}

// The client cannot tell by itself that its token is too old; it learns this from the service's
// refusal and must then forget the token but keep the unsent score.
TEST_F(ScoreServiceTest, ARejectedTokenIsDroppedAndThePasswordAskedFor) {
  auto anna = Client("Anna");
  ASSERT_TRUE(anna->AddLocalScore(50, true, ""));
  anna->SubmitScore("anna_acct", kPassword, true, TPfHiscores::kSubmitScoreKind);
  ASSERT_EQ(Wait(*anna), TPfHiscores::kDone);

  // Long after the token ran out.
  store->SetClockForTest(std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch() + std::chrono::hours(24 * 400))
                             .count());
  // The score of 50 has already gone out, so a new one is needed for there to be something left to
  // send.
  ASSERT_TRUE(anna->AddLocalScore(60, true, ""));
  anna->SubmitScore("anna_acct", "", true, TPfHiscores::kSubmitScoreKind);
  std::string error;
  ASSERT_EQ(Wait(*anna, &error), TPfHiscores::kFailed);
  EXPECT_NE(error.find("type your password"), std::string::npos) << error;
  std::string account, password;
  EXPECT_FALSE(anna->GetRememberedLogin(account, password));
  // After a successful submission the same query is false, as the test above shows; a refusal must
  // not mark the score as sent.
  EXPECT_TRUE(anna->GetRequestStatus(TPfHiscores::kQueryEligible));  // still to send

  // With the password again, it goes.
  anna->SubmitScore("anna_acct", kPassword, true, TPfHiscores::kSubmitScoreKind);
  // The store's clock is still 400 days ahead, so this sign-in and the token it brings belong to
  // the moved time.
  ASSERT_EQ(Wait(*anna, &error), TPfHiscores::kDone) << error;
  EXPECT_TRUE(anna->GetRememberedLogin(account, password));
}

// Bodies go out by hand, past the client, so the service alone decides. The table pairs refusals
// with near neighbours that must pass: a score of 1000000000 is accepted and 10000000000 is not,
// and letters beyond ASCII and an apostrophe are fine in a name.
TEST_F(ScoreServiceTest, WhatThePlayerSendsIsCheckedBeforeItIsStored) {
  struct Case {
    const char* path;
    std::string body;
    int status;
  };
  const std::string m = std::string("\"mode\":\"") + kMode + "\"";
  // The control character is sent as a JSON escape, so it appears only once the service has parsed
  // the body. The bytes C3 28 are broken UTF-8, since C3 must be followed by a byte from 80 to BF.
  const Case cases[] = {
      {"/v1/scores", "{" + m + ",\"score\":10,\"name\":\"<b>Bob</b>\"}", 400},
      {"/v1/scores", "{" + m + ",\"score\":10,\"name\":\"Bo\\u0007b\"}", 400},
      {"/v1/scores", "{" + m + ",\"score\":10,\"name\":\"" + std::string(25, 'x') + "\"}", 400},
      {"/v1/scores", "{" + m + ",\"score\":10,\"name\":\" Bob\"}", 400},
      {"/v1/scores", "{" + m + ",\"score\":10,\"name\":\"\xC3\x28\"}", 400},
      {"/v1/scores", "{" + m + ",\"score\":10}", 400},
      {"/v1/scores", "{" + m + ",\"score\":-1,\"name\":\"Bob\"}", 400},
      {"/v1/scores", "{" + m + ",\"score\":10000000000,\"name\":\"Bob\"}", 400},
      {"/v1/scores", "{" + m + ",\"score\":1.5,\"name\":\"Bob\"}", 400},
      {"/v1/scores", "{" + m + ",\"score\":\"12\",\"name\":\"Bob\"}", 400},
      {"/v1/scores", "{\"mode\":\"x'; DROP TABLE scores;--\",\"score\":1,\"name\":\"Bob\"}", 400},
      {"/v1/scores", "[1,2]", 400},
      {"/v1/scores", "{" + m + ",\"score\":10,\"name\":\"anna_acct\"}", 403},  // an account's name
      {"/v1/medals", "{" + m + ",\"name\":\"Bob\",\"medals\":[{\"name\":\"a<b\"}]}", 400},
      {"/v1/medals", "{" + m + ",\"name\":\"Bob\",\"medals\":[]}", 400},
      {"/v1/login", "{\"account\":\"carl\",\"password\":\"short\"}", 400},
      {"/v1/scores", "{" + m + ",\"score\":10,\"name\":\"Zoë Ünal\"}", 200},
      {"/v1/scores", "{" + m + ",\"score\":1000000000,\"name\":\"O'Brien\"}", 200},
  };
  auto anna = Client("Anna");
  ASSERT_TRUE(anna->AddLocalScore(5, true, ""));
  // This sign-in creates the account, which the 403 case needs: "anna_acct" is refused as a typed
  // name only because it belongs to someone.
  anna->SubmitScore("anna_acct", kPassword, false, TPfHiscores::kSubmitScoreKind);
  ASSERT_EQ(Wait(*anna), TPfHiscores::kDone);
  // Counted after Anna's own score is in, so only rows added by the table make a difference.
  const int64_t before = store->CountScores();
  int accepted = 0;
  for (const Case& c : cases) {
    auto r = Post(c.path, c.body);
    ASSERT_TRUE(r) << c.body;
    // A wrong status is reported without stopping, so the remaining cases still run.
    EXPECT_EQ(r->status, c.status) << c.body << " -> " << r->body;
    if (r->status == 200 && std::string(c.path) == "/v1/scores") ++accepted;
  }
  // When the statuses are as listed, two score posts succeed and the count grows by 2. A request
  // that was refused but stored anyway would show up here.
  EXPECT_EQ(store->CountScores(), before + accepted);
  // A made-up token is turned away, not taken for anonymous.
  auto r = Post("/v1/scores", "{" + m + ",\"score\":10}", std::string(64, 'a'));
  ASSERT_TRUE(r);
  // The same body without a token is answered with 400 in the table for its lack of a name, so 401
  // shows that the token itself was judged.
  EXPECT_EQ(r->status, 401);
}

// Calls the store directly and sets its clock by hand, so the waits are checked to the second
// without any sleeping.
TEST_F(ScoreServiceTest, FailedSignInsMakeTheNextTriesWait) {
  const int64_t t0 = 1'900'000'000;
  store->SetClockForTest(t0);
  // The first sign-in creates the account, so the later failures are about a wrong password and
  // not an unknown name.
  ASSERT_EQ(store->Login("dora", kPassword, true).outcome, scored::LoginResult::kOk);
  // The three failures share one moment, and the third is still answered as a wrong password: the
  // wait applies from the next try on.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(store->Login("dora", "wrong-password", false).outcome,
                                        scored::LoginResult::kWrongPassword);
  // The third failure asks for a wait; the right password must wait too.
  auto slow = store->Login("dora", kPassword, false);
  EXPECT_EQ(slow.outcome, scored::LoginResult::kSlowDown);
  EXPECT_GE(slow.retryAfter, 1);
  store->SetClockForTest(t0 + 2);
  // Two seconds are enough to end the first wait. The capitals reach the same account, and this
  // fourth failure counts against it, as the refusal one second later shows.
  EXPECT_EQ(store->Login("DORA", "wrong-password", false).outcome, scored::LoginResult::kWrongPassword);
  store->SetClockForTest(t0 + 3);
  EXPECT_EQ(store->Login("dora", kPassword, false).outcome, scored::LoginResult::kSlowDown);  // longer now
  store->SetClockForTest(t0 + 10);
  EXPECT_EQ(store->Login("dora", kPassword, false).outcome, scored::LoginResult::kOk);
  // A good sign-in forgives: the next failure is free again.
  EXPECT_EQ(store->Login("dora", "wrong-password", false).outcome, scored::LoginResult::kWrongPassword);
  // The clock has not moved since the failure just before, so an immediate success proves that the
  // count started again from nothing.
  EXPECT_EQ(store->Login("dora", kPassword, false).outcome, scored::LoginResult::kOk);
}

// Eight clients with 25 submissions make 200 scores. Reads use whole division, 25 / 3 = 8 for a
// client, so 64 in total.
TEST_F(ScoreServiceTest, SideBySideSubmissionsAreEachStoredOnce) {
  scored::LoadPlan plan;
  plan.clients = 8;
  plan.perClient = 25;
  plan.readEvery = 3;
  const scored::LoadResult r = scored::DriveLoad(port, cert.certFile, plan);
  EXPECT_EQ(r.failures, 0);
  EXPECT_EQ(r.submitted, plan.clients * plan.perClient);
  EXPECT_EQ(r.reads, plan.clients * (plan.perClient / plan.readEvery));
  // The rows are checked in the database file itself, so an answer of success with nothing stored
  // would count as lost.
  const scored::RowCheck check = scored::CheckRows(dir.str() + "/scores.db", plan);
  EXPECT_EQ(check.lost, 0);
  EXPECT_EQ(check.doubled, 0);
  // The top list is each player's best, best first.
  auto top = store->Top(kMode, "best", scored::LoadName(3, 4), 100);
  ASSERT_TRUE(top && top->you);
  // The list holds one row for a player and is cut at 100, so filling it takes at least 100
  // different names; the eight clients must therefore use more than one each.
  ASSERT_EQ(top->rows.size(), 100u);
  // Neighbours may be equal, since two players can share a best score.
  for (size_t i = 1; i < top->rows.size(); ++i) EXPECT_GE(top->rows[i - 1].value, top->rows[i].value);
  EXPECT_EQ(top->you->value, scored::LoadScore(3, 4));
}
