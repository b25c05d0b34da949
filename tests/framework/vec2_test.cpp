/*
 * Pins the vector type and the scalar helpers to small hand-computed numbers, with the edge cases
 * where a plain formula would divide by zero or shift too far. The tests share no state, so their
 * order does not matter. Results that go through a root or sine mostly get a tolerance, the others
 * are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/vec2.h"

TEST(Vec2, LengthRules) {
  zuVec2 zero(0, 0);
  zero.Normalize();
  EXPECT_EQ(zero, zuVec2(0, 0));
  zero.ClampLength(5);
  EXPECT_EQ(zero, zuVec2(0, 0));

  zuVec2 shorter(3, 0);
  shorter.ClampLength(5);
  EXPECT_EQ(shorter, zuVec2(3, 0));

  zuVec2 exact(3, 4);  // length 5: renormalised to the same length
  exact.ClampLength(5);
  EXPECT_NEAR(exact.x, 3, 1e-5);
  EXPECT_NEAR(exact.y, 4, 1e-5);

  zuVec2 longer(30, 40);
  longer.ClampLength(5);
  EXPECT_NEAR(longer.Length(), 5, 1e-5);
  EXPECT_NEAR(longer.x, 3, 1e-5);

  zuVec2 n(0, -7);
  n.Normalize();
  EXPECT_EQ(n, zuVec2(0, -1));
}

TEST(Vec2, RotatedUsesTheOldComponents) {
  zuVec2 v(1, 0);
  // Turns v in place. The new y needs the old x: 1 * sin + 0 * cos = 1. With the new x, already 0,
  // it would come out 0.
  v.Rotated(static_cast<float>(M_PI / 2));
  EXPECT_NEAR(v.x, 0, 1e-6);
  EXPECT_NEAR(v.y, 1, 1e-6);
  zuVec2 w(1, 2);
  w.Rotated(static_cast<float>(M_PI));
  EXPECT_NEAR(w.x, -1, 1e-5);
  EXPECT_NEAR(w.y, -2, 1e-5);
}

TEST(Vec2, Arithmetic) {
  zuVec2 a(1, 2), b(3, 5);
  EXPECT_EQ(a + b, zuVec2(4, 7));
  EXPECT_EQ(b - a, zuVec2(2, 3));
  EXPECT_EQ(-a, zuVec2(-1, -2));
  EXPECT_EQ(a * 2.0f, zuVec2(2, 4));
  EXPECT_EQ(a * b, zuVec2(3, 10));
  EXPECT_EQ(b / 2.0f, zuVec2(1.5f, 2.5f));
  EXPECT_EQ(b / (engine::TVec2{3, 5}), zuVec2(1, 1));
  zuVec2 c = a;
  c.Subtract(b);
  EXPECT_EQ(c, zuVec2(-2, -3));
  c.Multiply(zuVec2(2, 3));
  EXPECT_EQ(c, zuVec2(-4, -9));
  c.Divide(zuVec2(4, 9));
  EXPECT_EQ(c, zuVec2(-1, -1));
  EXPECT_TRUE(a != b);
  EXPECT_FLOAT_EQ(DistanceSquared(a, b), 13);
  EXPECT_FLOAT_EQ(Distance(zuVec2(0, 0), zuVec2(3, 4)), 5);
}

TEST(ScalarRoutines, EdgeCases) {
  // Equal ends leave no span to divide by; the answer is 0.5 even for 7.
  EXPECT_EQ(InverseLerp(2, 2, 7), 0.5f);
  EXPECT_EQ(InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(InverseLerp(0, 10, 15), 1.5f);
  // The lower bound is tested first, so crossed bounds give lo below and hi above.
  EXPECT_EQ(ClampFloat(5, 4, 3), 5);
  EXPECT_EQ(ClampFloat(5, 6, 3), 3);
  EXPECT_EQ(ClampFloat(0, 0.5f, 1), 0.5f);
  EXPECT_EQ(BitFlag(0), 1);
  EXPECT_EQ(BitFlag(31), INT32_MIN);
  // The bit number wraps at 32, so 33 means bit 1, value 2. A plain 32-bit shift by 32 is
  // undefined in C++.
  EXPECT_EQ(BitFlag(32), 1);
  EXPECT_EQ(BitFlag(33), 2);
  EXPECT_EQ(Lerp(10, 20, 0.25f), 12.5f);
  zuVec2 out;
  EXPECT_EQ(&LerpVec2(out, zuVec2(0, 0), zuVec2(10, -10), 0.5f), &out);
  EXPECT_EQ(out, zuVec2(5, -5));
  EXPECT_TRUE(StrEquals("door", "door"));
  EXPECT_FALSE(StrEquals("door", "Door"));
}
