// The scene's camera, fade, room scale, lightmap and layers, and the frames
// they draw.
#include <cmath>

#include "framework/tiled_image.h"
#include "platform/log.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/renderer.h"
#include "runtime/draw_fixture.h"
#include "runtime/game/pause.h"

namespace {

using garvo_test::Near;
using garvo_test::Rgba;
using garvo_test::SceneDrawTest;

class SceneViewTest : public SceneDrawTest {};

// The expected cameras imply an 800x600 view with a 140 pixel margin on each side. A hero at 700
// sits 40 past the right margin at 660, so the camera moves to 40. At 1590 the follow alone would
// give 930, but the world ends at 1600, so it stops at 1600 - 800 = 800. Coming back to 900, the
// left margin gives 900 - 140 = 760.
TEST_F(SceneViewTest, CameraFollowsInsideMarginsAndStaysInTheWorld) {
  tGirl* hero = AddActor();
  scene->SetFollowActor(hero);
  const struct {
    const char* what;
    engine::TIntRect world;
    float heroX, heroY;
    zuVec2 camera;
  } cases[] = {
      // Steps of one walk to the right, then back: each row starts from the previous camera.
      {"inside the margins", {0, 0, 1600, 600}, 600, 300, {0, 0}},
      {"at the right margin", {0, 0, 1600, 600}, 660, 300, {0, 0}},
      {"past it", {0, 0, 1600, 600}, 700, 300, {40, 0}},
      {"at the world's end", {0, 0, 1600, 600}, 1590, 300, {800, 0}},
      {"back left past the margin", {0, 0, 1600, 600}, 900, 300, {760, 0}},
      {"left edge", {0, 0, 1600, 600}, 10, 300, {0, 0}},
      {"tall world, down", {0, 0, 1600, 1200}, 10, 500, {0, 40}},
      {"narrower than the screen", {0, 0, 500, 600}, 700, 300, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The extent goes in before FollowCamera, which clamps against it. The camera is not reset
    // between rows, so reordering the rows changes what they expect.
    scene->worldExtent = c.world;
    hero->SetPosition(zuVec2(c.heroX, c.heroY));
    scene->FollowCamera();
    EXPECT_EQ(scene->GetCameraPosition(), c.camera);
    // The world sprite carries the scroll as a negative offset, so it has to move whenever the
    // camera does.
    EXPECT_EQ(scene->worldSprite->GetDrawParams().GetPosition().x, -c.camera.x);
  }
}

TEST_F(SceneViewTest, CameraPositionIsClampedAndFloored) {
  scene->worldExtent = engine::TIntRect{0, 0, 1600, 900};
  // Fractions are dropped, so 100.7 and 50.2 become 100 and 50. WorldToScreen then subtracts the
  // floored camera: 300 - 100 = 200 and 300 - 50 = 250.
  scene->SetCameraPosition(100.7f, 50.2f);
  EXPECT_EQ(scene->GetCameraPosition(), zuVec2(100, 50));
  EXPECT_EQ(scene->WorldToScreen(zuVec2(300, 300)), zuVec2(200, 250));
  const engine::TVec2 t = scene->worldSprite->GetDrawParams().GetPosition();
  EXPECT_EQ(t.x, -100);
  EXPECT_EQ(t.y, -50);
  // The largest camera is the world size less the view size, here 1600 - 800 = 800 by 900 - 600 =
  // 300. So -20 rises to 0 and 5000 falls to 300.
  scene->SetCameraPosition(-20, 5000);
  EXPECT_EQ(scene->GetCameraPosition(), zuVec2(0, 300));
  // A smaller view may scroll where the full screen could not.
  scene->worldExtent = engine::TIntRect{0, 0, 500, 600};
  scene->SetScreenSize(zuVec2(400, 300));
  // With the 400x300 view the limits are 500 - 400 = 100 and 600 - 300 = 300.
  scene->SetCameraPosition(300, 400);
  EXPECT_EQ(scene->GetCameraPosition(), zuVec2(100, 300));
}

TEST_F(SceneViewTest, FadeStepsSnapAtTheTarget) {
  scene->SetFadeColor(0, 0, 0, 0);
  scene->SetFadeTarget(0, 0, 0, 1);
  scene->SetFadeSpeed(0.025f);
  scene->StepFade();
  EXPECT_FLOAT_EQ(scene->fade.color.a, 0.025f);
  int steps = 1;
  // The bound of 100 ends the loop even if the fade never reaches its target; the checks on the
  // step count below would then fail.
  while (!scene->IsFadeDone() && steps < 100) {
    const float before = scene->fade.color.a;
    scene->StepFade();
    ++steps;
    // Each step is a whole step, except the last, which lands on the target.
    if (!scene->IsFadeDone()) {
      EXPECT_NEAR(scene->fade.color.a - before, 0.025f, 1e-5f);
    }
  }
  EXPECT_EQ(scene->fade.color.a, 1.0f);
  // 1 / 0.025 is 40 steps, but float rounding can leave a tiny rest after the fortieth, which
  // takes one more step to close.
  EXPECT_GE(steps, 40);
  EXPECT_LE(steps, 41);

  // Every component moves, each towards its own target.
  scene->SetFadeColor(1, 0.5f, 0, 1);
  scene->SetFadeTarget(0, 0.5f, 1, 0);
  // Red and alpha go 1, 0.7, 0.4, 0.1, 0 while blue climbs from 0 to 1 in the same steps. Green
  // starts on its target and must not move. The fade is done when the last component arrives, at
  // the fourth step.
  scene->SetFadeSpeed(0.3f);
  scene->StepFade();
  EXPECT_NEAR(scene->fade.color.r, 0.7f, 1e-6f);
  EXPECT_EQ(scene->fade.color.g, 0.5f);
  EXPECT_NEAR(scene->fade.color.b, 0.3f, 1e-6f);
  EXPECT_NEAR(scene->fade.color.a, 0.7f, 1e-6f);
  scene->StepFade();
  scene->StepFade();
  EXPECT_FALSE(scene->IsFadeDone());
  scene->StepFade();  // 0.1 left, less than a step
  EXPECT_TRUE(scene->IsFadeDone());
}

TEST_F(SceneViewTest, FadeHalfWayOverTheSceneNotWhilePaused) {
  WriteJpg("quest/bg.jpg", 800, 600, 0xff0000ffu);
  ASSERT_TRUE(scene->AddLayer("bg", 1, 0));
  scene->SetFadeColor(1, 1, 1, 0);
  scene->SetFadeTarget(1, 1, 1, 1);
  scene->SetFadeSpeed(0.025f);
  StartGameClock();
  for (int i = 0; i < 20; ++i) DrawScene();  // one step per drawn frame
  // Twenty steps of 0.025 make 0.5. Half white over the blue background lifts red and green to
  // about 127 and leaves blue at 255. The pixel tolerance leaves room for JPEG loss and rounding.
  EXPECT_NEAR(scene->fade.color.a, 0.5f, 1e-4f);
  EXPECT_TRUE(Near(Pixel(400, 300), Rgba{127, 127, 255, 255}, 4));

  // Drawing steps the fade, so five more frames would bring it to 0.625 if the pause did not hold
  // it. The first frame after the pause adds a single step, with no catching up for the paused
  // frames.
  EnterPause(false);
  for (int i = 0; i < 5; ++i) DrawScene();
  EXPECT_NEAR(scene->fade.color.a, 0.5f, 1e-4f);
  ExitPause();
  DrawScene();
  EXPECT_NEAR(scene->fade.color.a, 0.525f, 1e-4f);
}

TEST_F(SceneViewTest, FadeOverHudIsDrawnByTheOverHudPass) {
  // Colour and target are equal, so the fade stays fully opaque however many frames are drawn.
  scene->SetFadeColor(1, 0, 0, 1);
  scene->SetFadeTarget(1, 0, 0, 1);
  scene->SetFadeOverHud(true);
  DrawScene();
  EXPECT_TRUE(Near(Pixel(400, 300), Rgba{0, 0, 0, 255}));
  // The green bar stands in for a HUD drawn between the two passes. With the flag set, Draw leaves
  // the fade out and DrawOverHud paints it last, covering the bar. With the flag cleared further
  // down, Draw paints it and the bar stays visible on top.
  DrawFrame([this] {
    scene->Draw();
    engine::TRenderer::GetInstance()->FillRect(engine::TIntRect{0, 500, 800, 600}, engine::TFloatColor{0, 1, 0, 1});
    scene->DrawOverHud();
  });
  EXPECT_TRUE(Near(Pixel(400, 550), Rgba{255, 0, 0, 255}));  // above the "HUD" too
  scene->SetFadeOverHud(false);
  DrawFrame([this] {
    scene->Draw();
    engine::TRenderer::GetInstance()->FillRect(engine::TIntRect{0, 500, 800, 600}, engine::TFloatColor{0, 1, 0, 1});
    scene->DrawOverHud();
  });
  EXPECT_TRUE(Near(Pixel(400, 300), Rgba{255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(400, 550), Rgba{0, 255, 0, 255}));
}

TEST_F(SceneViewTest, FadeCoversOnlyTheScenesScreenRectangle) {
  scene->SetFadeColor(0, 1, 0, 1);
  scene->SetFadeTarget(0, 1, 0, 1);
  scene->SetScreenPosition(zuVec2(100, 50));
  // The rectangle covers x from 100 to 300 and y from 50 to 150. The black probes at x 50 and 310
  // lie just outside its left and right edges.
  scene->SetScreenSize(zuVec2(200, 100));
  DrawScene();
  EXPECT_TRUE(Near(Pixel(150, 100), Rgba{0, 255, 0, 255}));
  EXPECT_TRUE(Near(Pixel(50, 100), Rgba{0, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(310, 100), Rgba{0, 0, 0, 255}));
}

TEST_F(SceneViewTest, RoomScaleAtThreeHeights) {
  // The scale runs linearly between the two heights and is held at the end values beyond them. At
  // 350, half way from 200 to 500, it is 0.5 + 0.5 * 0.5 = 0.75.
  scene->SetRoomScale(200, 500, 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(scene->ComputeRoomScale(100), 0.5f);
  EXPECT_FLOAT_EQ(scene->ComputeRoomScale(350), 0.75f);
  EXPECT_FLOAT_EQ(scene->ComputeRoomScale(600), 1.0f);
  // Shrinking with distance the other way, and a degenerate record.
  scene->SetRoomScaleX(0, 800, 1.0f, 0.5f);
  EXPECT_FLOAT_EQ(scene->ComputeRoomScaleX(400), 0.75f);
  EXPECT_FLOAT_EQ(scene->ComputeRoomScaleX(2000), 0.5f);
  // Equal heights leave no span to divide by; the first scale is the answer, even for a position
  // far past both.
  scene->SetRoomScale(300, 300, 0.6f, 0.9f);
  EXPECT_FLOAT_EQ(scene->ComputeRoomScale(1000), 0.6f);
}

TEST_F(SceneViewTest, LightmapIsClampedToItsEdges) {
  EXPECT_EQ(scene->LightmapAt(10, 10), 0xffffffffu);  // none: opaque white
  // Each texel stores its own column in red and its row in green, so a wrong lookup shows which
  // texel was read.
  WritePng("quest/lights.png", 3, 2, [](int x, int y) { return 0xff000000u | static_cast<uint32_t>(x << 16 | y << 8 | 7); });
  ASSERT_EQ(scene->LoadLightmap("lights"), 0);
  auto at = [](int x, int y) { return 0xff000000u | static_cast<uint32_t>(x << 16 | y << 8 | 7); };
  // Coordinates are cut to whole texels and held inside the 3x2 map: 2.99 reads column 2 and 100
  // does too. The huge value and the NaN matter because converting either straight to int is
  // undefined in C++; they must end on the last row and on texel 0,0.
  const struct {
    float x, y;
    uint32_t want;
  } cases[] = {{1.5f, 0.9f, at(1, 0)}, {2.99f, 1.99f, at(2, 1)}, {-5, -5, at(0, 0)}, {-0.5f, 0.5f, at(0, 0)},
               {100, 1, at(2, 1)},     {1, 1e30f, at(1, 1)},     {NAN, NAN, at(0, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(scene->LightmapAt(c.x, c.y), c.want);
  }
  // A lightmap that does not load says so and leaves none.
  EXPECT_EQ(scene->LoadLightmap("no_such_map"), 1);
  EXPECT_EQ(scene->LightmapAt(1, 1), 0xffffffffu);
}

TEST_F(SceneViewTest, LayersFromAtlasFramesOrFiles) {
  EXPECT_EQ(tScene::MapLayerNumber(-1), 600);
  EXPECT_EQ(tScene::MapLayerNumber(-2), 0);
  EXPECT_EQ(tScene::MapLayerNumber(7), 7);
  WritePng("quest/rocks_sheet.png", 30, 20, [](int, int) { return 0xff808080u; });
  content.Write("quest/rocks.xml",
                "<animation image=\"quest/rocks_sheet\">\n"
                "<frame name=\"rock.png\" x=\"0\" y=\"0\" w=\"30\" h=\"20\" ox=\"900\" oy=\"100\"/>\n"
                "</animation>\n");
  ASSERT_EQ(scene->LoadAtlas("rocks.xml"), 0);
  WriteJpg("quest/sky.jpg", 640, 480, 0xff336699u);

  // The name is looked up among the atlas frames, where "rock" matches "rock.png". The frame's
  // offset places it in the world, so the extent grows to 900 + 30 = 930 by 100 + 20 = 120.
  ASSERT_TRUE(scene->AddLayer("rock", -1, 3));
  EXPECT_TRUE(scene->layers.empty());  // taken from the atlas, not a file
  ASSERT_EQ(scene->worldSprite->GetChildren().size(), 1u);
  auto* frame = dynamic_cast<engine::TAnimatedSprite*>(scene->worldSprite->GetChildren()[0].get());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetLayer(), 600);
  EXPECT_EQ(frame->GetFrame(), 0);
  EXPECT_EQ(scene->worldExtent, (engine::TIntRect{0, 0, 930, 120}));

  // No atlas frame has this name, so the picture file is loaded and kept in layers. The extent
  // takes the larger of each side: 930 from the rock and 480 from the sky.
  ASSERT_TRUE(scene->AddLayer("sky", -2, 2));
  ASSERT_EQ(scene->layers.size(), 1u);
  EXPECT_EQ(scene->layers[0]->GetLayer(), 0);
  EXPECT_EQ(scene->layers[0]->GetBlendMode(), 2);
  EXPECT_EQ(scene->worldExtent, (engine::TIntRect{0, 0, 930, 480}));
  EXPECT_EQ(scene->worldSprite->GetChildren().size(), 2u);

  engine::ClearRecentLog();
  // A failed layer must leave the list as it was and log one line naming both the method and the
  // path tried.
  EXPECT_FALSE(scene->AddLayer("nowhere", 1, 0));
  EXPECT_EQ(scene->layers.size(), 1u);
  int lines = 0;
  for (const auto& l : engine::RecentLog())
    if (l.find("quest/nowhere") != std::string::npos && l.find("AddLayer") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(scene->LoadAtlas("no_atlas.xml"), 1);
  EXPECT_EQ(scene->atlases.size(), 1u);
}

// A background wider than a tile is cut in two; the cut must not show.
TEST_F(SceneViewTest, TiledLayerSeamDoesNotShow) {
  const int w = tTiledImage::kTileSize + 52;
  // Red changes by 7 from one column to the next, more than the tolerance of 2 used below, so a
  // column doubled, skipped or blended at the cut is noticed.
  auto colour = [](int x, int) { return 0xff000000u | static_cast<uint32_t>((x * 7) & 255) << 16 | 0x4080u; };
  WritePng("quest/wide.png", w, 16, colour);
  ASSERT_TRUE(scene->AddLayer("wide", 1, 0));
  ASSERT_TRUE(scene->layers[0]->IsSplit());
  scene->SetCameraPosition(10000, 0);  // as far right as the world goes
  ASSERT_EQ(scene->GetCameraPosition().x, static_cast<float>(w - 800));
  DrawScene();
  // With the camera at w - 800 the seven columns around the cut land on screen x 745 to 751,
  // inside the 800 pixel view.
  for (int x = tTiledImage::kTileSize - 3; x <= tTiledImage::kTileSize + 3; ++x) {
    SCOPED_TRACE(x);
    const uint32_t c = colour(x, 0);
    EXPECT_TRUE(Near(Pixel(x - (w - 800), 8), Rgba{static_cast<int>(c >> 16 & 255), 0x40, 0x80, 255}, 2));
  }
}

TEST_F(SceneViewTest, SlideShrinksTheSceneIntoTheCorner) {
  WriteJpg("quest/bg.jpg", 800, 600, 0xffff0000u);
  ASSERT_TRUE(scene->AddLayer("bg", 1, 0));
  // Position 0 draws the scene at a tenth of its size, 80x60 pixels for the full screen. Position
  // 1 brings it back to full size, so the probe at 600,400 turns from black to red.
  scene->SetDrawEnvSlidePos(0);
  DrawScene();
  EXPECT_TRUE(Near(Pixel(680, 520), Rgba{255, 0, 0, 255}, 8));
  EXPECT_TRUE(Near(Pixel(725, 520), Rgba{0, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(600, 400), Rgba{0, 0, 0, 255}));
  EXPECT_EQ(scene->slide.curScale, zuVec2(0.1f, 0.1f));
  scene->SetDrawEnvSlidePos(1);
  DrawScene();
  EXPECT_TRUE(Near(Pixel(600, 400), Rgba{255, 0, 0, 255}, 8));
}

TEST_F(SceneViewTest, RebuildKeepsLayersAttachedOnce) {
  WriteJpg("quest/bg.jpg", 800, 600, 0xff00ff00u);
  ASSERT_TRUE(scene->AddLayer("bg", 1, 0));
  // Two rebuilds in a row would leave extra children under the world sprite if the old ones were
  // not replaced.
  scene->RebuildTextures();
  scene->RebuildTextures();
  EXPECT_EQ(scene->worldSprite->GetChildren().size(), 1u);
  DrawScene();
  EXPECT_TRUE(Near(Pixel(400, 300), Rgba{0, 255, 0, 255}, 8));
}

}  // namespace
