#pragma once
// Uniform grids that make the mesh's point and segment tests fast without changing their answers.
// Each cell lists every triangle (or boundary edge) whose exact float test could possibly pass for a
// point (or segment) in that cell, with a generous margin for float rounding; queries then run the
// exact tests on those candidates only. Anything whose reach cannot be bounded (degenerate or sliver
// triangles, non-finite queries) falls back to the full scan.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/vec2.h"
#include "runtime/mesh/mesh_geometry.h"
#include "runtime/mesh/mesh_poly.h"

struct tGridShape {
  double x0 = 0, y0 = 0, cell = 1;
  int cols = 0, rows = 0;
  bool Empty() const { return cols == 0 || rows == 0; }
  void Fit(double minX, double minY, double maxX, double maxY, size_t items);
  int Col(double x) const;  // clamped to the grid
  int Row(double y) const;
};

// One triangle's three side tests with their fixed parts worked out once (each side's start, its
// direction and the opposite corner's cross product), by the very float operations the point test
// uses, so that testing a point reads one small record instead of the triangle and its vertices.
struct tTriangleSides {
  float ox[3], oy[3], dx[3], dy[3], d2[3];
  bool enabled;
  void Set(const zuVec2& a, const zuVec2& b, const zuVec2& c);
  bool Contains(const zuVec2& p) const {
    for (int k = 0; k < 3; ++k) {
      float d1 = dx[k] * (p.y - oy[k]) - dy[k] * (p.x - ox[k]);
      if (d1 < meshgeom::kOnEdgeCrossTolerance && d1 > -meshgeom::kOnEdgeCrossTolerance) continue;  // on the line
      if (!(d1 * d2[k] >= 0.0f)) return false;
    }
    return true;
  }
};

class tTriangleGrid {
 public:
  void Build(const std::vector<zuVec2>& vertices, const std::vector<tMeshPoly>& triangles);
  void Clear();
  // Ascending triangle indices that may contain p; `always` lists the ones that may contain any point.
  // False when p is not finite (the caller scans everything).
  bool Candidates(const zuVec2& p, const int32_t*& begin, const int32_t*& end) const;
  const std::vector<int32_t>& Always() const { return always; }

 private:
  tGridShape shape;
  std::vector<uint32_t> cellStart;  // cols * rows + 1 offsets into items
  std::vector<int32_t> items;
  std::vector<int32_t> always;
};

// Cells of the floor that enabled triangles surely cover: every point of a marked cell lies inside
// one enabled triangle by more than float rounding, so the point test would accept it. Used to
// answer "is this point on the mesh?" without running the test; unmarked cells prove nothing.
// Which triangle covers which cells is geometry, found once per load; switching triangles on and
// off only refreshes the marks.
class tCoverGrid {
 public:
  void Build(const std::vector<zuVec2>& vertices, const std::vector<tMeshPoly>& triangles);
  void Refresh(const std::vector<tMeshPoly>& triangles);
  void Clear();
  bool SurelyCovered(const zuVec2& p) const;

 private:
  tGridShape shape;
  std::vector<uint32_t> cellStart;  // cols * rows + 1 offsets into coverers
  std::vector<int32_t> coverers;    // triangles that surely cover the cell, enabled or not
  std::vector<uint8_t> covered;
  std::vector<uint8_t> enabled;  // per triangle, as of the last refresh
  std::vector<uint32_t> triangleStart;  // triangles + 1 offsets into triangleCells
  std::vector<int> triangleCells;       // the cells each triangle surely covers
  std::vector<int32_t> switched;
};

class tEdgeGrid {
 public:
  void Build(const std::vector<zuVec2>& vertices, const std::vector<tMeshEdge>& edges);
  void Clear();
  // Calls test(edgeIndex) once for every edge the segment a-b might meet, until test answers true.
  // Returns whether one did; false from `ok` when the segment is not finite (scan everything).
  template <class F>
  bool AnyNear(const zuVec2& a, const zuVec2& b, F&& test, bool& ok) const;

 private:
  // Calls visit(cell) for the cells within `margin` of the segment, row by row from a's end toward
  // b's, until visit answers true; returns whether it did.
  template <class F>
  bool VisitCellsOfSegment(double ax, double ay, double bx, double by, double margin, F&& visit) const;
  tGridShape shape;
  double extent = 0;
  std::vector<uint32_t> cellStart;
  std::vector<int32_t> items;
  mutable std::vector<uint32_t> stamp;
  mutable uint32_t stampGen = 0;
};

template <class F>
bool tEdgeGrid::VisitCellsOfSegment(double ax, double ay, double bx, double by, double margin, F&& visit) const {
  double lo = std::min(ay, by) - margin, hi = std::max(ay, by) + margin;
  double gyHi = shape.y0 + shape.rows * shape.cell, gxHi = shape.x0 + shape.cols * shape.cell;
  if (hi < shape.y0 || lo >= gyHi) return false;
  if (std::max(ax, bx) + margin < shape.x0 || std::min(ax, bx) - margin >= gxHi) return false;
  int r0 = shape.Row(lo), r1 = shape.Row(hi);
  bool up = by >= ay, right = bx >= ax;
  double dy = by - ay;
  for (int k = 0; k <= r1 - r0; ++k) {
    int r = up ? r0 + k : r1 - k;
    double rowLo = shape.y0 + r * shape.cell - margin, rowHi = rowLo + shape.cell + 2 * margin;
    double xa, xb;
    if (std::fabs(dy) < 1e-12) {
      xa = ax;
      xb = bx;
    } else {
      double t0 = std::clamp((rowLo - ay) / dy, 0.0, 1.0), t1 = std::clamp((rowHi - ay) / dy, 0.0, 1.0);
      xa = ax + (bx - ax) * t0;
      xb = ax + (bx - ax) * t1;
    }
    double minX = std::min(xa, xb) - margin, maxX = std::max(xa, xb) + margin;
    if (maxX < shape.x0 || minX >= gxHi) continue;
    int c0 = shape.Col(minX), c1 = shape.Col(maxX);
    for (int j = 0; j <= c1 - c0; ++j)
      if (visit(r * shape.cols + (right ? c0 + j : c1 - j))) return true;
  }
  return false;
}

template <class F>
bool tEdgeGrid::AnyNear(const zuVec2& a, const zuVec2& b, F&& test, bool& ok) const {
  ok = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y);
  if (!ok || shape.Empty()) return false;
  double ax = a.x, ay = a.y, bx = b.x, by = b.y;
  double len = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
  double margin = 1.0 + 1e-5 * (len + extent + std::fabs(ax) + std::fabs(ay));
  if (++stampGen == 0) {
    std::fill(stamp.begin(), stamp.end(), 0u);
    stampGen = 1;
  }
  // Row by row from a toward b, so that a wall near the start ends the walk early.
  return VisitCellsOfSegment(ax, ay, bx, by, margin, [&](int c) {
    for (uint32_t i = cellStart[c]; i < cellStart[c + 1]; ++i) {
      int32_t e = items[i];
      if (stamp[e] == stampGen) continue;
      stamp[e] = stampGen;
      if (test(e)) return true;
    }
    return false;
  });
}
