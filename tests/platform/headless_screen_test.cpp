#include "platform/render/headless_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/types.h"

using namespace engine;

namespace {

// The screen the renderer draws into: SDL's own kind of surface, cleared.
void ExpectBlankScreen(SDL_Surface* s, const char* what) {
  ASSERT_NE(s, nullptr) << what;
  EXPECT_EQ(s->w, kScreenWidth) << what;
  EXPECT_EQ(s->h, kScreenHeight) << what;
  EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888)) << what;
  EXPECT_EQ(s->pitch, kScreenWidth * 4) << what;
  size_t nonZero = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint32_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch / 4;
    for (int x = 0; x < s->w; ++x) nonZero += row[x] != 0;
  }
  EXPECT_EQ(nonZero, 0u) << what;
}

}  // namespace

TEST(HeadlessScreenTest, PreparedOrNotTheScreenIsBlankAndDrawable) {
  PrepareHeadlessScreen();
  PrepareHeadlessScreen();  // once until taken
  SDL_Surface* prepared = TakeHeadlessScreen();
  ExpectBlankScreen(prepared, "prepared");
  // A second screen while the first is in use, and one never prepared, are SDL's own.
  SDL_Surface* second = TakeHeadlessScreen();
  ExpectBlankScreen(second, "while the prepared one is in use");
  EXPECT_NE(second->pixels, prepared->pixels);

  // The software renderer draws into the prepared one as into SDL's own.
  SDL_Renderer* ren = SDL_CreateSoftwareRenderer(prepared);
  ASSERT_NE(ren, nullptr) << SDL_GetError();
  SDL_SetRenderDrawColor(ren, 10, 20, 30, 255);
  SDL_Rect r{5, 7, 3, 2};
  SDL_RenderFillRect(ren, &r);
  SDL_RenderPresent(ren);
  const auto* px = static_cast<const uint32_t*>(prepared->pixels);
  EXPECT_EQ(px[7 * kScreenWidth + 5], 0xff0a141eu);
  EXPECT_EQ(px[8 * kScreenWidth + 7], 0xff0a141eu);
  EXPECT_EQ(px[9 * kScreenWidth + 5], 0u);
  SDL_DestroyRenderer(ren);

  FreeHeadlessScreen(second);
  FreeHeadlessScreen(prepared);
  FreeHeadlessScreen(nullptr);
  // Freed, the next prepared screen is blank again.
  PrepareHeadlessScreen();
  SDL_Surface* again = TakeHeadlessScreen();
  ExpectBlankScreen(again, "prepared again");
  FreeHeadlessScreen(again);
}
