/*
 * Compares triangles by vertex index, not position, and fills neighbour slots from the front, with
 * -1 marking a free one.
 */
#include "runtime/mesh/mesh_poly.h"

void tMeshPoly::Reset() {
  for (int i = 0; i < 3; ++i) {
    vertex[i] = -1;
    neighbour[i] = -1;
  }
  label = -1;
  depth = 0;
  centre = zuVec2(0.0f, 0.0f);
  enabled = true;
}

bool tMeshPoly::IsAdjacent(const tMeshPoly& other) const {
  if (&other == this) return false;
  int shared = 0;
  for (int i = 0; i < 3; ++i)
    if (vertex[i] == other.vertex[0] || vertex[i] == other.vertex[1] || vertex[i] == other.vertex[2]) ++shared;
  // {1,2,3} against {3,2,7} counts 2 and passes; the same three vertices in another order count 3
  // and fail.
  return shared == 2;
}

void tMeshPoly::AddNeighbour(int32_t n) {
  for (int i = 0; i < 3; ++i) {
    if (neighbour[i] == n) return;
    if (neighbour[i] == -1) {
      neighbour[i] = n;
      return;
    }
  }
}

bool tMeshPoly::GetSharedVertices(const tMeshPoly& other, int32_t& e1, int32_t& e2) const {
  int found = 0;
  int32_t got[2] = {-1, -1};
  for (int i = 0; i < 3 && found < 2; ++i)
    if (vertex[i] == other.vertex[0] || vertex[i] == other.vertex[1] || vertex[i] == other.vertex[2])
      got[found++] = vertex[i];
  // e1 and e2 are left untouched here, so callers may read them only after true.
  if (found < 2) return false;
  e1 = got[0];
  e2 = got[1];
  return true;
}
