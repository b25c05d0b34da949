/*
 * Runs small Lua scripts through the scene list loader and checks the lists it fills: scenes, item
 * cursors, awards and ranks. The last two tests skip the loader and fill the rank and award lists
 * by hand to check lookup and scoring. The lists are reached through global getters, so each test
 * reads and changes the same objects as the code it calls.
 */
#include "runtime/state/scene_list.h"

#include <gtest/gtest.h>

#include "platform/config.h"
#include "platform/hiscores.h"
#include "platform/log.h"
#include "runtime/session_fakes.h"
#include "runtime/state_fixture.h"

namespace {

class SceneListTest : public garvo_test::StateTest {
 protected:
  // Remounts after writing, so that the loader finds the new text, and passes on the loader's own
  // result.
  bool Load(const std::string& text) {
    content.Write("quest/scenelist.lua", text);
    Remount();
    return LoadSceneList();
  }
};

}  // namespace

TEST_F(SceneListTest, MixedScenesStopAtTheFirstElementOfAnotherType) {
  // Has to exist before Load(), because it records the cursors made while the script is being
  // read.
  garvo_test::FakeItemCursors made;
  ASSERT_TRUE(Load(R"(
    scenelist = { "a", {"L", "F", "N"}, 5, false, "z" }
    cursorlist = { {"hand", "cursor/hand", 4, 7}, {"eye", "cursor/eye"}, "stop", {"never", "x", 0, 0} }
    awardlist = { {"A", 10}, {"B", 12.9}, {3, 1}, 7, {"C", 1} }
    ranklist = { {"R1", 100}, "stop" }
  )"));
  const auto& s = GetSceneList();
  // The number 5 is taken as text, but false ends the list, so "z" is not reached.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].label, "a");
  EXPECT_EQ(s[0].name, "a");
  EXPECT_EQ(s[0].folder, "quest/");
  EXPECT_EQ(s[1].label, "L");
  EXPECT_EQ(s[1].name, "N");
  EXPECT_EQ(s[1].folder, "F");
  EXPECT_EQ(s[2].label, "5");
  EXPECT_EQ(s[2].name, "5");
  EXPECT_EQ(s[2].folder, "quest/");
  EXPECT_EQ(FindSceneListEntry("N"), &s[1]);
  std::vector<std::string> cursors;
  for (const auto& [n, img, hot] : made.made)
    cursors.push_back(n + "|" + img + "|" + std::to_string(static_cast<int>(hot.x)) + "," +
                      std::to_string(static_cast<int>(hot.y)));
  EXPECT_EQ(cursors, (std::vector<std::string>{"hand|cursor/hand|4,7", "eye|cursor/eye|0,0"}));
  // {3, 1} is a table and keeps its place; the bare 7 ends the list before C.
  ASSERT_EQ(GetAwardList().GetCount(), 3);
  EXPECT_EQ(GetAwardList().GetAt(1)->points, 12);  // truncated
  EXPECT_EQ(GetAwardList().GetAt(2)->name, "");    // a number is not a name
  // A negative index gives the first entry, while one past the end gives null.
  EXPECT_EQ(GetAwardList().GetAt(-4)->name, "A");
  EXPECT_EQ(GetAwardList().GetAt(3), nullptr);
  EXPECT_EQ(engine::GetConfig("pfgamemedalname1"), "A");
  EXPECT_EQ(engine::GetConfig("pfgamemedalname2"), "B");
  EXPECT_EQ(GetRankList().GetCount(), 1);
}

TEST_F(SceneListTest, ScenesWithoutANameKeepTheirPlaceAndAreSaidSo) {
  engine::SetLogToStderr(false);
  ASSERT_TRUE(Load(R"(scenelist = { {}, "", {"L", "F"}, {"L2", "F2", "N2"} })"));
  ASSERT_EQ(GetSceneList().size(), 4u);
  EXPECT_EQ(GetSceneList()[2].label, "L");
  EXPECT_EQ(GetSceneList()[2].folder, "F");
  EXPECT_EQ(GetSceneList()[3].name, "N2");
  // Messages count scenes from 1. {"L", "F"} has a label and a folder but no third element, so it
  // is reported too.
  for (const char* n : {"scene 1 ", "scene 2 ", "scene 3 "})
    EXPECT_TRUE(engine::RecentLogContains(std::string("quest/scenelist.lua: ") + n + "has no name")) << n;
  engine::SetLogToStderr(true);
}

TEST_F(SceneListTest, AMissingOrFailingFileChangesNothing) {
  GetSceneList().push_back({"Kept", "kept", "quest/"});
  GetRankList().Add("R", 1);
  engine::SetLogToStderr(false);
  // The script sets scenelist before it fails, yet the old list must stay, so nothing may be taken
  // over until the whole script has run.
  EXPECT_FALSE(Load("scenelist = { 'a' } error('broken')"));
  EXPECT_FALSE(LoadSceneList("quest/none.lua"));
  EXPECT_EQ(GetSceneList().size(), 1u);
  EXPECT_EQ(GetRankList().GetCount(), 1);
  // Lists that are missing or not tables read as empty.
  EXPECT_TRUE(Load("scenelist = 4; awardlist = 'x'"));
  EXPECT_TRUE(GetSceneList().empty());
  EXPECT_EQ(GetAwardList().GetCount(), 0);
  EXPECT_EQ(GetRankList().GetCount(), 0);
}

TEST_F(SceneListTest, RankIsTheFirstBoundAtOrAboveTheScore) {
  tRankList& r = GetRankList();
  r.Add("R1", 100);
  r.Add("R2", 500);
  struct Case {
    int score;
    const char* rank;
  } cases[] = {{-5, "R1"}, {100, "R1"}, {101, "R2"}, {500, "R2"}, {501, ""}};
  for (const Case& c : cases) EXPECT_EQ(r.GetRankDesc(c.score), c.rank) << c.score;
  r.Clear();
  r.Add("High", 500);
  r.Add("Low", 100);  // descending: the first entry wins up to its bound
  EXPECT_EQ(r.GetRankDesc(50), "High");
  EXPECT_EQ(r.GetRankDesc(500), "High");
  r.Clear();
  EXPECT_EQ(r.GetRankDesc(0), "");
}

TEST_F(SceneListTest, AwardPointsAreSummedOnceHoweverOftenEarned) {
  CreatePlayerProfile();
  GetPlayerProfile()->CreateNewUser("Anna");
  engine::TPfHiscores& scores = *GetProfileHiscores();
  tAwardList& awards = GetAwardList();
  awards.Add("A", 10);
  awards.Add("B", 25);
  // Stays at -1 when the query gives no score.
  auto best = [&] {
    int v = -1;
    scores.GetRequestStatus(engine::TPfHiscores::kQueryLocalScore, &v);
    return v;
  };
  EXPECT_FALSE(awards.IsAwardEarned("B"));
  awards.EarnAward("B");
  EXPECT_EQ(best(), 25);
  EXPECT_TRUE(GetGamestate().HasAward("B"));
  EXPECT_FALSE(awards.IsAwardEarned("b"));  // exact names only
  GetGamestate().EarnAward("A");
  // 25 for B and 10 for A make 35. Earning B again adds a medal entry but no points.
  EXPECT_EQ(best(), 35);
  awards.EarnAward("B");
  EXPECT_EQ(best(), 35);
  EXPECT_EQ(scores.GetLocalMedalCount(), 3);  // a second entry for B
  engine::TMedalEntry m;
  ASSERT_TRUE(scores.GetLocalMedal(0, m));
  EXPECT_EQ(m.extra, "unused_soec_storage");
  EXPECT_EQ(m.type, 0);
}
