// Walk-mesh queries: which triangle holds a point, where the nearest walkable point is, labels.
// Every search keeps the plain rule "lowest triangle index wins, strict improvement only"; the grid
// only decides which triangles are worth testing.
#include "runtime/mesh/mesh.h"

#include "runtime/mesh/mesh_geometry.h"

namespace {
// Squared distance beyond which nothing counts as near (about 3,162 units).
constexpr float kFarSquared = 10000000.0f;
}  // namespace

tMesh::tMesh() : offset(0.0f, 0.0f), scale(1.0f, 1.0f) { SetClass(&Descriptor()); }

uint64_t tMesh::NextRevision() {
  static uint64_t next = 0;
  return ++next;
}

void tMesh::Clear() {
  vertices.clear();
  vertexLabels.clear();
  triangles.clear();
  polyLabels.clear();
  name.clear();
  // Derived data goes too, so nothing later reads corners of a mesh that is gone.
  boundaryEdges.clear();
  cornerMap.clear();
  cornersById.clear();
  revision = tMesh::NextRevision();
  triangleGrid.Clear();
  edgeGrid.Clear();
  coverGrid.Clear();
  triangleSides.clear();
}

const std::string& tMesh::PolyLabelOf(const tMeshPoly& poly) const {
  static const std::string kNone;
  if (poly.label < 0 || static_cast<size_t>(poly.label) >= polyLabels.size()) return kNone;
  return polyLabels[static_cast<size_t>(poly.label)];
}

bool tMesh::ContainsMeshPoint(int i, const zuVec2& m) const {
  if (triangleSides.size() == triangles.size()) {
    const tTriangleSides& sides = triangleSides[static_cast<size_t>(i)];
    return sides.enabled && sides.Contains(m);
  }
  const tMeshPoly& t = triangles[static_cast<size_t>(i)];
  return t.enabled && meshgeom::PointInTriangle(m, vertices[t.vertex[0]], vertices[t.vertex[1]], vertices[t.vertex[2]]);
}

int tMesh::PolyCollide(const zuVec2& point) const {
  zuVec2 m = ToMesh(point);
  const int32_t *begin, *end;
  if (!triangleGrid.Candidates(m, begin, end)) {
    for (size_t i = 0; i < triangles.size(); ++i)
      if (ContainsMeshPoint(static_cast<int>(i), m)) return static_cast<int>(i);
    return -1;
  }
  int best = -1;
  for (const int32_t* p = begin; p != end; ++p)
    if (ContainsMeshPoint(*p, m)) {
      best = *p;
      break;
    }
  for (int32_t i : triangleGrid.Always()) {
    if (best != -1 && i > best) break;
    if (ContainsMeshPoint(i, m)) {
      best = i;
      break;
    }
  }
  return best;
}

bool tMesh::OnMesh(const zuVec2& point) const {
  zuVec2 m = ToMesh(point);
  if (coverGrid.SurelyCovered(m)) return true;
  // Any enabled triangle that holds the point answers; the last one that did often holds the next.
  if (IsValidPoly(onMeshHint) && ContainsMeshPoint(onMeshHint, m)) return true;
  return AnyTriangleHolds(point, m, true);
}

bool tMesh::OnMeshInAnyOrder(const zuVec2& point) const {
  zuVec2 m = ToMesh(point);
  if (coverGrid.SurelyCovered(m)) return true;
  // Points in no order: a hint would only cost a miss.
  return AnyTriangleHolds(point, m, false);
}

bool tMesh::AnyTriangleHolds(const zuVec2& point, const zuVec2& m, bool noteHint) const {
  const int32_t *begin, *end;
  if (triangleSides.size() != triangles.size() || !triangleGrid.Candidates(m, begin, end)) {
    int found = PolyCollide(point);
    if (found == -1) return false;
    if (noteHint) onMeshHint = found;
    return true;
  }
  // Whether any candidate holds the point, not which is lowest: the first one found answers.
  auto holds = [&](int32_t i) {
    const tTriangleSides& sides = triangleSides[static_cast<size_t>(i)];
    if (!sides.enabled || !sides.Contains(m)) return false;
    if (noteHint) onMeshHint = i;
    return true;
  };
  for (const int32_t* p = begin; p != end; ++p)
    if (holds(*p)) return true;
  for (int32_t i : triangleGrid.Always())
    if (holds(i)) return true;
  return false;
}

