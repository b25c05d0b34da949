// libFuzzer target: the walk-mesh loader must refuse or load any bytes, never read out of bounds,
// and leave a failed mesh empty; a loaded mesh must answer every query and plan without faults.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "runtime/mesh/mesh.h"
#include "runtime/mesh/path_finder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
std::filesystem::path gDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = garvo_fuzz::ScratchDir("mesh");
  garvo_fuzz::StartFiles(gDir, gDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  garvo_fuzz::WriteFile(gDir / "fuzz.dcombo", data, size);
  tMesh mesh;
  if (mesh.LoadDcombo("user:fuzz.dcombo") != 0) {
    if (!mesh.GetVertices().empty() || !mesh.GetTriangles().empty() || !mesh.GetBoundaryEdges().empty() ||
        !mesh.GetCornerMap().empty() || !mesh.GetPolyLabels().empty() || !mesh.GetVertexLabels().empty())
      __builtin_trap();  // a failed load must leave nothing behind
    return 0;
  }
  const auto& v = mesh.GetVertices();
  for (const tMeshPoly& t : mesh.GetTriangles())
    for (int k = 0; k < 3; ++k)
      if (static_cast<size_t>(t.vertex[k]) >= v.size()) __builtin_trap();
  // Queries and plans between a handful of points taken from the mesh itself.
  size_t n = v.size() < 6 ? v.size() : 6;
  for (size_t i = 0; i < n; ++i) {
    zuVec2 a = v[i], b = v[(i * 7 + 3) % v.size()] + zuVec2(0.5f, -0.25f);
    mesh.PolyCollide(a);
    mesh.NearestPoint(b);
    mesh.ClampWalkTarget(b, a);
    std::set<int> reached;
    mesh.FloodReachable(mesh.PolyCollide(b), reached);
    zuVec2 waypoint;
    tPathFinder::PlanVisibility(mesh, a, b, false, waypoint);
    tPathFinder::PlanAStar(mesh, a, b, false, waypoint);
  }
  for (int i = -1; i <= static_cast<int>(mesh.GetTriangles().size()); ++i) mesh.LookupPolyLabelByIndex(i);
  mesh.FindVertLabel("a");
  mesh.SetPolyState("", false);
  if (n >= 2) {
    zuVec2 waypoint;
    tPathFinder::PlanVisibility(mesh, v[0], v[1], false, waypoint);
  }
  return 0;
}
