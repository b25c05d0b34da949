/*
 * Passes the window tree's clips and fills to the renderer, and skips them when there is none.
 */
#include "platform/window/draw.h"

#include "platform/render/renderer.h"

namespace engine {

TIntRect CurrentWindowClip() {
  TRenderer* r = TRenderer::GetInstance();
  return r ? r->GetClipRect() : TIntRect{0, 0, kScreenWidth, kScreenHeight};
}

TWindowClip::TWindowClip(const TIntRect& r, bool nested) {
  TIntRect c = nested ? CurrentWindowClip().Intersect(r) : r;
  // An empty clip is still pushed, so the pop in the destructor always has its match.
  mEmpty = c.IsEmpty();
  if (TRenderer* ren = TRenderer::GetInstance()) ren->PushClipRect(c);
}

TWindowClip::~TWindowClip() {
  if (TRenderer* ren = TRenderer::GetInstance()) ren->PopClipRect();
}

void WindowFillRect(const TIntRect& r, const TFloatColor& c) {
  if (TRenderer* ren = TRenderer::GetInstance()) ren->FillRect(r, c);
}

}  // namespace engine
