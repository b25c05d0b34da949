// Corner sight lines a wedge at a time.
//
// When every corner is a whole number and all of them lie within kMaxSpan of each other on both
// axes, the float crossing test works on exact values: differences are exact, their products stay
// below 2^23 and the sum of two such products is exact too, so den, and the numerators of t and u
// are the true integers. Its answer "crosses" then implies 0 < t < 1 and 0 < u < 1 exactly, that is
// a proper crossing: corner r lies strictly inside the wedge that the edge spans from q and strictly
// beyond the edge's line. (The converse does not hold: a crossing that close to an end is let
// through by the test, so every proper crossing found is still put to the test itself.)
//
// So each edge keeps, once, the set of corners on either side of its line, and from each q the later
// corners are filed by direction into bins, with the set of corners below each bin kept: an edge's
// candidates are then the corners in its wedge's bins, beyond its line and not yet blocked, found by
// a few word operations. Directions are binned by a pseudo-angle whose float value never decreases
// as the true angle grows, so a corner strictly inside a wedge always lies in the wedge's bin range;
// the exact wedge test then drops the few corners of the end bins that lie outside it.
#include "runtime/corner_wedges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "runtime/mesh_geometry.h"

namespace {

// A cheap angle in [0, 4) for a full turn; never decreasing as the true angle grows, also after rounding.
double PseudoAngle(double dx, double dy) {
  double s = std::fabs(dx) + std::fabs(dy);
  if (s == 0) return 0;
  double p = dy / s;
  return dx >= 0 ? (p >= 0 ? p : 4 + p) : 2 - p;
}

}  // namespace

namespace {

inline int BinOf(double dx, double dy, int bins) {
  int b = static_cast<int>(PseudoAngle(dx, dy) * (bins / 4));
  return b < bins ? b : bins - 1;
}

}  // namespace

bool tCornerWedges::Prepare(const std::vector<zuVec2>& c, const std::vector<int32_t>& cornerVertices,
                            const std::vector<zuVec2>& v, const std::vector<tMeshEdge>& e) {
  corners = &c;
  vertices = &v;
  edges = &e;
  const size_t n = c.size();
  if (n == 0 || cornerVertices.size() != n) return false;
  double x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (size_t i = 0; i < n; ++i) {
    const zuVec2& p = c[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x != std::floor(p.x) || p.y != std::floor(p.y)) return false;
    if (!(p == v[static_cast<size_t>(cornerVertices[i])])) return false;
    x0 = std::min<double>(x0, p.x);
    x1 = std::max<double>(x1, p.x);
    y0 = std::min<double>(y0, p.y);
    y1 = std::max<double>(y1, p.y);
  }
  if (x1 - x0 > kMaxSpan || y1 - y0 > kMaxSpan) return false;
  // Edge ends are corners by definition; find their numbers.
  ends.resize(e.size() * 2);
  for (size_t i = 0; i < e.size(); ++i)
    for (int k = 0; k < 2; ++k) {
      int32_t vertex = k == 0 ? e[i].v0 : e[i].v1;
      auto it = std::lower_bound(cornerVertices.begin(), cornerVertices.end(), vertex);
      if (it == cornerVertices.end() || *it != vertex) return false;
      ends[2 * i + static_cast<size_t>(k)] = static_cast<int32_t>(it - cornerVertices.begin());
    }

  bins = 64;
  while (bins < 256 && static_cast<size_t>(bins) * 2 < n) bins *= 2;
  words = (n + 63) / 64;
  cx.resize(n);
  cy.resize(n);
  for (size_t i = 0; i < n; ++i) {
    cx[i] = c[i].x;
    cy[i] = c[i].y;
  }
  sides.assign(e.size() * 2 * words, 0);
  for (size_t i = 0; i < e.size(); ++i) {
    const size_t ia = static_cast<size_t>(ends[2 * i]), ib = static_cast<size_t>(ends[2 * i + 1]);
    const double ax = cx[ia], ay = cy[ia], ex = cx[ib] - ax, ey = cy[ib] - ay;
    uint64_t* left = &sides[i * 2 * words];
    uint64_t* right = left + words;
    for (size_t r = 0; r < n; ++r) {
      double side = ex * (cy[r] - ay) - ey * (cx[r] - ax);
      uint64_t bit = uint64_t{1} << (r & 63);
      if (side > 0) left[r >> 6] |= bit;
      if (side < 0) right[r >> 6] |= bit;
    }
  }
  binOf.resize(n);
  below.resize((static_cast<size_t>(bins) + 1) * words);
  alive.resize(words);
  return true;
}

