#pragma once
// Which corner pairs no boundary edge crosses strictly, decided a wedge at a time. Only for meshes
// whose corners are whole numbers spanning less than kMaxSpan a side, where the float crossing test
// is exact (see the .cpp); other meshes take the pair-by-pair route.
#include <cstdint>
#include <vector>

#include "framework/vec2.h"
#include "runtime/mesh/mesh_poly.h"

class tCornerWedges {
 public:
  // Products of two coordinate differences then stay below 2^23, so float sums of two are exact.
  static constexpr double kMaxSpan = 2895;
  static constexpr size_t kMaxSideWords = size_t{1} << 22;

  // Corner points as the crossing test sees them (mesh coordinates) and their vertex indices
  // (ascending). False when the numbers do not allow the wedge rules, or when a corner point is not
  // its vertex's own position (a placed mesh); then nothing else may be called.
  bool Prepare(const std::vector<zuVec2>& corners, const std::vector<int32_t>& cornerVertices,
               const std::vector<zuVec2>& vertices, const std::vector<tMeshEdge>& edges);
  // What one corner's pass writes.
  struct tScratch {
    std::vector<double> rel;     // every corner less q: x values, then y values
    std::vector<int32_t> binOf;  // each corner's direction bin, seen from the current q
    // Per bin b, the later corners filed in bins below b (bins + 1 sets), and the ones still clear.
    std::vector<uint64_t> below, alive;
    std::vector<uint64_t> binCorners;  // per bin, its own later corners while a q is filed
  };
  // Sizes a scratch for the current preparation (the wedges' own one is sized by Prepare).
  void Ready(tScratch& s) const;
  // One bit per corner (64 to a word); for every r > q it is set exactly when
  // SegmentsCrossStrictly(corner q, corner r, edge) holds for no boundary edge. The bits up to q
  // mean nothing. Valid until the next call with the same scratch; null when q is the last corner.
  const uint64_t* From(size_t q) { return From(q, scratch); }
  const uint64_t* From(size_t q, tScratch& s) const;
  size_t Words() const { return words; }
  // Lets go of the side sets when they are large; small ones are kept for the next Prepare.
  void Trim();

 private:
  const std::vector<zuVec2>* corners = nullptr;
  const std::vector<zuVec2>* vertices = nullptr;
  const std::vector<tMeshEdge>* edges = nullptr;
  int bins = 0;
  size_t words = 0;  // 64-bit words of one set of corners
  std::vector<double> cx, cy;
  // Straight runs of edges meeting end to end (each inner corner ends exactly two edges), taken
  // as one for finding candidates: a run's corners in order along it, and its edges in between.
  void BuildRuns(const std::vector<int32_t>& ends);
  std::vector<uint32_t> runStart;    // runs + 1 offsets into runCorners; run k has edges at runStart[k] - k
  std::vector<int32_t> runCorners;
  std::vector<int32_t> runEdges;
  std::vector<uint8_t> runEven;     // per run: its corners split it into equal steps exactly
  // The runs with corners on both sides of their line, as the candidate loop reads them.
  struct tRun {
    int32_t first = 0, last = 0;  // its end corners, in run order
    uint32_t corners = 0, edges = 0, steps = 0;  // offsets into runCorners and runEdges; edge count
    bool even = false;
    size_t sides = 0;  // offset of its left set in `sides`
    uint32_t wordsFrom[2] = {0, 0}, wordsTo[2] = {0, 0};  // words with corners left, right of it
  };
  std::vector<tRun> active;
  std::vector<int32_t> runEnds;     // the first and last corners of the active runs
  // Per run, the corners strictly left of its line (first to last corner), then those strictly right.
  std::vector<uint64_t> sides;
  tScratch scratch;
};
