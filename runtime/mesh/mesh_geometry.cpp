/*
 * Finds the point on a triangle's outline nearest to a given point, by projecting onto each side,
 * clamping to its ends and comparing squared distances.
 */
#include "runtime/mesh/mesh_geometry.h"

namespace meshgeom {

zuVec2 ClosestPointOnSegment(const zuVec2& p, const zuVec2& a, const zuVec2& b) {
  // Equal ends would make the division below 0 / 0.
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
  if (dab < dbc) return dab < dca ? pab : pca;
  return dbc < dca ? pbc : pca;
}

}  // namespace meshgeom
