/*
 * Turns an image's red channel into one byte per pixel, so later hit tests need neither the
 * texture nor a lock.
 */
#include "framework/click_mask.h"

#include "framework/asset_cache.h"
#include "platform/render/texture.h"

bool tClickMask::Load(const std::string& image) {
  mSolid.clear();
  // Clearing first means a failed reload leaves an empty mask, not the previous image's.
  mWidth = mHeight = 0;
  std::shared_ptr<engine::TTexture> t = tAssetCache::GetInstance().GetImage(image, "?simple");
  if (!t) return false;
  int pitch = 0;
  const uint32_t* px = t->Lock(engine::kLockRead, &pitch);
  if (!px) return false;
  mWidth = t->GetWidth();
  mHeight = t->GetHeight();
  mSolid.assign(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), 0);
  // Source rows are pitch pixels apart, mask rows mWidth. Pixel 0xff010000 has red 1 and is solid;
  // 0xff00ffff has red 0 and is not.
  for (int y = 0; y < mHeight; ++y)
    for (int x = 0; x < mWidth; ++x)
      mSolid[static_cast<size_t>(y) * mWidth + x] = ((px[y * pitch + x] >> 16) & 0xff) != 0 ? 1 : 0;
  t->Unlock();
  return true;
}

bool tClickMask::IsSolid(engine::TPoint p) const {
  // As unsigned, -1 becomes 4294967295, so one comparison rejects both sides; an empty mask
  // rejects every point.
  if (static_cast<unsigned>(p.x) >= static_cast<unsigned>(mWidth) ||
      static_cast<unsigned>(p.y) >= static_cast<unsigned>(mHeight))
    return false;
  return mSolid[static_cast<size_t>(p.y) * mWidth + p.x] == 1;
}
