// Cheat-mode drawing of walk meshes and of the latest planned route. Vertex lists are built per call
// and go when the call returns: this runs only while a developer is looking.
#include <cmath>
#include <vector>

#include "framework/render_helpers.h"
#include "platform/render/renderer.h"
#include "runtime/mesh/mesh.h"
#include "runtime/mesh/path_finder.h"

namespace {

using engine::TIntRect;
using engine::TPackedColor;
using engine::TRenderer;
using engine::TVertex;

// Nothing masks the channels, so each must lie in 0 to 255 or it spills into its neighbour. Alpha
// is passed last but lands in the top byte: Argb(255, 0, 255, 128) gives 0x80FF00FF.
constexpr TPackedColor Argb(unsigned r, unsigned g, unsigned b, unsigned a) { return a << 24 | r << 16 | g << 8 | b; }

constexpr TPackedColor kEnabledFill = Argb(255, 0, 255, 128);
constexpr TPackedColor kDisabledFill = Argb(0, 0, 255, 128);
constexpr TPackedColor kEnabledHalo = Argb(255, 255, 255, 8);
constexpr TPackedColor kDisabledHalo = Argb(0, 0, 255, 8);
constexpr TPackedColor kRouteColour = Argb(255, 0, 0, 255);
constexpr TPackedColor kMarkColour = Argb(0, 255, 0, 255);

// The halo's eight nudges, in the order they are drawn.
constexpr float kHaloSteps[8][2] = {{0, 2}, {-2, 2}, {-2, 0}, {-2, -2}, {0, -2}, {2, -2}, {2, 0}, {2, 2}};

// Blends normally while a debug drawing runs, then puts the caller's mode back.
class NormalBlend {
 public:
  // The current mode is read in the initialiser list, before the body changes it; the destructor
  // then restores it on every way out of the drawing function.
  explicit NormalBlend(TRenderer& r) : mRenderer(r), mSaved(r.GetDrawState().GetBlendMode()) {
    SetRenderBlendMode(engine::kBlendNormal);
  }
  ~NormalBlend() { mRenderer.GetDrawState().SetBlendMode(mSaved); }

 private:
  TRenderer& mRenderer;
  int mSaved;
};

// A square of whole pixels, drawn only where it meets the screen.
void FillOnScreen(TRenderer& r, TIntRect square, TPackedColor c) {
  TIntRect shown = square.Intersect({0, 0, engine::kScreenWidth, engine::kScreenHeight});
  if (!shown.IsEmpty()) r.FillRect(shown, c);
}

// The casts drop the fraction toward zero, so the square sits on whole pixels: x = 10.7 with
// before 1 and after 2 gives edges 9 and 12.
TIntRect SquareAround(const zuVec2& p, int before, int after) {
  int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  return {x - before, y - before, x + after, y + after};
}

}  // namespace

// Puts all triangles into one vertex list, three entries each with the colour stored per vertex,
// so enabled and disabled ones go out in a single draw call. Vertex indices are used unchecked and
// must be valid.
void tMesh::DrawTriangles(const zuVec2& position, float angle, const zuVec2& nudge, uint32_t enabledColour,
                          uint32_t disabledColour) const {
  TRenderer* r = TRenderer::GetInstance();
  if (!r) return;
  std::vector<TVertex> list;
  list.reserve(triangles.size() * 3);
  for (const tMeshPoly& t : triangles) {
    TPackedColor c = t.enabled ? enabledColour : disabledColour;
    for (int k = 0; k < 3; ++k) {
      // This is ToScene with the nudge added before scaling, so the nudge is in mesh units: 2 at
      // scale 0.5 shifts the copy by 1.
      zuVec2 p = (vertices[static_cast<size_t>(t.vertex[k])] + offset + nudge) * scale;
      p.Rotated(angle);
      // Position is added last, so it is not itself scaled or turned by the angle.
      p += position;
      list.push_back({p.x, p.y, 0, c, 0, 0});
    }
  }
  // Must be a named local: it has to outlive the draw call below.
  NormalBlend blend(*r);
  SetRenderTexture(nullptr);
  r->DrawVertices(engine::kPrimTriangleList, list);
}

void tMesh::DrawLabelMarks(const zuVec2& position) const {
  TRenderer* r = TRenderer::GetInstance();
  if (!r) return;
  NormalBlend blend(*r);
  for (const auto& [label, index] : vertexLabels)
    FillOnScreen(*r, SquareAround(ToScene(vertices[static_cast<size_t>(index)]) + position, 1, 2), kMarkColour);
}

void tMesh::DrawDebug(const zuVec2& position, float angle, bool showLabels) const {
  DrawTriangles(position, angle, zuVec2(0.0f, 0.0f), kEnabledFill, kDisabledFill);
  if (showLabels) DrawLabelMarks(position);
}

// Each step is a full DrawTriangles pass that rebuilds the list with another nudge. The marks come
// once, after all eight passes, so no later pass tints them.
void tMesh::DrawDebugHalo(const zuVec2& position, float angle, bool showLabels) const {
  for (const auto& step : kHaloSteps)
    DrawTriangles(position, angle, zuVec2(step[0], step[1]), kEnabledHalo, kDisabledHalo);
  if (showLabels) DrawLabelMarks(position);
}

void DrawPathDebug(const zuVec2& camera) {
  TRenderer* r = TRenderer::GetInstance();
  if (!r) return;
  NormalBlend blend(*r);
  SetRenderTexture(nullptr);
  const std::vector<zuVec2>& route = tPathFinder::GetRoute();
  std::vector<TVertex> strip;
  strip.reserve(route.size());
  // Route points are shifted by the camera only; no mesh offset or scale applies. Consecutive
  // points are joined, so four points give three segments.
  for (const zuVec2& p : route) strip.push_back({p.x - camera.x, p.y - camera.y, 0, kRouteColour, 0, 0});
  r->DrawVertices(engine::kPrimLineStrip, strip);
  FillOnScreen(*r, SquareAround(tPathFinder::GetLastPlannedTarget(), 1, 1), kMarkColour);
}
