/*
 * Maps cursor names to an image, a hotspot and a texture that is filled in on selection, and hands
 * the chosen entry to SetCursorImage.
 */
#include "framework/cursor_registry.h"

#include "framework/asset_cache.h"
#include "framework/custom_cursor.h"
#include "platform/render/texture.h"

tCursorRegistry& tCursorRegistry::GetInstance() {
  static tCursorRegistry registry;
  return registry;
}

void tCursorRegistry::AddCursor(const std::string& name, const std::string& image, zuVec2 hotspot) {
  // Adding a name again replaces the whole entry, so its texture is null and the new image is
  // fetched at the next selection that gets past the name check.
  mEntries[name] = CursorEntry{hotspot, image, nullptr};
}

const CursorEntry* tCursorRegistry::Find(const std::string& name) const {
  auto it = mEntries.find(name);
  return it == mEntries.end() ? nullptr : &it->second;
}

void tCursorRegistry::SetCursor(const std::string& name) {
  if (name == mCurrentName) return;
  mCurrentName = name;
  auto it = mEntries.find(name);
  if (it == mEntries.end()) return;
  CursorEntry& e = it->second;
  // An image that failed to load is tried again the next time the entry is chosen.
  if (!e.texture) e.texture = tAssetCache::GetInstance().GetImage(e.image, "");
  if (!e.texture) return;
  ++mApplied;
  // The casts drop fractions: a hotspot of (7.9, 3.2) is passed on as (7, 3).
  SetCursorImage(e.texture, {static_cast<int>(e.hotspot.x), static_cast<int>(e.hotspot.y)});
}

void ClearCursorRegistry() { tCursorRegistry::GetInstance().Clear(); }
