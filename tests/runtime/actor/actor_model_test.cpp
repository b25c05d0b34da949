// The actor record: defaults, flags, facing and turning, the animation map.
#include <cmath>

#include "platform/clock.h"
#include "framework/game_clocks.h"
#include "runtime/scene_fixture.h"

namespace {

using garvo_test::SceneTest;
// Facings count clockwise in eighths of a circle from north, 1 to 8. 0 is no direction: Face(0)
// ends a turn, the mirrors give it back unchanged and Facing4 answers N for it.
constexpr int N = 1, NE = 2, E = 3, SE = 4, S = 5, SW = 6, W = 7, NW = 8;

TEST(ActorModel, NewActorDefaults) {
  tGirl a;
  EXPECT_EQ(a.currentFacing, S);
  EXPECT_EQ(a.desiredFacing, S);
  // This agrees with the facing S, as HeadingOf({0, 1}), straight down the screen, is pi / 2 as
  // well.
  EXPECT_FLOAT_EQ(a.desiredAngle, 3.14159265f / 2);
  EXPECT_EQ(a.depthMode, -4);
  EXPECT_EQ(a.depthValue, 600);
  EXPECT_EQ(a.motion, 2);
  EXPECT_EQ(a.walkSpeed, 1.0f);
  EXPECT_EQ(a.scale, zuVec2(1, 1));
  EXPECT_EQ(a.alpha, 1.0f);
  EXPECT_EQ(a.tint.r + a.tint.g + a.tint.b + a.tint.a, 4.0f);
  EXPECT_EQ(a.polyIndex, -1);
  EXPECT_EQ(a.GetClass(), &tGirl::Descriptor());
  EXPECT_FALSE(a.thread.IsValid());
  EXPECT_EQ(a.GetZone(), nullptr);
}

// y grows downwards, so {0, -1} is north.
TEST(ActorModel, HeadingsToDirections) {
  const struct {
    zuVec2 v;
    int dir;
  } cases[] = {{{1, 0}, E},  {{0, -1}, N}, {{0, 1}, S},   {{-1, 0}, W},
               {{1, -1}, NE}, {{-1, -1}, NW}, {{-1, 1}, SW}, {{1, 1}, SE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y);
    EXPECT_EQ(AngleToDir(HeadingOf(c.v)), c.dir);
  }
  // East lies at pi and south at pi / 2, so a heading shrinks while turning clockwise from E to S.
  EXPECT_FLOAT_EQ(HeadingOf({1, 0}), 3.14159265f);
  EXPECT_FLOAT_EQ(HeadingOf({0, 1}), 3.14159265f / 2);
  // Near the wrap point the ninth table entry keeps the answer in range.
  EXPECT_EQ(AngleToDir(3.1415927f - 3.1415927f / 8), E);
  EXPECT_EQ(AngleToDir(100.0f), E);
}

TEST(ActorModel, FourWayFacingAndMirrors) {
  // Each table is indexed by the direction, 0 to 8. Facing4 sends the diagonals to the side: NE
  // and SE become E, SW and NW become W.
  const int four[9] = {N, N, E, E, E, S, W, W, W};
  const int vertical[9] = {0, S, SE, E, NE, N, NW, W, SW};
  const int horizontal[9] = {0, N, NW, W, SW, S, SE, E, NE};
  for (int d = 0; d <= 8; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(Facing4(d), four[d]);
    EXPECT_EQ(MirrorDirVertical(d), vertical[d]);
    EXPECT_EQ(MirrorDirHorizontal(d), horizontal[d]);
  }
  EXPECT_EQ(Facing4(42), N);
}

class ActorTurnTest : public SceneTest {
 protected:
  // Turns once per 100 ms of walk-clock time; answers the facings seen.
  std::vector<int> Turn(tGirl& a, int from, int to) {
    a.FaceNow(from);
    a.Face(to);
    std::vector<int> seen{a.currentFacing};
    // The longest way round is four octants, so 12 rounds are plenty, and a turn that does not end
    // cannot hang the test.
    for (int t = 1; t <= 12 && !a.IsFacingDone(); ++t) {
      clockMs += 100;
      GetGameClock()->SetTime(clockMs);  // the walk clock runs over the game clock
      a.TurnStep();
      a.TurnStep();  // a second call in the same 100 ms changes nothing
      seen.push_back(a.currentFacing);
    }
    return seen;
  }
  int clockMs = 100000;
};

// S to N is four octants either way. Both half turns pass through E, as 5 counts down to 1 and 1
// counts up to 5. NW to NE crosses the wrap: 8, 1, 2.
TEST_F(ActorTurnTest, TurnsTheShorterWayOneOctantAtATime) {
  tGirl a;
  EXPECT_EQ(Turn(a, S, N), (std::vector<int>{S, SE, E, NE, N}));
  EXPECT_EQ(Turn(a, N, S), (std::vector<int>{N, NE, E, SE, S}));
  EXPECT_EQ(Turn(a, NW, NE), (std::vector<int>{NW, N, NE}));
  EXPECT_EQ(Turn(a, E, SW), (std::vector<int>{E, SE, S, SW}));
}

TEST_F(ActorTurnTest, FacingNoneOrOutOfRangeStopsTurning) {
  for (int bad : {0, 9, -3, 1000}) {
    SCOPED_TRACE(bad);
    tGirl a;
    a.FaceNow(E);
    a.Face(W);
    a.Face(bad);
    EXPECT_TRUE(a.IsFacingDone());
    // With the turn to W still pending, this much time would let TurnStep move the facing, so an
    // unchanged E shows that Face(bad) dropped it.
    clockMs += 1000;
    GetGameClock()->SetTime(clockMs);
    a.TurnStep();
    EXPECT_EQ(a.currentFacing, E);
    a.FaceNow(bad);
    EXPECT_EQ(a.currentFacing, E);
  }
}

TEST_F(ActorTurnTest, FlagsWithAZeroMaskReport) {
  tGirl a;
  a.SetName("crab");
  EXPECT_FALSE(a.TestFlag(0));
  a.AddFlag(0);
  a.ClearFlag(0);
  EXPECT_EQ(CountReports("crab: TestFlag(0)"), 1);
  EXPECT_EQ(CountReports("crab: AddFlag(0)"), 1);
  EXPECT_EQ(CountReports("crab: ClearFlag(0)"), 1);
  a.AddFlag(16 | 32);
  a.ClearFlag(16);
  EXPECT_FALSE(a.TestFlag(16));
  EXPECT_TRUE(a.TestFlag(32));
}

TEST(ActorModel, EmotionsWalkSpeedAndJumps) {
  tGirl a;
  a.SetEmotion("Happy");
  // A lasting emotion survives ClearEmotion until QuickEmotion makes it clearable again.
  a.LastingEmotion();
  a.ClearEmotion();
  EXPECT_EQ(a.GetEmotion(), "Happy");
  a.QuickEmotion();
  a.ClearEmotion();
  EXPECT_EQ(a.GetEmotion(), "");

  a.SetWalkSpeed(-2);
  EXPECT_EQ(a.walkSpeed, 0.0f);

  a.SetWalkTarget(zuVec2(1, 1), "door");
  a.walkByClick = true;
  // The jump also ends the walk: target and waypoint move to the new point, and the click mark and
  // the named target are dropped.
  a.JumpToPoint(zuVec2(7, 8));
  EXPECT_TRUE(a.AtTarget());
  EXPECT_FALSE(a.walkByClick);
  EXPECT_EQ(a.walkTargetActor, "");
  EXPECT_EQ(a.waypoint, zuVec2(7, 8));
  a.JumpToPointX(3);
  EXPECT_EQ(a.GetPosition(), zuVec2(3, 8));
}

TEST_F(SceneTest, WalkSpeedFollowsTheRoomScale) {
  tGirl a;
  a.SetScene(scene.get());
  // The entries are two y values, then the scale at each. At y 300, halfway from 1 to 0.5, the
  // scale is 0.75, so a speed of 2 becomes 1.5.
  scene->roomScaleY[0] = 0, scene->roomScaleY[1] = 600, scene->roomScaleY[2] = 1, scene->roomScaleY[3] = 0.5f;
  a.SetPosition(zuVec2(0, 300));
  a.SetWalkSpeed(2);
  EXPECT_EQ(a.GetWalkSpeed(), 2.0f);
  a.AddFlag(32);  // AFLAG_SCALE_BY_Y
  EXPECT_FLOAT_EQ(a.GetWalkSpeed(), 1.5f);
}

TEST(ActorModel, AnimationMapNewerFileWins) {
  tGirl a;
  a.MergeAnimEntries("A", {"DoWalkS", "DoStandS"});
  a.MergeAnimEntries("B", {"DoWalkS"});
  ASSERT_EQ(a.animEntries.size(), 2u);
  EXPECT_EQ(a.FindAnimEntry("DoWalkS")->fileName, "B");
  EXPECT_EQ(a.FindAnimEntry("DoStandS")->fileName, "A");
  a.animFile = "B";
  a.DumpAnimFile("B");
  // The entry from A that B replaced does not come back when B is dumped.
  EXPECT_EQ(a.FindAnimEntry("DoWalkS"), nullptr);
  EXPECT_NE(a.FindAnimEntry("DoStandS"), nullptr);
  EXPECT_EQ(a.animFile, "");
}

}  // namespace
