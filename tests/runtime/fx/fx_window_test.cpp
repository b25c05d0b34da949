// The effect window: its layout keys place the effect and its particles, and
// it comes up (drawing nothing) when its particle script is missing.
#include "framework/game_window_fixture.h"
#include "platform/fx/particle_system.h"
#include "platform/log.h"
#include "platform/window/window_manager.h"
#include "runtime/fx/fx_sprite.h"
#include "runtime/fx/fx_window.h"

namespace {

class FxWindowTest : public garvo_test::GameWindowTest {
 protected:
  TFXWindow* Fx() { return engine::WindowCast<TFXWindow>(wm->FindWindow("fx")); }
};

TEST_F(FxWindowTest, LocusPlacesTheEffectAndPosMovesItsParticlesNotTheWindowRectangle) {
  // One red particle born where the effect is ("dLocus").
  content.Write("fx/dot.lua",
                "Emitter{ burst = 1, count = 1, rate = 0, life = { 100000, 100000 }, speed = { 0, 0 },"
                " pixels = 8, color = { 1, 0, 0, 1 }, locus = dLocus }");
  content.Write("scripts/fx.lua",
                "return zuModalWindow{ name = 'm', TFXWindow{ name = 'fx', x = 50, y = 20, w = 400, h = 300,"
                " fx = 'fx/dot.lua', posx = 20, posy = 10, locx = 100, locy = 50 } }");
  ASSERT_TRUE(StartGame());
  ASSERT_NE(OpenLayout("scripts/fx.lua"), nullptr);
  ASSERT_NE(Fx(), nullptr);
  ASSERT_NE(Fx()->GetFx(), nullptr);
  EXPECT_EQ(Fx()->GetFx()->spec, "fx/dot.lua");
  EXPECT_EQ(Fx()->GetFx()->offset.x, 20);
  EXPECT_EQ(Fx()->GetFx()->offset.y, 10);
  ASSERT_TRUE(Frames(4));
  EXPECT_EQ(Fx()->GetFx()->GetSystem().GetParticleCount(), 1);
  EXPECT_EQ(Fx()->GetFx()->locus.value.x, 100);
  EXPECT_EQ(Fx()->GetFx()->locus.value.y, 50);
  EXPECT_TRUE(garvo_test::Near(Pixel(120, 60), {255, 0, 0, 255}, 40));
  EXPECT_FALSE(garvo_test::Near(Pixel(100, 50), {255, 0, 0, 255}, 40));
  // Screen pixels: the window's own position is not added (the engine clips
  // the drawing to the window, though).
  EXPECT_FALSE(garvo_test::Near(Pixel(170, 80), {255, 0, 0, 255}, 40));
}

TEST_F(FxWindowTest, AMissingOrAbsentScriptGivesAnEffectThatDrawsNothing) {
  content.Write("scripts/fx.lua",
                "return zuModalWindow{ name = 'm', TFXWindow{ name = 'fx', fx = 'fx/nothing.lua' },"
                " TFXWindow{ name = 'bare' } }");
  ASSERT_TRUE(StartGame());
  engine::ClearRecentLog();
  ASSERT_NE(OpenLayout("scripts/fx.lua"), nullptr);
  ASSERT_TRUE(Frames(5));
  ASSERT_NE(Fx(), nullptr);
  EXPECT_TRUE(Fx()->GetFx()->IsDone());
  auto* bare = engine::WindowCast<TFXWindow>(wm->FindWindow("bare"));
  ASSERT_NE(bare, nullptr);
  ASSERT_NE(bare->GetFx(), nullptr);
  EXPECT_EQ(bare->GetFx()->spec, "");
  int lines = 0;
  for (const auto& line : engine::RecentLog())
    if (line.find("fx/nothing.lua") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

}  // namespace
