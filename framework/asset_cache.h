#pragma once
// tAssetCache: the images and animations scenes load, kept in three
// generations of asset maps. Each scene load starts a new generation and
// empties the oldest; a hit in an older generation is copied into the current
// one, so whatever the last two scenes used stays loaded.
#include <memory>
#include <string>

#include "platform/render/asset_map.h"

namespace engine {
class TAnimatedTexture;
class TTexture;
}  // namespace engine

class tAssetCache {
 public:
  static tAssetCache& GetInstance();

  // options ("?simple" from the pixel readers) do not take part in the lookup.
  std::shared_ptr<engine::TTexture> GetImage(const std::string& name, const std::string& options = "");
  // "x/anim.xml" and "x/anim" are one entry.
  std::shared_ptr<engine::TAnimatedTexture> GetAnimation(const std::string& name);
  void NextGeneration();
  void ClearAll();

  int GetCurrentGeneration() const { return mCurrent; }
  // Whether any generation holds the name (tests and diagnostics).
  bool Holds(const std::string& name) const;
  const engine::TAssetMap& GetMap(int index) const { return mMaps[index % 3]; }

 private:
  template <class T, class Get>
  std::shared_ptr<T> Lookup(const std::string& name, Get get);

  engine::TAssetMap mMaps[3];
  int mCurrent = 0;
};

// The frame index of name in the animation, trying ".png", ".jpg", ".jp2"
// and the bare name in that order; -1 when none is there.
int FindAtlasFrame(const std::shared_ptr<engine::TAnimatedTexture>& animation, const std::string& name);

// Empties the cache at shutdown.
void ClearAssetCache();
