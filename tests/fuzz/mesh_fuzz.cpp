// libFuzzer target: the walk-mesh loader must refuse or load any bytes, never read out of bounds,
// and leave a failed mesh empty; a loaded mesh must answer every query and plan without faults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/log.h"
#include "runtime/mesh.h"
#include "runtime/path_finder.h"

namespace {
std::filesystem::path gDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One scratch folder per build tree (the test runs in the fuzz build folder): libFuzzer ends
  // without running exit handlers, so a folder per run would pile up.
  gDir = std::filesystem::current_path() / "mesh_fuzz_scratch";
  std::filesystem::create_directories(gDir);
  engine::SetLogToStderr(false);
  if (!engine::InitFileSystem({gDir.string()}, gDir.string())) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(gDir / "fuzz.dcombo", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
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
