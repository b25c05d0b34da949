#pragma once
// The walk mesh: a triangulated region of the scene (the ground actors walk on, or an actor's
// clickable zone), loaded from a ".dcombo" file. It answers point and label questions and keeps the
// derived data the path finder searches: neighbours, centres, boundary edges, corner visibility.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/base_obj.h"
#include "framework/vec2.h"
#include "runtime/mesh/mesh_index.h"
#include "runtime/mesh/mesh_poly.h"

class tMesh : public baseObj {
 public:
  tMesh();
  // Script class "tMesh" (scripts see the ground as the scene's field "mesh").
  static ScriptClassDescriptor& Descriptor();

  // 0 on success, 1 on any failure; a failed load leaves the mesh empty, derived data included.
  int LoadDcombo(const std::string& path);
  // Empties geometry, labels and the name (the derived boundary and corners stay as they were).
  void Clear();

  void SetOffset(const zuVec2& p) { offset = p; }
  void SetScale(const zuVec2& p) { scale = p; }
  const zuVec2& GetOffset() const { return offset; }
  const zuVec2& GetScale() const { return scale; }
  void SetName(const std::string& n) { name = n; }
  const std::string& GetName() const { return name; }

  // Scene point -> mesh point, and back.
  zuVec2 ToMesh(const zuVec2& p) const { return p / scale - offset; }
  zuVec2 ToScene(const zuVec2& m) const { return (m + offset) * scale; }

  // Queries; points are scene coordinates unless noted.
  int PolyCollide(const zuVec2& point) const;
  // PolyCollide(point) != -1, answered from the cover grid where it can be.
  bool OnMesh(const zuVec2& point) const;
  int PolyContainsPoint(int index, const zuVec2& point) const;
  // The point is taken as a mesh point when it lies outside the triangle.
  zuVec2 ClosestPointInPoly(int index, const zuVec2& point) const;
  zuVec2 NearestPoint(const zuVec2& point) const;
  void FloodReachable(int start, std::set<int>& reached) const;
  zuVec2 ClampWalkTarget(const zuVec2& target, zuVec2 start) const;
  bool FindVertByLabel(const std::string& label, zuVec2& out) const;
  zuVec2 GetVertexWorld(int index) const;
  bool IsValidPoly(int index) const { return static_cast<unsigned>(index) < triangles.size(); }
  // Whether any triangle is switched on: without one there is no ground to be held on.
  bool HasEnabledTriangle() const;

  // What the script methods do (the binding wraps these).
  void SetPolyState(const std::string& label, bool enabled);
  std::string LookupPolyLabelByIndex(int index) const;
  zuVec2 LookupVertByLabel(const std::string& label) const;
  bool VertExists(const std::string& label) const;
  std::string FindVertLabel(const std::string& prefix) const;

  // Derived data, rebuilt after every load and every state switch that changed a triangle.
  void BuildNeighbours();
  void ComputeCentres();
  void BuildBoundary();
  void BuildCornerVisibility();

  // Cheat-mode drawing: the triangles placed, rotated by angle (radians) and moved by position, enabled
  // ones magenta and disabled ones blue; the halo is eight faint nudged copies. Labelled vertices get
  // green marks.
  void DrawDebug(const zuVec2& position, float angle, bool showLabels) const;
  void DrawDebugHalo(const zuVec2& position, float angle, bool showLabels) const;

  // Boundary and corner services for the path finder.
  const std::vector<tMeshEdge>& GetBoundaryEdges() const { return boundaryEdges; }
  const std::map<int, tPathLink>& GetCornerMap() const { return cornerMap; }
  // The corner map's entries in id order (id 2 first), for searches.
  const std::vector<const tPathLink*>& GetCornersById() const { return cornersById; }
  zuVec2 GetCornerPoint(int vertexIndex) const;
  bool IsVisible(const zuVec2& a, const zuVec2& b) const;
  bool SegmentHitsBoundary(const zuVec2& a, const zuVec2& b) const;
  bool SegmentCrossesBoundaryExact(const zuVec2& a, const zuVec2& b) const;

  // Changes whenever neighbours or centres are rebuilt, so caches of derived data know to refresh.
  // Numbers are never reused within a run, even by another mesh at the same address.
  uint64_t GetRevision() const { return revision; }
  static uint64_t NextRevision();

  const std::vector<zuVec2>& GetVertices() const { return vertices; }
  const std::map<std::string, int>& GetVertexLabels() const { return vertexLabels; }
  const std::vector<tMeshPoly>& GetTriangles() const { return triangles; }
  const std::vector<std::string>& GetPolyLabels() const { return polyLabels; }
  // A label index that names no label reads as no label (the empty string).
  const std::string& PolyLabelOf(const tMeshPoly& poly) const;

 private:
  friend class tMeshReader;
  int LoadFailed();
  void DrawTriangles(const zuVec2& position, float angle, const zuVec2& nudge, uint32_t enabledColour,
                     uint32_t disabledColour) const;
  void DrawLabelMarks(const zuVec2& position) const;
  void FillLinkDistances();
  bool ContainsMeshPoint(int index, const zuVec2& m) const;
  // OnMesh without the last answering triangle, neither tried nor noted, for points that come in
  // no order (the corner graph's midpoints).
  bool OnMeshInAnyOrder(const zuVec2& point) const;
  // Whether an enabled triangle holds the point (m is it in mesh coordinates), past the cover grid;
  // noteHint keeps the triangle that answered for the next OnMesh.
  bool AnyTriangleHolds(const zuVec2& point, const zuVec2& m, bool noteHint) const;
  template <class Test>
  bool AnyBoundaryEdge(const zuVec2& a, const zuVec2& b, Test&& test) const;

  zuVec2 offset;
  zuVec2 scale;
  std::string name;
  std::vector<zuVec2> vertices;
  std::map<std::string, int> vertexLabels;
  std::vector<tMeshPoly> triangles;
  std::vector<std::string> polyLabels;
  std::vector<tMeshEdge> boundaryEdges;
  std::map<int, tPathLink> cornerMap;
  std::vector<const tPathLink*> cornersById;
  uint64_t revision = NextRevision();

  // Speed-ups only: every answer is the one the full scans give.
  tTriangleGrid triangleGrid;
  tEdgeGrid edgeGrid;
  tCoverGrid coverGrid;
  std::vector<tTriangleSides> triangleSides;  // per triangle, geometry from the load
  mutable int onMeshHint = -1;
};
