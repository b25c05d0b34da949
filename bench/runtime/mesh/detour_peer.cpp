/*
 * Turns a room's triangles into a Detour navigation mesh, either one polygon per triangle or
 * through the full Recast voxel pipeline, and finds routes on it. Both builders fill a
 * dtNavMeshCreateParams, have Detour pack it into one block and hand that block to Finish, which
 * sets up the mesh, the query object and the filter. Query uses all three, so it needs a build
 * that returned true.
 */
#ifdef GARVO_HAVE_RECAST
#include "detour_peer.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <map>

namespace bench_mesh {
namespace {
constexpr int kMaxPath = 4096;
// The search node pool; 65535 is the most that Detour's 16-bit node index allows.
constexpr int kMaxNodes = 65535;
// Half sizes of the box searched around each end. Query asks at y = 0 while BuildFromTriangles
// lays its mesh at y = -1, so the vertical reach must cover that gap.
constexpr float kHalfExtents[3] = {2.0f, 4.0f, 2.0f};
}  // namespace

// Defined here, with the destructor, because unique_ptr needs the complete dtQueryFilter and the
// header only declares it.
DetourPeer::DetourPeer() = default;

DetourPeer::~DetourPeer() {
  // The query keeps a pointer to the mesh, so it goes first. Both calls accept null, which covers
  // an object that was never built.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(nav);
}

bool DetourPeer::Finish(unsigned char* data, int size) {
  nav = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the block to the mesh, which frees it with the tile; callers must not
  // free it after a successful init.
  if (dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) return false;
  query = dtAllocNavMeshQuery();
  if (dtStatusFailed(query->init(nav, kMaxNodes))) return false;
  filter = std::make_unique<dtQueryFilter>();
  return true;
}

bool DetourPeer::BuildFromTriangles(const meshc::Source& s, bool flipWinding) {
  const int nvp = 3;
  std::vector<unsigned short> verts;
  float maxX = 0, maxZ = 0;
  for (const auto& v : s.vertices) {
    // Detour takes vertices as unsigned 16-bit grid units. With cs = ch = 1 and bmin x and z at 0,
    // one unit equals one world unit, so coordinates must be non-negative and fit 16 bits.
    verts.insert(verts.end(), {static_cast<unsigned short>(v.x), 0, static_cast<unsigned short>(v.y)});
    maxX = std::max<float>(maxX, v.x);
    maxZ = std::max<float>(maxZ, v.y);
  }
  // Each polygon has nvp vertex indices followed by nvp neighbour indices: triangle 2 owns entries
  // 12 to 17, with its neighbours in 15 to 17. The 0xffff left in a neighbour slot marks a wall.
  // Detour reads bit 0x8000 there as a border, so triangle numbers must stay below it.
  std::vector<unsigned short> polys(s.triangles.size() * 2 * nvp, 0xffff);
  std::map<std::pair<int, int>, std::vector<int>> edgeOwners;
  for (size_t i = 0; i < s.triangles.size(); ++i) {
    const auto& t = s.triangles[i];
    int v[3] = {t.v[0], flipWinding ? t.v[2] : t.v[1], flipWinding ? t.v[1] : t.v[2]};
    for (int k = 0; k < 3; ++k) {
      polys[i * 2 * nvp + k] = static_cast<unsigned short>(v[k]);
      int a = v[k], b = v[(k + 1) % 3];
      // The key is sorted because two adjacent triangles run along their shared edge in opposite
      // directions: 7 to 3 and 3 to 7 both land under {3, 7}.
      edgeOwners[{std::min(a, b), std::max(a, b)}].push_back(static_cast<int>(i));
    }
  }
  // Linking needs a second pass, since an edge's other owner may come later in the list. Slot k
  // belongs to the edge from vertex k to vertex k + 1.
  for (size_t i = 0; i < s.triangles.size(); ++i)
    for (int k = 0; k < 3; ++k) {
      int a = polys[i * 2 * nvp + k], b = polys[i * 2 * nvp + (k + 1) % 3];
      for (int o : edgeOwners[{std::min(a, b), std::max(a, b)}])
        if (o != static_cast<int>(i)) polys[i * 2 * nvp + nvp + k] = static_cast<unsigned short>(o);
    }
  // The default filter accepts a polygon only if it has some flag set, so 0 here would make every
  // polygon impassable.
  std::vector<unsigned short> flags(s.triangles.size(), 1);
  std::vector<unsigned char> areas(s.triangles.size(), 0);
  dtNavMeshCreateParams p{};
  p.verts = verts.data();
  p.vertCount = static_cast<int>(s.vertices.size());
  p.polys = polys.data();
  p.polyFlags = flags.data();
  p.polyAreas = areas.data();
  p.polyCount = static_cast<int>(s.triangles.size());
  p.nvp = nvp;
  p.bmin[0] = 0, p.bmin[1] = -1, p.bmin[2] = 0;
  p.bmax[0] = maxX, p.bmax[1] = 1, p.bmax[2] = maxZ;
  p.walkableHeight = 2, p.walkableRadius = 0, p.walkableClimb = 1;
  p.cs = 1, p.ch = 1;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  // Fails for an empty mesh and for 0xffff or more vertices.
  if (!dtCreateNavMeshData(&p, &data, &size)) return false;
  polyCount = p.polyCount;
  return Finish(data, size);
}

bool DetourPeer::BuildWithRecast(const meshc::Source& s, float cs) {
  std::vector<float> verts;
  float bmin[3] = {0, -1, 0}, bmax[3] = {0, 2, 0};
  for (const auto& v : s.vertices) {
    verts.insert(verts.end(), {static_cast<float>(v.x), 0.0f, static_cast<float>(v.y)});
    bmax[0] = std::max<float>(bmax[0], v.x);
    bmax[2] = std::max<float>(bmax[2], v.y);
  }
  std::vector<int> tris;
  // Recast takes triangles whose normal points up (+y): in our (x, y) -> (x, 0, y) mapping that
  // is the reverse of the compiler's winding.
  for (const auto& t : s.triangles) tris.insert(tris.end(), {t.v[0], t.v[2], t.v[1]});
  const float ch = 0.5f;
  // Counted in voxels of height ch: 4 * 0.5 = 2 and 2 * 0.5 = 1 world units, the same values
  // BuildFromTriangles passes.
  const int walkableHeight = 4, walkableClimb = 2;
  int w = 0, h = 0;
  rcCalcGridSize(bmin, bmax, cs, &w, &h);
  rcContext ctx(false);
  rcHeightfield* hf = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* cset = rcAllocContourSet();
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  // From here each step runs only if the earlier ones succeeded, yet control still reaches the
  // frees at the end.
  bool ok = rcCreateHeightfield(&ctx, *hf, w, h, bmin, bmax, cs, ch);
  std::vector<unsigned char> areas(s.triangles.size(), 0);
  const int nt = static_cast<int>(s.triangles.size());
  // Marks triangles that face up within 45 degrees; the others keep area 0, which is unwalkable.
  // This is why the winding was reversed above.
  rcMarkWalkableTriangles(&ctx, 45.0f, verts.data(), static_cast<int>(s.vertices.size()), tris.data(), nt, areas.data());
  ok = ok && rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(s.vertices.size()), tris.data(), areas.data(), nt,
                                  *hf, walkableClimb);
  ok = ok && rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf, *chf);
  ok = ok && rcBuildDistanceField(&ctx, *chf);
  ok = ok && rcBuildRegions(&ctx, *chf, 0, 8, 20);
  // The edge limit is in cells: at cs = 2 it is 12 / 2 = 6.
  ok = ok && rcBuildContours(&ctx, *chf, 1.3f, static_cast<int>(12 / cs), *cset);
  ok = ok && rcBuildPolyMesh(&ctx, *cset, 6, *pmesh);
  ok = ok && rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cs * 6, ch, *dmesh);
  unsigned char* data = nullptr;
  int size = 0;
  if (ok) {
    // Recast leaves the flags at 0, which the query filter would reject.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = walkableHeight * ch;
    p.walkableRadius = 0;
    p.walkableClimb = walkableClimb * ch;
    std::copy(pmesh->bmin, pmesh->bmin + 3, p.bmin);
    std::copy(pmesh->bmax, pmesh->bmax + 3, p.bmax);
    p.cs = cs;
    p.ch = ch;
    p.buildBvTree = true;
    polyCount = pmesh->npolys;
    ok = dtCreateNavMeshData(&p, &data, &size);
  }
  // The packed block holds its own copy, so the Recast objects can go whether or not the build
  // worked.
  rcFreeHeightField(hf);
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(cset);
  rcFreePolyMesh(pmesh);
  rcFreePolyMeshDetail(dmesh);
  return ok && Finish(data, size);
}

