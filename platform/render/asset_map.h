#pragma once
// TAssetMap: name -> loaded asset (image, animation or sound), shared with
// whoever holds it. Names are looked up with backslashes as slashes and without
// "?options". A failed load logs "TAssetMap::AddAsset: Error loading NAME".
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TTexture;
class TAnimatedTexture;
class TSound;

class TAssetMap {
 public:
  // Loads the named asset (an image, else an animation file; a sound for names
  // ending in ".ogg", ".spx" or ".wav", or with "?group="). False when nothing loaded.
  bool AddAsset(const std::string& name);
  // Files an asset that is already loaded under the name (null: loads, as above).
  bool AddAsset(const std::string& name, std::shared_ptr<TTexture> t, int flags = 0);
  bool AddAsset(const std::string& name, std::shared_ptr<TAnimatedTexture> a, int flags = 0);
  bool AddAsset(const std::string& name, std::shared_ptr<TSound> s, int flags = 0);
  // Loads several; answers how many loaded.
  int AddAssets(const std::vector<std::string>& names);

  bool HasAsset(const std::string& name) const;
  std::shared_ptr<TTexture> GetTexture(const std::string& name) const;
  std::shared_ptr<TAnimatedTexture> GetAnimatedTexture(const std::string& name) const;
  std::shared_ptr<TSound> GetSound(const std::string& name) const;
  void Remove(const std::string& name);
  void Clear();
  size_t Size() const { return mAssets.size(); }

  // The lookup key of a name: slashes, no "?options".
  static std::string Key(const std::string& name);

  // Sounds load through TSound::Get with the full name (the group option included).
  static bool IsSoundName(const std::string& name);

 private:
  struct Entry {
    std::shared_ptr<TTexture> texture;
    std::shared_ptr<TAnimatedTexture> anim;
    std::shared_ptr<TSound> sound;
  };
  const Entry* Find(const std::string& name) const;
  std::map<std::string, Entry> mAssets;
};

}  // namespace engine
