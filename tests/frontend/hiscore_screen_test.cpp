// The high-score screen: the local list, the online fetch with its states and
// scrolling, the submission outcome, failures, the local-only setting, its
// buttons and its script globals.
#include <gtest/gtest.h>

#include <string>

#include "frontend/hiscore_screen.h"
#include "platform/render/text_layout.h"
#include "score_fixture.h"

namespace {

using engine::TMessage;

// A cut-down screen for the tests. Each of the ten rows is four windows found by name: '3' for the
// rank, 'p1_3' for the marker, 'name3' and 'score3'. The remaining parts all sit at one spot,
// since the tests ask whether they are shown and what they say, not where they are. UpdateButtons
// counts its calls in gUpdates, so a test can tell how often the screen called back into the
// script. The screen itself is nested as 'hs' in a modal window.
constexpr const char* kLayout = R"(
gUpdates = 0
function UpdateButtons() gUpdates = gUpdates + 1 end
local kids = { name = 'hs', x = 0, y = 0, w = 800, h = 600 }
local panel = { name = 'leftpanel', x = 30, y = 90, w = 420, h = 420 }
for n = 1, 10 do
  panel[#panel + 1] = Text{ name = tostring(n), x = 0, y = n * 30, w = 40, h = 28, label = '#' }
  panel[#panel + 1] = Image{ name = 'p1_' .. n, x = 45, y = n * 30, w = 20, h = 20 }
  panel[#panel + 1] = Text{ name = 'name' .. n, x = 70, y = n * 30, w = 200, h = 28, label = '#' }
  panel[#panel + 1] = Text{ name = 'score' .. n, x = 280, y = n * 30, w = 80, h = 28, label = '#' }
end
kids[#kids + 1] = Window(panel)
for _, n in ipairs{ 'gamemode', 'eligible', 'eligibleasterisk', 'server', 'error', 'info', 'category', 'local',
                    'global', 'topplayers', 'congratulations', 'dnq', 'yourrank', 'yourrankglobalinfo', 'rankvalue',
                    'scrollup', 'scrolldown', 'rightpanel', 'rightpanelsmall' } do
  kids[#kids + 1] = Text{ name = n, x = 500, y = 10, w = 200, h = 30, label = '#' .. n }
end
return zuModalWindow{ name = 'hsmodal', THiscore(kids) }
)";

// Holds the steps the tests share. Start must come before Open, because it writes the layout file
// that Open loads. Replies set on the fake server are used by the fetches that follow, so a test
// can change them between two presses.
class HiscoreScreenTest : public garvo_test::ScoreScreenTest {
 protected:
  // Gives null when the layout does not load or 'hs' is not a THiscore, so callers check the
  // result before using it.
  THiscore* Open() {
    engine::TWindow* modal = OpenLayout("ui/hs.lua");
    return modal ? engine::WindowCast<THiscore>(modal->FindChildWindow("hs")) : nullptr;
  }
  void Start(const std::vector<std::string>& players = {"Anna", "Ben", "Cid"}) {
    content.Write("ui/hs.lua", kLayout);
    StartWithPlayers(players);
  }
  // Hands the message straight to the screen, so the result is the screen's own answer on whether
  // it handled the press, without parents or script taking part.
  bool Press(THiscore* hs, const char* button) { return hs->OnMessage(TMessage(engine::kMsgButtonPressed, button)); }
  // Runs frames until the screen leaves the waiting states.
  void Settle(THiscore* hs) {
    // Stops after 20 frames, so a request that never finishes cannot hang the test. An ASSERT here
    // leaves this helper only, not the calling test, which is why tests that depend on the outcome
    // assert the state themselves afterwards.
    for (int i = 0; i < 20 && (hs->GetState() == THiscore::kWaitCategories || hs->GetState() == THiscore::kWaitScores); ++i)
      ASSERT_TRUE(Frames(1));
  }
  // Replaces the server's list with n rows whose scores fall as the rank grows: rank 1 has 999,
  // rank 2 has 998. Ranks start at 1, so the default myRank of 0 matches no row and the player is
  // absent. OnlineRows(12, "Anna", 7) names row 7 Anna and clears the flag on that row alone.
  void OnlineRows(int n, const std::string& mine = "", int myRank = 0) {
    server.rows.clear();
    for (int i = 1; i <= n; ++i) {
      engine::THiscoreRow r;
      r.rank = i;
      r.name = i == myRank ? mine : "P" + std::to_string(i);
      r.score = 1000 - i;
      r.flag = i != myRank;
      server.rows.push_back(r);
    }
  }
};

TEST_F(HiscoreScreenTest, TheLocalListShowsEveryPlayersBestWithTheRestHidden) {
  Start();
  ScoreFor(0, 120);
  ScoreFor(1, 80);  // Ben is current from here on
  THiscore* hs = Open();
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(hs->GetState(), THiscore::kLocal);
  EXPECT_EQ(Text("name1"), "Anna");
  EXPECT_EQ(Text("score1"), "120");
  EXPECT_EQ(Text("1"), "1.");
  EXPECT_EQ(Text("name2"), "Ben");
  EXPECT_EQ(Text("2"), "2.");
  EXPECT_TRUE(Shown("name2") && Shown("score2") && Shown("2"));
  // Cid has no score, so the third row is hidden whole, its rank and marker included.
  EXPECT_FALSE(Shown("name3") || Shown("score3") || Shown("3") || Shown("p1_3"));
  // The marker goes with the current player's row only.
  EXPECT_FALSE(Shown("p1_1"));
  EXPECT_TRUE(Shown("p1_2"));
  EXPECT_TRUE(Shown("local") && Shown("info") && Shown("rightpanel"));
  EXPECT_FALSE(Shown("global") || Shown("topplayers") || Shown("rightpanelsmall") || Shown("server"));
  EXPECT_FALSE(Shown("scrollup") || Shown("scrolldown"));
  // Ben's 80 has not been sent: eligible.
  EXPECT_TRUE(Shown("eligible") && Shown("eligibleasterisk"));
  EXPECT_EQ(Text("gamemode"), "Story mode");
  // Scripts see the state as a bare number, so this pins kLocal to 0 for them.
  EXPECT_EQ(Eval("return GetState()"), "0");
  EXPECT_EQ(Eval("return tostring(ScoreAvailable()) .. tostring(EligibleScoreAvailable())"), "truetrue");
  // Opening the screen calls the script's UpdateButtons exactly once.
  EXPECT_EQ(Eval("return gUpdates"), "1");
  // Names from players are shown as typed.
  EXPECT_TRUE(engine::WindowCast<engine::TText>(W("name1"))->GetTextPart().plain);
}

TEST_F(HiscoreScreenTest, APlayerWithoutAScoreHasNothingToSubmit) {
  Start();
  ScoreFor(1, 80);
  // Players count from 0, so 2 is Cid. Ben's score still exists, but both script calls answer for
  // the current player.
  profile->SetCurrentUser(2);
  THiscore* hs = Open();
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(Eval("return tostring(ScoreAvailable()) .. tostring(EligibleScoreAvailable())"), "falsefalse");
  EXPECT_FALSE(Shown("eligible"));
  EXPECT_TRUE(Shown("info"));
}

TEST_F(HiscoreScreenTest, ViewFetchesCategoriesThenScoresAndScrollsTenRowsAtATime) {
  Start();
  server.categories = {"All time", "This week"};
  OnlineRows(23);
  THiscore* hs = Open();
  ASSERT_NE(hs, nullptr);
  EXPECT_FALSE(Press(hs, "view"));  // also offered to the parents and the script
  EXPECT_EQ(hs->GetState(), THiscore::kWaitCategories);
  EXPECT_TRUE(Shown("server"));
  EXPECT_TRUE(Shown("rightpanelsmall") && !Shown("rightpanel"));
  Settle(hs);
  ASSERT_EQ(hs->GetState(), THiscore::kFetched);
  // One press leads to two requests in a fixed order: the categories first, then the scores of
  // category 0, the first in the list.
  ASSERT_EQ(server.requests.size(), 2u);
  EXPECT_EQ(server.requests[0].kind, engine::THiscoreRequest::kCategories);
  EXPECT_EQ(server.requests[1].kind, engine::THiscoreRequest::kScores);
  EXPECT_EQ(server.requests[1].category, 0);
  EXPECT_TRUE(Shown("global") && Shown("category") && Shown("yourrankglobalinfo"));
  EXPECT_FALSE(Shown("server") || Shown("local"));
  EXPECT_EQ(Text("category"), "All time");
  EXPECT_EQ(Text("name1"), "P1");
  EXPECT_FALSE(Shown("scrollup"));
  EXPECT_TRUE(Shown("scrolldown"));

  // Each step starts from the offset the one before it left, so the order of the table matters.
  // The offset is the number of rows skipped: at 18 the rows 19 to 23 remain, filling five of the
  // ten lines. Going up from there gives 18 - 10 = 8, not 10, and the next press would give -2,
  // which is held at 0. The repeated steps show that a press at either end changes nothing.
  struct Step {
    const char* button;
    int scroll;
    bool up, down;
    const char* firstName;
    int filled;
  } steps[] = {
      {"scrolldown", 10, true, true, "P11", 10},
      {"scrolldown", 18, true, false, "P19", 5},  // 20 clamped to 23 - 5
      {"scrolldown", 18, true, false, "P19", 5},
      {"scrollup", 8, true, true, "P9", 10},
      {"scrollup", 0, false, true, "P1", 10},
      {"scrollup", 0, false, true, "P1", 10},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button + std::to_string(s.scroll));
    EXPECT_FALSE(Press(hs, s.button));
    EXPECT_EQ(hs->GetScroll(), s.scroll);
    EXPECT_EQ(Shown("scrollup"), s.up);
    EXPECT_EQ(Shown("scrolldown"), s.down);
    EXPECT_EQ(Text("name1"), s.firstName);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Shown("name" + std::to_string(n)), n <= s.filled) << n;
  }
  EXPECT_FALSE(Press(hs, "viewlocal"));
  EXPECT_EQ(hs->GetState(), THiscore::kLocal);
  // Returning to the local list also drops the online offset.
  EXPECT_EQ(hs->GetScroll(), 0);
}

TEST_F(HiscoreScreenTest, AShortOnlineListNeedsNoScrolling) {
  Start();
  server.categories = {"All time"};
  OnlineRows(3);
  THiscore* hs = Open();
  ASSERT_NE(hs, nullptr);
  Press(hs, "view");
  Settle(hs);
  ASSERT_EQ(hs->GetState(), THiscore::kFetched);
  Press(hs, "scrolldown");
  // The limit used for long lists would be 3 - 5 = -2 here, so the offset has to be held at 0 as
  // well.
  EXPECT_EQ(hs->GetScroll(), 0);
  EXPECT_FALSE(Shown("scrollup") || Shown("scrolldown"));
  EXPECT_TRUE(Shown("name3"));
  for (int n = 4; n <= 10; ++n) EXPECT_FALSE(Shown("name" + std::to_string(n)) || Shown(std::to_string(n))) << n;
}

TEST_F(HiscoreScreenTest, ASubmissionOutcomeShowsWithTheFetchedList) {
  Start();
  server.categories = {"All time"};
  OnlineRows(12, "Anna", 7);
  THiscore* hs = Open();
  ASSERT_NE(hs, nullptr);
  // Both outcomes run on the same open screen, so the second pass also proves that a new
  // submission replaces the earlier result. Reporting an outcome starts a full fetch by itself,
  // with no press of "view".
  for (bool qualified : {false, true}) {
    SCOPED_TRACE(qualified);
    Eval(qualified ? "SubmissionDone(true)" : "SubmissionDone(false)");
    EXPECT_EQ(hs->GetState(), THiscore::kWaitCategories);
    EXPECT_EQ(hs->GetResult(), qualified ? THiscore::kQualified : THiscore::kNotQualified);
    Settle(hs);
    ASSERT_EQ(hs->GetState(), THiscore::kFetched);
    EXPECT_EQ(Shown("congratulations"), qualified);
    EXPECT_EQ(Shown("dnq"), !qualified);
    EXPECT_FALSE(Shown("yourrankglobalinfo"));
    EXPECT_TRUE(Shown("yourrank"));
    // The rank is that of the player's own row in the fetched list, and it shows whether or not
    // the score qualified.
    EXPECT_EQ(Text("yourrank"), "Rank 7");
  }
  // Without the player's row and without a submission the hint stays.
  OnlineRows(5);
  // A plain "view" also clears the result left by the last submission; otherwise the
  // congratulations would show again.
  Press(hs, "view");
  Settle(hs);
  EXPECT_EQ(hs->GetResult(), THiscore::kNoResult);
  EXPECT_TRUE(Shown("yourrankglobalinfo"));
  EXPECT_FALSE(Shown("yourrank") || Shown("dnq") || Shown("congratulations"));
}

TEST_F(HiscoreScreenTest, AFailedRequestShowsTheServiceTextAsTextAndViewStartsOver) {
  Start();
  server.status = engine::THiscoreService::kFailed;
  server.error = "<font color='ff0000ff'>down</font> for repairs";
  THiscore* hs = Open();
  ASSERT_NE(hs, nullptr);
  Press(hs, "view");
  Settle(hs);
  ASSERT_EQ(hs->GetState(), THiscore::kFailed);
  EXPECT_TRUE(Shown("error"));
  EXPECT_FALSE(Shown("server"));
  // The tags are expected back unchanged: text from the service must not be read as markup.
  EXPECT_EQ(Text("error"), server.error);
  EXPECT_TRUE(engine::WindowCast<engine::TText>(W("error"))->GetTextPart().plain);

  server.status = engine::THiscoreService::kRunning;
  Press(hs, "view");
  // A fixed number of frames is run here because the state is not expected to change.
  ASSERT_TRUE(Frames(5));
  EXPECT_EQ(hs->GetState(), THiscore::kWaitCategories);  // a request that never ends keeps waiting
  EXPECT_TRUE(Shown("server"));
  EXPECT_FALSE(Shown("error"));
}

TEST_F(HiscoreScreenTest, ButtonsChangeCategoryAndModeAndSayWhetherTheyHandledThePress) {
  Start();
  server.categories = {"A", "B", "C", "D"};
  OnlineRows(2);
  THiscore* hs = Open();
  ASSERT_NE(hs, nullptr);
  Press(hs, "view");
  Settle(hs);
  Press(hs, "viewlocal");
  ASSERT_EQ(hs->GetState(), THiscore::kLocal);
  // Emptied so that the counts below cover just the presses that follow. The categories fetched
  // earlier are still known in the local view, so a category button asks for scores at once.
  server.requests.clear();
  // From the local view too: category 0 - 1 wraps to the last of four.
  EXPECT_TRUE(Press(hs, "categoryleft"));
  EXPECT_EQ(hs->GetCategory(), 3);
  EXPECT_EQ(hs->GetState(), THiscore::kWaitScores);
  ASSERT_EQ(server.requests.size(), 1u);
  EXPECT_EQ(server.requests[0].category, 3);
  // Waiting: the mode buttons do nothing and are not handled.
  EXPECT_FALSE(Press(hs, "gamemodeleft"));
  // Category buttons work even while scores are awaited: 3 + 1 wraps round to 0.
  EXPECT_TRUE(Press(hs, "categoryright"));
  EXPECT_EQ(hs->GetCategory(), 0);
  Settle(hs);
  ASSERT_EQ(hs->GetState(), THiscore::kFetched);
  server.requests.clear();
  EXPECT_TRUE(Press(hs, "gamemoderight"));
  // The mode is still 0 after the press, yet the press counts as handled and the scores are
  // fetched again.
  EXPECT_EQ(profile->GetGameMode(), 0);
  EXPECT_EQ(hs->GetState(), THiscore::kWaitScores);  // from the fetched list: fetch again
  ASSERT_EQ(server.requests.size(), 1u);
  Settle(hs);
  EXPECT_TRUE(Press(hs, "gamemodeleft"));
  EXPECT_EQ(profile->GetGameMode(), 0);
  Press(hs, "viewlocal");
  EXPECT_TRUE(Press(hs, "gamemodeleft"));
  EXPECT_EQ(hs->GetState(), THiscore::kLocal);  // from the local list: stays local
  EXPECT_FALSE(hs->OnMessage(TMessage(engine::kMsgTextEdited, "view")));
  EXPECT_FALSE(Press(hs, "somethingelse"));
}

TEST_F(HiscoreScreenTest, LocalOnlyHidesTheOnlineHalfAndMovesTheLeftPanel) {
  engine::SetConfig("hiscorelocal", "1");
  Start();
  ScoreFor(0, 50);
  ScoreFor(1, 40);
  THiscore* hs = Open();
  // Turned off before the checks, yet the panel keeps the shift it got while opening: 30 + 95 =
  // 125.
  engine::SetConfig("hiscorelocal", "0");
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(W("leftpanel")->GetRect().left, 30 + 95);
  engine::SetConfig("hiscorelocal", "1");
  // The setting is read again on each UpdateText, so the open screen follows it without being
  // reopened.
  hs->UpdateText();
  for (const char* name : {"rightpanel", "rightpanelsmall", "info", "eligible", "eligibleasterisk", "local", "global"})
    EXPECT_FALSE(Shown(name)) << name;
  EXPECT_TRUE(Shown("topplayers"));
  EXPECT_TRUE(Shown("name2"));
  EXPECT_FALSE(Shown("p1_2"));  // no markers without the online half
  engine::SetConfig("hiscorelocal", "0");
  // This setting hides the marker on its own, with the local-only one already off.
  engine::SetConfig("hiscoreanon", "1");
  hs->UpdateText();
  EXPECT_FALSE(Shown("p1_2"));
  engine::SetConfig("hiscoreanon", "0");
  hs->UpdateText();
  EXPECT_TRUE(Shown("p1_2"));
}

TEST_F(HiscoreScreenTest, LongNamesShrinkToFitAndTheCellKeepsItsSmallerSize) {
  Start();
  server.categories = {"All time"};
  OnlineRows(1);
  server.rows[0].name = "Bartholomew Roberts of the Royal Fortune";
  THiscore* hs = Open();
  ASSERT_NE(hs, nullptr);
  Press(hs, "view");
  Settle(hs);
  auto* cell = engine::WindowCast<engine::TText>(W("name1"));
  ASSERT_NE(cell, nullptr);
  // Read after the fit, as the size that the second fetch must leave alone.
  const int shrunk = cell->GetTextSprite()->GetFontSize();
  EXPECT_LT(shrunk, 20);
  const engine::TIntRect e = cell->GetTextExtent();
  EXPECT_LT(e.right, cell->GetWidth());
  EXPECT_LE(e.bottom, cell->GetHeight());
  // "Bo" would fit at a larger size, but the cell is reused and its font is not grown back.
  server.rows[0].name = "Bo";
  Press(hs, "view");
  Settle(hs);
  EXPECT_EQ(Text("name1"), "Bo");
  EXPECT_EQ(cell->GetTextSprite()->GetFontSize(), shrunk);
}

TEST_F(HiscoreScreenTest, GlobalsBelongToTheLiveWindowAndGoWithIt) {
  Start();
  {
    // Two screens made without a layout. Both register the same script globals, and the later one
    // takes them over, so 'keep' holds a function of the newer window.
    auto older = std::make_unique<THiscore>();
    auto newer = std::make_unique<THiscore>();
    EXPECT_EQ(Eval("keep = GetState return type(GetState)"), "function");
    older.reset();  // the globals are the newer window's: they stay
    EXPECT_EQ(Eval("return type(SubmissionDone)"), "function");
    newer.reset();
  }
  // Once the owner is gone all five names must be nil, so a script cannot reach a destroyed window
  // through them.
  EXPECT_EQ(Eval("return type(GetState) .. type(ScoreAvailable) .. type(UpdateText) .. type(SubmissionDone) .. "
                 "type(EligibleScoreAvailable)"),
            "nilnilnilnilnil");
  // A closure kept after its window went does nothing.
  EXPECT_EQ(Eval("return keep()"), "0");
}

}  // namespace