void tCornerWedges::From(size_t q, std::vector<uint8_t>& clear) {
  const size_t n = cx.size();
  if (q + 1 >= n) return;
  const double qx = cx[q], qy = cy[q];
  for (size_t c = 0; c < n; ++c) binOf[c] = BinOf(cx[c] - qx, cy[c] - qy, bins);
  // Only words holding later corners take part. Each word keeps its bins side by side.
  const size_t w0 = (q + 1) >> 6, stride = static_cast<size_t>(bins) + 1;
  uint64_t* const sets = below.data();
  std::fill(sets + w0 * stride, sets + words * stride, 0);
  // First each bin's own corners (in the set above it), then the running union.
  for (size_t r = q + 1; r < n; ++r) sets[(r >> 6) * stride + static_cast<size_t>(binOf[r]) + 1] |= uint64_t{1} << (r & 63);
  for (size_t w = w0; w < words; ++w) {
    uint64_t* row = sets + w * stride;
    for (size_t b = 1; b < stride; ++b) row[b] |= row[b - 1];
    alive[w] = row[bins];
  }

  const zuVec2& pq = (*corners)[q];
  const size_t qw = q >> 6;
  const uint64_t qbit = uint64_t{1} << (q & 63);
  const size_t edgeCount = edges->size();
  for (size_t e = 0; e < edgeCount; ++e) {
    const uint64_t* left = &sides[e * 2 * words];
    const uint64_t* right = left + words;
    const bool qLeft = (left[qw] & qbit) != 0;
    if (!qLeft && !(right[qw] & qbit)) continue;  // q on the edge's line: nothing crosses properly
    const uint64_t* beyond = qLeft ? right : left;
    // With q left of the edge's line its ends run counter-clockwise about q; else the other way.
    size_t ia = static_cast<size_t>(ends[2 * e]), ib = static_cast<size_t>(ends[2 * e + 1]);
    if (!qLeft) std::swap(ia, ib);
    const int b0 = binOf[ia], b1 = binOf[ib];
    const double ax = cx[ia] - qx, ay = cy[ia] - qy, bx = cx[ib] - qx, by = cy[ib] - qy;
    const tMeshEdge& edge = (*edges)[e];
    const zuVec2& va = (*vertices)[static_cast<size_t>(edge.v0)];
    const zuVec2& vb = (*vertices)[static_cast<size_t>(edge.v1)];
    for (size_t w = w0; w < words; ++w) {
      const uint64_t* row = sets + w * stride;
      uint64_t inWedge = b0 <= b1 ? row[b1 + 1] & ~row[b0] : (row[b1 + 1] | ~row[b0]) & row[bins];
      uint64_t cand = inWedge & beyond[w] & alive[w];
      while (cand) {
        const size_t r = w * 64 + static_cast<size_t>(__builtin_ctzll(cand));
        cand &= cand - 1;
        const double rx = cx[r] - qx, ry = cy[r] - qy;
        if (ax * ry - ay * rx > 0 && rx * by - ry * bx > 0 &&
            meshgeom::SegmentsCrossStrictly(pq, (*corners)[r], va, vb))
          alive[w] &= ~(uint64_t{1} << (r & 63));
      }
    }
  }
  for (size_t r = q + 1; r < n; ++r) clear[r] = (alive[r >> 6] >> (r & 63)) & 1;
}
