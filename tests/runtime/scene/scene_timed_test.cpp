// The scene's timed values stepped on their own, frame by frame.
#include "runtime/scene/scene_timed.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// ApproachFloat changes its first argument in place. In the second case 1.0 goes to 0.6 and 0.2;
// the gap of 0.2 is then smaller than the step of 0.4, so the value becomes 0.0 and stays there. A
// negative step has no such stop and keeps moving away.
TEST(ApproachFloat, StepsLandOnTheTargetAndNeverPassIt) {
  const struct {
    const char* what;
    float from, target, step;
    std::vector<float> frames;
  } cases[] = {
      {"up, landing exactly", 0.0f, 1.0f, 0.25f, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
      {"down, a last step shorter than the rate", 1.0f, 0.0f, 0.4f, {0.6f, 0.2f, 0.0f, 0.0f}},
      {"a rate larger than the gap snaps", 0.3f, 0.5f, 5.0f, {0.5f, 0.5f}},
      {"at the target nothing moves", 0.5f, 0.5f, 0.1f, {0.5f}},
      {"a zero rate holds the value", 0.2f, 1.0f, 0.0f, {0.2f, 0.2f, 0.2f}},
      {"a negative rate moves away from the target", 0.5f, 1.0f, -0.1f, {0.4f, 0.3f, 0.2f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float v = c.from;
    // The length of frames sets how many steps are taken. A repeated last value checks that one
    // more step changes nothing.
    for (size_t i = 0; i < c.frames.size(); ++i) {
      ApproachFloat(v, c.target, c.step);
      EXPECT_FLOAT_EQ(v, c.frames[i]) << "frame " << i;
    }
  }
}

// Each channel moves on its own by 0.25 a step: green needs none, alpha one, blue two and red
// four. After three steps red is still at 0.25, which alone keeps the fade from being done.
// Quarters are exact in binary, so exact comparison works.
TEST(TimedValues, FadeAndRampAreDoneOnlyOnTheirTarget) {
  tFade fade;
  fade.color = {1.0f, 0.5f, 0.0f, 0.0f};
  fade.target = {0.0f, 0.5f, 0.5f, 0.25f};
  fade.speed = 0.25f;
  fade.Step();
  EXPECT_EQ(fade.color.a, 0.25f) << "a gap of exactly one step is stepped onto the target";
  EXPECT_EQ(fade.color.g, 0.5f);
  for (int i = 0; i < 2; ++i) fade.Step();
  EXPECT_FALSE(fade.IsDone()) << "red is still on its way";
  EXPECT_EQ(fade.color.b, 0.5f);
  fade.Step();
  EXPECT_EQ(fade.color.r, 0.0f);
  EXPECT_TRUE(fade.IsDone());

  // The ramp goes 0.2, 0.4 and then 0.5, since the last gap of 0.1 is smaller than the step.
  // Landing gives the target itself, so the exact comparison holds despite rounding on the way.
  tRamp ramp;
  ramp.current = 0.0f;
  ramp.target = 0.5f;
  ramp.speed = 0.2f;
  ramp.Step();
  ramp.Step();
  EXPECT_FALSE(ramp.IsDone());
  ramp.Step();
  EXPECT_EQ(ramp.current, 0.5f);
  EXPECT_TRUE(ramp.IsDone());
}

// Reaching an end does not stop the slide by itself; the speed drops to 0 in the step that finds
// the value unmoved. From 0.5 by 0.2 the value is 1.0 after three steps, and the fourth one stops
// it.
TEST(TimedValues, SlideStopsAtEitherEnd) {
  const struct {
    const char* what;
    float from, speed;
    std::vector<float> frames;
    int framesToStop;  // steps until the speed drops to 0
  } cases[] = {
      {"out to the full view", 0.5f, 0.2f, {0.7f, 0.9f, 1.0f, 1.0f}, 4},
      {"back to the corner", 0.3f, -0.2f, {0.1f, 0.0f, 0.0f}, 3},
      {"a zero speed is stopped already", 0.4f, 0.0f, {0.4f}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tSlide s;
    s.value = c.from;
    s.speed = c.speed;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      // Checked before the step, so index i means that i steps have been taken.
      EXPECT_EQ(s.IsDone(), static_cast<int>(i) >= c.framesToStop) << "before frame " << i;
      s.Step();
      EXPECT_FLOAT_EQ(s.value, c.frames[i]) << "frame " << i;
    }
    EXPECT_TRUE(s.IsDone());
  }
}

// Changing value alone moves nothing until ComputeTransform is called. The sizes fit an 800 by 600
// view scaled by 0.1 + 0.9 * value: at 0.5 that is 0.55, giving 440 by 330, while the position has
// come half of the way from (640, 480) to the origin.
TEST(TimedValues, SlideTransformRunsFromTheCornerToTheFullView) {
  tSlide s;
  s.value = 0.0f;
  s.ComputeTransform();
  EXPECT_EQ(s.curSize, zuVec2(80, 60));
  EXPECT_EQ(s.curPos, zuVec2(640, 480));
  EXPECT_EQ(s.curScale, zuVec2(0.1f, 0.1f));
  s.value = 0.5f;
  s.ComputeTransform();
  EXPECT_EQ(s.curSize, zuVec2(440, 330));
  EXPECT_EQ(s.curPos, zuVec2(320, 240));
}

}  // namespace
