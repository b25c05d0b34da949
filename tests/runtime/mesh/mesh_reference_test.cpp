// The fast mesh tests and planners against the literal ones, on generated rooms and on random
// triangle soups full of slivers, degenerate triangles and large coordinates.
#include <gtest/gtest.h>

#include <random>

#include "mesh_reference.h"
#include "runtime/mesh/path_finder.h"
#include "support/mesh_fixture.h"
#include "tools/meshc/room_gen.h"

using garvo_test::MeshTest;

namespace {

struct Sampler {
  explicit Sampler(uint32_t seed) : rng(seed) {}
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  // Points on the floor, on its grid lines and vertices, and some off it.
  zuVec2 RoomPoint(const meshc::Room& room) {
    auto [c, r] = room.freeCells[static_cast<size_t>(Int(0, static_cast<int>(room.freeCells.size()) - 1))];
    float x0 = static_cast<float>(c * room.cell), y0 = static_cast<float>(r * room.cell), s = static_cast<float>(room.cell);
    switch (Int(0, 5)) {
      case 0: return {x0, y0};                                   // a vertex
      case 1: return {x0 + s / 2, y0};                           // a grid line
      case 2: return {x0 + Uniform(0, s), y0 + Uniform(0, s) * 0 + s * 0.5f};
      case 3: return {Uniform(-50, 2000), Uniform(-50, 1000)};  // anywhere, often off the floor
      default: return {x0 + Uniform(0, s), y0 + Uniform(0, s)};
    }
  }
  std::mt19937 rng;
};

void ExpectSameDerivedData(const tMesh& m, const std::string& what) {
  auto neighbours = meshref::Neighbours(m);
  for (size_t i = 0; i < m.GetTriangles().size(); ++i)
    for (int k = 0; k < 3; ++k) ASSERT_EQ(m.GetTriangles()[i].neighbour[k], neighbours[i][k]) << what << " tri " << i;
  auto visible = meshref::CornerVisibility(m);
  for (const auto& [vertex, link] : m.GetCornerMap())
    ASSERT_EQ(link.visible, visible[static_cast<size_t>(link.id)]) << what << " corner " << link.id;
}

void ExpectSamePlans(const tMesh& m, const zuVec2& a, const zuVec2& b) {
  zuVec2 waypoint;
  meshref::Plan ref = meshref::PlanVisibility(m, a, b);
  tPathFinder::PlanVisibility(m, a, b, false, waypoint);
  ASSERT_EQ(waypoint, ref.waypoint) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
  ASSERT_EQ(tPathFinder::GetRoute(), ref.route);
  ref = meshref::PlanAStar(m, a, b);
  tPathFinder::PlanAStar(m, a, b, false, waypoint);
  ASSERT_EQ(waypoint, ref.waypoint) << "A* " << a.x << "," << a.y << " -> " << b.x << "," << b.y;
  ASSERT_EQ(tPathFinder::GetRoute(), ref.route);
}

}  // namespace

class MeshReferenceTest : public MeshTest {};

TEST_F(MeshReferenceTest, GeneratedRoomsAgreeWithTheLiteralRules) {
  // The last room is the benchmark's size: its graph is built on several threads.
  struct Size {
    int cols, rows, obstacles;
  };
  const Size sizes[] = {{16, 11, 6}, {18, 12, 6}, {20, 13, 6}, {28, 22, 14}};
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    meshc::RoomSpec spec;
    spec.cols = sizes[seed - 1].cols;
    spec.rows = sizes[seed - 1].rows;
    spec.obstacles = sizes[seed - 1].obstacles;
    spec.seed = seed;
    meshc::Room room = meshc::MakeRoom(spec);
    Sampler rnd(seed);
    // Some half-cells become switchable gates, so diagonal edges join the boundary.
    meshc::Source source = room.source;
    source.polyLabels.push_back({0, "gate"});
    for (int k = 0; k < 6; ++k)
      source.triangles[static_cast<size_t>(rnd.Int(0, static_cast<int>(source.triangles.size()) - 1))].label = 0;
    tMesh m;
    ASSERT_EQ(LoadBytes(m, meshc::Encode(source)), 0);
    std::string what = "seed " + std::to_string(seed);
    if (seed == 4) {
      ASSERT_GT(m.GetCornerMap().size(), 150u);
    }
    ExpectSameDerivedData(m, what);
    m.SetPolyState("gate", false);
    ExpectSameDerivedData(m, what + " gates shut");
    for (int q = 0; q < 300; ++q) {
      zuVec2 a = rnd.RoomPoint(room), b = rnd.RoomPoint(room);
      ASSERT_EQ(m.PolyCollide(a), meshref::PolyCollide(m, a)) << a.x << "," << a.y;
      ASSERT_EQ(m.OnMesh(a), meshref::PolyCollide(m, a) != -1) << a.x << "," << a.y;
      ASSERT_EQ(m.SegmentHitsBoundary(a, b), meshref::SegmentHitsBoundary(m, a, b, true));
      ASSERT_EQ(m.SegmentCrossesBoundaryExact(a, b), meshref::SegmentHitsBoundary(m, a, b, false));
      ExpectSamePlans(m, a, b);
    }
  }
}

