#include "frontend/intercept.h"

#include "framework/asset_cache.h"
#include "framework/window_helpers.h"
#include "platform/render/texture.h"
#include "platform/window/window_style.h"
#include "runtime/game_screen.h"

std::unique_ptr<engine::TWindow> tIntercept::Create() { return std::make_unique<tIntercept>(); }

tIntercept::~tIntercept() { ClearHoverWindow(this); }

void tIntercept::Init(engine::TWindowStyle& style) {
  zuWindow::Init(style);
  const std::string image = style.GetString("mask", "");
  if (image.empty()) return;
  // No image, no mask: the window then takes nothing.
  std::shared_ptr<engine::TTexture> t = tAssetCache::GetInstance().GetImage(image, "?simple");
  if (!t) return;
  int pitch = 0;
  const uint32_t* px = t->Lock(engine::kLockRead, &pitch);
  if (!px) return;
  mMaskWidth = t->GetWidth();
  mMaskHeight = t->GetHeight();
  mMask.assign(static_cast<size_t>(mMaskWidth) * static_cast<size_t>(mMaskHeight), 0);
  for (int y = 0; y < mMaskHeight; ++y)
    for (int x = 0; x < mMaskWidth; ++x)
      mMask[static_cast<size_t>(y) * mMaskWidth + x] = ((px[y * pitch + x] >> 16) & 0xff) != 0 ? 1 : 0;
  t->Unlock();
}

bool tIntercept::HitTest(engine::TPoint p) const {
  if (static_cast<unsigned>(p.x) >= static_cast<unsigned>(mMaskWidth) ||
      static_cast<unsigned>(p.y) >= static_cast<unsigned>(mMaskHeight))
    return false;
  return mMask[static_cast<size_t>(p.y) * mMaskWidth + p.x] == 1;
}

bool tIntercept::OnMouseDown(engine::TPoint p) { return !IsAnyActorWaitingForClick() && HitTest(p); }

bool tIntercept::OnMouseUp(engine::TPoint p) { return HitTest(p) && TWindow::OnMouseUp(p); }

bool tIntercept::OnMouseMove(engine::TPoint p) {
  if (HitTest(p)) {
    SetHoverWindow(this);
    return true;
  }
  ClearHoverWindow(this);
  return false;
}

bool tIntercept::OnMouseLeave() {
  ClearHoverWindow(this);
  return zuWindow::OnMouseLeave();
}
