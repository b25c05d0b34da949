// Particles on screen: flat and textured quads, colours and blend modes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/fx/particle_system.h"
#include "platform/log.h"
#include "support/engine_fixture.h"

namespace {

using engine::TLuaParticleSystem;

// The draw callback takes no arguments, so Show hands it the system and the position through these
// globals.
TLuaParticleSystem* g_ps = nullptr;
float g_x = 0, g_y = 0;
bool DrawParticles() {
  // The engine may draw before a test has called Show, and then there is no system yet.
  if (g_ps) g_ps->Draw(g_x, g_y, 0);
  return true;
}

class ParticleDrawTest : public garvo_test::EngineTest {
 protected:
  void SetUp() override {
    // A 4x4 solid blue image for the textured case.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    std::string png = (content.path() / "fx/blue.png").string();
    std::filesystem::create_directories(content.path() / "fx");
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);
    engine::EngineCallbacks cb;
    cb.draw = DrawParticles;
    ASSERT_TRUE(Start(cb));
  }
  void TearDown() override {
    // The system was a local of the test body and is already destroyed here, so the callback must
    // not find it.
    g_ps = nullptr;
    EngineTest::TearDown();
  }
  // Loads the script, lets it emit once, draws one frame at (x, y).
  void Show(TLuaParticleSystem& ps, const std::string& script, float x, float y) {
    content.Write("fx/show.lua", script);
    ASSERT_TRUE(ps.Load("fx/show.lua"));
    // A step of 0 ms releases the burst without ageing it: the first picture has the starting
    // colour and the particle still at its locus. The draw callback does not step the system, so
    // age changes only through Update.
    ps.Update(0);
    g_ps = &ps;
    g_x = x;
    g_y = y;
    Frames(1);
  }
  static std::array<int, 3> Pixel(int x, int y) {
    unsigned char c[4] = {};
    EXPECT_TRUE(engine::ReadPixel(x, y, c));
    return {c[0], c[1], c[2]};
  }
};

TEST_F(ParticleDrawTest, AFlatParticleIsASquareOfItsColourAtTheDrawPosition) {
  TLuaParticleSystem ps;
  // The centre is (100 + 5, 50 + 0) and the side 10, so the square reaches from about (100, 45) to
  // (110, 55). The points tested are its centre, a spot just inside one corner, and one spot
  // outside on each axis.
  Show(ps, "Emitter{ rate=0, burst=1, life=1000, pixels=10, color={1, 0, 0, 1}, locus={5, 0} }", 100, 50);
  EXPECT_EQ(Pixel(105, 50), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(Pixel(101, 46), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(Pixel(112, 50), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Pixel(105, 57), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(ParticleDrawTest, ATexturedParticleShowsItsImageScaled) {
  TLuaParticleSystem ps;
  // The image is 4 pixels wide and size=3 scales it to 12, which is 6 to each side of x = 200: 205
  // is inside and 207 outside.
  Show(ps, "Emitter{ image='fx/blue', rate=0, burst=1, life=1000, size=3 }", 200, 200);
  EXPECT_EQ(Pixel(200, 200), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(Pixel(205, 205), (std::array<int, 3>{0, 0, 255}));  // 12 pixels a side
  EXPECT_EQ(Pixel(207, 200), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(ParticleDrawTest, AdditiveParticlesAddUpAndColourEasesOverLife) {
  TLuaParticleSystem ps;
  // The first two squares are centred at x = 300 and x = 310, 20 pixels wide, so they share 300 to
  // 310. There red plus green gives yellow, while x = 295 lies in the red one alone.
  Show(ps, R"(
    Emitter{ rate=0, burst=1, life=1000, pixels=20, color={1, 0, 0, 1}, blend="add" }
    Emitter{ rate=0, burst=1, life=1000, pixels=20, color={0, 1, 0, 1}, blend="add", locus={10, 0} }
    Emitter{ rate=0, burst=1, life=1000, pixels=8, color={1, 1, 1, 1}, color_end={0, 0, 1, 1}, locus={0, 100} }
  )", 300, 300);
  EXPECT_EQ(Pixel(305, 300), (std::array<int, 3>{255, 255, 0}));  // overlap
  EXPECT_EQ(Pixel(295, 300), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(Pixel(300, 400), (std::array<int, 3>{255, 255, 255}));  // just born
  // Half of the 1000 ms life: red has gone halfway from 255 to 0, about 127, while blue is 255 at
  // both ends and stays.
  ps.Update(500);
  Frames(1);
  auto mid = Pixel(300, 400);
  EXPECT_NEAR(mid[0], 127, 3);
  EXPECT_NEAR(mid[2], 255, 1);
}

TEST_F(ParticleDrawTest, AMissingImageDrawsFlatAndSaysSo) {
  engine::SetLogToStderr(false);
  engine::ClearRecentLog();
  TLuaParticleSystem ps;
  Show(ps, "Emitter{ image='fx/nothere', rate=0, burst=1, life=1000, pixels=6, color={0, 1, 0, 1} }", 50, 50);
  engine::SetLogToStderr(true);
  EXPECT_TRUE(engine::RecentLogContains("fx/nothere"));
  // The particle keeps its own colour and its 6 pixel size when the image cannot be loaded.
  EXPECT_EQ(Pixel(50, 50), (std::array<int, 3>{0, 255, 0}));
}

}  // namespace
