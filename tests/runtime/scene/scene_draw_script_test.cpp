// The drawing's script methods as a scene script sees them.
#include "runtime/scene_fixture.h"

namespace {

using garvo_test::SceneTest;

TEST_F(SceneTest, CameraFollowTakesOnlyActorsOfThisScene) {
  WriteScene("dock", "scene_spec = { actorlist = { { name = 'mate' }, { name = 'gull' } } }\n");
  ASSERT_TRUE(Load("dock"));
  tGirl* mate = scene->FindActor("mate");
  tGirl* gull = scene->FindActor("gull");
  // No script has chosen anyone yet: after loading, the first actor of the list is followed.
  ASSERT_EQ(scene->GetFollowActor(), mate);
  Eval("scene:SetCameraFollowActor(scene.gull)");
  EXPECT_EQ(scene->GetFollowActor(), gull);
  // Neither a stranger's table nor a number follows anything; nil stops following.
  Eval("scene:SetCameraFollowActor({ this = 42 }) scene:SetCameraFollowActor(7) scene:SetCameraFollowActor('mate')");
  // An unusable argument leaves the choice alone instead of counting as nil, so gull is still
  // followed.
  EXPECT_EQ(scene->GetFollowActor(), gull);
  Eval("scene:SetCameraFollowActor(nil)");
  EXPECT_EQ(scene->GetFollowActor(), nullptr);
}

TEST_F(SceneTest, DrawingMethodsFromScript) {
  WriteScene("dock", "scene_spec = { actorlist = { { name = 'mate' } } }\n");
  ASSERT_TRUE(Load("dock"));
  scene->worldExtent = engine::TIntRect{0, 0, 1600, 900};
  // The fraction of 120.5 is dropped, and y = 2000 is pulled back to 300, which leaves 600 units
  // up to the bottom edge at 900.
  EXPECT_EQ(Eval("scene:SetCameraPosition({ x = 120.5, y = 2000 }) local p = scene:GetCameraPosition() "
                 "return p.x .. ',' .. p.y"),
            "120,300");
  // NaN reads as 0 and an infinity as the largest float, both then kept inside the world.
  scene->worldExtent = engine::TIntRect{100, 50, 1600, 900};
  EXPECT_EQ(Eval("scene:SetCameraPosition({ x = 0/0, y = -math.huge }) local p = scene:GetCameraPosition() "
                 "return p.x .. ',' .. p.y"),
            "100,50");
  // The largest float is pulled back to 800, which leaves 800 units up to the right edge at 1600;
  // the NaN in y becomes 0 and then 50.
  EXPECT_EQ(Eval("scene:SetCameraPosition({ x = math.huge, y = 0/0 }) local p = scene:GetCameraPosition() "
                 "return p.x .. ',' .. p.y"),
            "800,50");
  scene->worldExtent = engine::TIntRect{0, 0, 1600, 900};
  EXPECT_EQ(Eval("scene:SetCameraMargin({ x = 50, y = 60 }) local m = scene:GetCameraMargin() return m.x .. ',' .. m.y"),
            "50,60");
  // 350 lies halfway between 200 and 500, so the scale is halfway between 0.5 and 1.
  EXPECT_EQ(Eval("scene:SetRoomScale(200, 500, 0.5, 1) return scene:ComputeRoomScale(350)"), "0.75");
  // The scale may also fall along the range: halfway from 2 down to 1 is 1.5.
  EXPECT_EQ(Eval("scene:SetRoomScaleX(0, 100, 2, 1) return scene:ComputeRoomScaleX(50)"), "1.5");
  // Loads that fail say so.
  EXPECT_EQ(Eval("return scene:LoadLightmap('no_light')"), "false");
  EXPECT_EQ(Eval("return scene:LoadAtlas('no_atlas.xml')"), "false");
  // A fade whose colour already equals its target counts as done without any update in between.
  EXPECT_EQ(Eval("scene:SetFadeColor({ r = 0, g = 0, b = 0, a = 0 }) scene:SetFadeTarget({ r = 0, g = 0, b = 0, a = 0 }) "
                 "return scene:IsFadeDone()"),
            "true");
  Eval("scene:SetFadeTarget({ r = 1, g = 0, b = 0, a = 1 }) scene:SetFadeSpeed(0.5) scene:SetFadeOverHud(true)");
  // Only the target has moved and no update has run since, so the fade can't have arrived yet.
  EXPECT_FALSE(scene->IsFadeDone());
  EXPECT_EQ(scene->fade.speed, 0.5f);
  EXPECT_TRUE(scene->fade.overHud);
  // Position 0 with speed 0 must count as a finished slide, not as one that never ends.
  EXPECT_EQ(Eval("scene:SetDrawEnvSlidePos(0) scene:SetDrawEnvSlideSpeed(0) return scene:IsDrawEnvSlideDone()"), "true");
  EXPECT_EQ(scene->slide.value, 0.0f);
  Eval("scene:SetScreenSize({ x = 400, y = 300 }) scene:SetScreenPosition({ x = 10, y = 20 })");
  EXPECT_EQ(scene->screenSize, zuVec2(400, 300));
  EXPECT_EQ(scene->screenPosition, zuVec2(10, 20));
}

TEST_F(SceneTest, ActorDrawingMethodsFromScript) {
  WriteScene("dock", "scene_spec = { actorlist = { { name = 'mate' } } }\n");
  ASSERT_TRUE(Load("dock"));
  EXPECT_EQ(Eval("local a = scene.mate a:SetDepthMode(DEPTH.DEPTH_BACKMOST) return a:GetDepthValue()"), "0");
  // A value set directly wins over the backmost mode chosen in the call before.
  EXPECT_EQ(Eval("scene.mate:SetDepthValue(321) return scene.mate:GetDepthValue()"), "321");
  // The scene's actor order must be marked dirty once depths have been changed from script.
  EXPECT_TRUE(scene->actorOrderDirty);
  // The actor was listed with nothing but a name, so it has no graphics: playing an animation is
  // refused with false and the image size is zero, without an error.
  EXPECT_EQ(Eval("return scene.mate:HasGraphics()"), "false");
  EXPECT_EQ(Eval("return scene.mate:PlayAnim('DoStandS')"), "false");
  EXPECT_EQ(Eval("local s = scene.mate:GetImageSize() return s.x .. ',' .. s.y"), "0,0");
  // Without a line of speech there is no text to turn into an image.
  Eval("scene.mate:TextToImage(4, 4) scene.mate:AltTextToImage()");
  EXPECT_FALSE(scene->FindActor("mate")->hasTextImage);
  EXPECT_EQ(CountReports(""), 0);
}

}  // namespace
