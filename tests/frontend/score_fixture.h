/*
 * Lets a test play both sides of a score request: the game sends requests through the score
 * service, and the service answers from a plain struct that the test owns. StartWithPlayers comes
 * first, since it starts the session and sets the profile and scores pointers that ScoreFor uses.
 * The struct is shared by reference, so a status or row changed between two frames shows in the
 * next poll.
 */
#pragma once
// The high-score screens on a running engine: a profile with players, and a
// score service whose answers the test writes (by request kind) and which keeps
// what it was asked.
#include <memory>
#include <string>
#include <vector>

#include "framework/game_window_fixture.h"
#include "runtime/session.h"
#include "runtime/state/player_profile.h"
#include "platform/config.h"
#include "platform/hiscores.h"
#include "platform/script.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "support/lua_eval.h"

namespace garvo_test {

class ScoreService : public engine::THiscoreService {
 public:
  // Kept apart from the service because SetService takes ownership of that object; the test keeps
  // this struct and can read and change it afterwards.
  struct Shared {
    std::vector<engine::THiscoreRequest> requests;
    int status = kDone;  // for every request
    std::vector<std::string> categories;
    std::vector<engine::THiscoreRow> rows;
    bool qualified = false;
    std::string token;
    std::string error;
  };
  explicit ScoreService(Shared& s) : mS(s) {}
  void Begin(const engine::THiscoreRequest& r) override { mS.requests.push_back(r); }
  int Poll(engine::THiscoreReply& reply) override {
    // With no request recorded the answer is also "running", which keeps back() below off an empty
    // vector.
    if (mS.status == kRunning || mS.requests.empty()) return kRunning;
    // The latest request alone decides which fields are filled.
    switch (mS.requests.back().kind) {
      case engine::THiscoreRequest::kCategories: reply.categories = mS.categories; break;
      case engine::THiscoreRequest::kScores: reply.rows = mS.rows; break;
      // Both score and medal submissions end up here.
      default:
        reply.qualified = mS.qualified;
        reply.token = mS.token;
    }
    reply.error = mS.error;
    return mS.status;
  }

 private:
  Shared& mS;
};

class ScoreScreenTest : public GameWindowTest {
 protected:
  void TearDown() override {
    EndGameSession();
    GameWindowTest::TearDown();
  }
  // Starts with the strings and files written so far, and a profile whose
  // players are named; the first is current.
  void StartWithPlayers(const std::vector<std::string>& players) {
    content.Write("strings.xml",
                  "<Row><Cell><Data>gamemode1</Data></Cell><Cell><Data>Story mode</Data></Cell></Row>"
                  "<Row><Cell><Data>yourrank</Data></Cell><Cell><Data>Rank %1%</Data></Cell></Row>");
    NewGameSession();
    ASSERT_TRUE(StartGame());
    engine::SetConfig("encryptionkey", "0123456789ab");
    engine::SetConfig("hiscoreurl", "https://scores.example.org/garvo");
    profile = CreatePlayerProfile();
    ASSERT_NE(profile, nullptr);
    for (const std::string& p : players) profile->CreateNewUser(p);
    profile->SetCurrentUser(0);
    scores = profile->GetHiscores();
    // The service refers to a fixture member, which outlives TearDown and so the session.
    scores->SetService(std::make_unique<ScoreService>(server));
  }
  // The player stays current afterwards, so later reads for the current user concern this player.
  void ScoreFor(int player, int score) {
    profile->SetCurrentUser(player);
    scores->AddLocalScore(score, true, "");
  }
  engine::TWindow* W(const std::string& name) { return wm->FindWindow(name); }
  std::string Text(const std::string& name) {
    auto* t = engine::WindowCast<engine::TText>(W(name));
    return t ? t->GetText() : "<none>";
  }
  bool Shown(const std::string& name) {
    engine::TWindow* w = W(name);
    return w && w->IsShown();
  }
  std::string Eval(const std::string& text) {
    lua_State* L = wm->GetScript()->GetLuaState();
    return garvo_test::EvalLua(L, text);
  }

  ScoreService::Shared server;
  tPlayerProfile* profile = nullptr;
  engine::TPfHiscores* scores = nullptr;
};

}  // namespace garvo_test