TEST_F(MeshReferenceTest, TriangleSoupsAgreeWithTheLiteralRules) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Sampler rnd(seed * 7919);
    meshc::Source s;
    const int range = seed % 3 == 0 ? 32767 : seed % 3 == 1 ? 200 : 4000;
    const int nv = rnd.Int(3, 40);
    for (int i = 0; i < nv; ++i) {
      int x = rnd.Int(-range, range), y = rnd.Int(-range, range);
      if (i >= 2 && rnd.Int(0, 4) == 0) {  // on the line through two earlier vertices: slivers, collinear sets
        const meshc::Vertex& p = s.vertices[static_cast<size_t>(i - 1)];
        const meshc::Vertex& q = s.vertices[static_cast<size_t>(i - 2)];
        int t = rnd.Int(-2, 3);
        x = std::clamp(p.x + t * (p.x - q.x), -32768, 32767);
        y = std::clamp(p.y + t * (p.y - q.y) + rnd.Int(-1, 1), -32768, 32767);
      }
      s.vertices.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
    }
    const int nt = rnd.Int(1, 60);
    for (int i = 0; i < nt; ++i) {
      meshc::Triangle t;
      for (uint16_t& v : t.v) v = static_cast<uint16_t>(rnd.Int(0, nv - 1));
      if (i > 0 && rnd.Int(0, 2) == 0) {  // share an edge with an earlier triangle
        const meshc::Triangle& o = s.triangles[static_cast<size_t>(rnd.Int(0, i - 1))];
        t.v[0] = o.v[0];
        t.v[1] = o.v[2];
      }
      t.label = static_cast<int16_t>(rnd.Int(-1, 1));
      s.triangles.push_back(t);
    }
    s.polyLabels = {{0, "a"}, {0, "b"}};
    tMesh m;
    ASSERT_EQ(LoadBytes(m, meshc::Encode(s)), 0);
    std::string what = "soup " + std::to_string(seed);
    ExpectSameDerivedData(m, what);
    m.SetPolyState("a", false);
    ExpectSameDerivedData(m, what + " a off");
    if (seed % 2) {
      // A placed mesh rebuilds its graph with corners off their vertices' own positions.
      m.SetScale(zuVec2(1.5f, 0.75f));
      m.SetPolyState("b", false);
      ExpectSameDerivedData(m, what + " placed, b off");
    }
    const auto& v = m.GetVertices();
    auto point = [&]() -> zuVec2 {
      const zuVec2& p = v[static_cast<size_t>(rnd.Int(0, nv - 1))];
      const zuVec2& q = v[static_cast<size_t>(rnd.Int(0, nv - 1))];
      switch (rnd.Int(0, 3)) {
        case 0: return p;
        case 1: return (p + q) / 2.0f;
        case 2: return p + zuVec2(rnd.Uniform(-0.05f, 0.05f), rnd.Uniform(-0.05f, 0.05f));
        default: return {rnd.Uniform(-range * 1.2f, range * 1.2f), rnd.Uniform(-range * 1.2f, range * 1.2f)};
      }
    };
    for (int q = 0; q < 400; ++q) {
      zuVec2 a = point(), b = point();
      ASSERT_EQ(m.PolyCollide(a), meshref::PolyCollide(m, a)) << what << " at " << a.x << "," << a.y;
      ASSERT_EQ(m.OnMesh(a), meshref::PolyCollide(m, a) != -1) << what << " at " << a.x << "," << a.y;
      ASSERT_EQ(m.SegmentHitsBoundary(a, b), meshref::SegmentHitsBoundary(m, a, b, true)) << what;
      ASSERT_EQ(m.SegmentCrossesBoundaryExact(a, b), meshref::SegmentHitsBoundary(m, a, b, false)) << what;
      if (q % 8 == 0) ExpectSamePlans(m, a, b);
    }
  }
}

// A sight line that cuts a wall this close to the wall's end is let through by the crossing test
// (the cut lies inside its end margin); a little farther along the wall it blocks. Both corners are
// ends of a wall of their own thin triangle, so its midpoint is on the mesh either way.
TEST_F(MeshReferenceTest, SightLinesThroughAWallsEndMarginFollowTheCrossingTest) {
  struct Case {
    int16_t rx;
    bool visible;
  };
  // The wall runs from (0, 0) to (2000, 0) (its triangle's other sides stay clear of q-r); q = (0, -10)
  // and r = (rx, 90) cut it at x = rx / 10, a fraction rx / 20000 of its length from its end.
  for (Case c : {Case{1, true}, Case{5, false}}) {
    meshc::Source s;
    s.vertices = {{0, -10}, {c.rx, 90}, {-500, 40}, {0, 0}, {2000, 0}, {0, 2000}};
    meshc::Triangle sliver, wall;
    sliver.v[0] = 0, sliver.v[1] = 1, sliver.v[2] = 2;
    wall.v[0] = 3, wall.v[1] = 4, wall.v[2] = 5;
    s.triangles = {sliver, wall};
    tMesh m;
    ASSERT_EQ(LoadBytes(m, meshc::Encode(s)), 0);
    ExpectSameDerivedData(m, "rx " + std::to_string(c.rx));
    const tPathLink& q = m.GetCornerMap().at(0);
    const tPathLink& r = m.GetCornerMap().at(1);
    bool sees = std::find(q.visible.begin(), q.visible.end(), r.id) != q.visible.end();
    EXPECT_EQ(sees, c.visible) << "rx " << c.rx;
  }
}

