// The drawing helpers, by what they leave on the screen or in a texture: the
// screen clip, texture fills, a texture stretched over a target, blend modes,
// the effect's texture and clearing a render target.
#include <gtest/gtest.h>

#include <vector>

#include "framework/render_helpers.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render_fixture.h"

namespace {

using engine::TFloatColor;
using engine::TIntRect;
using engine::TTexture;
using garvo_test::Near;
using garvo_test::Rgba;

// Results are read in three ways: Pixel() looks at the drawn frame, GpuPixels() reads a texture
// back through the renderer, and CpuPixel() locks the texture. The last two give packed ARGB
// values that can be compared exactly, while frame pixels are compared with Near().
struct RenderHelpersTest : garvo_test::RenderTest {
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(StartRender());
    R = engine::TRenderer::GetInstance();
    ASSERT_NE(R, nullptr);
  }
  // Every pixel of a texture as the GPU holds it (ARGB).
  std::vector<uint32_t> GpuPixels(TTexture& t) {
    std::vector<uint32_t> out(static_cast<size_t>(t.GetWidth()) * t.GetHeight(), 0);
    EXPECT_TRUE(R->ReadTexture(t, out.data()));
    return out;
  }
  uint32_t CpuPixel(TTexture& t, int x, int y) {
    int pitch = 0;
    // The pitch is used as a count of pixels, not bytes, because the pointer is to 32-bit values.
    // It may differ from the width, so rows must be stepped by the pitch.
    const uint32_t* p = t.Lock(engine::kLockRead, &pitch);
    EXPECT_NE(p, nullptr);
    const uint32_t v = p ? p[y * pitch + x] : 0;
    t.Unlock();
    return v;
  }
  engine::TRenderer* R = nullptr;
};

const TFloatColor kRed{1, 0, 0, 1};

