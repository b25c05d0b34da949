/*
 * Works out point lookup, neighbours, corner visibility and two kinds of route with plain loops
 * over a mesh's public data. Both planners are A* searches that return a waypoint to head for
 * first and a route listed backwards, from the target to the position. They keep nothing between
 * calls, but they do rely on the mesh's own boundary edges, corner links, neighbours and centres,
 * so a mistake in those shows up here as well. Neighbours and CornerVisibility rebuild two of
 * these from simpler tests.
 */
#include "mesh_reference.h"

#include <algorithm>
#include <set>

#include "runtime/mesh/mesh_geometry.h"

namespace meshref {
namespace {
// Starting value when looking for the lowest f; a node at or above it is never picked.
constexpr float kNoBest = 2147483648.0f;
}

// Triangles are tried in index order and disabled ones skipped, so where several hold the point
// the lowest index wins.
int PolyCollide(const tMesh& m, const zuVec2& point) {
  zuVec2 p = m.ToMesh(point);
  const auto& v = m.GetVertices();
  const auto& tris = m.GetTriangles();
  for (size_t i = 0; i < tris.size(); ++i)
    if (tris[i].enabled &&
        meshgeom::PointInTriangle(p, v[tris[i].vertex[0]], v[tris[i].vertex[1]], v[tris[i].vertex[2]]))
      return static_cast<int>(i);
  return -1;
}

// The points are converted once, because the boundary vertices are in mesh coordinates. Sight
// lines need the strict test: one that ends at a corner touches the boundary edges meeting there,
// and that must not block it.
bool SegmentHitsBoundary(const tMesh& m, const zuVec2& a, const zuVec2& b, bool strict) {
  zuVec2 ma = m.ToMesh(a), mb = m.ToMesh(b);
  const auto& v = m.GetVertices();
  for (const tMeshEdge& e : m.GetBoundaryEdges()) {
    bool hit = strict ? meshgeom::SegmentsCrossStrictly(ma, mb, v[e.v0], v[e.v1])
                      : meshgeom::SegmentsIntersect(ma, mb, v[e.v0], v[e.v1]);
    if (hit) return true;
  }
  return false;
}

bool IsVisible(const tMesh& m, const zuVec2& a, const zuVec2& b) {
  if (SegmentHitsBoundary(m, a, b, true)) return false;
  // Crossing no edge is not enough, since a line can run outside between two corners. In an L with
  // corners (200, 100) and (100, 200) around a notch, the midpoint (150, 150) is off the mesh.
  return PolyCollide(m, (a + b) / 2.0f) != -1;
}

std::vector<std::vector<int>> Neighbours(const tMesh& m) {
  // A copy, so the mesh keeps its own neighbour lists.
  std::vector<tMeshPoly> tris = m.GetTriangles();
  for (auto& t : tris)
    for (auto& n : t.neighbour) n = -1;
  // Pairs run (0,1), (0,2), (1,2) and so on, so each triangle gets its neighbours in ascending
  // index order, which matters when the slots are compared one by one.
  for (size_t j = 0; j < tris.size(); ++j)
    for (size_t k = j + 1; k < tris.size(); ++k)
      if (tris[j].enabled && tris[k].enabled && tris[j].IsAdjacent(tris[k])) {
        tris[j].AddNeighbour(static_cast<int>(k));
        tris[k].AddNeighbour(static_cast<int>(j));
      }
  std::vector<std::vector<int>> out;
  for (auto& t : tris) out.push_back({t.neighbour[0], t.neighbour[1], t.neighbour[2]});
  return out;
}

std::vector<std::vector<int>> CornerVisibility(const tMesh& m) {
  std::vector<int> vertexOf;
  for (const auto& [vertex, link] : m.GetCornerMap()) vertexOf.push_back(vertex);
  // A corner's id is its place in the corner map plus 2; lists 0 and 1 stay empty, as those ids
  // belong to position and target.
  std::vector<std::vector<int>> out(vertexOf.size() + 2);
  for (size_t q = 0; q < vertexOf.size(); ++q)
    for (size_t r = q + 1; r < vertexOf.size(); ++r)
      if (IsVisible(m, m.GetCornerPoint(vertexOf[q]), m.GetCornerPoint(vertexOf[r]))) {
        out[q + 2].push_back(static_cast<int>(r + 2));
        out[r + 2].push_back(static_cast<int>(q + 2));
      }
  for (auto& s : out) std::sort(s.begin(), s.end());
  return out;
}

Plan PlanVisibility(const tMesh& m, const zuVec2& position, const zuVec2& target) {
  Plan plan{target, {}};
  if (IsVisible(m, position, target)) {
    plan.route = {target, position};
    return plan;
  }
  // Node 0 is the position, node 1 the target, and corners follow from 2 in map order; f is g, the
  // length so far, plus h, the straight distance left.
  struct Node {
    int parent = -1;
    zuVec2 pos;
    float f = 0, g = 0, h = 0;
    std::set<int> links;
  };
  const auto& corners = m.GetCornerMap();
  std::vector<Node> nodes(corners.size() + 2);
  std::set<int> startVisible, goalVisible;
  int id = 2;
  for (const auto& [vertex, link] : corners) {
    zuVec2 c = m.GetCornerPoint(vertex);
    if (IsVisible(m, position, c)) startVisible.insert(id);
    if (IsVisible(m, target, c)) goalVisible.insert(id);
    nodes[id].pos = c;
    nodes[id].h = Distance(c, target);
    nodes[id].links.insert(link.visible.begin(), link.visible.end());
    ++id;
  }
  nodes[0].pos = position;
  nodes[0].h = Distance(position, target);
  nodes[0].f = nodes[0].g + nodes[0].h;
  // The target is not among these links, because direct sight was ruled out above.
  nodes[0].links = startVisible;
  nodes[1].pos = target;
  std::set<int> open{0}, closed;
  bool found = false;
  while (!open.empty()) {
    float best = kNoBest;
    int cur = -1;
    // The set is walked in ascending id and the comparison is strict, so ties go to the lowest id;
    // another order could pick a different route of equal length.
    for (int i : open)
      if (nodes[i].f < best) {
        best = nodes[i].f;
        cur = i;
      }
    if (cur < 0) break;
    open.erase(cur);
    closed.insert(cur);
    // The search ends when the target is picked, not when it is first reached, so a shorter way
    // found in between still counts.
    if (cur == 1) {
      found = true;
      break;
    }
    // Closed nodes are never reopened, and an equally long way keeps the earlier parent.
    auto relax = [&](int b) {
      if (closed.count(b)) return;
      float d = Distance(nodes[b].pos, nodes[cur].pos);
      if (!open.count(b)) {
        open.insert(b);
        nodes[b].g = nodes[cur].g + d;
        nodes[b].f = nodes[b].g + nodes[b].h;
        nodes[b].parent = cur;
      } else if (nodes[b].g > nodes[cur].g + d) {
        nodes[b].g = nodes[cur].g + d;
        nodes[b].f = nodes[b].g + nodes[b].h;
        nodes[b].parent = cur;
      }
    };
    for (int b : nodes[cur].links) relax(b);
    // The target is linked only here, from corners that see it.
    if (goalVisible.count(cur)) relax(1);
  }
  if (found) {
    int n = 1;
    // Walks back to the node reached straight from the position. For position, corner 4, target it
    // pushes the target, then corner 4, which becomes the waypoint.
    while (nodes[n].parent != 0) {
      plan.route.push_back(nodes[n].pos);
      n = nodes[n].parent;
    }
    plan.route.push_back(nodes[n].pos);
    plan.waypoint = nodes[n].pos;
  }
  // If the search failed, the route holds the position alone and the waypoint is still the target.
  plan.route.push_back(position);
  return plan;
}

Plan PlanAStar(const tMesh& m, const zuVec2& position, const zuVec2& target) {
  Plan plan{target, {target, position}};
  int s = PolyCollide(m, position), t = PolyCollide(m, target);
  // The direct route stands when either end is off the mesh, both share a triangle, or nothing
  // blocks the line. Past this point s and t differ, so the walk back from t always finds a
  // parent.
  if (s == -1 || t == -1 || s == t || !SegmentHitsBoundary(m, position, target, false)) return plan;
  const auto& tris = m.GetTriangles();
  struct Node {
    int parent = -1;
    float f = 0, g = 0, h = 0;
  };
  std::vector<Node> nodes(tris.size());
  std::set<int> open{s}, closed;
  nodes[s].h = Distance(tris[s].centre, target);
  nodes[s].f = nodes[s].g + nodes[s].h;
  while (!open.empty()) {
    float best = kNoBest;
    int cur = -1;
    for (int i : open)
      if (nodes[i].f < best) {
        best = nodes[i].f;
        cur = i;
      }
    if (cur < 0) break;
    open.erase(cur);
    closed.insert(cur);
    if (cur == t) {
      plan.route = {target};
      int n = t;
      // For triangles 0, 3, 5 this pushes the centre of 5 and stops at 3, whose centre is replaced
      // in the route by the waypoint.
      while (nodes[n].parent != s) {
        plan.route.push_back(tris[n].centre);
        n = nodes[n].parent;
      }
      int e1, e2;
      tris[s].GetSharedVertices(tris[n], e1, e2);
      const auto& v = m.GetVertices();
      // Moves the waypoint slightly off the middle of the shared edge, towards the centre of the
      // next triangle.
      LerpVec2(plan.waypoint, (v[e1] + v[e2]) / 2.0f, tris[n].centre, 0.01f);
      plan.route.push_back(plan.waypoint);
      plan.route.push_back(position);
      return plan;
    }
    // Used slots come first, so the first -1 ends the list.
    for (int k = 0; k < 3 && tris[cur].neighbour[k] != -1; ++k) {
      int n = tris[cur].neighbour[k];
      if (closed.count(n)) continue;
      float step = Distance(tris[n].centre, tris[cur].centre);
      if (!open.count(n)) {
        open.insert(n);
        nodes[n].h = Distance(tris[n].centre, target);
        nodes[n].g = nodes[cur].g + step;
        nodes[n].f = nodes[n].g + nodes[n].h;
        nodes[n].parent = cur;
      } else if (nodes[n].g > nodes[cur].g + step) {
        nodes[n].g = nodes[cur].g + step;
        nodes[n].f = nodes[n].g + nodes[n].h;
        nodes[n].parent = cur;
      }
    }
  }
  // No chain of neighbours reaches the target's triangle, so the direct route is returned.
  return plan;
}

}  // namespace meshref
