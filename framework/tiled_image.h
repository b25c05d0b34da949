#pragma once
// tTiledImage: one large background image as sprites. An image of 2048 pixels
// or more on a side (or one the renderer cannot take whole) is cut into tiles
// of at most 2048 x 2048, column by column.
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace engine {
class TSprite;
class TTexture;
}  // namespace engine

class tTiledImage {
 public:
  static constexpr int kTileSize = 2048;

  tTiledImage() = default;
  ~tTiledImage();
  tTiledImage(const tTiledImage&) = delete;
  tTiledImage& operator=(const tTiledImage&) = delete;

  void SetBlendMode(int mode) { mBlend = mode; }
  bool Load(const std::string& path, int layer);
  bool Build();
  void AttachTo(const std::shared_ptr<engine::TSprite>& parent);
  void DetachAll();

  const std::string& GetPath() const { return mPath; }
  const engine::TIntRect& GetRect() const { return mRect; }
  int GetLayer() const { return mLayer; }
  int GetBlendMode() const { return mBlend; }
  bool IsSplit() const { return mSplit; }
  const std::vector<std::shared_ptr<engine::TSprite>>& GetTiles() const { return mTiles; }
  const std::shared_ptr<engine::TTexture>& GetTexture() const { return mTexture; }

 private:
  std::string mPath;
  engine::TIntRect mRect;
  int mLayer = 0;
  int mBlend = 0;
  bool mSplit = false;
  std::vector<std::shared_ptr<engine::TSprite>> mTiles;
  std::shared_ptr<engine::TTexture> mTexture;
};
