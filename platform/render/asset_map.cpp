/*
 * Keeps loaded images, animations and sounds in one table, with up to one of each under a name.
 * Adding and looking up both go through Key, so different spellings of a name meet in the same
 * entry. Adding by name alone picks the loader and builds a whole new entry, while adding a loaded
 * asset fills one slot of the entry.
 */
#include "platform/render/asset_map.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/render/animated_texture.h"
#include "platform/render/texture.h"
#include "platform/sound/sound.h"

namespace engine {

namespace {
bool EndsWith(const std::string& s, const char* e) {
  std::string x(e);
  return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}
}  // namespace

std::string TAssetMap::Key(const std::string& name) {
  // "ui\button.png?x=1" becomes "ui/button.png"; without a "?" the whole name is kept.
  std::string k = name.substr(0, name.find('?'));
  std::replace(k.begin(), k.end(), '\\', '/');
  return k;
}

bool TAssetMap::IsSoundName(const std::string& name) {
  std::string k = Key(name);
  // The group option is looked for in the full name, because Key has cut it from k.
  return EndsWith(k, ".ogg") || EndsWith(k, ".spx") || EndsWith(k, ".wav") || name.find("group=") != std::string::npos;
}

bool TAssetMap::AddAsset(const std::string& name) {
  std::string key = Key(name);
  Entry e;
  if (IsSoundName(name)) {
    e.sound = TSound::Get(name);
  } else {
    bool isXml = EndsWith(key, ".xml");
    // The image goes first so that the animation can reuse it for frames cut from the same file.
    if (!isXml) e.texture = TTexture::Load(key);
    // An animation file of that name (the image may be a sheet of the same name).
    if (isXml || FileExists(key + ".xml")) e.anim = TAnimatedTexture::Load(key, e.texture);
  }
  // One loaded part is enough. On failure an earlier entry under this key stays as it was.
  if (!e.texture && !e.anim && !e.sound) {
    Log("TAssetMap::AddAsset: Error loading %s", name.c_str());
    return false;
  }
  // Replaces the whole entry, including slots filled earlier by the other overloads.
  mAssets[key] = std::move(e);
  return true;
}

bool TAssetMap::AddAsset(const std::string& name, std::shared_ptr<TTexture> t, int) {
  if (!t) return AddAsset(name);
  // Makes the entry if there is none and leaves its animation and sound alone.
  mAssets[Key(name)].texture = std::move(t);
  return true;
}

bool TAssetMap::AddAsset(const std::string& name, std::shared_ptr<TAnimatedTexture> a, int) {
  if (!a) return AddAsset(name);
  mAssets[Key(name)].anim = std::move(a);
  return true;
}

bool TAssetMap::AddAsset(const std::string& name, std::shared_ptr<TSound> s, int) {
  if (!s) return AddAsset(name);
  mAssets[Key(name)].sound = std::move(s);
  return true;
}

int TAssetMap::AddAssets(const std::vector<std::string>& names) {
  int n = 0;
  for (const auto& name : names) n += AddAsset(name) ? 1 : 0;
  return n;
}

const TAssetMap::Entry* TAssetMap::Find(const std::string& name) const {
  auto it = mAssets.find(Key(name));
  return it == mAssets.end() ? nullptr : &it->second;
}

bool TAssetMap::HasAsset(const std::string& name) const { return Find(name) != nullptr; }

std::shared_ptr<TTexture> TAssetMap::GetTexture(const std::string& name) const {
  const Entry* e = Find(name);
  // Null both for an unknown name and for an entry without an image. The caller shares ownership,
  // so the texture outlives Remove and Clear.
  return e ? e->texture : nullptr;
}

std::shared_ptr<TAnimatedTexture> TAssetMap::GetAnimatedTexture(const std::string& name) const {
  const Entry* e = Find(name);
  return e ? e->anim : nullptr;
}

std::shared_ptr<TSound> TAssetMap::GetSound(const std::string& name) const {
  const Entry* e = Find(name);
  return e ? e->sound : nullptr;
}

void TAssetMap::Remove(const std::string& name) { mAssets.erase(Key(name)); }
void TAssetMap::Clear() { mAssets.clear(); }

}  // namespace engine
