// The corner visibility graph: corners are numbered 2, 3, ... in ascending vertex order (0 and 1
// are a search's start and goal), and every pair that sees each other (tMesh::IsVisible) is linked.
//
// Every pair is decided by the very same float tests; what is saved is testing edges that cannot
// matter. From each corner q, every boundary edge covers a range of directions; an edge can only
// cross the segment q-r when r's direction lies in that range (widened to allow for rounding) and
// the edge comes no farther from q than r does. So for each q the edges are filed into direction
// bins, and the segment to r is tested against the edges of r's bin only. Edges very close to q
// (where a direction range means nothing) are tested for every r.
#include <algorithm>
#include <cmath>

#include "runtime/mesh/corner_wedges.h"
#include "runtime/mesh/mesh.h"
#include "runtime/mesh/mesh_geometry.h"

namespace {

// Direction bins per corner, over the pseudo-angle range [0, 4).
constexpr int kBins = 256;
static_assert((kBins & (kBins - 1)) == 0, "bins wrap by masking");
constexpr double kBinWidth = 4.0 / kBins;
// How near two segments can come before a float crossing test might pass (see the edge grid).
constexpr double kRoundingSlack = 1.0;
constexpr double kRoundingRelative = 4e-5;
// Rows of corners per block of pairs.
constexpr size_t kBlockRows = 4;
// Link pairs kept for the next build (a room's worth); a huge mesh's buffers are let go.
constexpr size_t kKeptPairs = size_t{1} << 16;
using tPairs = std::vector<std::pair<uint32_t, uint32_t>>;  // (q, r) with q < r

// A cheap angle: monotonic in the real angle, 4 for a full turn, and never faster than it
// (d pseudo / d angle <= 1), so widening by an angle widens by at most as much here.
double PseudoAngle(double dx, double dy) {
  double s = std::fabs(dx) + std::fabs(dy);
  if (s == 0) return 0;
  double p = dy / s;  // -1..1
  return dx >= 0 ? (p >= 0 ? p : 4 + p) : 2 - p;
}

double PointSegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
  double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0, 1.0) : 0.0;
  double dx = wx - t * vx, dy = wy - t * vy;
  return std::sqrt(dx * dx + dy * dy);
}

// A bin number that may have run past either end of the circle, brought back onto it.
inline size_t Wrap(int b) { return static_cast<size_t>(b & (kBins - 1)); }

int BinOf(double p) {
  int b = static_cast<int>(p / kBinWidth);
  return std::clamp(b, 0, kBins - 1);
}

// "Is this midpoint on the mesh", remembered by the corners' sum: corner points often share their
// sums, so the same midpoint comes up for many pairs. Only for whole-number corners within
// tCornerWedges::kMaxSpan of each other on both axes: taken as offsets from the lowest ones, their
// sums fit 13 bits a side, so key and answer share one 32-bit entry and the table stays small.
// Direct-mapped; a clash asks again.
class tMidpointMemo {
 public:
  explicit tMidpointMemo(const std::vector<zuVec2>& corners) {
    zuVec2 low = corners.empty() ? zuVec2(0.0f, 0.0f) : corners[0];
    for (const zuVec2& p : corners) low = zuVec2(std::min(low.x, p.x), std::min(low.y, p.y));
    offsets.reserve(corners.size());
    for (const zuVec2& p : corners)
      offsets.push_back(static_cast<uint32_t>(p.x - low.x) << 13 | static_cast<uint32_t>(p.y - low.y));
    while (bits < 16 && (size_t{1} << bits) < 16 * corners.size()) ++bits;
    table.assign(size_t{1} << bits, 0);
  }
  template <class Ask>
  bool OnMesh(size_t q, size_t r, const zuVec2& a, const zuVec2& b, Ask&& ask) {
    // Offsets below 2^12 a side add without carrying into the other; one more keeps 0 for "empty".
    const uint32_t key = offsets[q] + offsets[r] + 1;
    const size_t slot = static_cast<size_t>((key * 2654435761u) >> (32 - bits));
    const uint32_t entry = table[slot];
    if ((entry >> 1) == key) return (entry & 1) != 0;
    const bool on = ask((a + b) / 2.0f);
    table[slot] = key << 1 | (on ? 1u : 0u);
    return on;
  }

