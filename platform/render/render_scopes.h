#pragma once
// Scopes that pair the renderer's pushes and pops (and 2D blocks) so an early
// return cannot leave one open.
#include "platform/render/renderer.h"

namespace engine {

// A 2D block; test it before drawing (false: no renderer).
class TBegin2d {
 public:
  TBegin2d() : mRenderer(TRenderer::GetInstance()), mOk(mRenderer && mRenderer->Begin2d()) {}
  ~TBegin2d() {
    if (mOk) mRenderer->End2d();
  }
  TBegin2d(const TBegin2d&) = delete;
  TBegin2d& operator=(const TBegin2d&) = delete;
  explicit operator bool() const { return mOk; }

 private:
  TRenderer* mRenderer;
  bool mOk;
};

class TViewportScope {
 public:
  explicit TViewportScope(const TIntRect& r) : mRenderer(TRenderer::GetInstance()) {
    if (mRenderer) mRenderer->PushViewport(r);
  }
  ~TViewportScope() {
    if (mRenderer) mRenderer->PopViewport();
  }
  TViewportScope(const TViewportScope&) = delete;
  TViewportScope& operator=(const TViewportScope&) = delete;

 private:
  TRenderer* mRenderer;
};

class TClipScope {
 public:
  explicit TClipScope(const TIntRect& r) : mRenderer(TRenderer::GetInstance()) {
    if (mRenderer) mRenderer->PushClipRect(r);
  }
  ~TClipScope() {
    if (mRenderer) mRenderer->PopClipRect();
  }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  TRenderer* mRenderer;
};

}  // namespace engine
