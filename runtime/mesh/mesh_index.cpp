#include "runtime/mesh/mesh_index.h"

#include <algorithm>
#include <cmath>

namespace {

// A grid never grows past this many cells a side, whatever the mesh.
constexpr int kMaxCellsPerSide = 512;
// Triangles whose smallest corner sine is below this are slivers: their float test reaches too far
// to bound, so they are tested for every point.
constexpr double kMinSine = 1e-4;
// Relative rounding of one float cross product, with room to spare.
constexpr double kCrossRounding = 1e-6;
// Edges are entered into every cell within this distance of them.
constexpr double kEdgeMargin = 1.0;

float Cross2(const zuVec2& u, const zuVec2& v) { return u.x * v.y - u.y * v.x; }

}  // namespace

void tGridShape::Fit(double minX, double minY, double maxX, double maxY, size_t n) {
  double w = std::max(maxX - minX, 1.0), h = std::max(maxY - minY, 1.0);
  double target = std::max<double>(n, 1);
  cell = std::sqrt(w * h / target);
  cell = std::max({cell, w / kMaxCellsPerSide, h / kMaxCellsPerSide, 1e-3});
  cols = std::clamp(static_cast<int>(std::ceil(w / cell)), 1, kMaxCellsPerSide);
  rows = std::clamp(static_cast<int>(std::ceil(h / cell)), 1, kMaxCellsPerSide);
  x0 = minX;
  y0 = minY;
}

int tGridShape::Col(double x) const {
  double c = std::floor((x - x0) / cell);
  if (!(c >= 0)) return 0;
  if (c >= cols) return cols - 1;
  return static_cast<int>(c);
}

int tGridShape::Row(double y) const {
  double r = std::floor((y - y0) / cell);
  if (!(r >= 0)) return 0;
  if (r >= rows) return rows - 1;
  return static_cast<int>(r);
}

namespace {

// Fills a cell -> items table from (cell, item) pairs, keeping items ascending within a cell.
// The pairs come in ascending item order, so counting them into their cells in that order keeps
// each cell's items ascending without a sort.
void Bucket(int cells, std::vector<std::pair<int, int32_t>>& pairs, std::vector<uint32_t>& start,
            std::vector<int32_t>& items) {
  if (!std::is_sorted(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; }))
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  start.assign(static_cast<size_t>(cells) + 1, 0);
  for (auto& p : pairs) ++start[static_cast<size_t>(p.first) + 1];
  for (int c = 0; c < cells; ++c) start[c + 1] += start[c];
  items.resize(pairs.size());
  std::vector<uint32_t> fill(start.begin(), start.end() - 1);
  for (const auto& p : pairs) items[fill[static_cast<size_t>(p.first)]++] = p.second;
}

}  // namespace

void tTriangleSides::Set(const zuVec2& a, const zuVec2& b, const zuVec2& c) {
  // The point test's sides, in its order: through b toward c (a inside), c toward a, a toward b.
  const zuVec2* from[3] = {&b, &c, &a};
  const zuVec2* to[3] = {&c, &a, &b};
  const zuVec2* opposite[3] = {&a, &b, &c};
  for (int k = 0; k < 3; ++k) {
    zuVec2 dir = *to[k] - *from[k];
    zuVec2 in = *opposite[k] - *from[k];
    ox[k] = from[k]->x;
    oy[k] = from[k]->y;
    dx[k] = dir.x;
    dy[k] = dir.y;
    d2[k] = dir.x * in.y - dir.y * in.x;
  }
  enabled = true;
}

void tTriangleGrid::Clear() {
  shape = {};
  cellStart.clear();
  items.clear();
  always.clear();
}

