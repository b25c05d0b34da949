// The cheat planner: A* over triangles, from the start's triangle to the target's, with distances
// between triangle centres and the straight distance from a centre to the target as heuristic.
// The actor's waypoint lies 1 % of the way from the middle of the first shared edge toward the next
// triangle's centre, just inside it. Ties go to the lowest triangle index, improvements must be
// strict. Per-triangle records are stamped per call instead of being rebuilt, and the neighbours,
// centres and centre-to-centre steps are kept side by side per mesh revision (computed by the same
// expression), which gives the same search without touching every triangle of a large mesh.
#include <cstdint>
#include <vector>

#include "runtime/mesh/mesh.h"
#include "runtime/mesh/path_finder.h"
#include "runtime/mesh/path_open_set.h"
#include "runtime/mesh/path_state.h"

namespace {

// How far past the shared edge's middle, toward the next centre, the waypoint lies.
constexpr float kPastEdge = 0.01f;

struct tPolyNode {
  float f = 0, g = 0, h = 0;
  int32_t parent = -1;
  // 2 x this call's number when open, one more when closed; anything else: not seen this call.
  uint32_t stamp = 0;
};

// A triangle's neighbour slots with the step length to each, side by side.
struct tPolyLinks {
  int32_t next[3];
  float step[3];
};

struct tPolySearch {
  std::vector<tPolyNode> nodes;
  uint32_t call = 0;
  tOpenSet open;
  // Neighbours, step lengths and centres, for the mesh and revision they were made from.
  const tMesh* linksMesh = nullptr;
  uint64_t linksRevision = 0;
  std::vector<tPolyLinks> links;
  std::vector<zuVec2> centres;
};

void RefreshLinks(tPolySearch& s, const tMesh& mesh) {
  if (s.linksMesh == &mesh && s.linksRevision == mesh.GetRevision()) return;
  const auto& tris = mesh.GetTriangles();
  s.links.assign(tris.size(), tPolyLinks{{-1, -1, -1}, {0, 0, 0}});
  s.centres.resize(tris.size());
  for (size_t i = 0; i < tris.size(); ++i) {
    s.centres[i] = tris[i].centre;
    for (int k = 0; k < 3 && tris[i].neighbour[k] != -1; ++k) {
      s.links[i].next[k] = tris[i].neighbour[k];
      s.links[i].step[k] = Distance(tris[static_cast<size_t>(tris[i].neighbour[k])].centre, tris[i].centre);
    }
  }
  s.linksMesh = &mesh;
  s.linksRevision = mesh.GetRevision();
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
  if (++search.call >= 0x7fffffffu) {
    for (tPolyNode& n : search.nodes) n.stamp = 0;
    search.call = 1;
  }
  const uint32_t openStamp = 2 * search.call, closedStamp = openStamp + 1;
  search.open.Clear();
  RefreshLinks(search, mesh);
  const zuVec2* centres = search.centres.data();
  auto node = [&](int i) -> tPolyNode& { return search.nodes[static_cast<size_t>(i)]; };

  tPolyNode& first = node(s);
  first = tPolyNode{0, 0, 0, -1, openStamp};
  first.h = Distance(centres[s], walkTarget);
  first.f = first.g + first.h;
  search.open.Push(first.f, s);

  auto isCurrent = [&](int32_t i, float f) {
    const tPolyNode& n = node(i);
    return n.stamp == openStamp && n.f == f;
  };
  // Once the target triangle is open, a triangle behind it in (f, index) order can never be taken
  // before it, so it is not queued.
  auto queues = [&](int32_t n, float f) {
    const tPolyNode& goal = node(t);
    if (n == t || goal.stamp != openStamp) return true;
    return tOpenSet::Before(f, n, goal.f, t);
  };
  int32_t cur = -1;
  while (search.open.PopBest(cur, isCurrent)) {
    tPolyNode& current = node(cur);
    current.stamp = closedStamp;
    if (cur == t) {
      route.clear();
      route.push_back(walkTarget);
      int32_t m = t;
      for (size_t guard = 0; guard < tris.size() && node(m).parent != s && node(m).parent >= 0; ++guard) {
        route.push_back(centres[m]);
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
    const tPolyLinks& out = search.links[static_cast<size_t>(cur)];
    for (int k = 0; k < 3 && out.next[k] != -1; ++k) {
      int32_t n = out.next[k];
      tPolyNode& next = node(n);
      if (next.stamp == closedStamp) continue;
      float step = out.step[k];
      if (next.stamp != openStamp) {
        next = tPolyNode{0, 0, 0, cur, openStamp};
        next.h = Distance(centres[n], walkTarget);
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