bool DetourPeer::Query(const zuVec2& a, const zuVec2& b, std::vector<zuVec2>& route) {
  route.clear();
  float pa[3] = {a.x, 0, a.y}, pb[3] = {b.x, 0, b.y}, na[3], nb[3];
  dtPolyRef ra = 0, rb = 0;
  // Snaps the end onto the mesh; the reference stays 0 when no polygon lies within the box.
  query->findNearestPoly(pa, kHalfExtents, filter.get(), &ra, na);
  query->findNearestPoly(pb, kHalfExtents, filter.get(), &rb, nb);
  if (!ra || !rb) return false;
  // Static to keep about 64 KB off the stack; the buffers are shared by all peers, so queries must
  // not overlap.
  static dtPolyRef path[kMaxPath];
  static float straight[kMaxPath * 3];
  int n = 0, ns = 0;
  dtStatus status = query->findPath(ra, rb, na, nb, filter.get(), path, &n, kMaxPath);
  // A partial path (the goal was not reached) does not count as a route.
  if (dtStatusFailed(status) || (status & DT_PARTIAL_RESULT) || n == 0) return false;
  // Pulls the polygon corridor tight into corner points, listed from start to goal as x, y, z
  // triples; the loop below drops y.
  query->findStraightPath(na, nb, path, n, straight, nullptr, nullptr, &ns, kMaxPath);
  for (int i = 0; i < ns; ++i) route.emplace_back(straight[i * 3], straight[i * 3 + 2]);
  return ns > 0;
}

}  // namespace bench_mesh
#endif
