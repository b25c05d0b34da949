// Still images, grey copies, atlas frames as images, depth and the layer the
// actor's sprites hang in, and what an actor's drawing shows on screen.
#include "framework/render_helpers.h"
#include "framework/vocabulary.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/animated_texture.h"
#include "platform/render/text_sprite.h"
#include "platform/render/texture.h"
#include "runtime/draw_fixture.h"
#include "runtime/mesh/mesh.h"
#include "runtime/game/pause.h"
#include "support/mesh_fixture.h"
#include "runtime/actor/poly_sprite.h"

namespace {

using garvo_test::Near;
using garvo_test::Rgba;
using garvo_test::SceneDrawTest;
constexpr uint32_t kGrey = static_cast<uint32_t>(AFLAG::AFLAG_TURN_GREY);
constexpr int kBackmost = -2, kFrontmost = -1, kByY = -3, kOverHud = -6;

uint32_t TexturePixel(engine::TTexture& t, int x, int y) {
  int pitch = 0;
  const uint32_t* p = t.Lock(engine::kLockRead, &pitch);
  EXPECT_NE(p, nullptr);
  uint32_t v = p ? p[y * pitch + x] : 0;
  t.Unlock();
  return v;
}

class ActorImageTest : public SceneDrawTest {};

TEST_F(ActorImageTest, GreyCopyAveragesColourAndKeepsAlpha) {
  WritePng("quest/statue.png", 2, 1, [](int x, int) { return x == 0 ? 0xc81e3c5bu : 0xff0a0b0cu; });
  tGirl* a = AddActor();
  a->flags = kGrey;
  a->LoadImage("statue");
  ASSERT_NE(a->imageSprite, nullptr);
  ASSERT_NE(a->imageTexture, nullptr);  // the coloured original is kept for rebuilds
  EXPECT_EQ(TexturePixel(*a->imageTexture, 0, 0), 0xc81e3c5bu);
  auto grey = a->imageSprite->GetTexture();
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(TexturePixel(*grey, 0, 0), 0xc83c3c3cu);  // (30, 60, 91) -> 60, alpha 200 kept
  EXPECT_EQ(TexturePixel(*grey, 1, 0), 0xff0b0b0bu);  // (10 + 11 + 12) / 3 = 11

  a->RebuildTextures();
  ASSERT_NE(a->imageSprite->GetTexture(), grey);  // a fresh grey copy of the original
  EXPECT_EQ(TexturePixel(*a->imageSprite->GetTexture(), 0, 0), 0xc83c3c3cu);
  EXPECT_EQ(MakeGreyTexture(nullptr), nullptr);
}

TEST_F(ActorImageTest, StillImageSizeGraphicsAndRemoval) {
  WritePng("quest/crate.png", 12, 7, [](int, int) { return 0xff808080u; });
  tGirl* a = AddActor();
  EXPECT_FALSE(a->HasGraphics());
  EXPECT_EQ(a->GetImageSize(), zuVec2(0, 0));
  a->LoadImage("crate");
  EXPECT_TRUE(a->HasGraphics());
  EXPECT_EQ(a->GetImageSize(), zuVec2(12, 7));
  EXPECT_EQ(a->imageSprite->GetParent(), scene->worldSprite.get());
  EXPECT_EQ(a->imageTexture, nullptr);  // only grey images keep an original
  a->LoadImage("");
  EXPECT_EQ(a->imageSprite, nullptr);
  EXPECT_EQ(scene->worldSprite->GetChildren().size(), 0u);

  a->LoadImage("missing_crate");  // an image sprite without texture
  ASSERT_NE(a->imageSprite, nullptr);
  EXPECT_FALSE(a->HasGraphics());
}

TEST_F(ActorImageTest, AtlasFrameNameBecomesTheAnimatedSprite) {
  WriteAnims("atlas", {{"unused"}}, 10, 6);
  ASSERT_EQ(scene->LoadAtlas("quest/atlas.xml"), 0);
  tGirl* a = AddActor(zuVec2(40, 50));
  EXPECT_TRUE(scene->HasAtlasFrame("f0"));
  a->LoadImage("f0");
  EXPECT_EQ(a->imageSprite, nullptr);
  ASSERT_NE(a->animSprite, nullptr);
  EXPECT_EQ(a->animFile, "f0");
  EXPECT_EQ(a->animSprite->GetAnimation(), scene->atlases[0]);
  EXPECT_EQ(a->GetImageSize(), zuVec2(10, 6));
  EXPECT_TRUE(a->HasGraphics());
}

TEST_F(ActorImageTest, DepthModesMoveSpritesBetweenRoots) {
  WritePng("quest/crate.png", 4, 4, [](int, int) { return 0xff808080u; });
  WriteAnims("walker", {{"DoStandS"}});
  tGirl* a = AddActor();
  a->RegisterAnimFile("quest/walker.xml");
  a->PlayAnim("DoStandS");
  a->LoadImage("crate");
  scene->actorOrderDirty = false;

  a->SetDepthMode(kOverHud);
  EXPECT_EQ(a->animSprite->GetParent(), scene->overHudSprite.get());
  EXPECT_EQ(a->imageSprite->GetParent(), scene->overHudSprite.get());
  a->SetDepthMode(kBackmost);
  EXPECT_EQ(a->depthValue, 0);
  EXPECT_EQ(a->animSprite->GetLayer(), 0);
  EXPECT_EQ(a->imageSprite->GetParent(), scene->worldSprite.get());
  EXPECT_TRUE(scene->actorOrderDirty);
  // A screen-fixed actor leaving the over-HUD mode goes to the screen root.
  a->SetDepthMode(kOverHud);
  a->AddFlag(static_cast<int>(AFLAG::AFLAG_FIXED_SCREEN));
  a->SetDepthMode(kFrontmost);
  EXPECT_EQ(a->depthValue, 600);
  EXPECT_EQ(a->imageSprite->GetLayer(), 600);
  EXPECT_EQ(a->animSprite->GetParent(), scene->screenSprite.get());
  EXPECT_EQ(a->imageSprite->GetParent(), scene->screenSprite.get());
  // Other modes keep the root.
  a->SetDepthMode(kByY);
  EXPECT_EQ(a->depthValue, 600);
  EXPECT_EQ(a->imageSprite->GetParent(), scene->screenSprite.get());
}

// The actor drawn later (greater depth) covers the other where they overlap.
TEST_F(ActorImageTest, DepthByYResortsTheDrawOrder) {
  WritePng("quest/red.png", 20, 20, [](int, int) { return 0xffff0000u; });
  WritePng("quest/blue.png", 20, 20, [](int, int) { return 0xff0000ffu; });
  tGirl* red = AddActor(zuVec2(100, 100));
  tGirl* blue = AddActor(zuVec2(110, 200));
  for (tGirl* a : {red, blue}) a->SetDepthMode(kByY);
  red->LoadImage("red");
  blue->LoadImage("blue");
  // The walk keeps the depth at the y; the overlap is drawn at the same place here.
  blue->hotspot = zuVec2(0, 100);
  red->SetDepthValue(100);
  blue->SetDepthValue(200);
  scene->SortActors();
  EXPECT_EQ(scene->actors[0].get(), blue);
  DrawScene();
  EXPECT_TRUE(Near(Pixel(115, 105), Rgba{0, 0, 255, 255}));
  EXPECT_TRUE(Near(Pixel(102, 102), Rgba{255, 0, 0, 255}));

  red->SetPosition(zuVec2(100, 300));
  red->hotspot = zuVec2(0, 200);
  red->SetDepthValue(300);
  EXPECT_TRUE(scene->actorOrderDirty);
  scene->SortActors();
  EXPECT_EQ(scene->actors[0].get(), red);
  DrawScene();
  EXPECT_TRUE(Near(Pixel(115, 105), Rgba{255, 0, 0, 255}));
}

// A frame whose left half is red and right half blue, placed with its left
// edge on the actor's point: mirrored it lies to the left of the point.
TEST_F(ActorImageTest, MirroredActorIsDrawnFlipped) {
  WritePng("quest/half_sheet.png", 16, 8, [](int x, int) { return x < 8 ? 0xffff0000u : 0xff0000ffu; });
  content.Write("quest/half.xml",
                "<animation image=\"quest/half_sheet\">\n"
                "<frame name=\"a\" x=\"0\" y=\"0\" w=\"16\" h=\"8\" ox=\"0\" oy=\"-8\"/>\n"
                "<anim name=\"DoStandNW\" ms=\"100\" loop=\"1\" frames=\"a\"/>\n"
                "</animation>\n");
  tGirl* a = AddActor(zuVec2(200, 300));
  a->RegisterAnimFile("quest/half.xml");
  a->SetupAnimSprite();
  a->flags = static_cast<uint32_t>(AFLAG::AFLAG_X_FLIPPABLE);
  a->currentFacing = 2;  // NE shows NW mirrored
  a->SetMotion(0);
  ASSERT_EQ(a->flipped, 1);
  DrawScene();
  EXPECT_TRUE(Near(Pixel(186, 296), Rgba{0, 0, 255, 255}));
  EXPECT_TRUE(Near(Pixel(197, 296), Rgba{255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(204, 296), Rgba{0, 0, 0, 255}));

  a->currentFacing = 8;  // NW plays its own, unmirrored
  a->ChooseAnim();
  ASSERT_EQ(a->flipped, 0);
  DrawScene();
  EXPECT_TRUE(Near(Pixel(202, 296), Rgba{255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(213, 296), Rgba{0, 0, 255, 255}));
  EXPECT_TRUE(Near(Pixel(196, 296), Rgba{0, 0, 0, 255}));
}

TEST_F(ActorImageTest, LightmapTintsActorsThatAskForIt) {
  WritePng("quest/light.png", 2, 1, [](int x, int) { return x == 0 ? 0xff808080u : 0xffffffffu; });
  WritePng("quest/white.png", 10, 10, [](int, int) { return 0xffffffffu; });
  ASSERT_EQ(scene->LoadLightmap("light"), 0);
  tGirl* lit = AddActor(zuVec2(0, 0));
  tGirl* plain = AddActor(zuVec2(0, 0));
  lit->AddFlag(static_cast<int>(AFLAG::AFLAG_USE_LIGHTMAP));
  lit->LoadImage("white");
  plain->LoadImage("white");
  plain->SetPosition(zuVec2(100, 0));
  lit->SetPosition(zuVec2(0, 50));  // below the map: its last row, column 0
  DrawScene();
  EXPECT_TRUE(Near(Pixel(5, 55), Rgba{128, 128, 128, 255}, 4));
  EXPECT_TRUE(Near(Pixel(105, 5), Rgba{255, 255, 255, 255}));
}

// The world layer already carries the camera: a text image in a scrolled
// scene appears once at its screen place, not shifted by the camera again.
TEST_F(ActorImageTest, TextImageInScrolledSceneIsPlacedOnce) {
  scene->worldExtent = engine::TIntRect{0, 0, 1600, 600};
  scene->SetCameraPosition(100, 0);
  tGirl* a = AddActor(zuVec2(300, 100));
  a->speechText = engine::TTextSprite::Create(200, 40, 0, "", 20, engine::TFloatColor{1, 1, 1, 1});
  a->speechText->SetText("Ahoy");
  a->TextToImage(4, 2);
  ASSERT_TRUE(a->hasTextImage);
  auto* poly = dynamic_cast<TPolySprite*>(a->imageSprite.get());
  ASSERT_NE(poly, nullptr);
  ASSERT_NE(poly->GetTexture(), nullptr);
  EXPECT_EQ(poly->GetParent(), scene->worldSprite.get());
  // A known picture in place of the rendered text, for the pixels.
  auto green = engine::TTexture::Create(4, 4);
  int pitch = 0;
  uint32_t* px = green->Lock(engine::kLockWriteDiscard, &pitch);
  ASSERT_NE(px, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) px[y * pitch + x] = 0xff00ff00u;
  green->Unlock();
  poly->SetTexture(green);
  a->SetPolygon(zuVec2(0, 0), zuVec2(20, 0), zuVec2(0, 20), zuVec2(20, 20));
  DrawScene();
  EXPECT_TRUE(Near(Pixel(210, 110), Rgba{0, 255, 0, 255}));
  EXPECT_TRUE(Near(Pixel(110, 110), Rgba{0, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(310, 110), Rgba{0, 0, 0, 255}));
}

// Scale (own times room scale) and alpha reach the sprite once each.
TEST_F(ActorImageTest, ScaleRoomScaleAndAlphaOnScreen) {
  WritePng("quest/white.png", 10, 10, [](int, int) { return 0xffffffffu; });
  tGirl* a = AddActor(zuVec2(100, 300));
  a->LoadImage("white");
  a->SetScale(2);
  a->AddFlag(static_cast<int>(AFLAG::AFLAG_SCALE_BY_Y));
  scene->SetRoomScale(0, 600, 0.5f, 2.0f);  // 1.25 at y 300: 25 pixels in all
  a->SetAlpha(0.5f);
  DrawScene();
  EXPECT_TRUE(Near(Pixel(123, 323), Rgba{127, 127, 127, 255}, 4));
  EXPECT_TRUE(Near(Pixel(127, 327), Rgba{0, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(99, 301), Rgba{0, 0, 0, 255}));
}

TEST_F(ActorImageTest, TextImagesAreSizedByTheTextAndRebuilt) {
  tGirl* a = AddActor(zuVec2(300, 100));
  a->speechText = engine::TTextSprite::Create(200, 40, 0, "", 20, engine::TFloatColor{1, 1, 1, 1});
  a->speechText->SetText("Ahoy");
  const engine::TIntRect bounds = a->speechText->GetTextBounds(engine::TDrawParams{});
  ASSERT_GT(bounds.Width(), 0);
  a->TextToImage(6, 4);
  auto first = a->imageSprite->GetTexture();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetWidth(), bounds.Width() + 6);
  EXPECT_EQ(first->GetHeight(), bounds.Height() + 4);
  EXPECT_EQ(a->animSprite, nullptr);
  int inked = 0;
  for (int y = 0; y < first->GetHeight(); ++y)
    for (int x = 0; x < first->GetWidth(); ++x)
      if (TexturePixel(*first, x, y) >> 24) ++inked;
  EXPECT_GT(inked, 20);  // the words were drawn into it
  EXPECT_EQ(TexturePixel(*first, 0, 0) >> 24, 0u);  // around them it stays clear

  a->AltTextToImage();
  ASSERT_NE(a->altTextSprite, nullptr);
  auto alt = a->altTextSprite->GetTexture();
  ASSERT_NE(alt, nullptr);
  EXPECT_EQ(alt->GetWidth(), bounds.Width());
  EXPECT_EQ(alt->GetHeight(), bounds.Height());
  int altInked = 0;
  for (int y = 0; y < alt->GetHeight(); ++y)
    for (int x = 0; x < alt->GetWidth(); ++x)
      if (TexturePixel(*alt, x, y) >> 24) ++altInked;
  EXPECT_GT(altInked, 20);

  // Made again into the same texture, the text keeps nothing of what the texture held.
  FillTextureRect({0, 0, alt->GetWidth(), alt->GetHeight()}, engine::TFloatColor{1, 0, 0, 1}, alt);
  a->AltTextToImage();
  ASSERT_EQ(a->altTextSprite->GetTexture(), alt);
  int red = 0, reinked = 0;
  for (int y = 0; y < alt->GetHeight(); ++y)
    for (int x = 0; x < alt->GetWidth(); ++x) {
      const uint32_t p = TexturePixel(*alt, x, y);
      if ((p & 0x00ffffffu) == 0x00ff0000u) ++red;
      if (p >> 24) ++reinked;
    }
  EXPECT_EQ(red, 0);
  EXPECT_EQ(reinked, altInked);

  // After a device loss both come back: a new text image, the same alternative texture redrawn.
  a->RebuildTextures();
  ASSERT_NE(a->imageSprite->GetTexture(), nullptr);
  EXPECT_NE(a->imageSprite->GetTexture(), first);
  EXPECT_EQ(a->altTextSprite->GetTexture(), alt);
  EXPECT_TRUE(a->hasTextImage);
  EXPECT_EQ(a->textImagePadding, zuVec2(6, 4));
}

// The zone lies where the image lies; holding space lights every zone up.
TEST_F(ActorImageTest, ZoneFollowsTheImageAndLightsUpWhileSpaceIsHeld) {
  content.Write("quest/zone.dcombo", garvo_test::ReferenceSquareBytes());
  auto zone = std::make_unique<tMesh>();
  ASSERT_EQ(zone->LoadDcombo("quest/zone.dcombo"), 0);
  tGirl* a = AddActor(zuVec2(300, 200));
  a->SetZone(zone.release());
  a->hotspot = zuVec2(50, 100);
  a->SetScale(0.5f);
  DrawScene();
  EXPECT_EQ(a->GetZone()->GetOffset(), zuVec2(-50, -100));
  EXPECT_EQ(a->GetZone()->GetScale(), zuVec2(0.5f, 0.5f));
  EXPECT_TRUE(Near(Pixel(285, 170), Rgba{0, 0, 0, 255}));  // no halo without space

  SetSpaceHeld(true);
  DrawScene();
  SetSpaceHeld(false);
  // The square's corners go to (v - hotspot) x 0.5 + position: x 275 to 325, y 150 to 200.
  const Rgba lit = Pixel(285, 170);
  EXPECT_GT(lit[0] + lit[1] + lit[2], 30);
  EXPECT_TRUE(Near(Pixel(335, 170), Rgba{0, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(285, 140), Rgba{0, 0, 0, 255}));
  // While the cursor is inactive (the game is busy) space shows nothing.
  scene->SetInactiveCursor();
  SetSpaceHeld(true);
  DrawScene();
  SetSpaceHeld(false);
  scene->SetActiveCursor();
  EXPECT_TRUE(Near(Pixel(285, 170), Rgba{0, 0, 0, 255}));
  a->AddFlag(static_cast<int>(AFLAG::AFLAG_HALO_NO_SCALE));
  a->SetScale(3);
  DrawScene();
  EXPECT_EQ(a->GetZone()->GetScale(), zuVec2(0.5f, 0.5f));  // left as it was
}

TEST_F(ActorImageTest, RotationTurnsTheImageAboutTheActorsPoint) {
  WritePng("quest/plank.png", 20, 10, [](int, int) { return 0xffffffffu; });
  tGirl* a = AddActor(zuVec2(400, 300));
  a->LoadImage("plank");
  DrawScene();
  EXPECT_TRUE(Near(Pixel(415, 305), Rgba{255, 255, 255, 255}));
  a->SetRadians(3.14159265f / 2);  // a quarter turn clockwise on screen
  DrawScene();
  EXPECT_TRUE(Near(Pixel(395, 315), Rgba{255, 255, 255, 255}, 8));
  EXPECT_TRUE(Near(Pixel(415, 305), Rgba{0, 0, 0, 255}));
}

}  // namespace
