/*
 * Hands each plan to one of two planners by a process-wide switch, and owns the route and target
 * both write through pathstate's references.
 */
#include "runtime/mesh/path_finder.h"

#include "runtime/mesh/path_state.h"

namespace pathstate {
namespace {
bool gUseTriangleAStar = false;  // process-wide; the cheat key flips it
std::vector<zuVec2> gRoute;
zuVec2 gLastTarget;
}  // namespace
std::vector<zuVec2>& Route() { return gRoute; }
zuVec2& LastTarget() { return gLastTarget; }
}  // namespace pathstate

void tPathFinder::Plan(const tMesh& mesh, const zuVec2& position, const zuVec2& walkTarget, bool ignoreGroundMesh,
                       zuVec2& waypoint) {
  // Read afresh on each call, so a toggle changes the next plan and leaves the stored route alone.
  if (UsesTriangleAStar())
    PlanAStar(mesh, position, walkTarget, ignoreGroundMesh, waypoint);
  else
    PlanVisibility(mesh, position, walkTarget, ignoreGroundMesh, waypoint);
}

bool tPathFinder::UsesTriangleAStar() { return pathstate::gUseTriangleAStar; }
void tPathFinder::SetUseTriangleAStar(bool on) { pathstate::gUseTriangleAStar = on; }
void tPathFinder::ToggleTriangleAStar() { pathstate::gUseTriangleAStar = !pathstate::gUseTriangleAStar; }
// This is the live vector, which the next plan clears and refills; copy it to keep a route.
const std::vector<zuVec2>& tPathFinder::GetRoute() { return pathstate::gRoute; }
const zuVec2& tPathFinder::GetLastPlannedTarget() { return pathstate::gLastTarget; }
