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
#include "runtime/mesh/corner_wedges.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/mesh/mesh_geometry.h"

namespace {

// A cheap angle in [0, 4) for a full turn; never decreasing as the true angle grows, also after rounding.
inline double PseudoAngle(double dx, double dy) {
  double s = std::fabs(dx) + std::fabs(dy);
  double p = dy / (s == 0 ? 1.0 : s);
  double right = p >= 0 ? p : 4 + p;
  return dx >= 0 ? right : 2 - p;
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
  std::vector<int32_t> ends(e.size() * 2);
  for (size_t i = 0; i < e.size(); ++i)
    for (int k = 0; k < 2; ++k) {
      int32_t vertex = k == 0 ? e[i].v0 : e[i].v1;
      auto it = std::lower_bound(cornerVertices.begin(), cornerVertices.end(), vertex);
      if (it == cornerVertices.end() || *it != vertex) return false;
      ends[2 * i + static_cast<size_t>(k)] = static_cast<int32_t>(it - cornerVertices.begin());
    }

  bins = 64;
  while (bins < 256 && static_cast<size_t>(bins) * 4 < n) bins *= 2;
  words = (n + 63) / 64;
  cx.resize(n);
  cy.resize(n);
  for (size_t i = 0; i < n; ++i) {
    cx[i] = c[i].x;
    cy[i] = c[i].y;
  }
  BuildRuns(ends);
  const size_t runs = runStart.size() - 1;
  runEven.assign(runs, 1);
  for (size_t k = 0; k < runs; ++k) {
    const size_t first = runStart[k], m = runStart[k + 1] - first - 1;
    const size_t ia = static_cast<size_t>(runCorners[first]), ib = static_cast<size_t>(runCorners[first + m]);
    const double ex = cx[ib] - cx[ia], ey = cy[ib] - cy[ia];
    for (size_t j = 1; j < m && runEven[k]; ++j) {
      const size_t c = static_cast<size_t>(runCorners[first + j]);
      runEven[k] = (cx[c] - cx[ia]) * double(m) == double(j) * ex && (cy[c] - cy[ia]) * double(m) == double(j) * ey;
    }
  }
  // The side sets grow with runs times corners; a mesh that would need more than 32 MB of them
  // takes the pair-by-pair route.
  if (runs * 2 * words > kMaxSideWords) return false;
  sides.resize(runs * 2 * words);  // every word is written below
  active.clear();
  for (size_t k = 0; k < runs; ++k) {
    const size_t ia = static_cast<size_t>(runCorners[runStart[k]]), ib = static_cast<size_t>(runCorners[runStart[k + 1] - 1]);
    const double ax = cx[ia], ay = cy[ia], ex = cx[ib] - ax, ey = cy[ib] - ay;
    uint64_t* left = &sides[k * 2 * words];
    uint64_t* right = left + words;
    uint64_t anyLeft = 0, anyRight = 0;
    // A word of sides at a time, without a branch per corner.
    for (size_t w = 0; w < words; ++w) {
      uint64_t l = 0, rt = 0;
      const size_t end = std::min(n, w * 64 + 64);
      size_t r = w * 64;
#if defined(__SSE2__)
      const __m128d vax = _mm_set1_pd(ax), vay = _mm_set1_pd(ay), vex = _mm_set1_pd(ex), vey = _mm_set1_pd(ey);
      // Two pairs a turn: fewer loop counts per corner.
#pragma GCC unroll 2
      for (; r + 2 <= end; r += 2) {
        const __m128d side = _mm_sub_pd(_mm_mul_pd(vex, _mm_sub_pd(_mm_loadu_pd(&cy[r]), vay)),
                                        _mm_mul_pd(vey, _mm_sub_pd(_mm_loadu_pd(&cx[r]), vax)));
        l |= static_cast<uint64_t>(_mm_movemask_pd(_mm_cmpgt_pd(side, _mm_setzero_pd()))) << (r & 63);
        rt |= static_cast<uint64_t>(_mm_movemask_pd(_mm_cmplt_pd(side, _mm_setzero_pd()))) << (r & 63);
      }
#endif
      for (; r < end; ++r) {
        const double side = ex * (cy[r] - ay) - ey * (cx[r] - ax);
        l |= static_cast<uint64_t>(side > 0) << (r & 63);
        rt |= static_cast<uint64_t>(side < 0) << (r & 63);
      }
      left[w] = l;
      right[w] = rt;
      anyLeft |= l;
      anyRight |= rt;
    }
    // A run with every corner on one side (or on its line) separates no pair.
    if (anyLeft && anyRight) {
      tRun run;
      run.first = runCorners[runStart[k]];
      run.last = runCorners[runStart[k + 1] - 1];
      run.corners = runStart[k];
      run.edges = runStart[k] - static_cast<uint32_t>(k);
      run.steps = runStart[k + 1] - runStart[k] - 1;
      run.even = runEven[k] != 0;
      run.sides = k * 2 * words;
      // The words that hold any corner of each side: the rest are skipped from every q.
      for (int side = 0; side < 2; ++side) {
        const uint64_t* set = side == 0 ? left : right;
        uint32_t lo = 0, hi = static_cast<uint32_t>(words);
        while (lo < hi && set[lo] == 0) ++lo;
        while (hi > lo && set[hi - 1] == 0) --hi;
        run.wordsFrom[side] = lo;
        run.wordsTo[side] = hi;
      }
      active.push_back(run);
    }
  }
  runEnds.clear();
  for (const tRun& run : active) {
    runEnds.push_back(run.first);
    runEnds.push_back(run.last);
  }
  std::sort(runEnds.begin(), runEnds.end());
  runEnds.erase(std::unique(runEnds.begin(), runEnds.end()), runEnds.end());
  Ready(scratch);
  return true;
}

void tCornerWedges::Ready(tScratch& s) const {
  const size_t n = cx.size(), binWords = (static_cast<size_t>(bins) + 1) * words;
  s.binOf.resize(n);
  s.rel.resize(2 * n);
  s.below.resize(binWords);
  s.binCorners.assign(binWords, 0);
  s.alive.resize(words);
}

void tCornerWedges::Trim() {
  constexpr size_t kKeptWords = size_t{1} << 16;  // 512 KB
  if (sides.capacity() > kKeptWords) std::vector<uint64_t>().swap(sides);
}

void tCornerWedges::BuildRuns(const std::vector<int32_t>& ends) {
  const size_t n = cx.size(), edgeCount = ends.size() / 2;
  // The edges at each corner, up to two; a third marks the corner as a junction.
  std::vector<int32_t> at(n * 2, -1);
  std::vector<uint8_t> degree(n, 0);
  for (size_t i = 0; i < edgeCount; ++i)
    for (int k = 0; k < 2; ++k) {
      size_t c = static_cast<size_t>(ends[2 * i + static_cast<size_t>(k)]);
      if (degree[c] < 2) at[2 * c + degree[c]] = static_cast<int32_t>(i);
      if (degree[c] < 3) ++degree[c];
    }
  auto other = [&](size_t edge, size_t c) { return static_cast<size_t>(ends[2 * edge] == static_cast<int32_t>(c) ? ends[2 * edge + 1] : ends[2 * edge]); };
  // The run goes on through corner c from edge `from` when c ends exactly one other edge, that edge
  // lies on the same line and leaves c the opposite way.
  auto next = [&](size_t from, size_t c) -> int32_t {
    if (degree[c] != 2) return -1;
    size_t e2 = static_cast<size_t>(at[2 * c] == static_cast<int32_t>(from) ? at[2 * c + 1] : at[2 * c]);
    if (e2 == from) return -1;
    size_t a = other(from, c), b = other(e2, c);
    double ux = cx[a] - cx[c], uy = cy[a] - cy[c], vx = cx[b] - cx[c], vy = cy[b] - cy[c];
    if ((ux == 0 && uy == 0) || (vx == 0 && vy == 0)) return -1;
    if (ux * vy - uy * vx != 0 || ux * vx + uy * vy >= 0) return -1;
    return static_cast<int32_t>(e2);
  };
  std::vector<uint8_t> used(edgeCount, 0);
  runStart.assign(1, 0);
  runCorners.clear();
  runEdges.clear();
  for (size_t i = 0; i < edgeCount; ++i) {
    if (used[i]) continue;
    // Back from the edge's first end to the run's first edge and corner (runs are straight and
    // never turn back, so they cannot close; the count only guards).
    size_t edge = i, c = static_cast<size_t>(ends[2 * i]);
    for (size_t guard = 0; guard < edgeCount; ++guard) {
      int32_t e2 = next(edge, c);
      if (e2 < 0 || used[static_cast<size_t>(e2)] || static_cast<size_t>(e2) == i) break;
      edge = static_cast<size_t>(e2);
      c = other(edge, c);
    }
    // c is now the run's first corner and edge its first edge.
    runCorners.push_back(static_cast<int32_t>(c));
    for (;;) {
      used[edge] = 1;
      runEdges.push_back(static_cast<int32_t>(edge));
      c = other(edge, c);
      runCorners.push_back(static_cast<int32_t>(c));
      int32_t e2 = next(edge, c);
      if (e2 < 0 || used[static_cast<size_t>(e2)]) break;
      edge = static_cast<size_t>(e2);
    }
    runStart.push_back(static_cast<uint32_t>(runCorners.size()));
  }
}

const uint64_t* tCornerWedges::From(size_t q, tScratch& s) const {
  const size_t n = cx.size();
  if (q + 1 >= n) return nullptr;
  const double qx = cx[q], qy = cy[q];
  // Corners relative to q; directions are needed for the later corners and the ends of the runs.
  double* const dx = s.rel.data();
  double* const dy = dx + n;
  // The same bins as BinOf, written without branches: two corners at a time where the machine has
  // the vector unit (the same IEEE operations as one at a time, so the same bins), the rest singly.
  const double scale = bins / 4;
  const double top = bins - 1;
  int32_t* const out = s.binOf.data();
  size_t c = q + 1;
#if defined(__SSE2__)
  {
    const __m128d vqx = _mm_set1_pd(qx), vqy = _mm_set1_pd(qy);
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffll));
    const __m128d zero = _mm_setzero_pd(), one = _mm_set1_pd(1.0), two = _mm_set1_pd(2.0), four = _mm_set1_pd(4.0);
    const __m128d vscale = _mm_set1_pd(scale), vtop = _mm_set1_pd(top);
    auto pick = [](__m128d mask, __m128d yes, __m128d no) { return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no)); };
    // Two pairs a turn: fewer loop counts per corner.
