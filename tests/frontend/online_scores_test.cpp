// The high-score screen on the real HTTPS client against a hostile or broken
// service on loopback: each fault ends in the screen's error text, shown as
// plain text, with the frames going on meanwhile and no hang.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "frontend/hiscore_screen.h"
#include "score_fixture.h"
#include "support/test_cert.h"

namespace {

// Row n sits at y = n * 30 and holds the texts n, name<n> and score<n>, so the first row is read
// back as "name1" and "score1". The four fields after the rows start as '#' plus their own name,
// which keeps an untouched field apart from one that the screen has filled.
constexpr const char* kLayout = R"(
function UpdateButtons() end
local kids = { name = 'hs', x = 0, y = 0, w = 800, h = 600 }
for n = 1, 10 do
  kids[#kids + 1] = Text{ name = tostring(n), x = 0, y = n * 30, w = 40, h = 28, label = '#' }
  kids[#kids + 1] = Text{ name = 'name' .. n, x = 70, y = n * 30, w = 400, h = 28, label = '#' }
  kids[#kids + 1] = Text{ name = 'score' .. n, x = 480, y = n * 30, w = 80, h = 28, label = '#' }
end
for _, n in ipairs{ 'error', 'server', 'category', 'global' } do
  kids[#kids + 1] = Text{ name = n, x = 500, y = 10, w = 280, h = 60, label = '#' .. n }
end
return zuModalWindow{ name = 'hsmodal', THiscore(kids) }
)";

// One service, one way of failing per address prefix.
class Hostile {
 public:
  // The first path segment picks the fault: /slow/v1/categories arrives with how = "slow", and a
  // word without a branch, such as "ok", gets the valid list. The faults are in the categories
  // request alone; the scores handler ignores its prefix.
  Hostile(const garvo_test::TestCert& cert) : mHttp(cert.certFile.c_str(), cert.keyFile.c_str()) {
    using httplib::Request;
    using httplib::Response;
    mHttp.Get(R"(/(\w+)/v1/categories)", [](const Request& req, Response& res) {
      const std::string how = req.matches[1];
      if (how == "slow") {
        // Twice the 1000 ms that Open allows a request, so the client gives up before this answer
        // is sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        res.set_content(R"({"categories":[]})", "application/json");
      } else if (how == "cut") {
        // Announces 2000 bytes but writes 20, so the body stops short of its declared length.
        res.set_content_provider(2000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
          sink.write(R"({"categories":[{"id":)", 20);
          return false;  // the connection ends here
        });
      } else if (how == "malformed") {
        // The array and the outer object are never closed.
        res.set_content(R"({"categories":[{"id":"best","name":"Best"})", "application/json");
      } else if (how == "huge") {
        // Well-formed JSON of a little over 300 KB against the 64 KB limit set in Open, so its
        // size is the one thing wrong with it.
        std::string big = R"({"categories":[{"id":"best","name":")" + std::string(300 * 1024, 'x') + "\"}]}";
        res.set_content(big, "application/json");
      } else if (how == "deep") {
        // The brackets balance and the whole is about 10 KB, under the reply limit, so it is the
        // depth of 5000 that the reader has to refuse.
        res.set_content(R"({"categories":)" + std::string(5000, '[') + std::string(5000, ']') + "}",
                        "application/json");
      } else if (how == "wrongtype") {
        // Valid JSON with a number and an array where the good answer has strings.
        res.set_content(R"({"categories":[{"id":7,"name":["Best"]}]})", "application/json");
      } else if (how == "markup") {
        // An error status with a readable message: the tags have to reach the screen as text,
        // while the bell, escape and newline characters must not reach it at all.
        res.status = 503;
        res.set_content("{\"error\":\"<font color='red'>Closed</font>\\u0007\\u001b[31m for \\nrepairs\"}",
                        "application/json");
      } else {
        res.set_content(R"({"categories":[{"id":"best","name":"<b>Best</b>"}]})", "application/json");
      }
    });
    mHttp.Get(R"(/(\w+)/v1/scores)", [](const Request&, Response& res) {
      res.set_content("{\"rows\":[{\"rank\":1,\"name\":\"<i>Eve</i>\\u0001\\u001b[2J\",\"score\":5}],\"you\":null}",
                      "application/json");
    });
    // One request a connection: stopping never waits on a kept connection.
    mHttp.set_keep_alive_max_count(1);
    // Bound here and not on the thread, so Port() is known as soon as the constructor returns.
    mPort = mHttp.bind_to_any_port("127.0.0.1");
    mThread = std::thread([this] { mHttp.listen_after_bind(); });
  }
  // stop() makes listen_after_bind return, and the join waits for that: the thread uses mHttp, and
  // destroying a thread that is still joinable would end the process.
  ~Hostile() {
    mHttp.stop();
    mThread.join();
  }
  int Port() const { return mPort; }

 private:
  httplib::SSLServer mHttp;
  int mPort = 0;
  std::thread mThread;
};

// A test makes a Hostile service, calls Open for the screen, points the configuration at the
// service with Use, and then runs one request with View. Use may be called again between views to
// change the fault or the CA file.
class OnlineScoresTest : public garvo_test::ScoreScreenTest {
 protected:
  void SetUp() override {
    ScoreScreenTest::SetUp();
    // "good" and "other" carry the same names, so swapping them as CA file changes trust and
    // nothing else. "elsewhere" lacks the loopback address and fails on the name instead.
    good = garvo_test::MakeTestCert(certs.str(), "good", {"DNS:localhost", "IP:127.0.0.1"});
    other = garvo_test::MakeTestCert(certs.str(), "other", {"DNS:localhost", "IP:127.0.0.1"});
    elsewhere = garvo_test::MakeTestCert(certs.str(), "elsewhere", {"DNS:scores.elsewhere.invalid"});
  }
  void Open() {
    content.Write("ui/hs.lua", kLayout);
    StartWithPlayers({"Anna"});
    // Tight limits keep the tests short: "slow" runs into the one second, "huge" into the 64 KB.
    engine::THiscoreLimits limits;
    limits.totalMs = 1000;
    limits.replyBytes = 64 * 1024;
    scores->SetService(engine::MakeHiscoreService(limits));
    engine::TWindow* modal = OpenLayout("ui/hs.lua");
    hs = modal ? engine::WindowCast<THiscore>(modal->FindChildWindow("hs")) : nullptr;
    ASSERT_NE(hs, nullptr);
  }
  void Use(int port, const std::string& how, const std::string& ca) {
    engine::SetConfig("hiscoreurl", "https://127.0.0.1:" + std::to_string(port) + "/" + how);
    engine::SetConfig("hiscoreca", ca);
  }
  // Presses "view" and runs frames until the screen stops waiting; false when it never did.
  // timed: no frame may take as long as the request's time limit (the CA files are read
  // by then). Answers the frames run in *frames.
  bool View(bool timed = false, int* frames = nullptr) {
    hs->OnMessage(engine::TMessage(engine::kMsgButtonPressed, "view"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int n = 0;
    while (hs->GetState() == THiscore::kWaitCategories || hs->GetState() == THiscore::kWaitScores) {
      const auto before = std::chrono::steady_clock::now();
      // The 20 second deadline turns a screen that never stops waiting into a failed test instead
      // of a hung one.
      if (!Frames(1) || before > until) return false;
      ++n;
      // No frame waits on the network.
      if (timed) {
        // A frame that blocked for the whole 1000 ms request would exceed this bound.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
      }
      // With this pause a one second wait comes to at most about 500 frames, far above the 10 that
      // the slow case asks for.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (frames) *frames = n;
    return true;
  }

  garvo_test::TempDir certs;
  garvo_test::TestCert good, other, elsewhere;
  THiscore* hs = nullptr;
};

// The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and
// count as control bytes.
bool PlainText(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

TEST_F(OnlineScoresTest, EachBrokenAnswerEndsInTheErrorTextAndNothingHangs) {
  struct Case {
    const char* how;
    bool wrongCa;
    const char* says;
  };
  const Case cases[] = {
      {"ok", true, "certificate is not trusted"},  // a certificate no one vouches for
      {"slow", false, "did not answer in time"},
      {"cut", false, "broke off"},
      {"malformed", false, "cannot read"},
      {"huge", false, "too long"},
      {"deep", false, "cannot read"},
      {"wrongtype", false, "cannot read"},
      {"markup", false, "<font color='red'>Closed</font>"},
  };
  Hostile service(good);
  Open();
  // A good fetch first shows that service, certificate and screen work together, so the failures
  // below come from the fault chosen. It also gets good.certFile read before any frame is timed.
  Use(service.Port(), "ok", good.certFile);
  ASSERT_TRUE(View());
  ASSERT_EQ(hs->GetState(), THiscore::kFetched) << Text("error");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Use(service.Port(), c.how, c.wrongCa ? other.certFile : good.certFile);
    int frames = 0;
    // The wrong CA case goes untimed because other.certFile is new to the client there and may be
    // loaded within a frame.
    ASSERT_TRUE(View(!c.wrongCa, &frames));
    // The second that the slow service took went by in frames.
    if (std::string(c.how) == "slow") {
      EXPECT_GE(frames, 10);
    }
    EXPECT_EQ(hs->GetState(), THiscore::kFailed);
    EXPECT_TRUE(Shown("error"));
    const std::string text = Text("error");
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_TRUE(PlainText(text)) << text;
    EXPECT_LE(text.size(), engine::TPfHiscores::kMaxServiceError);
  }
}

TEST_F(OnlineScoresTest, ACertificateForAnotherNameIsRefusedEvenWhenTrusted) {
  garvo_test::TestCert cert = elsewhere;
  Hostile service(cert);
  Open();
  // The service's own certificate is also the CA file, so trust holds and the name check is what
  // refuses 127.0.0.1.
  Use(service.Port(), "ok", elsewhere.certFile);
  ASSERT_TRUE(View());
  EXPECT_EQ(hs->GetState(), THiscore::kFailed);
  EXPECT_NE(Text("error").find("not for that address"), std::string::npos) << Text("error");
  // A CA file that cannot be read is its own error, never a fallback to no checks.
  Use(service.Port(), "ok", certs.str() + "/missing.pem");
  ASSERT_TRUE(View());
  EXPECT_NE(Text("error").find("hiscoreca"), std::string::npos) << Text("error");
}

TEST_F(OnlineScoresTest, MarkupAndControlBytesFromTheServiceShowAsPlainText) {
  Hostile service(good);
  Open();
  Use(service.Port(), "ok", good.certFile);
  ASSERT_TRUE(View());
  ASSERT_EQ(hs->GetState(), THiscore::kFetched) << Text("error");
  EXPECT_EQ(Text("category"), "<b>Best</b>");
  // The bytes 0x01 and 0x1B each turn into a space, hence the two before "[2J"; the printable rest
  // of the escape sequence stays.
  EXPECT_EQ(Text("name1"), "<i>Eve</i>  [2J");
  EXPECT_EQ(Text("score1"), "5");
}