void tTriangleGrid::Build(const std::vector<zuVec2>& v, const std::vector<tMeshPoly>& tris) {
  Clear();
  struct Box {
    double x0, y0, x1, y1;
  };
  std::vector<Box> boxes(tris.size());
  std::vector<char> bounded(tris.size(), 0);
  double gx0 = 1e300, gy0 = 1e300, gx1 = -1e300, gy1 = -1e300;
  for (size_t i = 0; i < tris.size(); ++i) {
    const zuVec2& a = v[tris[i].vertex[0]];
    const zuVec2& b = v[tris[i].vertex[1]];
    const zuVec2& c = v[tris[i].vertex[2]];
    // The three side tests' own "which side is inside" values, computed exactly as the test does.
    float s0 = Cross2(c - b, a - b), s1 = Cross2(a - c, b - c), s2 = Cross2(b - a, c - a);
    bool consistent = (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
    double ab = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    double bc = std::hypot(double(c.x) - b.x, double(c.y) - b.y);
    double ca = std::hypot(double(a.x) - c.x, double(a.y) - c.y);
    double cross = std::fabs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
    double maxProduct = std::max({ab * ca, ab * bc, bc * ca});
    double minEdge = std::min({ab, bc, ca});
    double sine = maxProduct > 0 ? cross / maxProduct : 0;
    if (!consistent || minEdge <= 0 || sine < kMinSine) {
      always.push_back(static_cast<int32_t>(i));
      continue;
    }
    double longest = std::max({ab, bc, ca});
    double margin = (0.02 / minEdge + kCrossRounding * longest) / (sine / 2 - kCrossRounding) + 1.0;
    Box bx{std::min({a.x, b.x, c.x}) - margin, std::min({a.y, b.y, c.y}) - margin,
           std::max({a.x, b.x, c.x}) + margin, std::max({a.y, b.y, c.y}) + margin};
    boxes[i] = bx;
    bounded[i] = 1;
    gx0 = std::min(gx0, bx.x0);
    gy0 = std::min(gy0, bx.y0);
    gx1 = std::max(gx1, bx.x1);
    gy1 = std::max(gy1, bx.y1);
  }
  size_t n = tris.size() - always.size();
  if (n == 0) return;
  // Four cells per triangle: a point then meets few candidates besides its own triangles.
  shape.Fit(gx0, gy0, gx1, gy1, n * 4);
  std::vector<std::pair<int, int32_t>> pairs;
  pairs.reserve(n * 4);
  for (size_t i = 0; i < tris.size(); ++i) {
    if (!bounded[i]) continue;
    int c0 = shape.Col(boxes[i].x0), c1 = shape.Col(boxes[i].x1);
    int r0 = shape.Row(boxes[i].y0), r1 = shape.Row(boxes[i].y1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) pairs.emplace_back(r * shape.cols + c, static_cast<int32_t>(i));
  }
  Bucket(shape.cols * shape.rows, pairs, cellStart, items);
}

bool tTriangleGrid::Candidates(const zuVec2& p, const int32_t*& begin, const int32_t*& end) const {
  begin = end = nullptr;
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  if (shape.Empty()) return true;
  double fx = (double(p.x) - shape.x0) / shape.cell, fy = (double(p.y) - shape.y0) / shape.cell;
  if (fx < 0 || fy < 0 || fx >= shape.cols || fy >= shape.rows) return true;  // outside every box
  size_t c = static_cast<size_t>(static_cast<int>(fy) * shape.cols + static_cast<int>(fx));
  begin = items.data() + cellStart[c];
  end = items.data() + cellStart[c + 1];
  return true;
}

void tEdgeGrid::Clear() {
  shape = {};
  extent = 0;
  cellStart.clear();
  items.clear();
  stamp.clear();
}

void tEdgeGrid::Build(const std::vector<zuVec2>& v, const std::vector<tMeshEdge>& edges) {
  Clear();
  if (edges.empty()) return;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const tMeshEdge& e : edges)
    for (int32_t k : {e.v0, e.v1}) {
      x0 = std::min<double>(x0, v[k].x);
      y0 = std::min<double>(y0, v[k].y);
      x1 = std::max<double>(x1, v[k].x);
      y1 = std::max<double>(y1, v[k].y);
    }
  extent = std::max({std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1), x1 - x0, y1 - y0});
  shape.Fit(x0 - kEdgeMargin, y0 - kEdgeMargin, x1 + kEdgeMargin, y1 + kEdgeMargin, edges.size());
  std::vector<std::pair<int, int32_t>> pairs;
  for (size_t i = 0; i < edges.size(); ++i) {
    const zuVec2& a = v[edges[i].v0];
    const zuVec2& b = v[edges[i].v1];
    VisitCellsOfSegment(a.x, a.y, b.x, b.y, kEdgeMargin, [&](int c) {
      pairs.emplace_back(c, static_cast<int32_t>(i));
      return false;
    });
  }
  Bucket(shape.cols * shape.rows, pairs, cellStart, items);
  stamp.assign(edges.size(), 0u);
  stampGen = 0;
}

namespace {
// The cover grid is this many times finer than one cell per triangle.
constexpr size_t kCoverCellsPerTriangle = 16;
}  // namespace

void tCoverGrid::Clear() {
  shape = {};
  cellStart.clear();
  coverers.clear();
  covered.clear();
  enabled.clear();
  triangleStart.clear();
  triangleCells.clear();
}