#pragma GCC unroll 2
    for (; c + 2 <= n; c += 2) {
      const __m128d x = _mm_sub_pd(_mm_loadu_pd(&cx[c]), vqx);
      const __m128d y = _mm_sub_pd(_mm_loadu_pd(&cy[c]), vqy);
      _mm_storeu_pd(&dx[c], x);
      _mm_storeu_pd(&dy[c], y);
      const __m128d sum = _mm_add_pd(_mm_and_pd(x, magnitude), _mm_and_pd(y, magnitude));
      const __m128d p = _mm_div_pd(y, pick(_mm_cmpeq_pd(sum, zero), one, sum));
      const __m128d right = pick(_mm_cmplt_pd(p, zero), _mm_add_pd(four, p), p);
      const __m128d angle = _mm_mul_pd(pick(_mm_cmplt_pd(x, zero), _mm_sub_pd(two, p), right), vscale);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(&out[c]), _mm_cvttpd_epi32(_mm_min_pd(angle, vtop)));
    }
  }
#endif
  for (; c < n; ++c) {
    const double x = dx[c] = cx[c] - qx, y = dy[c] = cy[c] - qy;
    const double sum = std::fabs(x) + std::fabs(y);
    const double p = y / (sum == 0 ? 1.0 : sum);
    const double right = p >= 0 ? p : 4 + p;
    const double angle = (x >= 0 ? right : 2 - p) * scale;
    out[c] = static_cast<int32_t>(angle < top ? angle : top);
  }
  // The ends are sorted: past q they are later corners, done above.
  for (const int32_t* e = runEnds.data(); e != runEnds.data() + runEnds.size() && static_cast<size_t>(*e) <= q; ++e) {
    const size_t c = static_cast<size_t>(*e);
    dx[c] = cx[c] - qx;
    dy[c] = cy[c] - qy;
    out[c] = BinOf(dx[c], dy[c], bins);
  }
  // Only words holding later corners take part. Each word keeps its bins side by side.
  const size_t w0 = (q + 1) >> 6, stride = static_cast<size_t>(bins) + 1;
  uint64_t* const sets = s.below.data();
  uint64_t* const own = s.binCorners.data();
  uint64_t* const alive = s.alive.data();
  // First each bin's own corners (own is all zero between calls), then the running union, which
  // also empties own again.
  for (size_t w = w0; w < words; ++w) {
    uint64_t* const mine = own + w * stride;
    size_t r = std::max(q + 1, w * 64);
    const size_t end = std::min(n, w * 64 + 64);
#pragma GCC unroll 4
    for (uint64_t bit = uint64_t{1} << (r & 63); r < end; ++r, bit <<= 1) mine[out[r]] |= bit;
  }
  for (size_t w = w0; w < words; ++w) {
    uint64_t* row = sets + w * stride;
    uint64_t* mine = own + w * stride;
    uint64_t union_ = 0;
    row[0] = 0;
    // Bins come in multiples of 64: unrolled, the loop's own count costs less than the union.
#pragma GCC unroll 8
    for (size_t b = 0; b + 1 < stride; ++b) {
      row[b + 1] = union_ |= mine[b];
      mine[b] = 0;
    }
    alive[w] = union_;
  }

  const zuVec2& pq = (*corners)[q];
  const size_t qw = q >> 6;
  const unsigned qshift = static_cast<unsigned>(q & 63);
  for (const tRun& run : active) {
    const uint64_t* left = &sides[run.sides];
    const uint64_t* right = left + words;
    const bool qLeft = (left[qw] >> qshift) & 1;
    if ((((left[qw] | right[qw]) >> qshift) & 1) == 0) continue;  // q on the run's line: nothing crosses properly
    const uint64_t* beyond = qLeft ? right : left;
    const size_t wEnd = run.wordsTo[qLeft ? 1 : 0];
    const size_t wStart = std::max<size_t>(w0, run.wordsFrom[qLeft ? 1 : 0]);
    if (wStart >= wEnd) continue;  // nothing beyond the run comes after q
    const int32_t* runCorner = &runCorners[run.corners];
    const int32_t* runEdge = &runEdges[run.edges];
    const size_t last = run.steps;
    // With q left of the run's line its ends run counter-clockwise about q; else the other way.
    const size_t ia = static_cast<size_t>(qLeft ? run.first : run.last), ib = static_cast<size_t>(qLeft ? run.last : run.first);
    const size_t b0 = static_cast<size_t>(out[ia]), b1 = static_cast<size_t>(out[ib]) + 1;
    const uint64_t wraps = b0 < b1 ? 0 : ~uint64_t{0};
    const double ax = dx[ia], ay = dy[ia], bx = dx[ib], by = dy[ib];
    // Where q-r meets the run's line, seen from q: t = cross(a, b) / (wa + wb) along q-r (the
    // same for every r), and wa / (wa + wb) of the way from the run's first end to its other.
    const double ab = ax * by - ay * bx;
    const double steps = double(last);
    for (size_t w = wStart; w < wEnd; ++w) {
      // Most words hold no clear corner beyond the run: those are passed over before the bins.
      uint64_t clear = alive[w];
      const uint64_t pool = beyond[w] & clear;
      if (pool == 0) continue;
      const uint64_t* row = sets + w * stride;
      // The bins from b0 up to b1, wrapping past the last bin when b1 comes first (alive holds
      // only later corners, so the wrap needs no mask of its own).
      const uint64_t lo = row[b0], hi = row[b1];
      uint64_t cand = ((hi & ~lo) | (wraps & (hi | ~lo))) & pool;
      while (cand) {
        const size_t r = w * 64 + static_cast<size_t>(__builtin_ctzll(cand));
        cand &= cand - 1;
        const double rx = dx[r], ry = dy[r];
        const double wa = ax * ry - ay * rx, wb = rx * by - ry * bx;
        if (!(wa > 0 && wb > 0)) continue;
        // q-r meets the run's line between its ends. The corners along the run change side of q-r
        // once; where one lies on q-r, no edge of the run is crossed properly. Else the edge
        // between the last corner on the first side and the next one is the only candidate.
        // Every value here is an exact integer, so the place of the crossing is known exactly:
        // along q-r (t) and along the edge (u, as the share `part` of `span`).
        const double whole = wa + wb;
        size_t at = 0;
        double part, span;
        if (run.even) {
          // Equal steps: the crossing lies from0 * steps / whole steps from the run's corner 0.
          const double from0 = (qLeft ? wa : wb) * steps;
          // A positive quotient truncates to its floor. Its rounding (far below 1e-12 here) only
          // matters near a whole step: well away from one, the crossing is surely inside that edge
          // by more than the deep margin below, and its place needs no more than that.
          const double x = from0 / whole;
          int64_t step = static_cast<int64_t>(x);
          const double fraction = x - double(step);
          constexpr double kSurelyInside = 2.5e-4;
          if (fraction >= kSurelyInside && fraction <= 1 - kSurelyInside) {
            at = static_cast<size_t>(step);
            part = span = 1;
          } else {
            // Near a step: the exact products decide which edge, and whether q-r meets the corner.
            step = std::min(step, static_cast<int64_t>(last) - 1);
            if (double(step) * whole > from0) --step;
            else if (double(step + 1) * whole <= from0 && step + 1 < static_cast<int64_t>(last)) ++step;
            at = static_cast<size_t>(step);
            part = from0 - double(step) * whole;
            if (part == 0 && at > 0) continue;  // through an inner corner of the run
            span = whole;
            part = std::min(part, span - part);
          }
        } else if (last > 1) {
          // The sides change linearly along the straight run, exactly, so the change is found by
          // halving: at stays on the first side, hi is the first corner that is not.
          auto sideOf = [&](size_t j) {
            const size_t c = static_cast<size_t>(runCorner[j]);
            return rx * (cy[c] - qy) - ry * (cx[c] - qx);
          };
          const bool firstPositive = sideOf(0) > 0;
          size_t hiCorner = last;
          double sn = 0;
          while (hiCorner - at > 1) {
            const size_t mid = at + (hiCorner - at) / 2;
            const double sm = sideOf(mid);
            if (sm != 0 && (sm > 0) == firstPositive) {
              at = mid;
            } else {
              hiCorner = mid;
              sn = sm;
            }
          }
          if (hiCorner < last && sn == 0) continue;
          const double s0 = std::fabs(sideOf(at)), s1 = std::fabs(sideOf(at + 1));
          part = std::min(s0, s1);
          span = s0 + s1;
        } else {
          part = std::min(wa, wb);
          span = whole;
        }
        // Well inside both segments (by twice the test's margin) the float test surely says
        // "crosses": its quotients are these exact ratios, rounded once.
        constexpr double kDeep = 5000;
        bool blocked;
        if (part * kDeep >= span && ab * kDeep >= whole && (whole - ab) * kDeep >= whole) {
          blocked = true;
        } else {
          const tMeshEdge& edge = (*edges)[static_cast<size_t>(runEdge[at])];
          blocked = meshgeom::SegmentsCrossStrictly(pq, (*corners)[r], (*vertices)[static_cast<size_t>(edge.v0)],
                                                    (*vertices)[static_cast<size_t>(edge.v1)]);
        }
        if (blocked) clear &= ~(uint64_t{1} << (r & 63));
      }
      alive[w] = clear;
    }
  }
  return alive;
}
