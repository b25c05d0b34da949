#pragma once
// Generated rooms for tests and benchmarks: a grid of square cells with rectangular obstacles
// (kept one cell apart from each other and from the walls, so the floor stays connected), every
// free cell split into two triangles along a diagonal that alternates in a checkerboard.
#include <cstdint>
#include <vector>

#include "tools/meshc/dcombo_source.h"

namespace meshc {

struct RoomSpec {
  int cols = 28;
  int rows = 22;
  int cell = 32;
  int obstacles = 12;
  int maxObstacleCells = 3;  // an obstacle is 1..max cells wide and high
  uint32_t seed = 1;
};

struct Room {
  Source source;
  // Free cells as (col, row), for sampling points on the floor.
  std::vector<std::pair<int, int>> freeCells;
  int cell = 0;
};

Room MakeRoom(const RoomSpec& spec);

}  // namespace meshc
