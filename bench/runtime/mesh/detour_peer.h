#pragma once
// The peer for the planner benchmark: Detour navigation meshes of the same room, (a) made from the
// very same triangles (one polygon per triangle) and (b) built by Recast from those triangles as
// input geometry. Our 2D (x, y) maps to Detour's (x, 0, y).
#ifdef GARVO_HAVE_RECAST
#include <memory>
#include <vector>

#include "framework/vec2.h"
#include "tools/meshc/dcombo_source.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace bench_mesh {

class DetourPeer {
 public:
  DetourPeer();
  ~DetourPeer();
  // flipWinding reverses every triangle first (Detour wants Recast's winding; see the README).
  bool BuildFromTriangles(const meshc::Source& source, bool flipWinding);
  bool BuildWithRecast(const meshc::Source& source, float cellSize);
  int PolyCount() const { return polyCount; }
  // findNearestPoly for both ends, findPath, findStraightPath; the straight path into `route`.
  bool Query(const zuVec2& a, const zuVec2& b, std::vector<zuVec2>& route);

 private:
  bool Finish(unsigned char* data, int size);
  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
  std::unique_ptr<dtQueryFilter> filter;
  int polyCount = 0;
};

}  // namespace bench_mesh
#endif
