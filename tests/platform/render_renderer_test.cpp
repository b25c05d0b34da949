/*
 * Draws through the one TRenderer and checks the finished frame pixel by pixel. Each test passes
 * its drawing to DrawFrame, which runs it inside a real engine frame, and reads the result with
 * Pixel once the frame is over. Clip, viewport, blend mode and texture are state of the renderer
 * and outlast a single draw call, so the drawings undo what they push or set.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/render/render_scopes.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render_fixture.h"

using namespace engine;
using garvo_test::Near;
using garvo_test::Rgba;

namespace {
struct RendererTest : garvo_test::RenderTest {
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(StartRender());
    // Fetched only after the engine has started. The engine owns the renderer; the test just
    // borrows the pointer.
    R = TRenderer::GetInstance();
    ASSERT_NE(R, nullptr);
  }
  TRenderer* R = nullptr;
};

// The numbers are edges, not sizes: left, top, right, bottom. {200, 100, 400, 300} is thus 200 by
// 200.
const TIntRect kScreen{0, 0, 800, 600};
const TFloatColor kWhite{1, 1, 1, 1};

std::shared_ptr<TTexture> SolidTexture(uint32_t argb, int w = 8, int h = 8) {
  auto t = TTexture::Create(w, h, kTextureHasAlpha);
  // Lock gives the pitch in pixels, unlike an SDL surface's, which is in bytes, so it is added to
  // a uint32_t pointer directly.
  int pitch = 0;
  uint32_t* p = t->Lock(kLockWriteDiscard, &pitch);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[y * pitch + x] = argb;
  t->Unlock();
  return t;
}

// The corners run top left, top right, bottom left, bottom right, the order a triangle strip
// needs, with texture coordinates from 0 to 1.
std::vector<TVertex> Quad(float x0, float y0, float x1, float y1, TPackedColor c = 0xffffffff) {
  return {{x0, y0, 0, c, 0, 0}, {x1, y0, 0, c, 1, 0}, {x0, y1, 0, c, 0, 1}, {x1, y1, 0, c, 1, 1}};
}
}  // namespace

TEST_F(RendererTest, PushedClipReplacesTheCurrentOneAndPopRestoresIt) {
  DrawFrame([&] {
    // An ASSERT inside the lambda leaves only the lambda; the checks after DrawFrame still run.
    ASSERT_TRUE(R->Begin2d());
    R->PushClipRect({0, 0, 100, 100});
    R->PushClipRect(kScreen);  // wider than the one below: it wins
    R->FillRect({300, 300, 310, 310}, kWhite);
    R->PopClipRect();
    R->FillRect({0, 0, 800, 600}, TFloatColor{1, 0, 0, 1});  // only the first clip's square
    R->PopClipRect();
    R->End2d();
  });
  // White here shows two things: the inner clip let the square through, and the restored outer
  // clip kept the later full-screen red off it.
  EXPECT_TRUE(Near(Pixel(305, 305), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(Pixel(50, 50), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(150, 50), {0, 0, 0, 255}));
  EXPECT_EQ(R->GetClipRect(), kScreen);
}

TEST_F(RendererTest, ViewportMovesTheOriginAndAClipStaysAbsolute) {
  DrawFrame([&] {
    R->PushViewport({200, 100, 400, 300});
    R->FillRect({0, 0, 10, 10}, kWhite);
    R->PushClipRect({200, 100, 205, 300});  // absolute: the viewport's first five columns
    // The fill is relative to the viewport, so it covers 200 to 300 across and 150 to 160 down on
    // the screen; the clip then cuts it at 205.
    R->FillRect({0, 50, 100, 60}, TFloatColor{0, 1, 0, 1});
    R->PopClipRect();
    // A nested viewport is absolute as well: the blue square lands at the screen's corner, not at
    // 200, 100.
    R->PushViewport({0, 0, 800, 600});
    R->FillRect({0, 0, 5, 5}, TFloatColor{0, 0, 1, 1});
    R->PopViewport();
    EXPECT_EQ(R->GetViewport(), (TIntRect{200, 100, 400, 300}));
    R->PopViewport();
  });
  EXPECT_TRUE(Near(Pixel(205, 105), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(Pixel(5, 105), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(202, 155), {0, 255, 0, 255}));
  // Inside the green fill but past the clip's right edge, so still black.
  EXPECT_TRUE(Near(Pixel(210, 155), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(2, 2), {0, 0, 255, 255}));
  EXPECT_EQ(R->GetViewport(), kScreen);
}

TEST_F(RendererTest, EmptyClipDrawsNothing) {
  DrawFrame([&] {
    // Left equals right, so the clip has no width. It must shut out everything rather than count
    // as no clip, for fills and for vertices alike.
    R->PushClipRect({10, 10, 10, 50});
    R->FillRect(kScreen, kWhite);
    R->GetEffect().SetTexture(SolidTexture(0xffffffff));
    R->DrawVertices(kPrimTriangleStrip, Quad(0, 0, 800, 600));
    R->GetEffect().SetTexture(nullptr);
    R->PopClipRect();
  });
  EXPECT_TRUE(Near(Pixel(10, 20), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(400, 300), {0, 0, 0, 255}));
}

TEST_F(RendererTest, BlendModesByPixels) {
  // Half-transparent blue over opaque red.
  struct Case {
    int mode;
    Rgba want;
  } cases[] = {
      {kBlendNormal, {127, 0, 128, 255}},
      {kBlendOpaque, {0, 0, 255, 128}},
      {kBlendAdd, {255, 0, 128, 255}},
      {kBlendMultiply, {127, 0, 0, 255}},
      {kBlendCopy, {0, 0, 255, 128}},
  };
  // Alpha 0x80 is 128 of 255. Normal blending keeps 127 of the red and adds 128 of blue; adding
  // keeps all 255 of the red. Multiplying still leaves 127 of the red, the share the texture's
  // transparency lets through. Opaque and copy store the texture's own alpha, 128.
  auto blue = SolidTexture(0x800000ff);
  for (const Case& c : cases) {
    DrawFrame([&] {
      R->GetDrawState().SetBlendMode(kBlendOpaque);
      R->FillRect(kScreen, TFloatColor{1, 0, 0, 1});
      R->GetDrawState().SetBlendMode(c.mode);
      R->GetEffect().SetTexture(blue);
      R->DrawVertices(kPrimTriangleStrip, Quad(0, 0, 100, 100));
      R->GetEffect().SetTexture(nullptr);
      // Put back because the mode would otherwise carry over to later drawing.
      R->GetDrawState().SetBlendMode(kBlendNormal);
    });
    EXPECT_TRUE(Near(Pixel(50, 50), c.want)) << "mode " << c.mode;
  }
}

TEST_F(RendererTest, SubtractDarkensOrFallsBackToBlendingWithOneLogLine) {
  auto grey = SolidTexture(0xff404040);
  // Two frames, so that a fallback which logged on every use would show up as two lines.
  for (int i = 0; i < 2; ++i)
    DrawFrame([&] {
      R->GetDrawState().SetBlendMode(kBlendOpaque);
      R->FillRect(kScreen, TFloatColor{1, 1, 1, 1});
      R->GetDrawState().SetBlendMode(kBlendSubtract);
      R->GetEffect().SetTexture(grey);
      R->DrawVertices(kPrimTriangleFan, Quad(0, 0, 100, 100));
      R->GetEffect().SetTexture(nullptr);
      R->GetDrawState().SetBlendMode(kBlendNormal);
    });
  // Grey 0x40 is 64: subtracted from white it leaves 191, and blended as an opaque colour it gives
  // 64. Either is accepted, as not every SDL backend can subtract.
  Rgba p = Pixel(50, 50);
  bool subtracted = Near(p, {191, 191, 191, 255});
  bool blended = Near(p, {64, 64, 64, 255});
  EXPECT_TRUE(subtracted || blended) << p[0];
  int lines = 0;
  for (const auto& l : RecentLog()) lines += l.find("blend mode 3") != std::string::npos;
  // The log has to agree with the pixels: one line for the fallback, none when subtraction worked.
  EXPECT_EQ(lines, blended ? 1 : 0);
}

TEST_F(RendererTest, PrimitivesCoverWhatTheyShould) {
  DrawFrame([&] {
    // A fan over a square, a list of one triangle, a strip of two squares, a line strip.
    std::vector<TVertex> fan = {{0, 0, 0, 0xffff0000}, {50, 0, 0, 0xffff0000}, {50, 50, 0, 0xffff0000},
                                {0, 50, 0, 0xffff0000}};
    // Four points make two triangles around the first. The pixel checked at 10, 40 lies in the
    // second, so a fan cut short would fail.
    R->DrawVertices(kPrimTriangleFan, fan);
    std::vector<TVertex> list = {{100, 0, 0, 0xff00ff00}, {150, 0, 0, 0xff00ff00}, {100, 50, 0, 0xff00ff00}};
    R->DrawVertices(kPrimTriangleList, list);
    // Six points make four triangles. The pixel at 290, 45 lies in the last one.
    std::vector<TVertex> strip = {{200, 0, 0, 0xff0000ff}, {200, 50, 0, 0xff0000ff}, {250, 0, 0, 0xff0000ff},
                                  {250, 50, 0, 0xff0000ff}, {300, 0, 0, 0xff0000ff}, {300, 50, 0, 0xff0000ff}};
    R->DrawVertices(kPrimTriangleStrip, strip);
    // Three points make two joined segments and no closing one: 425, 25 is the midpoint between
    // the last point and the first, and must stay black.
    std::vector<TVertex> line = {{400, 10, 0, 0xffffffff}, {450, 10, 0, 0xffffffff}, {450, 40, 0, 0xffffffff}};
    R->DrawVertices(kPrimLineStrip, line);
  });
  EXPECT_TRUE(Near(Pixel(10, 40), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(105, 5), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(Pixel(145, 45), {0, 0, 0, 255}));  // the other half of the list's square
  EXPECT_TRUE(Near(Pixel(290, 45), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(Pixel(425, 10), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(Pixel(450, 25), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(Pixel(425, 25), {0, 0, 0, 255}));
}

TEST_F(RendererTest, RenderTargetReceivesTheDrawingAndCanBeReadBack) {
  auto target = TTexture::Create(16, 16, kTextureHasAlpha, true);
  ASSERT_TRUE(target);
  EXPECT_FALSE(R->BeginRenderTarget(TTexture::Create(4, 4)));  // not a target
  DrawFrame([&] {
    ASSERT_TRUE(R->BeginRenderTarget(target));
    // Beginning a target sets the viewport to its size, and ending it brings the screen's back.
    EXPECT_EQ(R->GetViewport(), (TIntRect{0, 0, 16, 16}));
    R->FillRect({0, 0, 8, 16}, TFloatColor{0, 1, 0, 1});
    R->EndRenderTarget();
    EXPECT_EQ(R->GetViewport(), kScreen);
    R->GetEffect().SetTexture(target);
    // The 16-pixel target is drawn 32 wide, so screen column 105 shows its column 2, which is
    // green, and 125 its column 12, which was left transparent and lets the black through.
    R->DrawVertices(kPrimTriangleStrip, Quad(100, 100, 132, 132));
    R->GetEffect().SetTexture(nullptr);
  });
  EXPECT_TRUE(Near(Pixel(105, 110), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(Pixel(125, 110), {0, 0, 0, 255}));
  int pitch = 0;
  const uint32_t* px = target->Lock(kLockRead, &pitch);
  ASSERT_NE(px, nullptr);
  // Columns 2 and 12 again, now read from the target itself.
  EXPECT_EQ(px[3 * pitch + 2], 0xff00ff00u);
  EXPECT_EQ(px[3 * pitch + 12] >> 24, 0u);  // the untouched half stays transparent
  target->Unlock();
}

TEST_F(RendererTest, OptionsAreStored) {
  R->SetOption("fps", "0");
  R->SetOption("texture_rectangle", "1");
  EXPECT_EQ(R->GetOption("fps"), "0");
  EXPECT_EQ(R->GetOption("texture_rectangle"), "1");
  // An option that was not set reads as an empty string, the same as one set to empty.
  EXPECT_EQ(R->GetOption("missing"), "");
}

TEST_F(RendererTest, DrawTextureStretchesAndScopesPairTheirPops) {
  // A 2x1 texture, red then green, stretched over 20x10 with half alpha.
  auto t = TTexture::Create(2, 1);
  int pitch = 0;
  uint32_t* p = t->Lock(kLockWriteDiscard, &pitch);
  p[0] = 0xffff0000u;
  p[1] = 0xff00ff00u;
  t->Unlock();
  DrawFrame([&] {
    // The scopes undo themselves in reverse order when the lambda ends: the viewport is popped
    // first, then the 2D block is closed.
    TBegin2d block;
    ASSERT_TRUE(block);
    TViewportScope vp({100, 100, 300, 300});
    {
      // The inner braces end this clip before the second draw. Its edge at 115 cuts the picture,
      // which spans 100 to 120.
      TClipScope clip({100, 100, 115, 300});
      // The empty source rectangle stands for the whole texture. Each of its two pixels becomes 10
      // wide, so 102 is red and 112 green, both at 128 for half alpha over black.
      R->DrawTexture(t, {0, 0, 20, 10}, {}, 0.5f);
    }
    EXPECT_EQ(R->GetClipRect(), kScreen);
    // The source rectangle is in texture pixels, by edges: 1 to 2 is the second column. Column
    // 102, red in the first draw, is therefore green here.
    R->DrawTexture(t, {0, 20, 20, 30}, {1, 0, 2, 1});  // the green half only
  });
  EXPECT_FALSE(R->In2d());
  EXPECT_EQ(R->GetViewport(), kScreen);
  EXPECT_TRUE(Near(Pixel(102, 105), {128, 0, 0, 255}, 4));
  EXPECT_TRUE(Near(Pixel(112, 105), {0, 128, 0, 255}, 4));
  EXPECT_TRUE(Near(Pixel(117, 105), {0, 0, 0, 255}));  // clipped
  EXPECT_TRUE(Near(Pixel(102, 125), {0, 255, 0, 255}));
}
