#pragma once
// tCursorRegistry: the named cursors (image and hotspot) that the scene list
// and the inventory's items register, selected by name ("cursor" is the plain
// pointer). An entry's image loads the first time the entry is selected.
#include <map>
#include <memory>
#include <string>

#include "framework/vec2.h"

namespace engine {
class TTexture;
}

struct CursorEntry {
  zuVec2 hotspot;
  std::string image;
  std::shared_ptr<engine::TTexture> texture;
};

class tCursorRegistry {
 public:
  static tCursorRegistry& GetInstance();

  void AddCursor(const std::string& name, const std::string& image, zuVec2 hotspot);
  bool HasCursor(const std::string& name) const { return mEntries.count(name) != 0; }
  // A repeated name does nothing; an unregistered one only changes the current name.
  void SetCursor(const std::string& name);
  void Clear() { mEntries.clear(); }

  const std::string& GetCurrentName() const { return mCurrentName; }
  const CursorEntry* Find(const std::string& name) const;
  // Number of times an entry was applied to the cursor (tests and diagnostics).
  int GetApplyCount() const { return mApplied; }

 private:
  std::string mCurrentName;
  std::map<std::string, CursorEntry> mEntries;
  int mApplied = 0;
};

// Shutdown's step: the registry emptied.
void ClearCursorRegistry();
