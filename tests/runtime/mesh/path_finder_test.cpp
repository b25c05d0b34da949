#include <gtest/gtest.h>

#include "runtime/mesh/path_finder.h"
#include "support/mesh_fixture.h"

using garvo_test::MeshTest;

namespace {

// A 300 x 300 room with a 100 x 60 hole in the middle (100..200 x 120..180), as eight triangles.
const char* kRoomWithHole = R"({"vertices": [[0,0],[300,0],[300,300],[0,300],[100,120],[200,120],[200,180],[100,180]],
  "triangles": [{"v":[0,1,5]}, {"v":[0,5,4]}, {"v":[1,2,6]}, {"v":[1,6,5]},
                {"v":[2,3,7]}, {"v":[2,7,6]}, {"v":[3,0,4]}, {"v":[3,4,7]}]})";

// The same room with a square hole (100..200 x 100..200) whose corners lie on the room's diagonals.
const char* kRoomWithSquareHole = R"({"vertices": [[0,0],[300,0],[300,300],[0,300],[100,100],[200,100],[200,200],[100,200]],
  "triangles": [{"v":[0,1,5]}, {"v":[0,5,4]}, {"v":[1,2,6]}, {"v":[1,6,5]},
                {"v":[2,3,7]}, {"v":[2,7,6]}, {"v":[3,0,4]}, {"v":[3,4,7]}]})";

// An L of three squares: A (0..100 x 0..100), B to its right, C above A; six triangles.
const char* kL = R"({"vertices": [[0,0],[100,0],[200,0],[0,100],[100,100],[200,100],[0,200],[100,200]],
  "triangles": [{"v":[0,1,4]}, {"v":[0,4,3]}, {"v":[1,2,5]}, {"v":[1,5,4]}, {"v":[3,4,7]}, {"v":[3,7,6]}]})";

std::vector<zuVec2> Route() { return tPathFinder::GetRoute(); }

}  // namespace

class PathFinderTest : public MeshTest {
 protected:
  void TearDown() override {
    tPathFinder::SetUseTriangleAStar(false);
    MeshTest::TearDown();
  }
};

TEST_F(PathFinderTest, ClearLineWalksStraight) {
  tMesh m;
  ASSERT_EQ(LoadJson(m, kRoomWithHole), 0);
  for (bool astar : {false, true}) {
    tPathFinder::SetUseTriangleAStar(astar);
    zuVec2 waypoint;
    tPathFinder::Plan(m, zuVec2(20, 20), zuVec2(280, 60), false, waypoint);
    EXPECT_EQ(waypoint, zuVec2(280, 60)) << astar;
    EXPECT_EQ(Route(), (std::vector<zuVec2>{{280, 60}, {20, 20}})) << astar;
    EXPECT_EQ(tPathFinder::GetLastPlannedTarget(), zuVec2(280, 60));
  }
}

// Worked by hand: from below the hole the start sees corners 2 (0,0), 3 (300,0), 6 (100,120) and
// 7 (200,120); the goal above sees 4, 5, 8 and 9. Corners 6 and 7 tie (f 225.31) and 6 (left) goes
// first, opening 9 (100,180) at f 232.05; then 7 opens 8 (200,180) at exactly the same f. The tie
// goes to 8, which sees the goal, and the goal (id 1, same f again) beats 9. So the route runs up
// the right side although the left was searched first.
TEST_F(PathFinderTest, RouteGoesRoundTheHoleByTheTieRules) {
  tMesh m;
  ASSERT_EQ(LoadJson(m, kRoomWithHole), 0);
  ASSERT_EQ(m.GetCornerMap().size(), 8u);
  EXPECT_FALSE(m.IsVisible(zuVec2(150, 50), zuVec2(150, 250)));
  zuVec2 waypoint;
  tPathFinder::Plan(m, zuVec2(150, 50), zuVec2(150, 250), false, waypoint);
  EXPECT_EQ(waypoint, zuVec2(200, 120));
  EXPECT_EQ(Route(), (std::vector<zuVec2>{{150, 250}, {200, 180}, {200, 120}, {150, 50}}));

  // On reaching the corner, planning again heads for the next one, then for the goal.
  tPathFinder::Plan(m, zuVec2(200, 120), zuVec2(150, 250), false, waypoint);
  EXPECT_EQ(waypoint, zuVec2(200, 180));
  tPathFinder::Plan(m, zuVec2(200, 180), zuVec2(150, 250), false, waypoint);
  EXPECT_EQ(waypoint, zuVec2(150, 250));
}