 private:
  int bits = 10;
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> table;
};

}  // namespace

void tMesh::BuildCornerVisibility() {
  std::vector<tPathLink*> order;
  order.reserve(cornerMap.size());
  cornersById.clear();
  int32_t id = 2;
  for (auto& [vertex, link] : cornerMap) {
    link.id = id++;
    link.vertex = vertex;
    link.visible.clear();
    link.distance.clear();
    order.push_back(&link);
    cornersById.push_back(&link);
  }
  const size_t n = order.size();
  // The segment tests see corner points in mesh coordinates, as IsVisible hands them on.
  std::vector<zuVec2> scene(n), mesh(n);
  double extent = 0;
  bool finite = true;
  for (size_t i = 0; i < n; ++i) {
    scene[i] = GetCornerPoint(order[i]->vertex);
    mesh[i] = ToMesh(scene[i]);
    finite = finite && std::isfinite(mesh[i].x) && std::isfinite(mesh[i].y);
    extent = std::max({extent, std::fabs(double(mesh[i].x)), std::fabs(double(mesh[i].y))});
  }
  for (const tMeshEdge& e : boundaryEdges)
    for (int32_t v : {e.v0, e.v1})
      extent = std::max({extent, std::fabs(double(vertices[v].x)), std::fabs(double(vertices[v].y))});
  if (!finite) {
    // Placement made corners unusable as numbers: decide pair by pair the plain way.
    for (size_t q = 0; q < n; ++q)
      for (size_t r = q + 1; r < n; ++r)
        if (IsVisible(scene[q], scene[r])) {
          order[q]->visible.push_back(order[r]->id);
          order[r]->visible.push_back(order[q]->id);
        }
    FillLinkDistances();
    return;
  }
  std::vector<int32_t> cornerVertices(n);
  for (size_t i = 0; i < n; ++i) cornerVertices[i] = order[i]->vertex;
  // Kept between builds: a switch of triangles rebuilds the graph, and the buffers stay the same size.
  static thread_local tCornerWedges wedges;
  static thread_local tCornerWedges::tScratch scratch;
  static thread_local std::vector<tPairs> blockPairs;
  if (wedges.Prepare(mesh, cornerVertices, vertices, boundaryEdges)) {
    // Rows of corners a block at a time. Each block keeps its pairs in the order the plain loop
    // finds them, and the blocks are read in order.
    const size_t blocks = (n - 1 + kBlockRows - 1) / kBlockRows;
    if (blockPairs.size() < blocks) blockPairs.resize(blocks);
    wedges.Ready(scratch);
    tMidpointMemo memo(scene);
    auto onMesh = [this](const zuVec2& p) { return OnMeshInAnyOrder(p); };
    for (size_t b = 0; b < blocks; ++b) {
      tPairs& out = blockPairs[b];
      out.clear();
      for (size_t q = b * kBlockRows; q < std::min(n - 1, b * kBlockRows + kBlockRows); ++q) {
        const uint64_t* clear = wedges.From(q, scratch);
        // The clear later corners in ascending order: the bits above q.
        for (size_t w = (q + 1) >> 6; w * 64 < n; ++w) {
          uint64_t bits = clear[w];
          if (w == (q + 1) >> 6) bits &= ~uint64_t{0} << ((q + 1) & 63);
          for (; bits; bits &= bits - 1) {
            const size_t r = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
            if (memo.OnMesh(q, r, scene[q], scene[r], onMesh))
              out.emplace_back(static_cast<uint32_t>(q), static_cast<uint32_t>(r));
          }
        }
      }
    }
    std::vector<uint32_t> count(n, 0);
    size_t pairCount = 0;
    for (size_t b = 0; b < blocks; ++b) {
      pairCount += blockPairs[b].size();
      for (auto [q, r] : blockPairs[b]) {
        ++count[q];
        ++count[r];
      }
    }
    // Each list is sized once and written in place; ids are 2 up in corner order.
    std::vector<int32_t*> ids(n);
    std::vector<float*> steps(n);
    for (size_t i = 0; i < n; ++i) {
      order[i]->visible.resize(count[i]);
      order[i]->distance.resize(count[i]);
      ids[i] = order[i]->visible.data();
      steps[i] = order[i]->distance.data();
    }
    for (size_t b = 0; b < blocks; ++b)
      for (auto [q, r] : blockPairs[b]) {
        // The step length both ways at once: the distance does not depend on the order.
        const float d = Distance(scene[r], scene[q]);
        *ids[q]++ = static_cast<int32_t>(r) + 2;
        *steps[q]++ = d;
        *ids[r]++ = static_cast<int32_t>(q) + 2;
        *steps[r]++ = d;
      }
    wedges.Trim();
    if (pairCount > kKeptPairs) std::vector<tPairs>().swap(blockPairs);
    return;
  }
  wedges.Trim();
  const double eps = kRoundingSlack + kRoundingRelative * extent;

  const size_t edgeCount = boundaryEdges.size();
  std::vector<double> reach(edgeCount);  // nearest distance of each edge from q
  std::vector<int> firstBin(edgeCount), lastBin(edgeCount);
  std::vector<int32_t> near;             // edges tested for every r
  std::vector<uint32_t> binStart(kBins + 1);
  std::vector<int32_t> binItems;
  std::vector<int32_t> lastBlocker(kBins);
  std::vector<uint32_t> fill(kBins);
  std::vector<int32_t> binnedEdges;
  binnedEdges.reserve(edgeCount);
  // Edge ends as doubles, side by side, since every corner walks all of them.
  std::vector<double> ends(edgeCount * 4);
  for (size_t e = 0; e < edgeCount; ++e) {
    const zuVec2& a = vertices[boundaryEdges[e].v0];
    const zuVec2& b = vertices[boundaryEdges[e].v1];
    ends[4 * e] = a.x;
    ends[4 * e + 1] = a.y;
    ends[4 * e + 2] = b.x;
    ends[4 * e + 3] = b.y;
  }
  // The box of every corner from each one on: q's segments all lie in its box, so an edge clear of
  // that box (by more than rounding) can block none of them.
  std::vector<double> boxes(n * 4);
  for (size_t i = n; i-- > 0;) {
    double x = mesh[i].x, y = mesh[i].y;
    bool last = i + 1 == n;
    boxes[4 * i] = last ? x : std::min(x, boxes[4 * i + 4]);
    boxes[4 * i + 1] = last ? y : std::min(y, boxes[4 * i + 5]);
    boxes[4 * i + 2] = last ? x : std::max(x, boxes[4 * i + 6]);
    boxes[4 * i + 3] = last ? y : std::max(y, boxes[4 * i + 7]);
  }
  for (size_t q = 0; q + 1 < n; ++q) {
    const double qx = mesh[q].x, qy = mesh[q].y;
    near.clear();
    binnedEdges.clear();
    std::fill(binStart.begin(), binStart.end(), 0u);
    const double boxX0 = boxes[4 * q] - eps, boxY0 = boxes[4 * q + 1] - eps;
    const double boxX1 = boxes[4 * q + 2] + eps, boxY1 = boxes[4 * q + 3] + eps;
    for (size_t e = 0; e < edgeCount; ++e) {
      const double ax = ends[4 * e], ay = ends[4 * e + 1], bx = ends[4 * e + 2], by = ends[4 * e + 3];
      if (std::max(ax, bx) < boxX0 || std::min(ax, bx) > boxX1 || std::max(ay, by) < boxY0 ||
          std::min(ay, by) > boxY1)
        continue;
      if ((ax == qx && ay == qy) || (bx == qx && by == qy)) continue;  // shares q as an end: never crosses strictly
      double d = PointSegmentDistance(qx, qy, ax, ay, bx, by);
      reach[e] = d;
      if (d < 4 * eps) {
        near.push_back(static_cast<int32_t>(e));
        continue;
      }
      double pa = PseudoAngle(ax - qx, ay - qy), pb = PseudoAngle(bx - qx, by - qy);
      double lo = std::min(pa, pb), hi = std::max(pa, pb);
      if (hi - lo > 2) {  // the edge's short way round crosses direction 0
        std::swap(lo, hi);
        hi += 4;
      }
      // asin(x) <= 1.02 x for x <= 1/4, which d >= 4 eps guarantees.
      double widen = 1.1 * 1.02 * (eps / d) + 1e-9;
      lo -= widen;
      hi += widen;
      if (hi - lo >= 4) {
        near.push_back(static_cast<int32_t>(e));
        continue;
      }
      // Bins as a range on a circle: [first, last] with last possibly wrapping past kBins.
      int b0 = static_cast<int>(std::floor(lo / kBinWidth)), b1 = static_cast<int>(std::floor(hi / kBinWidth));
      binnedEdges.push_back(static_cast<int32_t>(e));
      firstBin[e] = b0;
      lastBin[e] = b1;
      for (int b = b0; b <= b1; ++b) ++binStart[Wrap(b) + 1];
    }
    for (int b = 0; b < kBins; ++b) binStart[b + 1] += binStart[b];
    binItems.resize(binStart[kBins]);
    std::copy(binStart.begin(), binStart.end() - 1, fill.begin());
    for (int32_t e : binnedEdges)
      for (int b = firstBin[e]; b <= lastBin[e]; ++b) binItems[fill[Wrap(b)]++] = e;

    auto crosses = [&](size_t r, int32_t e, double limit) {
      if (reach[e] > limit) return false;
      const tMeshEdge& edge = boundaryEdges[static_cast<size_t>(e)];
      return meshgeom::SegmentsCrossStrictly(mesh[q], mesh[r], vertices[edge.v0], vertices[edge.v1]);
    };
    // The edge that last blocked a sight line in each bin is tried first: neighbouring corners tend
    // to hide behind the same wall, and any one crossing decides the pair.
    std::fill(lastBlocker.begin(), lastBlocker.end(), -1);
    for (size_t r = q + 1; r < n; ++r) {
      double rx = mesh[r].x - qx, ry = mesh[r].y - qy;
      double limit = std::sqrt(rx * rx + ry * ry) + eps;
      int bin = BinOf(PseudoAngle(rx, ry));
      int32_t& cached = lastBlocker[static_cast<size_t>(bin)];
      bool blocked = cached != -1 && crosses(r, cached, limit);
      for (size_t i = 0; i < near.size() && !blocked; ++i) blocked = crosses(r, near[i], limit);
      for (uint32_t i = binStart[bin]; i < binStart[bin + 1] && !blocked; ++i) {
        if (crosses(r, binItems[i], limit)) {
          blocked = true;
          cached = binItems[i];
        }
      }
      // The midpoint test is dearer than most edge tests, so it runs only for pairs no edge blocks.
      if (blocked || !OnMesh((scene[q] + scene[r]) / 2.0f)) continue;
      order[q]->visible.push_back(order[r]->id);
      order[r]->visible.push_back(order[q]->id);
    }
  }
  FillLinkDistances();
}

void tMesh::FillLinkDistances() {
  for (auto& [vertex, l] : cornerMap) {
    l.distance.clear();
    l.distance.reserve(l.visible.size());
    zuVec2 from = GetCornerPoint(l.vertex);
    for (int32_t id : l.visible)
      l.distance.push_back(Distance(GetCornerPoint(cornersById[static_cast<size_t>(id - 2)]->vertex), from));
  }
}
