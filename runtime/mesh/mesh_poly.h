#pragma once
// The walk mesh's records: one triangle, one boundary edge, one corner of the visibility graph.
#include <cstdint>
#include <vector>

#include "framework/vec2.h"

struct tMeshPoly {
  int32_t vertex[3];
  int32_t neighbour[3];
  int32_t label;
  int32_t depth;
  zuVec2 centre;
  bool enabled;

  tMeshPoly() { Reset(); }
  void Reset();
  // Exactly two of this triangle's vertex entries occur among the other's (never itself).
  bool IsAdjacent(const tMeshPoly& other) const;
  // The first slot already holding n stops; else the first empty slot takes it; a full list ignores n.
  void AddNeighbour(int32_t n);
  // Two of the three vertices equal one of the edge's ends.
  bool HasEdge(int32_t a, int32_t b) const {
    // Inline: the boundary build asks this nine times per triangle.
    int hits = 0;
    for (int i = 0; i < 3; ++i) hits += (vertex[i] == a) | (vertex[i] == b);
    return hits == 2;
  }
  // The first two vertices (in this triangle's order) that the other shares; false when fewer.
  bool GetSharedVertices(const tMeshPoly& other, int32_t& e1, int32_t& e2) const;
};

struct tMeshEdge {
  int32_t v0;
  int32_t v1;
  void Normalise() {
    if (v0 > v1) {
      int32_t t = v0;
      v0 = v1;
      v1 = t;
    }
  }
  bool operator==(const tMeshEdge&) const = default;
};

struct tPathLink {
  int32_t id = 0;
  int32_t vertex = 0;
  // Ids of the corners visible from this one, ascending and unique.
  std::vector<int32_t> visible;
  // Distance to each of them, in the same order: the planner's step lengths.
  std::vector<float> distance;
};
