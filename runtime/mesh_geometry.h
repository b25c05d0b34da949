#pragma once
// The float tests the walk mesh and the planners are built on. All in 32-bit floats, on purpose:
// routes and clicks must come out the same on every machine, so nothing here is "improved".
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

// Inclusive intersection of p1-p2 with p3-p4; parallel segments never meet.
bool SegmentsIntersect(const zuVec2& p1, const zuVec2& p2, const zuVec2& p3, const zuVec2& p4);
// A proper crossing: shared ends, grazing and nearly parallel segments do not count.
bool SegmentsCrossStrictly(const zuVec2& p1, const zuVec2& p2, const zuVec2& p3, const zuVec2& p4);

}  // namespace meshgeom
