/*
 * Finds images and animations by name in a ring of three asset maps and loads a name when none of
 * them yields it. GetImage and GetAnimation differ only in the key and the typed getter they pass
 * to Lookup, so both share the same maps and generations. NextGeneration turns the ring, while
 * ClearAll empties all three maps and leaves the current index where it is.
 */
#include "framework/asset_cache.h"

#include "platform/render/animated_texture.h"
#include "platform/render/texture.h"

tAssetCache& tAssetCache::GetInstance() {
  // The engine's list of live textures must outlive the pictures a cache still
  // holds when the program ends: made first, it is destroyed after the cache.
  engine::TTexture::LiveTextures();
  static tAssetCache cache;
  return cache;
}

template <class T, class Get>
std::shared_ptr<T> tAssetCache::Lookup(const std::string& name, Get get) {
  engine::TAssetMap& current = mMaps[mCurrent];
  std::shared_ptr<T> asset;
  // A map may have the name yet give a null asset of the type asked for; the search then goes on
  // instead of returning null.
  if (current.HasAsset(name)) asset = get(current, name);
  if (asset) return asset;
  // The oldest generation first, then the one the previous scene used.
  for (int k = 1; k <= 2; ++k) {
    // With mCurrent 1, k = 1 looks in map 2, the oldest, and k = 2 in map 0, the previous one.
    engine::TAssetMap& older = mMaps[(mCurrent + k) % 3];
    if (!older.HasAsset(name)) continue;
    asset = get(older, name);
    if (asset) {
      // Sharing the asset with the current map keeps it cached when its older map is cleared.
      current.AddAsset(name, asset);
      return asset;
    }
  }
  // The name must be registered before get can ask the current map for it; the result may still be
  // null.
  current.AddAsset(name);
  return get(current, name);
}

std::shared_ptr<engine::TTexture> tAssetCache::GetImage(const std::string& name, const std::string&) {
  return Lookup<engine::TTexture>(name, [](const engine::TAssetMap& m, const std::string& n) { return m.GetTexture(n); });
}

std::shared_ptr<engine::TAnimatedTexture> tAssetCache::GetAnimation(const std::string& name) {
  std::string key = name;
  size_t at = key.find(".xml");
  if (at != std::string::npos) key.erase(at, 4);
  return Lookup<engine::TAnimatedTexture>(
      key, [](const engine::TAssetMap& m, const std::string& n) { return m.GetAnimatedTexture(n); });
}

void tAssetCache::NextGeneration() {
  mCurrent = (mCurrent + 1) % 3;
  // Going from index 2 to 0 clears map 0 and keeps 1 and 2. Assets held by a shared_ptr elsewhere
  // outlive the clearing.
  mMaps[mCurrent].Clear();
}

void tAssetCache::ClearAll() {
  for (engine::TAssetMap& m : mMaps) m.Clear();
}

bool tAssetCache::Holds(const std::string& name) const {
  for (const engine::TAssetMap& m : mMaps)
    if (m.HasAsset(name)) return true;
  return false;
}

int FindAtlasFrame(const std::shared_ptr<engine::TAnimatedTexture>& animation, const std::string& name) {
  if (!animation) return -1;
  // The frames must be loaded before FindFrame can search them by name.
  animation->EnsureLoaded();
  for (const char* suffix : {".png", ".jpg", ".jp2", ""}) {
    int i = animation->FindFrame(name + suffix);
    if (i != -1) return i;
  }
  return -1;
}

void ClearAssetCache() { tAssetCache::GetInstance().ClearAll(); }