int tMesh::PolyContainsPoint(int index, const zuVec2& point) const {
  if (!IsValidPoly(index)) return -1;
  return ContainsMeshPoint(index, ToMesh(point)) ? index : -1;
}

zuVec2 tMesh::ClosestPointInPoly(int index, const zuVec2& point) const {
  if (!IsValidPoly(index)) return point;
  if (PolyContainsPoint(index, point) == index) return point;
  const tMeshPoly& t = triangles[static_cast<size_t>(index)];
  return meshgeom::ClosestPointOnTriangle(point, vertices[t.vertex[0]], vertices[t.vertex[1]], vertices[t.vertex[2]]);
}

bool tMesh::HasEnabledTriangle() const {
  for (const tMeshPoly& t : triangles)
    if (t.enabled) return true;
  return false;
}

zuVec2 tMesh::NearestPoint(const zuVec2& point) const {
  float best = kFarSquared;
  zuVec2 result(0.0f, 0.0f);
  for (size_t i = 0; i < triangles.size(); ++i) {
    if (!triangles[i].enabled) continue;
    zuVec2 q = ClosestPointInPoly(static_cast<int>(i), point);
    float d = DistanceSquared(q, point);
    if (d < best) {
      best = d;
      result = q;
    }
  }
  return result;
}

zuVec2 tMesh::ClampWalkTarget(const zuVec2& target, zuVec2 start) const {
  int s = PolyCollide(start);
  if (s == -1) {
    start = NearestPoint(start);
    s = PolyCollide(start);
  }
  std::set<int> reached;
  FloodReachable(s, reached);
  float best = kFarSquared;
  zuVec2 result(0.0f, 0.0f);
  for (int i : reached) {
    zuVec2 q = ClosestPointInPoly(i, target);
    float d = DistanceSquared(q, target);
    if (d < best) {
      best = d;
      result = q;
    }
  }
  return result;
}

bool tMesh::FindVertByLabel(const std::string& label, zuVec2& out) const {
  auto it = vertexLabels.find(label);
  if (it == vertexLabels.end()) return false;
  out = GetVertexWorld(it->second);
  return true;
}

zuVec2 tMesh::GetVertexWorld(int index) const {
  if (static_cast<unsigned>(index) >= vertices.size()) return zuVec2(0.0f, 0.0f);
  return ToScene(vertices[static_cast<size_t>(index)]);
}

void tMesh::SetPolyState(const std::string& label, bool enabled) {
  bool changed = false;
  for (tMeshPoly& t : triangles) {
    if (PolyLabelOf(t) != label || t.enabled == enabled) continue;
    t.enabled = enabled;
    changed = true;
  }
  if (!changed) return;
  BuildNeighbours();
  BuildBoundary();
}

std::string tMesh::LookupPolyLabelByIndex(int index) const {
  if (!IsValidPoly(index)) return {};
  return PolyLabelOf(triangles[static_cast<size_t>(index)]);
}

zuVec2 tMesh::LookupVertByLabel(const std::string& label) const {
  zuVec2 p(0.0f, 0.0f);
  FindVertByLabel(label, p);
  return p;
}

bool tMesh::VertExists(const std::string& label) const { return vertexLabels.count(label) != 0; }

std::string tMesh::FindVertLabel(const std::string& prefix) const {
  if (prefix.empty()) return {};
  // Labels sort by bytes, and a UTF-8 prefix matches exactly when its bytes do.
  auto it = vertexLabels.lower_bound(prefix);
  if (it != vertexLabels.end() && it->first.compare(0, prefix.size(), prefix) == 0) return it->first;
  return {};
}