// A segment that only touches corners is never blocked, and its midpoint here is a hole corner,
// which lies on the mesh. So corner (0,0) "sees" (200,200) across the hole's diagonal, and a route
// along that line goes through the hole. This is how the planner behaves; we keep it.
TEST_F(PathFinderTest, CollinearCornersSeeThroughTheHole) {
  tMesh m;
  ASSERT_EQ(LoadJson(m, kRoomWithSquareHole), 0);
  EXPECT_TRUE(m.IsVisible(zuVec2(0, 0), zuVec2(200, 200)));
  EXPECT_FALSE(m.IsVisible(zuVec2(100, 100), zuVec2(200, 200)));  // midpoint in the hole
  const tPathLink& from0 = m.GetCornerMap().at(0);
  const tPathLink& to6 = m.GetCornerMap().at(6);
  EXPECT_TRUE(std::binary_search(from0.visible.begin(), from0.visible.end(), to6.id));

  zuVec2 waypoint;
  tPathFinder::Plan(m, zuVec2(0, 0), zuVec2(250, 250), false, waypoint);
  EXPECT_EQ(waypoint, zuVec2(200, 200));
  EXPECT_EQ(Route(), (std::vector<zuVec2>{{250, 250}, {200, 200}, {0, 0}}));
}

TEST_F(PathFinderTest, OffMeshAndIgnoringTheMesh) {
  tMesh m;
  ASSERT_EQ(LoadJson(m, kRoomWithHole), 0);
  zuVec2 waypoint;
  // Ignoring the mesh: straight, under both planners, even through the hole.
  for (bool astar : {false, true}) {
    tPathFinder::SetUseTriangleAStar(astar);
    tPathFinder::Plan(m, zuVec2(150, 50), zuVec2(150, 250), true, waypoint);
    EXPECT_EQ(waypoint, zuVec2(150, 250)) << astar;
    EXPECT_EQ(Route().size(), 2u);
  }
  // A* with a start or target off the mesh keeps the straight leg.
  tPathFinder::SetUseTriangleAStar(true);
  tPathFinder::Plan(m, zuVec2(150, 150), zuVec2(150, 250), false, waypoint);
  EXPECT_EQ(waypoint, zuVec2(150, 250));
  tPathFinder::Plan(m, zuVec2(150, 50), zuVec2(150, 350), false, waypoint);
  EXPECT_EQ(waypoint, zuVec2(150, 350));
  // Corner planner, start in the hole: no corner is in sight, so the search fails, the target
  // stands and the route holds only the position.
  tPathFinder::SetUseTriangleAStar(false);
  tPathFinder::Plan(m, zuVec2(150, 150), zuVec2(150, 250), false, waypoint);
  EXPECT_EQ(waypoint, zuVec2(150, 250));
  EXPECT_EQ(Route(), std::vector<zuVec2>{zuVec2(150, 150)});
}

// From B (180, 50) to C (50, 180) round the L: triangles 2, 3, 0, 1, 4, 5. The first shared edge
// is triangle 2's vertices 1 and 5, middle (150, 50); triangle 3's centre is (133.33, 66.67); the
// waypoint lies 1 % of the way from one to the other, just inside triangle 3.
TEST_F(PathFinderTest, TriangleAStarWaypointIsJustPastTheSharedEdge) {
  tMesh m;
  ASSERT_EQ(LoadJson(m, kL), 0);
  tPathFinder::SetUseTriangleAStar(true);
  zuVec2 waypoint;
  tPathFinder::Plan(m, zuVec2(180, 50), zuVec2(50, 180), false, waypoint);
  EXPECT_NEAR(waypoint.x, 150 - 16.6667f * 0.01f, 1e-4);
  EXPECT_NEAR(waypoint.y, 50 + 16.6667f * 0.01f, 1e-4);
  EXPECT_EQ(m.PolyCollide(waypoint), 3);
  const auto& tris = m.GetTriangles();
  std::vector<zuVec2> expected = {{50, 180}, tris[5].centre, tris[4].centre, tris[1].centre, tris[0].centre, waypoint,
                                  {180, 50}};
  EXPECT_EQ(Route(), expected);
  // Neighbouring triangles: m is the target itself and no centre is listed.
  tPathFinder::Plan(m, zuVec2(180, 20), zuVec2(150, 80), false, waypoint);
  EXPECT_EQ(m.PolyCollide(zuVec2(150, 80)), 3);
}
