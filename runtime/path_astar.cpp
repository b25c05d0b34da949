// The cheat planner: A* over triangles, from the start's triangle to the target's, with distances
// between triangle centres and the straight distance from a centre to the target as heuristic.
// The actor's waypoint lies 1 % of the way from the middle of the first shared edge toward the next
// triangle's centre, just inside it. Ties go to the lowest triangle index, improvements must be
// strict. Per-triangle records are stamped per call instead of being rebuilt, and the centre-to-
// centre steps are kept per mesh revision (computed by the same expression), which gives the same
// search without touching every triangle of a large mesh.
#include <cstdint>
#include <vector>

#include "runtime/mesh.h"
#include "runtime/path_finder.h"
#include "runtime/path_open_set.h"
#include "runtime/path_state.h"

namespace {

// How far past the shared edge's middle, toward the next centre, the waypoint lies.
constexpr float kPastEdge = 0.01f;

struct tPolyNode {
  int32_t index = 0;
  int32_t parent = -1;
  float f = 0, g = 0, h = 0;
  uint32_t stamp = 0;  // this call's stamp: the node is open or closed
  bool closed = false;
};

struct tPolySearch {
  std::vector<tPolyNode> nodes;
  uint32_t stamp = 0;
  tOpenSet open;
  // Step lengths to each neighbour slot, for the mesh and revision they were made from.
  const tMesh* stepsMesh = nullptr;
  uint64_t stepsRevision = 0;
  std::vector<float> steps;
};

void RefreshSteps(tPolySearch& s, const tMesh& mesh) {
  if (s.stepsMesh == &mesh && s.stepsRevision == mesh.GetRevision()) return;
  const auto& tris = mesh.GetTriangles();
  s.steps.assign(tris.size() * 3, 0.0f);
  for (size_t i = 0; i < tris.size(); ++i)
    for (int k = 0; k < 3 && tris[i].neighbour[k] != -1; ++k)
      s.steps[i * 3 + static_cast<size_t>(k)] = Distance(tris[static_cast<size_t>(tris[i].neighbour[k])].centre, tris[i].centre);
  s.stepsMesh = &mesh;
  s.stepsRevision = mesh.GetRevision();
}

tPolySearch& Scratch() {
  static tPolySearch search;
  return search;
}

}  // namespace

void tPathFinder::PlanAStar(const tMesh& mesh, const zuVec2& position, const zuVec2& walkTarget,
                            bool ignoreGroundMesh, zuVec2& waypoint) {
  std::vector<zuVec2>& route = pathstate::Route();
  pathstate::LastTarget() = walkTarget;
  route.clear();
  route.push_back(walkTarget);
  route.push_back(position);
  waypoint = walkTarget;
  if (ignoreGroundMesh) return;
  int s = mesh.PolyCollide(position);
  int t = mesh.PolyCollide(walkTarget);
  if (s == -1 || t == -1 || s == t || !mesh.SegmentCrossesBoundaryExact(position, walkTarget)) return;

  const std::vector<tMeshPoly>& tris = mesh.GetTriangles();
  tPolySearch& search = Scratch();
  if (search.nodes.size() < tris.size()) search.nodes.resize(tris.size());
  if (++search.stamp == 0) {
    for (tPolyNode& n : search.nodes) n.stamp = 0;
    search.stamp = 1;
  }
  search.open.Clear();
  RefreshSteps(search, mesh);
  auto node = [&](int i) -> tPolyNode& { return search.nodes[static_cast<size_t>(i)]; };

  tPolyNode& first = node(s);
  first = tPolyNode{s, -1, 0, 0, 0, search.stamp, false};
  first.h = Distance(tris[static_cast<size_t>(s)].centre, walkTarget);
  first.f = first.g + first.h;
  search.open.Push(first.f, s);

  auto isCurrent = [&](int32_t i, float f) {
    const tPolyNode& n = node(i);
    return n.stamp == search.stamp && !n.closed && n.f == f;
  };
  // Once the target triangle is open, a triangle behind it in (f, index) order can never be taken
  // before it, so it is not queued.
  auto queues = [&](int32_t n, float f) {
    const tPolyNode& goal = node(t);
    if (n == t || goal.stamp != search.stamp) return true;
    return tOpenSet::Before(f, n, goal.f, t);
  };
  int32_t cur = -1;
  while (search.open.PopBest(cur, isCurrent)) {
    tPolyNode& current = node(cur);
    current.closed = true;
    if (cur == t) {
      route.clear();
      route.push_back(walkTarget);
      int32_t m = t;
      for (size_t guard = 0; guard < tris.size() && node(m).parent != s && node(m).parent >= 0; ++guard) {
        route.push_back(tris[static_cast<size_t>(m)].centre);
        m = node(m).parent;
      }
      int32_t e1, e2;
      if (node(m).parent != s || !tris[static_cast<size_t>(s)].GetSharedVertices(tris[static_cast<size_t>(m)], e1, e2)) {
        route.assign({walkTarget, position});  // no usable first edge: keep the straight leg
        return;
      }
      const std::vector<zuVec2>& v = mesh.GetVertices();
      zuVec2 mid = (v[static_cast<size_t>(e1)] + v[static_cast<size_t>(e2)]) / 2.0f;
      LerpVec2(waypoint, mid, tris[static_cast<size_t>(m)].centre, kPastEdge);
      route.push_back(waypoint);
      route.push_back(position);
      return;
    }
    const tMeshPoly& poly = tris[static_cast<size_t>(cur)];
    for (int k = 0; k < 3 && poly.neighbour[k] != -1; ++k) {
      int32_t n = poly.neighbour[k];
      tPolyNode& next = node(n);
      bool known = next.stamp == search.stamp;
      if (known && next.closed) continue;
      float step = search.steps[static_cast<size_t>(cur) * 3 + static_cast<size_t>(k)];
      if (!known) {
        next = tPolyNode{n, cur, 0, 0, 0, search.stamp, false};
        next.h = Distance(tris[static_cast<size_t>(n)].centre, walkTarget);
        next.g = current.g + step;
        next.f = next.g + next.h;
        if (queues(n, next.f)) search.open.Push(next.f, n);
      } else if (next.g > current.g + step) {
        next.g = current.g + step;
        next.f = next.g + next.h;
        next.parent = cur;
        if (queues(n, next.f)) search.open.Push(next.f, n);
      }
    }
  }
}
