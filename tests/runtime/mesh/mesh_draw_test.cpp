// Cheat-mode drawing of meshes and routes, read back from the drawn frame.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/config.h"
#include "platform/render/renderer.h"
#include "platform/render_fixture.h"
#include "runtime/draw_fixture.h"
#include "runtime/game/game_hud.h"
#include "runtime/mesh/mesh.h"
#include "runtime/mesh/path_finder.h"
#include "support/mesh_fixture.h"
#include "tools/meshc/dcombo_json.h"

using garvo_test::Near;
using garvo_test::Rgba;

namespace {

// An L of three squares: A (0..100 x 0..100), B to its right, C below A.
const char* kL = R"({"vertices": [[0,0],[100,0],[200,0],[0,100],[100,100],[200,100],[0,200],[100,200]],
  "triangles": [{"v":[0,1,4]}, {"v":[0,4,3]}, {"v":[1,2,5]}, {"v":[1,5,4]}, {"v":[3,4,7]}, {"v":[3,7,6]}]})";

const Rgba kBlack{0, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kMagentaHalf{128, 0, 128, 255};
const Rgba kBlueHalf{0, 0, 128, 255};

class MeshDrawTest : public garvo_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    content.Write("square.dcombo", garvo_test::ReferenceSquareBytes());
    meshc::Source source;
    std::string error;
    ASSERT_TRUE(meshc::FromJson(kL, source, error)) << error;
    content.Write("l.dcombo", meshc::Encode(source));
    ASSERT_TRUE(StartRender());
    ASSERT_EQ(square.LoadDcombo("square.dcombo"), 0);
    ASSERT_EQ(l.LoadDcombo("l.dcombo"), 0);
  }
  void Draw(const std::function<void()>& draw) {
    DrawFrame([&] {
      engine::TRenderer* r = engine::TRenderer::GetInstance();
      ASSERT_TRUE(r->Begin2d());
      draw();
      r->End2d();
    });
  }
  tMesh square, l;
};

}  // namespace

TEST_F(MeshDrawTest, TrianglesByStateAndLabelMarks) {
  // The unlabelled triangle (upper left half of the square) off: drawn blue, the other magenta.
  square.SetPolyState("", false);
  Draw([&] { square.DrawDebug(zuVec2(200, 100), 0.0f, true); });
  EXPECT_TRUE(Near(Pixel(275, 125), kMagentaHalf));
  EXPECT_TRUE(Near(Pixel(225, 175), kBlueHalf));
  EXPECT_TRUE(Near(Pixel(350, 150), kBlack));
  // "walkto" is vertex (100, 100): a 3 x 3 mark from (299, 199) to (301, 201).
  EXPECT_TRUE(Near(Pixel(299, 199), kGreen));
  EXPECT_TRUE(Near(Pixel(301, 201), kGreen));
  EXPECT_TRUE(Near(Pixel(302, 199), kBlack));
  EXPECT_TRUE(Near(Pixel(301, 202), kBlack));

  // Without labels there is no mark.
  Draw([&] { square.DrawDebug(zuVec2(200, 100), 0.0f, false); });
  EXPECT_TRUE(Near(Pixel(301, 201), kBlack));
}

TEST_F(MeshDrawTest, PlacementRotatesTrianglesButNotMarks) {
  // (v + (10, 0)) * 2 turned a quarter: the floor triangle becomes (400,320), (400,520), (200,520).
  square.SetOffset(zuVec2(10, 0));
  square.SetScale(zuVec2(2, 2));
  Draw([&] { square.DrawDebug(zuVec2(400, 300), std::numbers::pi_v<float> / 2, true); });
  EXPECT_TRUE(Near(Pixel(380, 350), kMagentaHalf));  // x + y > 720, inside the turned triangle
  EXPECT_TRUE(Near(Pixel(500, 350), kBlack));        // where it lies unturned
  // The mark is placed without the turn: (100 + 10, 100) * 2 + (400, 300) = (620, 500).
  EXPECT_TRUE(Near(Pixel(620, 500), kGreen));
  EXPECT_FALSE(Near(Pixel(200, 520), kGreen));
}

