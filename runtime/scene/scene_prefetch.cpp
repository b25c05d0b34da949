/*
 * Walks the names in a scene's spec table and starts decoding the pictures and sounds behind them
 * before the load asks. FromSpec reads the table and hands each picture name to Asset, which turns
 * it into a cache key, filters out repeats, keys already held and names with no file, and requests
 * the rest. The seen keys and folder listings live as long as the object, so later calls reuse
 * them. Destroying the object drops the prefetched images, so it has to outlive the load it
 * serves.
 */
#include "runtime/scene/scene_prefetch.h"

#include <set>

#include "framework/asset_cache.h"
#include "platform/files.h"
#include "platform/job_pool.h"
#include "platform/lua.h"
#include "platform/render/asset_map.h"
#include "platform/render/image_prefetch.h"
#include "platform/sound/sound_manager.h"
#include "runtime/scene/scene.h"

namespace {

// Leaves one value on the stack, nil for an absent key, so each call needs its own pop. The index
// must be absolute, because the pushed key would shift a relative one.
void PushRawField(lua_State* L, int table, const char* key) {
  lua_pushstring(L, key);
  lua_rawget(L, table);
}

// A string, or a list of strings (an entry may be a table whose first element
// is the name, as a layer's is), read without running any of the scripts' code.
template <class Fn>
void ForEachName(lua_State* L, int idx, Fn fn) {
  if (lua_type(L, idx) == LUA_TSTRING) {
    fn(lua_tostring(L, idx));
    return;
  }
  if (lua_type(L, idx) != LUA_TTABLE) return;
  for (int i = 1;; ++i) {
    lua_rawgeti(L, idx, i);
    if (lua_type(L, -1) == LUA_TTABLE) {
      // Swaps the entry for its first element, so one pop fits both shapes: {"a", {"b", 2}} yields
      // a, then b.
      lua_rawgeti(L, -1, 1);
      lua_replace(L, -2);
    }
    const bool name = lua_type(L, -1) == LUA_TSTRING;
    if (name) fn(lua_tostring(L, -1));
    lua_pop(L, 1);
    // The first entry without a name ends the list, so names after a gap are not read.
    if (!name) return;
  }
}

}  // namespace

tScenePrefetch::~tScenePrefetch() { engine::DropPrefetchedImages(); }

void tScenePrefetch::Asset(const std::string& rawName) {
  if (engine::TAssetMap::IsSoundName(rawName)) return;
  // The cache files an animation without ".xml" and loads the image of that name with it.
  std::string key = engine::TAssetMap::Key(tScene::ResolvePathIn(mFolder, rawName));
  const bool xml = key.size() > 4 && key.compare(key.size() - 4, 4, ".xml") == 0;
  if (xml) key.resize(key.size() - 4);
  // The key is marked as seen before the other tests, so a missing name is looked up only once.
  if (key.empty() || !mSeen.insert(key).second || tAssetCache::GetInstance().Holds(key) || !MightExist(key)) return;
  engine::PrefetchImage(key);
  if (xml || engine::FileExists(key + ".xml")) engine::PrefetchAnimationImages(key);
}

bool tScenePrefetch::MightExist(const std::string& key) {
  const size_t slash = key.rfind('/');
  // "ui/hero" splits into "ui" and "hero"; a key without a slash is looked up under the empty
  // folder name.
  const std::string dir = slash == std::string::npos ? std::string() : key.substr(0, slash);
  const std::string base = key.substr(slash == std::string::npos ? 0 : slash + 1);
  auto it = mListings.find(dir);
  if (it == mListings.end()) {
    std::vector<std::string> names = engine::ListContentFolder(dir);
    it = mListings.emplace(dir, std::set<std::string>(names.begin(), names.end())).first;
  }
  // The empty extension matches a key that already carries its own.
  for (const char* ext : {"", ".png", ".jpg", ".xml"})
    if (it->second.count(base + ext)) return true;
  return false;
}

void tScenePrefetch::FromSpec(lua_State* L, int idx) {
  if (idx < 0) idx = lua_gettop(L) + idx + 1;
  if (lua_type(L, idx) != LUA_TTABLE) return;
  engine::TJobPool::TBatch batch;  // the largest file first, wherever the spec names it
  auto asset = [this](const char* name) { Asset(name); };
  for (const char* key : {"atlas", "bg_image", "lightmap"}) {
    PushRawField(L, idx, key);
    ForEachName(L, lua_gettop(L), asset);
    lua_pop(L, 1);
  }
  // Sounds the scripts will play, taken when they first do.
  if (engine::TSoundManager* sounds = engine::TSoundManager::GetInstance()) {
    PushRawField(L, idx, "sounds");
    ForEachName(L, lua_gettop(L), [sounds](const char* name) { sounds->Prefetch(name); });
    lua_pop(L, 1);
  }
  PushRawField(L, idx, "actorlist");
  const int list = lua_gettop(L);
  for (int k = 1; lua_type(L, list) == LUA_TTABLE; ++k) {
    lua_rawgeti(L, list, k);
    const int actor = lua_gettop(L);
    if (lua_type(L, actor) != LUA_TTABLE) {
      lua_pop(L, 1);
      break;
    }
    PushRawField(L, actor, "gfx");
    // The gfx value sits directly above its actor, hence actor + 1; both tables may name graphics.
    for (int from : {actor, actor + 1}) {
      if (lua_type(L, from) != LUA_TTABLE) continue;
      for (const char* key : {"anim", "image"}) {
        PushRawField(L, from, key);
        ForEachName(L, lua_gettop(L), asset);
        lua_pop(L, 1);
      }
    }
    lua_pop(L, 2);
  }
  lua_pop(L, 1);
}
