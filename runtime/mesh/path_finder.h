#pragma once
// Plans an actor's next straight leg over the ground mesh. Two planners: shortest paths over the
// visibility graph of the mesh's boundary corners (normal play) and A* over triangles (a cheat key
// switches to it). Only the first leg goes to the actor; the whole route is kept for the cheat drawing.
#include <vector>

#include "framework/vec2.h"

class tMesh;

class tPathFinder {
 public:
  // Plans from position to walkTarget and writes the first waypoint (the target itself when the way
  // is straight or no route exists). The actor's own entry passes its fields and the ground mesh.
  static void Plan(const tMesh& mesh, const zuVec2& position, const zuVec2& walkTarget, bool ignoreGroundMesh,
                   zuVec2& waypoint);
  static void PlanVisibility(const tMesh& mesh, const zuVec2& position, const zuVec2& walkTarget,
                             bool ignoreGroundMesh, zuVec2& waypoint);
  static void PlanAStar(const tMesh& mesh, const zuVec2& position, const zuVec2& walkTarget, bool ignoreGroundMesh,
                        zuVec2& waypoint);

  // The planner switch: false = corner visibility graph, true = triangle A*.
  static bool UsesTriangleAStar();
  static void SetUseTriangleAStar(bool on);
  static void ToggleTriangleAStar();

  // The latest route, goal first and the actor's position last, and the latest target.
  static const std::vector<zuVec2>& GetRoute();
  static const zuVec2& GetLastPlannedTarget();
};

// Cheat-mode drawing of the latest route (red, shifted by the camera) and a green mark at the latest
// target (in screen pixels, not shifted).
void DrawPathDebug(const zuVec2& camera);
