#pragma once
// Literal, slow versions of the mesh tests and both planners, written straight from the rules
// (full scans, linear open-set scans, every set computed up front). The fast versions must agree
// with these exactly; any speed-up that changes an answer or a route is a fault.
#include <vector>

#include "runtime/mesh/mesh.h"

namespace meshref {

int PolyCollide(const tMesh& m, const zuVec2& p);
bool SegmentHitsBoundary(const tMesh& m, const zuVec2& a, const zuVec2& b, bool strict);
bool IsVisible(const tMesh& m, const zuVec2& a, const zuVec2& b);
// Neighbour lists of the pairwise scan, three per triangle.
std::vector<std::vector<int>> Neighbours(const tMesh& m);
// Visible sets of the corner graph, by corner id.
std::vector<std::vector<int>> CornerVisibility(const tMesh& m);

struct Plan {
  zuVec2 waypoint;
  std::vector<zuVec2> route;
};
Plan PlanVisibility(const tMesh& m, const zuVec2& position, const zuVec2& target);
Plan PlanAStar(const tMesh& m, const zuVec2& position, const zuVec2& target);

}  // namespace meshref
