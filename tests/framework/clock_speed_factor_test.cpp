// The scaled clock's worked numbers, on the virtual time source.
#include <gtest/gtest.h>

#include "framework/clock_speed_factor.h"
#include "platform/clock.h"
#include "framework/game_clocks.h"

namespace {

class ScaledClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old mode is saved before it is overwritten, so TearDown can put it back for tests that
    // run later. Time must be set to 0 before the inner clock is created, because the worked
    // numbers below count from there.
    wasVirtual = engine::IsVirtualTime();
    engine::UseVirtualTime(true);
    engine::SetVirtualTime(0);
    inner = engine::TClock::Create();  // reads 0 now
  }
  void TearDown() override { engine::UseVirtualTime(wasVirtual); }
  void To(int64_t ms) { engine::SetVirtualTime(ms); }

  bool wasVirtual = false;
  std::shared_ptr<engine::TClock> inner;
};

TEST_F(ScaledClockTest, FactorChangesFoldThePastAtTheOldSpeed) {
  To(1000);
  auto clock = std::static_pointer_cast<TClockSpeedFactor>(MakeSpeedFactorClock(inner));
  EXPECT_EQ(clock->GetTime(), 1000);  // construction copies the inner time
  clock->SetFactor(2);
  To(1500);
  EXPECT_EQ(clock->GetTime(), 2000);
  // The 500 ms since the last change already counted double: 1000 + 500 x 2 = 2000. Going back to
  // 1 must leave that sum alone, so 500 ms more give 2500, where rescaling the whole past would
  // give 2000.
  clock->SetFactor(1);
  To(2000);
  EXPECT_EQ(clock->GetTime(), 2500);
  EXPECT_EQ(GetLastSpeedFactorClock(), clock);
}

TEST_F(ScaledClockTest, ProductIsTruncatedTowardZero) {
  auto clock = std::static_pointer_cast<TClockSpeedFactor>(MakeSpeedFactorClock(inner));
  struct Case {
    float factor;
    int64_t advance;
    int expected;  // scaled time passed
  } cases[] = {{1.5f, 3, 4}, {0.3f, 10, 3}, {3.0f, 7, 21}, {0.0f, 100, 0}, {1.0f, 0, 0}};
  // The cases share one clock and now only grows, so each case checks a difference and not an
  // absolute reading. For the first, 1.5 x 3 = 4.5 must come out as 4.
  int64_t now = 0;
  for (const auto& c : cases) {
    clock->SetFactor(c.factor);
    // Read after SetFactor and before time moves, so the difference holds this case's factor
    // alone.
    int before = clock->GetTime();
    now += c.advance;
    To(now);
    EXPECT_EQ(clock->GetTime() - before, c.expected) << c.factor << " x " << c.advance;
  }
}

TEST_F(ScaledClockTest, PausedInnerStopsItAndSetTimeDoesNothing) {
  auto clock = std::static_pointer_cast<TClockSpeedFactor>(MakeSpeedFactorClock(inner));
  clock->SetFactor(3);
  To(100);
  EXPECT_EQ(clock->GetTime(), 300);
  EXPECT_TRUE(clock->Pause());   // forwarded: the inner clock was running
  EXPECT_FALSE(clock->Pause());  // and now it is not
  EXPECT_TRUE(inner->IsPaused());
  To(900);
  EXPECT_EQ(clock->GetTime(), 300);
  clock->SetTime(5);
  EXPECT_EQ(clock->GetTime(), 300);
  clock->Start();
  EXPECT_FALSE(inner->IsPaused());
  To(910);
  // The 800 ms spent paused are gone for good; only the 10 ms since Start count, 300 + 10 x 3.
  EXPECT_EQ(clock->GetTime(), 330);
  clock->Reset();  // inner back to 0, scaled time follows
  EXPECT_EQ(inner->GetTime(), 0);
  EXPECT_EQ(clock->GetTime(), 0);
  To(920);
  EXPECT_EQ(clock->GetTime(), 30);
}

TEST_F(ScaledClockTest, WalkClockRunsOverTheGameClock) {
  auto game = GetGameClock();
  auto walk = GetWalkClock();
  EXPECT_EQ(GetGameClock(), game);
  EXPECT_EQ(GetWalkClock(), walk);
  auto scaled = std::dynamic_pointer_cast<TClockSpeedFactor>(walk);
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->GetInner(), game);
  scaled->SetFactor(2);
  int w0 = walk->GetTime();
  To(50);
  EXPECT_EQ(walk->GetTime() - w0, 100);
  game->Pause();
  To(80);
  EXPECT_EQ(walk->GetTime() - w0, 100);
  game->Start();
  // The getters return the same clocks on each call, so the pause and the factor are undone before
  // other code meets them.
  scaled->SetFactor(1);
}

}  // namespace
