/*
 * Closest points come from projecting onto segments; crossings come from solving for the
 * parameters t and u along both segments over one shared denominator.
 */
#include "runtime/mesh_geometry.h"

namespace meshgeom {

zuVec2 ClosestPointOnSegment(const zuVec2& p, const zuVec2& a, const zuVec2& b) {
  // Equal ends would make the squared length below zero and the division meaningless.
  if (a == b) return a;
  float t = Dot(p - a, b - a) / DistanceSquared(a, b);
  t = ClampFloat(0.0f, t, 1.0f);
  return a + (b - a) * t;
}

zuVec2 ClosestPointOnTriangle(const zuVec2& p, const zuVec2& a, const zuVec2& b, const zuVec2& c) {
  zuVec2 pab = ClosestPointOnSegment(p, a, b);
  zuVec2 pbc = ClosestPointOnSegment(p, b, c);
  zuVec2 pca = ClosestPointOnSegment(p, c, a);
  float dab = DistanceSquared(pab, p);
  float dbc = DistanceSquared(pbc, p);
  float dca = DistanceSquared(pca, p);
  // Only edges are tested, so a point inside the triangle is still moved to its nearest edge.
  if (dab < dbc) return dab < dca ? pab : pca;
  return dbc < dca ? pbc : pca;
}

bool SegmentsIntersect(const zuVec2& p1, const zuVec2& p2, const zuVec2& p3, const zuVec2& p4) {
  zuVec2 r = p2 - p1, s = p4 - p3, w = p1 - p3;
  float den = s.y * r.x - s.x * r.y;
  if (den == 0.0f) return false;
  // For (0,0)-(2,0) against (1,-1)-(1,1), den is 4 and t and u are both 0.5, so they meet.
  float t = (s.x * w.y - s.y * w.x) / den;
  float u = (r.x * w.y - r.y * w.x) / den;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

bool SegmentsCrossStrictly(const zuVec2& p1, const zuVec2& p2, const zuVec2& p3, const zuVec2& p4) {
  if (p1 == p3 || p1 == p4 || p2 == p3 || p2 == p4) return false;
  zuVec2 r = p2 - p1, s = p4 - p3, w = p1 - p3;
  float den = s.y * r.x - s.x * r.y;
  if (den < kParallelTolerance && den > -kParallelTolerance) return false;
  float t = (s.x * w.y - s.y * w.x) / den;
  float u = (r.x * w.y - r.y * w.x) / den;
  return t > kStrictLow && t < kStrictHigh && u > kStrictLow && u < kStrictHigh;
}

}  // namespace meshgeom
