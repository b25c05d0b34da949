// Mesh topology: neighbours, centres, the boundary and reachability.
//
// Neighbours: two enabled triangles are neighbours when exactly two of the lower one's vertex entries
// occur among the higher one's (by index, not position). Each list takes its neighbours in ascending
// index order, at most three. Only triangles that share a vertex can qualify, so we test those
// instead of every pair; the lists come out exactly as the pairwise scan fills them.
//
// Boundary: an edge of an enabled triangle that none of its neighbours has. Every vertex ending such
// an edge is a corner of the visibility graph.
#include <algorithm>

#include "runtime/mesh/mesh.h"

void tMesh::BuildNeighbours() {
  revision = tMesh::NextRevision();
  if (triangleSides.size() == triangles.size())
    for (size_t i = 0; i < triangles.size(); ++i) triangleSides[i].enabled = triangles[i].enabled;
  for (tMeshPoly& t : triangles)
    for (int32_t& n : t.neighbour) n = -1;
  const size_t count = triangles.size();
  std::vector<std::vector<int32_t>> byVertex(vertices.size());
  for (size_t i = 0; i < count; ++i) {
    if (!triangles[i].enabled) continue;
    for (int32_t v : triangles[i].vertex) {
      auto& list = byVertex[static_cast<size_t>(v)];
      if (list.empty() || list.back() != static_cast<int32_t>(i)) list.push_back(static_cast<int32_t>(i));
    }
  }
  std::vector<std::vector<int32_t>> adjacent(count);
  std::vector<int32_t> seen(count, -1);
  for (size_t j = 0; j < count; ++j) {
    if (!triangles[j].enabled) continue;
    for (int32_t v : triangles[j].vertex)
      for (int32_t k : byVertex[static_cast<size_t>(v)]) {
        if (static_cast<size_t>(k) <= j || seen[k] == static_cast<int32_t>(j)) continue;
        seen[k] = static_cast<int32_t>(j);
        if (triangles[j].IsAdjacent(triangles[k])) {
          adjacent[j].push_back(k);
          adjacent[k].push_back(static_cast<int32_t>(j));
        }
      }
  }
  for (size_t i = 0; i < count; ++i) {
    std::sort(adjacent[i].begin(), adjacent[i].end());
    for (int32_t n : adjacent[i]) triangles[i].AddNeighbour(n);
  }
}

void tMesh::ComputeCentres() {
  revision = tMesh::NextRevision();
  for (tMeshPoly& t : triangles)
    t.centre = (vertices[t.vertex[0]] + vertices[t.vertex[1]] + vertices[t.vertex[2]]) / 3.0f;
}

void tMesh::BuildBoundary() {
  cornersById.clear();
  boundaryEdges.clear();
  std::vector<int32_t> ends;
  for (const tMeshPoly& t : triangles) {
    if (!t.enabled) continue;
    const int32_t edges[3][2] = {{t.vertex[2], t.vertex[0]}, {t.vertex[0], t.vertex[1]}, {t.vertex[1], t.vertex[2]}};
    for (const auto& e : edges) {
      tMeshEdge edge{e[0], e[1]};
      edge.Normalise();
      bool shared = false;
      for (int32_t n : t.neighbour)
        if (n != -1 && triangles[static_cast<size_t>(n)].HasEdge(edge.v0, edge.v1)) {
          shared = true;
          break;
        }
      if (shared) continue;
      boundaryEdges.push_back(edge);
      ends.push_back(edge.v0);
      ends.push_back(edge.v1);
    }
  }
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  // The same corners as before keep their entries (and the room their lists had); the graph
  // build renumbers and refills them all.
  bool same = ends.size() == cornerMap.size();
  if (same) {
    auto it = cornerMap.begin();
    for (size_t i = 0; i < ends.size() && same; ++i, ++it) same = it->first == ends[i];
  }
  if (!same) {
    cornerMap.clear();
    for (int32_t v : ends) cornerMap.emplace_hint(cornerMap.end(), v, tPathLink{})->second.vertex = v;
  }
  edgeGrid.Build(vertices, boundaryEdges);
  coverGrid.Refresh(triangles);
  BuildCornerVisibility();
}

void tMesh::FloodReachable(int start, std::set<int>& reached) const {
  // An explicit stack: a large connected floor must not run the call stack out.
  std::vector<int> stack{start};
  while (!stack.empty()) {
    int i = stack.back();
    stack.pop_back();
    if (!IsValidPoly(i) || reached.count(i) || !triangles[static_cast<size_t>(i)].enabled) continue;
    reached.insert(i);
    const tMeshPoly& t = triangles[static_cast<size_t>(i)];
    for (int k = 2; k >= 0; --k)
      if (t.neighbour[k] != -1) stack.push_back(t.neighbour[k]);
  }
}