// Sight lines across a straight wall of several edges, next to the wall's inner corners and at a
// slant, where the crossing test's margins decide. The wall is a run of collinear boundary edges
// (a fan of triangles up to an apex); q and r are the ends of a thin triangle of their own, so the
// midpoint of q-r is on the mesh either way. Each line is worked out from the crossing test: a
// crossing within 0.0001 of either end of the edge, or of q, is let through.
TEST_F(MeshReferenceTest, SightLinesNearAWallRunsInnerCornersFollowTheCrossingTest) {
  struct Case {
    const char* what;
    std::vector<meshc::Vertex> wall;  // corners along the wall, in order
    meshc::Vertex q, r;
    bool visible;
  };
  const std::vector<meshc::Vertex> even = {{0, 0}, {500, 0}, {1000, 0}, {1500, 0}, {2000, 0}};
  const std::vector<meshc::Vertex> uneven = {{0, 0}, {600, 0}, {2000, 0}};
  const std::vector<meshc::Vertex> slant = {{0, 0}, {1000, 1}, {2000, 2}};
  const std::vector<meshc::Vertex> slant4 = {{0, 0}, {500, 1}, {1000, 2}, {1500, 3}, {2000, 4}};
  // q = (x, -1) and r = (x + dx, 999) meet the wall y = 0 at x + dx / 1000.
  const Case cases[] = {
      {"even, through the inner corner", even, {500, -1}, {500, 999}, true},
      {"even, 2e-6 past the corner", even, {500, -1}, {501, 999}, true},
      {"even, 2e-6 before the corner", even, {500, -1}, {499, 999}, true},
      {"even, 8e-5 past the corner", even, {500, -1}, {540, 999}, true},
      {"even, 1.2e-4 past the corner", even, {500, -1}, {560, 999}, false},
      {"even, 1.2e-4 before the corner", even, {500, -1}, {440, 999}, false},
      {"even, 6e-4 past the corner", even, {500, -1}, {800, 999}, false},
      {"even, well inside the last edge", even, {1999, -1}, {1999, 999}, false},
      {"uneven, through the inner corner", uneven, {600, -1}, {600, 999}, true},
      {"uneven, 2.9e-5 into the long edge", uneven, {600, -1}, {640, 999}, true},
      {"uneven, 6.7e-5 into the short edge", uneven, {600, -1}, {560, 999}, true},
      {"uneven, 1.4e-4 into the long edge", uneven, {600, -1}, {800, 999}, false},
      {"uneven, 1.7e-4 into the short edge", uneven, {600, -1}, {500, 999}, false},
      // q sits 0.001 below the slanted wall, so the crossing is 0.001 / (ry - 1) along q-r.
      {"slant, 9.1e-5 from q", slant, {1001, 1}, {1001, 12}, true},
      {"slant, 1.4e-4 from q", slant, {1001, 1}, {1001, 8}, false},
      {"slant, 2.5e-4 from q", slant, {1001, 1}, {1001, 5}, false},
      // The same on the second of four edges: q sits 0.002 below, the crossing 0.002 / (ry - 1) along q-r.
      {"slant of four, 1.3e-4 from q", slant4, {501, 1}, {501, 16}, false},
      {"slant of four, 8.3e-5 from q", slant4, {501, 1}, {501, 25}, true},
  };
  for (const Case& c : cases) {
    meshc::Source s;
    s.vertices = {c.q, c.r, {-500, 400}, {1000, 2500}};
    meshc::Triangle sliver;
    sliver.v[0] = 0, sliver.v[1] = 1, sliver.v[2] = 2;
    s.triangles = {sliver};
    for (size_t i = 0; i < c.wall.size(); ++i) {
      s.vertices.push_back(c.wall[i]);
      if (i == 0) continue;
      meshc::Triangle t;
      t.v[0] = static_cast<uint16_t>(s.vertices.size() - 2), t.v[1] = static_cast<uint16_t>(s.vertices.size() - 1), t.v[2] = 3;
      s.triangles.push_back(t);
    }
    tMesh m;
    ASSERT_EQ(LoadBytes(m, meshc::Encode(s)), 0) << c.what;
    ExpectSameDerivedData(m, c.what);
    const tPathLink& q = m.GetCornerMap().at(0);
    const tPathLink& r = m.GetCornerMap().at(1);
    bool sees = std::find(q.visible.begin(), q.visible.end(), r.id) != q.visible.end();
    EXPECT_EQ(sees, c.visible) << c.what;
  }
}
