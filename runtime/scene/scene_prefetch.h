#pragma once
// What a scene load is about to ask the image cache for, decoded ahead on the
// job pool: the names scene_spec declares, once the scripts have run. A name the
// cache already holds is left alone; pictures the load does not ask for are
// dropped when the object goes. The spec's "sounds" decode too, and wait until
// the scripts play them or the next load.
#include <map>
#include <set>
#include <string>

struct lua_State;

class tScenePrefetch {
 public:
  explicit tScenePrefetch(std::string folder) : mFolder(std::move(folder)) {}
  ~tScenePrefetch();
  tScenePrefetch(const tScenePrefetch&) = delete;
  tScenePrefetch& operator=(const tScenePrefetch&) = delete;

  // An image or animation name as the scene would resolve it.
  void Asset(const std::string& name);
  // The atlases, layers, lightmap, sounds and actor graphics of the spec table at idx.
  void FromSpec(lua_State* L, int idx);

 private:
  // Whether the content has a file the name could load, going by the folders'
  // listings: one listing per folder is far cheaper than a probe per name.
  bool MightExist(const std::string& key);

  std::string mFolder;
  std::set<std::string> mSeen;  // keys already handled
  std::map<std::string, std::set<std::string>> mListings;
};
