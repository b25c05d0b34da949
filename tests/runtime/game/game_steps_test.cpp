// The fixed-step arithmetic on a hand-driven clock: whole 16 ms steps, the
// 160 ms cap, the dropped remainder and the 64 ms rule.
#include <gtest/gtest.h>

#include "runtime/game/game_steps.h"

namespace {

struct Case {
  const char* what;
  uint32_t last;
  uint32_t now;
  uint32_t stepCostMs;  // clock time each step takes
  uint32_t lastStepExtraMs;  // and the last one on top
  int steps;
  uint32_t newLast;
};

TEST(GameStepsTest, StepsAndReferenceTable) {
  const Case cases[] = {
      {"one timer period", 1000, 1020, 0, 0, 1, 1020},
      {"47 ms: two steps, the 15 ms rest dropped", 1000, 1047, 0, 0, 2, 1047},
      {"under one step", 1000, 1015, 0, 0, 0, 1015},
      {"exactly one step", 1000, 1016, 0, 0, 1, 1016},
      {"one second: capped at ten", 1000, 2000, 0, 0, 10, 2000},
      {"exactly the cap", 1000, 1160, 0, 0, 10, 1160},
      {"ten steps taking 70 ms: measured from their end", 1000, 2000, 7, 0, 10, 2070},
      {"ten steps taking 64 ms: from the start", 1000, 2000, 6, 4, 10, 2000},
      {"four steps taking 68 ms: from the end", 1000, 1064, 17, 0, 4, 1132},
      {"a clock that wrapped", 0xFFFFFFF0u, 0x10, 0, 0, 2, 0x10},
  };
  for (const Case& c : cases) {
    uint32_t clock = c.now;
    int steps = 0;
    uint32_t last = RunFixedSteps(
        c.last, [&] { return clock; },
        [&] {
          ++steps;
          clock += c.stepCostMs;
          if (steps == c.steps) clock += c.lastStepExtraMs;
        });
    EXPECT_EQ(steps, c.steps) << c.what;
    EXPECT_EQ(last, c.newLast) << c.what;
  }
}

TEST(GameStepsTest, RemainderIsNotCarriedOver) {
  // Calls 24 ms apart: one step each, the 8 ms rest lost every time, so 50
  // calls give 50 steps, not the 75 that carrying the rest would give.
  uint32_t clock = 0, last = 0;
  int steps = 0;
  for (int i = 0; i < 50; ++i) {
    clock += 24;
    last = RunFixedSteps(last, [&] { return clock; }, [&] { ++steps; });
  }
  EXPECT_EQ(steps, 50);
}

}  // namespace
