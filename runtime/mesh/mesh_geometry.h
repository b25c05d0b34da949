#pragma once
// The float tests the walk mesh and the planners are built on. All in 32-bit floats, on purpose:
// routes and clicks must come out the same on every machine, so nothing here is "improved".
#include <cmath>

#include "framework/vec2.h"

namespace meshgeom {

// A point this close to an edge's line (measured on the cross product, not as a distance) is inside.
constexpr float kOnEdgeCrossTolerance = 0.02f;
// Segments whose direction cross product is below this never cross (nearly parallel).
constexpr float kParallelTolerance = 0.01f;
// A strict crossing must lie this far inside both segments (touching at an end never blocks).
constexpr float kStrictLow = 0.0001f;
constexpr float kStrictHigh = 0.9999f;

inline float Cross2(const zuVec2& u, const zuVec2& v) { return u.x * v.y - u.y * v.x; }
inline float Dot(const zuVec2& u, const zuVec2& v) { return u.x * v.x + u.y * v.y; }

// Is p on a's side of the line through b and c (or on the line, within tolerance)?
inline bool SameSide(const zuVec2& p, const zuVec2& a, const zuVec2& b, const zuVec2& c) {
  zuVec2 cb = c - b;
  float d1 = Cross2(cb, p - b);
  if (d1 < kOnEdgeCrossTolerance && d1 > -kOnEdgeCrossTolerance) return true;
  float d2 = Cross2(cb, a - b);
  return d1 * d2 >= 0.0f;
}

inline bool PointInTriangle(const zuVec2& p, const zuVec2& a, const zuVec2& b, const zuVec2& c) {
  return SameSide(p, a, b, c) && SameSide(p, b, c, a) && SameSide(p, c, a, b);
}

zuVec2 ClosestPointOnSegment(const zuVec2& p, const zuVec2& a, const zuVec2& b);
// Ties go to ca over the others and to bc over ab.
zuVec2 ClosestPointOnTriangle(const zuVec2& p, const zuVec2& a, const zuVec2& b, const zuVec2& c);

// Answers about a quotient n / d from signs and magnitudes alone, exactly as the float division
// would come out, so that most edges need no division.
// Strictly negative (not -0: the magnitudes rule out underflow).
inline bool QuotientSurelyNegative(float n, float d) {
  return ((n > 0.0f && d < 0.0f) || (n < 0.0f && d > 0.0f)) && std::fabs(n) >= 1e-18f && std::fabs(d) <= 1e18f;
}
// At least 1 in magnitude after rounding.
inline bool QuotientSurelyAtLeastOne(float n, float d) { return std::fabs(n) > std::fabs(d); }

// Inclusive intersection of p1-p2 with p3-p4; parallel segments never meet.
inline bool SegmentsIntersect(const zuVec2& p1, const zuVec2& p2, const zuVec2& p3, const zuVec2& p4) {
  zuVec2 r = p2 - p1, s = p4 - p3, w = p1 - p3;
  float den = s.y * r.x - s.x * r.y;
  if (den == 0.0f) return false;
  float nt = s.x * w.y - s.y * w.x;
  float nu = r.x * w.y - r.y * w.x;
  if (QuotientSurelyNegative(nt, den) || QuotientSurelyNegative(nu, den)) return false;
  float t = nt / den;
  float u = nu / den;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

// A proper crossing: shared ends, grazing and nearly parallel segments do not count.
inline bool SegmentsCrossStrictly(const zuVec2& p1, const zuVec2& p2, const zuVec2& p3, const zuVec2& p4) {
  if (p1 == p3 || p1 == p4 || p2 == p3 || p2 == p4) return false;
  zuVec2 r = p2 - p1, s = p4 - p3, w = p1 - p3;
  float den = s.y * r.x - s.x * r.y;
  if (den < kParallelTolerance && den > -kParallelTolerance) return false;
  float nt = s.x * w.y - s.y * w.x;
  float nu = r.x * w.y - r.y * w.x;
  if (QuotientSurelyNegative(nt, den) || QuotientSurelyNegative(nu, den) || QuotientSurelyAtLeastOne(nt, den) ||
      QuotientSurelyAtLeastOne(nu, den))
    return false;
  float t = nt / den;
  float u = nu / den;
  return t > kStrictLow && t < kStrictHigh && u > kStrictLow && u < kStrictHigh;
}

}  // namespace meshgeom
