/*
 * Runs the engine with a drawing supplied by the test and turns pixel functions into image files.
 * The engine is given the fixed function Draw, which calls whatever g_draw holds at that moment;
 * DrawFrame fills that slot for one frame, and Pixel reads the result afterwards. StartRender has
 * to come before both.
 */
#include "platform/render_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine_main.h"
#include "platform/log.h"
#include "platform/render/texture.h"

namespace garvo_test {

namespace {
std::function<void()> g_draw;
bool Draw() {
  // With the slot empty the frame draws nothing and still counts as a success.
  if (g_draw) g_draw();
  return true;
}

SDL_Surface* MakeSurface(int w, int h, const std::function<uint32_t(int, int)>& fn) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Rows are stepped by pitch, in bytes, because a surface row may be longer than its pixels.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = fn(x, y);
  return s;
}
}  // namespace

void RenderTest::SetUp() {
  engine::SetLogToStderr(false);
  engine::ClearRecentLog();
}

void RenderTest::TearDown() {
  g_draw = nullptr;
  // The count is static and outlives the engine, so leftover failures would hit the next test's
  // locks.
  engine::TTexture::FailNextLocks(0);
  EngineTest::TearDown();
  engine::SetLogToStderr(true);
}

bool RenderTest::StartRender(std::vector<std::string> extraArgs) {
  engine::EngineCallbacks cb;
  cb.draw = Draw;
  return Start(cb, std::move(extraArgs));
}

void RenderTest::DrawFrame(std::function<void()> draw) {
  g_draw = std::move(draw);
  ASSERT_TRUE(Frames(1));
  // A failed frame returns before this line; TearDown then empties the slot, so captured locals
  // are not used later.
  g_draw = nullptr;
}

Rgba RenderTest::Pixel(int x, int y) {
  // A failed read is reported but still gives zeros, so the caller carries on with defined values.
  unsigned char c[4] = {0, 0, 0, 0};
  EXPECT_TRUE(engine::ReadPixel(x, y, c)) << x << "," << y;
  return {c[0], c[1], c[2], c[3]};
}

void RenderTest::WritePng(const std::string& relative, int w, int h, const std::function<uint32_t(int, int)>& fn) {
  content.Write(relative, "");
  SDL_Surface* s = MakeSurface(w, h, fn);
  ASSERT_EQ(IMG_SavePNG(s, (content.path() / relative).c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

void RenderTest::WriteJpg(const std::string& relative, int w, int h, uint32_t argb) {
  content.Write(relative, "");
  SDL_Surface* s = MakeSurface(w, h, [argb](int, int) { return argb; });
  ASSERT_EQ(IMG_SaveJPG(s, (content.path() / relative).c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance) {
  // The bound is inclusive: with a tolerance of 3, 125 passes for 128 and 124 does not.
  for (int i = 0; i < 4; ++i)
    if (std::abs(got[i] - want[i]) > tolerance)
      return ::testing::AssertionFailure() << "got (" << got[0] << "," << got[1] << "," << got[2] << "," << got[3]
                                           << ") want (" << want[0] << "," << want[1] << "," << want[2] << ","
                                           << want[3] << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace garvo_test
