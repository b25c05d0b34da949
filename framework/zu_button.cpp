#include "framework/zu_button.h"

#include "framework/asset_cache.h"
#include "framework/cursor_registry.h"
#include "framework/window_helpers.h"
#include "platform/render/texture.h"
#include "platform/window/window_style.h"

std::unique_ptr<engine::TWindow> tZUButton::Create() { return std::make_unique<tZUButton>(); }

tZUButton::~tZUButton() { ClearHoverWindow(this); }

void tZUButton::Init(engine::TWindowStyle& style) {
  TButton::Init(style);
  mCursorName = style.GetString("cursor", "");
  if (mCursorName.empty()) mCursorName = "cursor";
  std::string mask = style.GetString("mask", "");
  if (!mask.empty()) LoadMask(mask);
}

void tZUButton::LoadMask(const std::string& image) {
  // A mask that cannot be had leaves every press counting, silently.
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

bool tZUButton::MaskAccepts(engine::TPoint p) const {
  if (mMask.empty()) return true;
  if (static_cast<unsigned>(p.x) >= static_cast<unsigned>(mMaskWidth) ||
      static_cast<unsigned>(p.y) >= static_cast<unsigned>(mMaskHeight))
    return false;
  return mMask[static_cast<size_t>(p.y) * mMaskWidth + p.x] == 1;
}

bool tZUButton::OnMouseDown(engine::TPoint p) {
  if (!MaskAccepts(p)) return false;
  return TButton::OnMouseDown(p);
}

void tZUButton::OnStateChanged(int newState, int oldState) {
  TButton::OnStateChanged(newState, oldState);
  if (newState != 0)
    SetHoverWindow(this);
  else
    ClearHoverWindow(this);
  // The pointer has just come onto the button.
  if ((newState & 2) && !(oldState & 2) && !mCursorName.empty()) tCursorRegistry::GetInstance().SetCursor(mCursorName);
}