TEST_F(RenderHelpersTest, ScreenClipWidensAWindowsClipToTheScreenAndNoFurther) {
  DrawFrame([&] {
    ASSERT_TRUE(R->Begin2d());
    R->PushClipRect({0, 0, 100, 100});
    {
      // The screen clip replaces the 100 x 100 clip instead of being intersected with it, which is
      // why the red square at 300 can appear. Leaving the block brings the small clip back, so the
      // blue fill that follows covers only the corner.
      TScreenClip clip;
      EXPECT_EQ(R->GetClipRect(), (TIntRect{0, 0, 800, 600}));
      R->FillRect({300, 300, 310, 310}, kRed);
    }
    EXPECT_EQ(R->GetClipRect(), (TIntRect{0, 0, 100, 100}));
    R->FillRect({0, 0, 800, 600}, TFloatColor{0, 0, 1, 1});
    R->PopClipRect();
    R->End2d();
  });
  EXPECT_TRUE(Near(Pixel(305, 305), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(50, 50), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(Pixel(150, 50), {0, 0, 0, 255}));

  // Inside a target larger than the screen, nothing lands beyond 800 x 600.
  auto big = TTexture::Create(900, 700, engine::kTextureHasAlpha, true);
  // Pixels are found at y * 900 + x. The first check is the last pixel inside 800 x 600, the
  // second lies beyond both edges, and the third is beyond the right edge only.
  ASSERT_TRUE(R->BeginRenderTarget(big));
  {
    TScreenClip clip;
    R->FillRect({0, 0, 900, 700}, kRed);
  }
  R->EndRenderTarget();
  const std::vector<uint32_t> px = GpuPixels(*big);
  EXPECT_EQ(px[599 * 900 + 799], 0xffff0000u);
  EXPECT_EQ(px[650 * 900 + 850], 0u);
  EXPECT_EQ(px[100 * 900 + 850], 0u);
}

TEST_F(RenderHelpersTest, FillTextureRectWritesThePackedColourInsideTheTextureOnly) {
  struct Case {
    TIntRect rect;
    int inside[2];   // a pixel that takes the colour, or -1
    int outside[2];  // a pixel that keeps the old one, or -1
  } cases[] = {
      {{2, 3, 5, 6}, {4, 5}, {5, 5}},       // right and bottom exclusive
      {{-4, -4, 2, 2}, {0, 0}, {2, 0}},     // clipped at the top-left
      {{6, 6, 20, 20}, {7, 7}, {5, 7}},     // clipped at the bottom-right
      {{20, 20, 30, 30}, {-1, -1}, {7, 7}}, // wholly outside: nothing
      {{0, 0, 8, 8}, {0, 0}, {-1, -1}},     // all of it
  };
  // Gives 0x3fff7f00: alpha 0.25 * 255 = 63.75 becomes 0x3f, red 0xff, green 127.5 becomes 0x7f,
  // and blue 0. Rounding instead of truncating would give 0x40 and 0x80.
  const TFloatColor colour{1, 0.5f, 0, 0.25f};  // each channel times 255, truncated
  for (const Case& c : cases) {
    auto t = TTexture::Create(8, 8);
    // An opaque blue ground comes first, so a pixel the second fill leaves alone reads 0xff0000ff
    // and not merely the texture's initial content.
    FillTextureRect({0, 0, 8, 8}, TFloatColor{0, 0, 1, 1}, t);
    FillTextureRect(c.rect, colour, t);
    EXPECT_FALSE(t->IsLocked());
    if (c.inside[0] >= 0) {
      EXPECT_EQ(CpuPixel(*t, c.inside[0], c.inside[1]), 0x3fff7f00u) << c.rect.left;
    }
    if (c.outside[0] >= 0) {
      EXPECT_EQ(CpuPixel(*t, c.outside[0], c.outside[1]), 0xff0000ffu) << c.rect.left;
    }
  }

  // What it writes is what the texture shows when drawn.
  auto shown = TTexture::Create(10, 10);
  FillTextureRect({0, 0, 10, 10}, kRed, shown);
  FillTextureRect({0, 5, 10, 10}, TFloatColor{0, 1, 0, 1}, shown);
  DrawFrame([&] {
    ASSERT_TRUE(R->Begin2d());
    // The 10 x 10 texture is drawn ten times larger, so screen row 120 shows texture row 2 in the
    // red half, and screen row 180 shows row 8 in the green half.
    R->DrawTexture(shown, {100, 100, 200, 200});
    R->End2d();
  });
  EXPECT_TRUE(Near(Pixel(150, 120), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(150, 180), {0, 255, 0, 255}));

  // A refused lock draws nothing.
  auto locked = TTexture::Create(4, 4);
  // The one failure is used up by the fill's own lock, so the lock in CpuPixel() afterwards
  // succeeds and can show that the pixel is still 0.
  TTexture::FailNextLocks(1);
  FillTextureRect({0, 0, 4, 4}, kRed, locked);
  EXPECT_EQ(CpuPixel(*locked, 1, 1), 0u);
}

TEST_F(RenderHelpersTest, FillTextureRectWithoutATextureFillsTheCurrentTarget) {
  DrawFrame([&] {
    ASSERT_TRUE(R->Begin2d());
    // With a null texture the rectangle is in the target's coordinates and is drawn between
    // Begin2d() and End2d(). Its right and bottom edges are exclusive here too: (29, 39) is filled
    // and (30, 39) is not.
    FillTextureRect({10, 20, 30, 40}, kRed, nullptr);
    R->End2d();
  });
  EXPECT_TRUE(Near(Pixel(29, 39), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(30, 39), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(9, 25), {0, 0, 0, 255}));
}

TEST_F(RenderHelpersTest, DrawTextureOverTargetStretchesTheTextureTheRightWayUp) {
  // Four quarters: red, green above; blue, white below.
  auto quarters = TTexture::Create(2, 2);
  FillTextureRect({0, 0, 1, 1}, kRed, quarters);
  FillTextureRect({1, 0, 2, 1}, TFloatColor{0, 1, 0, 1}, quarters);
  FillTextureRect({0, 1, 1, 2}, TFloatColor{0, 0, 1, 1}, quarters);
  FillTextureRect({1, 1, 2, 2}, TFloatColor{1, 1, 1, 1}, quarters);
  auto target = TTexture::Create(40, 30, engine::kTextureHasAlpha, true);
  ASSERT_TRUE(R->BeginRenderTarget(target));
  ASSERT_TRUE(R->Begin2d());
  DrawTextureOverTarget(quarters, target);
  R->End2d();
  R->EndRenderTarget();
  const std::vector<uint32_t> px = GpuPixels(*target);
  // The samples sit near the four corners, well away from the middle where filtering may mix the
  // colours. An upside-down picture would swap red with blue, and a mirrored one red with green.
  EXPECT_EQ(px[2 * 40 + 2], 0xffff0000u);
  EXPECT_EQ(px[2 * 40 + 37], 0xff00ff00u);
  EXPECT_EQ(px[27 * 40 + 2], 0xff0000ffu);
  EXPECT_EQ(px[27 * 40 + 37], 0xffffffffu);
  // The helper leaves its texture set on the effect, so later drawing that needs another texture,
  // or none, has to say so.
  EXPECT_EQ(R->GetEffect().GetTexture(), quarters);
}

TEST_F(RenderHelpersTest, BlendModesReachTheDrawState) {
  // Half-transparent red over a dark blue ground, per mode.
  struct Case {
    int mode;
    Rgba want;
  } cases[] = {{engine::kBlendNormal, {128, 0, 64, 255}},
               {engine::kBlendOpaque, {255, 0, 0, 127}},  // unblended: the source alpha too
               {engine::kBlendAdd, {128, 0, 128, 255}},
               {engine::kBlendCopy, {255, 0, 0, 127}}};
  for (const Case& c : cases) {
    DrawFrame([&] {
      ASSERT_TRUE(R->Begin2d());
      // The mode persists between draws, so the ground is laid in a known one; being opaque, it
      // fully replaces what the previous case left.
      SetRenderBlendMode(engine::kBlendNormal);
      R->FillRect({0, 0, 100, 100}, TFloatColor{0, 0, 0.5f, 1});
      SetRenderBlendMode(c.mode);
      EXPECT_EQ(R->GetDrawState().GetBlendMode(), c.mode);
      R->FillRect({0, 0, 100, 100}, TFloatColor{1, 0, 0, 0.5f});
      SetRenderBlendMode(engine::kBlendNormal);
      R->End2d();
    });
    EXPECT_TRUE(Near(Pixel(50, 50), c.want, 4)) << "mode " << c.mode;
  }
}

TEST_F(RenderHelpersTest, RenderTextureTexturesVerticesAndNoneDrawsFlat) {
  auto green = TTexture::Create(4, 4);
  FillTextureRect({0, 0, 4, 4}, TFloatColor{0, 1, 0, 1}, green);
  // The vertices go top left, top right, bottom left, bottom right, the order a strip needs to
  // form two triangles that fill the rectangle. They are white so that a texture shows its own
  // colours and an untextured quad comes out plain white.
  auto quad = [](float x0, float x1) {
    const engine::TPackedColor white = 0xffffffffu;
    return std::vector<engine::TVertex>{
        {x0, 0, 0, white, 0, 0}, {x1, 0, 0, white, 1, 0}, {x0, 50, 0, white, 0, 1}, {x1, 50, 0, white, 1, 1}};
  };
  DrawFrame([&] {
    ASSERT_TRUE(R->Begin2d());
    SetRenderTexture(green);
    R->DrawVertices(engine::kPrimTriangleStrip, quad(0, 50));
    SetRenderTexture(nullptr);
    R->DrawVertices(engine::kPrimTriangleStrip, quad(100, 150));
    R->End2d();
  });
  EXPECT_TRUE(Near(Pixel(25, 25), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(Pixel(125, 25), {255, 255, 255, 255}));
  EXPECT_EQ(R->GetEffect().GetTexture(), nullptr);
}

TEST_F(RenderHelpersTest, ClearTextureReplacesEveryPixelAlphaIncludedAndLeavesTheStateAsItWas) {
  auto target = TTexture::Create(30, 20, engine::kTextureHasAlpha, true);
  ASSERT_TRUE(R->BeginRenderTarget(target));
  R->FillRect({0, 0, 30, 20}, kRed);
  R->EndRenderTarget();
  auto held = TTexture::Create(2, 2);
  // A texture and a blend mode other than normal are set beforehand, so that ClearTexture()
  // leaving its own state behind would show. The inherited additive mode also matters for the
  // result: clearing to transparent black by adding would leave the red in place.
  SetRenderTexture(held);
  SetRenderBlendMode(engine::kBlendAdd);

  struct Case {
    TFloatColor colour;
    uint32_t want;
  } cases[] = {{{0, 0, 0, 0}, 0u}, {{0, 1, 0, 0.5f}, 0x7f00ff00u}, {{1, 1, 1, 1}, 0xffffffffu}};
  for (const Case& c : cases) {
    ClearTexture(target, c.colour);
    const std::vector<uint32_t> px = GpuPixels(*target);
    int wrong = 0;
    for (uint32_t p : px)
      if (p != c.want) ++wrong;
    EXPECT_EQ(wrong, 0) << std::hex << c.want << " first " << px[0];
  }
  EXPECT_EQ(R->GetDrawState().GetBlendMode(), engine::kBlendAdd);
  EXPECT_EQ(R->GetEffect().GetTexture(), held);
  EXPECT_FALSE(R->InRenderTarget());
  SetRenderBlendMode(engine::kBlendNormal);
  SetRenderTexture(nullptr);

  const size_t live = TTexture::LiveTextures().size();
  // A null target is accepted and does nothing; the unchanged count shows that no texture was
  // created for it either.
  ClearTexture(nullptr, kRed);
  EXPECT_EQ(TTexture::LiveTextures().size(), live);
}

}  // namespace
