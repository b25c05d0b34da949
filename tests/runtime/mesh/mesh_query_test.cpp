#include <gtest/gtest.h>

#include "support/mesh_fixture.h"

using garvo_test::MeshTest;
using garvo_test::ReferenceSquareBytes;

class MeshQueryTest : public MeshTest {};

TEST_F(MeshQueryTest, PolyCollideOnSharedEdgesAndWithinTolerance) {
  tMesh m;
  ASSERT_EQ(LoadBytes(m, ReferenceSquareBytes()), 0);
  struct Case {
    zuVec2 p;
    int expected;
    const char* why;
  } cases[] = {
      {{75, 25}, 0, "inside the first"},
      {{25, 75}, 1, "inside the second"},
      {{50, 50}, 0, "on the shared diagonal: lower index"},
      {{0, 0}, 0, "a shared vertex: lower index"},
      {{50, -0.0001f}, 0, "cross product 0.01 outside the bottom edge still counts"},
      {{50, -0.001f}, -1, "cross product 0.1 outside does not"},
      {{-0.0001f, 50}, 1, "just outside the left edge of the second"},
      {{150, 50}, -1, "off the mesh"},
  };
  for (const Case& c : cases) EXPECT_EQ(m.PolyCollide(c.p), c.expected) << c.why;
  EXPECT_EQ(m.PolyContainsPoint(1, zuVec2(50, 50)), 1);
  EXPECT_EQ(m.PolyContainsPoint(1, zuVec2(75, 25)), -1);
  EXPECT_EQ(m.PolyContainsPoint(7, zuVec2(75, 25)), -1);
}

TEST_F(MeshQueryTest, PlacementMovesPointsIntoTheMesh) {
  tMesh m;
  ASSERT_EQ(LoadBytes(m, ReferenceSquareBytes()), 0);
  m.SetOffset(zuVec2(10, 0));
  m.SetScale(zuVec2(2, 2));
  // Scene (30, 20) -> mesh (30/2 - 10, 20/2) = (5, 10): inside the second triangle.
  EXPECT_EQ(m.PolyCollide(zuVec2(30, 20)), 1);
  EXPECT_EQ(m.PolyCollide(zuVec2(10, 20)), -1);  // mesh (-5, 10)
  zuVec2 walkto;
  ASSERT_TRUE(m.FindVertByLabel("walkto", walkto));
  EXPECT_EQ(walkto, zuVec2(220, 200));  // (100 + 10) * 2, 100 * 2
  EXPECT_EQ(m.GetVertexWorld(0), zuVec2(20, 0));
}

TEST_F(MeshQueryTest, NearestPointAndItsCutOff) {
  tMesh m;
  ASSERT_EQ(LoadBytes(m, ReferenceSquareBytes()), 0);
  EXPECT_EQ(m.NearestPoint(zuVec2(40, 60)), zuVec2(40, 60));
  EXPECT_EQ(m.NearestPoint(zuVec2(150, 50)), zuVec2(100, 50));
  EXPECT_EQ(m.NearestPoint(zuVec2(-20, -30)), zuVec2(0, 0));
  EXPECT_EQ(m.NearestPoint(zuVec2(3100, 50)), zuVec2(100, 50));  // 3,000 away: found
  EXPECT_EQ(m.NearestPoint(zuVec2(3300, 50)), zuVec2(0, 0));     // 3,200 away: beyond the cut-off
  m.SetPolyState("floor", false);
  m.SetPolyState("", false);
  EXPECT_EQ(m.NearestPoint(zuVec2(40, 60)), zuVec2(0, 0));  // nothing enabled
}

// Two squares that do not touch: the left one (0..100) and an island (200..300).
static const char* kIslands = R"({"vertices": [[0,0],[100,0],[100,100],[0,100],[200,0],[300,0],[300,100],[200,100]],
  "triangles": [{"v":[0,1,2]}, {"v":[0,2,3]}, {"v":[4,5,6], "label":"island"}, {"v":[4,6,7], "label":"island"}]})";

TEST_F(MeshQueryTest, ClampWalkTargetIntoAnUnreachableIsland) {
  tMesh m;
  ASSERT_EQ(LoadJson(m, kIslands), 0);
  std::set<int> reached;
  m.FloodReachable(0, reached);
  EXPECT_EQ(reached, (std::set<int>{0, 1}));
  reached.clear();
  m.FloodReachable(-1, reached);
  EXPECT_TRUE(reached.empty());

  EXPECT_EQ(m.ClampWalkTarget(zuVec2(250, 50), zuVec2(50, 50)), zuVec2(100, 50));  // onto the start's side
  EXPECT_EQ(m.ClampWalkTarget(zuVec2(30, 80), zuVec2(50, 50)), zuVec2(30, 80));    // reachable: unchanged
  EXPECT_EQ(m.ClampWalkTarget(zuVec2(50, 50), zuVec2(250, 50)), zuVec2(200, 50));  // from the island
  // A start off the mesh is first moved to its nearest point (here on the left square).
  EXPECT_EQ(m.ClampWalkTarget(zuVec2(250, 50), zuVec2(-40, 50)), zuVec2(100, 50));
  // With the start's region switched off nothing is reachable.
  m.SetPolyState("", false);
  EXPECT_EQ(m.ClampWalkTarget(zuVec2(30, 80), zuVec2(50, 50)), zuVec2(200, 80));  // start moved onto the island
}