void tCoverGrid::Build(const std::vector<zuVec2>& v, const std::vector<tMeshPoly>& tris) {
  Clear();
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300, extent = 0;
  for (const tMeshPoly& t : tris)
    for (int32_t k : t.vertex) {
      x0 = std::min<double>(x0, v[k].x);
      y0 = std::min<double>(y0, v[k].y);
      x1 = std::max<double>(x1, v[k].x);
      y1 = std::max<double>(y1, v[k].y);
      extent = std::max({extent, std::fabs(double(v[k].x)), std::fabs(double(v[k].y))});
    }
  if (tris.empty()) return;
  shape.Fit(x0, y0, x1, y1, tris.size() * kCoverCellsPerTriangle);
  // Inside by this much (in distance) the float test cannot get the side wrong.
  const double margin = 1e-3 + 1e-6 * extent;
  std::vector<std::pair<int, int32_t>> pairs;
  std::vector<uint8_t> cornerInside;
  for (size_t ti = 0; ti < tris.size(); ++ti) {
    const tMeshPoly& t = tris[ti];
    const zuVec2 p[3] = {v[t.vertex[0]], v[t.vertex[1]], v[t.vertex[2]]};
    double area = (double(p[1].x) - p[0].x) * (double(p[2].y) - p[0].y) - (double(p[1].y) - p[0].y) * (double(p[2].x) - p[0].x);
    if (std::fabs(area) < 1.0) continue;  // too thin to cover anything for sure
    // Inward edge lines n.x + c >= 0, n of unit length.
    double nx[3], ny[3], nc[3];
    for (int e = 0; e < 3; ++e) {
      const zuVec2& a = p[e];
      const zuVec2& b = p[(e + 1) % 3];
      double dx = double(b.x) - a.x, dy = double(b.y) - a.y, len = std::sqrt(dx * dx + dy * dy);
      double sgn = area > 0 ? 1.0 : -1.0;
      nx[e] = -dy / len * sgn;
      ny[e] = dx / len * sgn;
      nc[e] = -(nx[e] * a.x + ny[e] * a.y);
    }
    auto inside = [&](double x, double y) {
      for (int e = 0; e < 3; ++e)
        if (nx[e] * x + ny[e] * y + nc[e] < margin) return false;
      return true;
    };
    int c0 = shape.Col(std::min({p[0].x, p[1].x, p[2].x})), c1 = shape.Col(std::max({p[0].x, p[1].x, p[2].x}));
    int r0 = shape.Row(std::min({p[0].y, p[1].y, p[2].y})), r1 = shape.Row(std::max({p[0].y, p[1].y, p[2].y}));
    // Each grid corner is tested once; a cell is covered when its four corners are inside.
    const int w = c1 - c0 + 2;
    cornerInside.assign(static_cast<size_t>(w) * (r1 - r0 + 2), 0);
    for (int r = r0; r <= r1 + 1; ++r)
      for (int c = c0; c <= c1 + 1; ++c)
        cornerInside[static_cast<size_t>(r - r0) * w + (c - c0)] =
            inside(shape.x0 + c * shape.cell, shape.y0 + r * shape.cell);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const uint8_t* row = &cornerInside[static_cast<size_t>(r - r0) * w + (c - c0)];
        if (row[0] && row[1] && row[w] && row[w + 1]) pairs.emplace_back(r * shape.cols + c, static_cast<int32_t>(ti));
      }
  }
  // Each triangle's cells, in triangle order as the pairs were made, for refreshing only the
  // cells of triangles that were switched.
  triangleStart.assign(tris.size() + 1, 0);
  triangleCells.resize(pairs.size());
  for (const auto& p : pairs) ++triangleStart[static_cast<size_t>(p.second) + 1];
  for (size_t i = 0; i < tris.size(); ++i) triangleStart[i + 1] += triangleStart[i];
  {
    std::vector<uint32_t> fill(triangleStart.begin(), triangleStart.end() - 1);
    for (const auto& p : pairs) triangleCells[fill[static_cast<size_t>(p.second)]++] = p.first;
  }
  Bucket(shape.cols * shape.rows, pairs, cellStart, coverers);
  covered.assign(static_cast<size_t>(shape.cols) * shape.rows, 0);
}

void tCoverGrid::Refresh(const std::vector<tMeshPoly>& tris) {
  auto refreshCell = [&](size_t c) {
    uint8_t any = 0;
    for (uint32_t i = cellStart[c]; i < cellStart[c + 1]; ++i) any |= enabled[static_cast<size_t>(coverers[i])];
    covered[c] = any;
  };
  if (enabled.size() != tris.size() || triangleStart.size() != tris.size() + 1) {
    enabled.resize(tris.size());
    for (size_t i = 0; i < tris.size(); ++i) enabled[i] = tris[i].enabled ? 1 : 0;
    for (size_t c = 0; c < covered.size(); ++c) refreshCell(c);
    return;
  }
  // Only the cells of switched triangles can change; note every switch first, then refresh.
  switched.clear();
  for (size_t i = 0; i < tris.size(); ++i) {
    const uint8_t now = tris[i].enabled ? 1 : 0;
    if (now == enabled[i]) continue;
    enabled[i] = now;
    switched.push_back(static_cast<int32_t>(i));
  }
  for (int32_t t : switched)
    for (uint32_t k = triangleStart[static_cast<size_t>(t)]; k < triangleStart[static_cast<size_t>(t) + 1]; ++k)
      refreshCell(static_cast<size_t>(triangleCells[k]));
}

bool tCoverGrid::SurelyCovered(const zuVec2& p) const {
  if (covered.empty()) return false;
  double fx = (double(p.x) - shape.x0) / shape.cell, fy = (double(p.y) - shape.y0) / shape.cell;
  if (!(fx >= 0 && fy >= 0 && fx < shape.cols && fy < shape.rows)) return false;
  return covered[static_cast<size_t>(static_cast<int>(fy)) * shape.cols + static_cast<size_t>(static_cast<int>(fx))] != 0;
}
