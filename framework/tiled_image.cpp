/*
 * Shows one image as sprites: a single sprite over the cached texture, or a grid of tile textures
 * copied out of it when it is too big. Load gets the texture and decides on splitting, Build makes
 * the sprites, and AttachTo hangs them under a parent. Build starts by detaching the old sprites,
 * so AttachTo has to be called again after it.
 */
#include "framework/tiled_image.h"

#include <algorithm>

#include "framework/asset_cache.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace {
void PlaceTile(engine::TSprite& s, float ox, float oy, int blend) {
  engine::TDrawParams& p = s.GetDrawParams();
  p.SetPosition(0, 0);
  p.SetScale(1, 1);
  p.origin = {ox, oy};
  p.flags |= engine::kDrawExplicit;
  p.blendMode = blend;
}
}  // namespace

tTiledImage::~tTiledImage() { DetachAll(); }

bool tTiledImage::Load(const std::string& path, int layer) {
  mPath = path;
  std::shared_ptr<engine::TTexture> t = tAssetCache::GetInstance().GetImage(path, "");
  if (!t) return false;
  mTexture = t;
  mRect = {0, 0, t->GetWidth(), t->GetHeight()};
  mLayer = layer;
  // Both size tests mean 2048 or more, so a side of 2047 stays whole.
  mSplit = t->NeedsSplit() || t->GetWidth() > kTileSize - 1 || t->GetHeight() >= kTileSize;
  return Build();
}

bool tTiledImage::Build() {
  DetachAll();
  mTiles.clear();
  if (!mTexture) return false;
  if (!mSplit) {
    std::shared_ptr<engine::TSprite> s = engine::TSprite::Create(mLayer, mTexture);
    if (!s) return false;
    // The blend mode is read here, so a later SetBlendMode needs another Build to show.
    PlaceTile(*s, 0, 0, mBlend);
    mTiles.push_back(s);
    return true;
  }
  const int w = mRect.Width(), h = mRect.Height();
  const int format = mTexture->GetFormatFlags();
  // An image of 3000 x 2500 gives columns 2048 and 952 wide, each with tiles 2048 and 452 high:
  // four sprites.
  for (int x = 0; x < w; x += kTileSize) {
    for (int y = 0; y < h; y += kTileSize) {
      int tw = std::min(kTileSize, w - x), th = std::min(kTileSize, h - y);
      std::shared_ptr<engine::TTexture> tile = engine::TTexture::Create(tw, th, format, false);
      if (tile) tile->CopyRect(*mTexture, {x, y, x + tw, y + th}, 0, 0);
      std::shared_ptr<engine::TSprite> s = tile ? engine::TSprite::Create(mLayer, tile) : nullptr;
      if (!s) return false;  // the tiles made so far stay
      // The origin puts the tile's top-left at (x, y) of the image.
      PlaceTile(*s, static_cast<float>(-x), static_cast<float>(-y), mBlend);
      mTiles.push_back(s);
    }
  }
  return true;
}

void tTiledImage::AttachTo(const std::shared_ptr<engine::TSprite>& parent) {
  if (!parent) return;
  for (const auto& t : mTiles) parent->AddChild(t);
}

void tTiledImage::DetachAll() {
  for (const auto& t : mTiles)
    if (t && t->GetParent()) t->RemoveFromParent();
}
