// Segment tests against the boundary, and sight lines.
//
// Two points see each other when the segment between them crosses no boundary edge strictly (a
// touch at an end, a graze or a nearly parallel run does not block) and its midpoint lies on an
// enabled triangle (so a segment outside the mesh, or across a hole whose rim it only touches, is
// not a line of sight). The edge grid limits each test to the edges near the segment, and the
// midpoint test (cheaper) runs first, which changes no answer.
#include "runtime/mesh/mesh.h"
#include "runtime/mesh/mesh_geometry.h"

template <class Test>
bool tMesh::AnyBoundaryEdge(const zuVec2& a, const zuVec2& b, Test&& test) const {
  zuVec2 ma = ToMesh(a), mb = ToMesh(b);
  auto edgeTest = [&](int32_t e) {
    const tMeshEdge& edge = boundaryEdges[static_cast<size_t>(e)];
    return test(ma, mb, vertices[edge.v0], vertices[edge.v1]);
  };
  bool ok = true;
  bool hit = edgeGrid.AnyNear(ma, mb, edgeTest, ok);
  if (ok) return hit;
  for (size_t e = 0; e < boundaryEdges.size(); ++e)
    if (edgeTest(static_cast<int32_t>(e))) return true;
  return false;
}

bool tMesh::SegmentHitsBoundary(const zuVec2& a, const zuVec2& b) const {
  return AnyBoundaryEdge(a, b, meshgeom::SegmentsCrossStrictly);
}

bool tMesh::SegmentCrossesBoundaryExact(const zuVec2& a, const zuVec2& b) const {
  return AnyBoundaryEdge(a, b, meshgeom::SegmentsIntersect);
}

bool tMesh::IsVisible(const zuVec2& a, const zuVec2& b) const {
  if (!OnMesh((a + b) / 2.0f)) return false;
  return !SegmentHitsBoundary(a, b);
}

zuVec2 tMesh::GetCornerPoint(int vertexIndex) const {
  if (static_cast<unsigned>(vertexIndex) < vertices.size()) return vertices[static_cast<size_t>(vertexIndex)];
  return zuVec2(0.0f, 0.0f);
}
