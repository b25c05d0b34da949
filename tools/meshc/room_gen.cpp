/*
 * Builds a repeatable grid room from a RoomSpec in two passes over shared state: obstacles are
 * marked in a grid of blocked cells, then the cells left free are turned into triangles. Vertices
 * are created on demand and shared between neighbouring cells, so the mesh is connected by index.
 * The same spec gives the same room.
 */
#include "tools/meshc/room_gen.h"

#include <random>

namespace meshc {

Room MakeRoom(const RoomSpec& spec) {
  Room room;
  room.cell = spec.cell;
  std::vector<char> blocked(static_cast<size_t>(spec.cols * spec.rows), 0);
  auto at = [&](int c, int r) -> char& { return blocked[static_cast<size_t>(r * spec.cols + c)]; };
  std::mt19937 rng(spec.seed);
  int placed = 0;
  for (int attempt = 0; placed < spec.obstacles && attempt < spec.obstacles * 200; ++attempt) {
    int w = 1 + static_cast<int>(rng() % spec.maxObstacleCells);
    int h = 1 + static_cast<int>(rng() % spec.maxObstacleCells);
    // Keeps both moduli below at 2 or more. With cols 28 and w 3, c0 falls in 1..24, so the
    // obstacle and its ring stay inside the grid.
    if (spec.cols - w - 2 < 1 || spec.rows - h - 2 < 1) break;
    int c0 = 1 + static_cast<int>(rng() % (spec.cols - w - 1));
    int r0 = 1 + static_cast<int>(rng() % (spec.rows - h - 1));
    if (c0 + w >= spec.cols || r0 + h >= spec.rows) continue;
    bool clear = true;  // the obstacle and a ring of one cell round it must be free
    for (int r = r0 - 1; r <= r0 + h && clear; ++r)
      for (int c = c0 - 1; c <= c0 + w && clear; ++c) clear = !at(c, r);
    if (!clear) continue;
    for (int r = r0; r < r0 + h; ++r)
      for (int c = c0; c < c0 + w; ++c) at(c, r) = 1;
    ++placed;
  }
  std::vector<int32_t> vertexOf(static_cast<size_t>((spec.cols + 1) * (spec.rows + 1)), -1);
  // A corner gets its index when a free cell first uses it, so corners inside an obstacle get
  // none. Indices are 16 bits wide; the default room needs at most 29 * 23 = 667.
  auto vertex = [&](int c, int r) -> uint16_t {
    int32_t& v = vertexOf[static_cast<size_t>(r * (spec.cols + 1) + c)];
    if (v < 0) {
      v = static_cast<int32_t>(room.source.vertices.size());
      room.source.vertices.push_back({static_cast<int16_t>(c * spec.cell), static_cast<int16_t>(r * spec.cell)});
    }
    return static_cast<uint16_t>(v);
  };
  for (int r = 0; r < spec.rows; ++r)
    for (int c = 0; c < spec.cols; ++c) {
      if (at(c, r)) continue;
      room.freeCells.emplace_back(c, r);
      uint16_t a = vertex(c, r), b = vertex(c + 1, r), d = vertex(c + 1, r + 1), e = vertex(c, r + 1);
      Triangle t1, t2;
      // Both splits wind their triangles the same way round.
      if ((c + r) % 2 == 0) {
        t1.v[0] = a, t1.v[1] = b, t1.v[2] = d;
        t2.v[0] = a, t2.v[1] = d, t2.v[2] = e;
      } else {
        t1.v[0] = a, t1.v[1] = b, t1.v[2] = e;
        t2.v[0] = b, t2.v[1] = d, t2.v[2] = e;
      }
      // The cell at freeCells[k] owns triangles 2k and 2k + 1.
      room.source.triangles.push_back(t1);
      room.source.triangles.push_back(t2);
    }
  return room;
}

}  // namespace meshc