TEST_F(MeshDrawTest, HaloIsFaintAndSoftAtTheEdges) {
  square.SetPolyState("floor", false);
  Draw([&] { square.DrawDebugHalo(zuVec2(200, 100), 0.0f, true); });
  Rgba inside = Pixel(225, 175);  // the enabled triangle, under all eight copies
  Rgba fringe = Pixel(199, 150);  // left of its edge: only the three copies nudged left
  Rgba disabled = Pixel(275, 125);
  // Eight layers of white at 8/255 add up to about a fifth of full white (rounding down on every layer).
  EXPECT_GT(inside[0], 35);
  EXPECT_LT(inside[0], 65);
  EXPECT_EQ(inside[0], inside[2]);
  EXPECT_GT(fringe[0], 10);
  EXPECT_LT(fringe[0], inside[0] - 15);
  EXPECT_EQ(fringe[0], fringe[2]);
  EXPECT_EQ(disabled[0], 0);  // disabled copies are blue only
  EXPECT_GT(disabled[2], 40);
  EXPECT_TRUE(Near(Pixel(196, 150), kBlack));  // beyond the farthest nudge
  EXPECT_TRUE(Near(Pixel(300, 200), kGreen));  // marks come after the triangles
}

TEST_F(MeshDrawTest, RouteLinesFollowTheCameraAndTheTargetMarkDoesNot) {
  // Round the inner corner of the L at (100, 100).
  zuVec2 waypoint;
  tPathFinder::SetUseTriangleAStar(false);
  tPathFinder::Plan(l, zuVec2(180, 50), zuVec2(50, 180), false, waypoint);
  ASSERT_EQ(tPathFinder::GetRoute().size(), 3u);
  Draw([&] { DrawPathDebug(zuVec2(-300, 0)); });
  EXPECT_TRUE(Near(Pixel(440, 75), kRed));   // first leg, (180, 50) to (100, 100)
  EXPECT_TRUE(Near(Pixel(375, 140), kRed));  // second leg, (100, 100) to (50, 180)
  EXPECT_TRUE(Near(Pixel(415, 115), kBlack));  // the straight line it went round
  // The target's 2 x 2 mark at (49..50, 179..180), unshifted.
  EXPECT_TRUE(Near(Pixel(49, 179), kGreen));
  EXPECT_TRUE(Near(Pixel(50, 180), kGreen));
  EXPECT_TRUE(Near(Pixel(51, 180), kBlack));
  EXPECT_TRUE(Near(Pixel(48, 179), kBlack));
}

TEST_F(MeshDrawTest, MarksOffScreenAreClippedAway) {
  // A route whose target lies just off the top-left corner: only its part on the screen shows.
  zuVec2 waypoint;
  tPathFinder::Plan(l, zuVec2(50, 50), zuVec2(-0.5f, 20), true, waypoint);
  Draw([&] { DrawPathDebug(zuVec2(0, 0)); });
  EXPECT_TRUE(Near(Pixel(0, 19), kGreen));  // x runs -1..1 before the clip
  EXPECT_TRUE(Near(Pixel(1, 19), kBlack));
}

namespace {

class SceneCheatDrawTest : public garvo_test::SceneDrawTest {
 protected:
  void TearDown() override {
    engine::SetConfig("cheatmode", "");
    SceneDrawTest::TearDown();
  }
};

}  // namespace

TEST_F(SceneCheatDrawTest, CheatViewsDrawTheGroundAndTheRoute) {
  content.Write("square.dcombo", garvo_test::ReferenceSquareBytes());
  ASSERT_EQ(scene->GetGround().LoadDcombo("square.dcombo"), 0);
  zuVec2 waypoint;
  tPathFinder::Plan(scene->GetGround(), zuVec2(10, 90), zuVec2(90, 90), false, waypoint);
  GetCheatToggles().meshDebugView = 1;
  GetCheatToggles().sceneDebugView = 1;
  DrawScene();
  EXPECT_TRUE(Near(Pixel(75, 25), kBlack)) << "views are drawn only in cheat mode";
  engine::SetConfig("cheatmode", "1");
  DrawScene();
  EXPECT_TRUE(Near(Pixel(75, 25), kMagentaHalf));
  EXPECT_TRUE(Near(Pixel(50, 90), kRed));
  EXPECT_TRUE(Near(Pixel(100, 100), kGreen));  // the "walkto" mark
}