TEST_F(MeshQueryTest, SetPolyStateByLabelAndTheEmptyLabel) {
  tMesh m;
  ASSERT_EQ(LoadBytes(m, ReferenceSquareBytes()), 0);
  m.SetPolyState("floor", false);
  EXPECT_EQ(m.PolyCollide(zuVec2(75, 25)), -1);
  EXPECT_EQ(m.PolyCollide(zuVec2(50, 50)), 1);  // the shared edge now belongs to the other
  const tMeshPoly& t1 = m.GetTriangles()[1];
  EXPECT_EQ(t1.neighbour[0], -1);
  std::vector<tMeshEdge> edges = {{0, 3}, {0, 2}, {2, 3}};
  EXPECT_EQ(m.GetBoundaryEdges(), edges);  // the former shared edge joined the boundary
  EXPECT_EQ(m.GetCornerMap().size(), 3u);  // vertex 1 is no corner any more
  std::set<int> reached;
  m.FloodReachable(1, reached);
  EXPECT_EQ(reached, std::set<int>{1});

  const uint64_t revision = m.GetRevision();
  m.SetPolyState("floor", false);  // already off: nothing changes, nothing is rebuilt
  EXPECT_EQ(m.GetRevision(), revision);
  m.SetPolyState("flo", false);  // exact match only: nothing changes
  EXPECT_EQ(m.GetRevision(), revision);
  EXPECT_EQ(m.PolyCollide(zuVec2(25, 75)), 1);
  m.SetPolyState("", false);  // every triangle without a label
  EXPECT_EQ(m.PolyCollide(zuVec2(25, 75)), -1);
  EXPECT_TRUE(m.GetBoundaryEdges().empty());
  EXPECT_TRUE(m.GetCornerMap().empty());

  m.SetPolyState("floor", true);
  m.SetPolyState("", true);
  EXPECT_EQ(m.PolyCollide(zuVec2(50, 50)), 0);
  std::vector<tMeshEdge> full = {{0, 1}, {1, 2}, {0, 3}, {2, 3}};
  EXPECT_EQ(m.GetBoundaryEdges(), full);
  EXPECT_EQ(m.GetTriangles()[0].neighbour[0], 1);
}

TEST_F(MeshQueryTest, VertexLabelLookups) {
  tMesh m;
  ASSERT_EQ(LoadJson(m, R"({"vertices": [[0,0],[10,0],[0,10]],
    "vertex_labels": {"door_b": 1, "door_a": 2, "exit": 0, "d\u00e9j\u00e0": 0},
    "triangles": [{"v":[0,1,2]}]})"),
            0);
  EXPECT_EQ(m.FindVertLabel("door"), "door_a");  // sorted order, not file order
  EXPECT_EQ(m.FindVertLabel("door_b"), "door_b");
  EXPECT_EQ(m.FindVertLabel("door_bb"), "");
  EXPECT_EQ(m.FindVertLabel(""), "");
  EXPECT_EQ(m.FindVertLabel("z"), "");
  EXPECT_EQ(m.FindVertLabel("d\xC3\xA9"), "d\xC3\xA9j\xC3\xA0");
  EXPECT_TRUE(m.VertExists("exit"));
  EXPECT_FALSE(m.VertExists("Exit"));
  EXPECT_EQ(m.LookupVertByLabel("door_a"), zuVec2(0, 10));
  EXPECT_EQ(m.LookupVertByLabel("nothing"), zuVec2(0, 0));
  zuVec2 untouched(7, 7);
  EXPECT_FALSE(m.FindVertByLabel("nothing", untouched));
  EXPECT_EQ(untouched, zuVec2(7, 7));
}

TEST_F(MeshQueryTest, NeighboursGoByIndexNotPosition) {
  tMesh m;
  // The second triangle repeats vertices 1 and 2 at the same places under new numbers.
  ASSERT_EQ(LoadJson(m, R"({"vertices": [[0,0],[10,0],[0,10],[10,0],[0,10],[10,10]],
    "triangles": [{"v":[0,1,2]}, {"v":[3,5,4]}]})"),
            0);
  EXPECT_EQ(m.GetTriangles()[0].neighbour[0], -1);
  EXPECT_EQ(m.GetBoundaryEdges().size(), 6u);
}
