#pragma once
// tInventory: one bag of items ("BAG_INV" or "BAG_MAGIC"), kept in key order,
// with the scroll state its icon strip reads and writes.
#include <cstdint>
#include <map>
#include <string>

#include "framework/base_obj.h"
#include "platform/types.h"
#include "runtime/state/inventory_item.h"

namespace engine {
class TPrefsDB;
}

class zuLuaState;

class tInventory : public baseObj {
 public:
  tInventory();
  static ScriptClassDescriptor& Descriptor();
  void SetBag(const std::string& name, int index) {
    mBagName = name;
    mBagIndex = index;
  }
  const std::string& GetBagName() const { return mBagName; }
  int GetBagIndex() const { return mBagIndex; }

  tInventoryItem* FindItem(const std::string& key);
  const tInventoryItem* FindItem(const std::string& key) const;
  int GetItemCount() const { return static_cast<int>(mItems.size()); }
  const std::map<std::string, tInventoryItem>& Items() const { return mItems; }
  // The one way items enter a bag.
  void StoreItem(const std::string& key, const tInventoryItem& item, bool popup);
  void Clear();
  bool IsItemVisible(const std::string& key) const;
  float GetRelativeIndex(const std::string& key) const;
  bool CanScrollBack() const { return mScrollIndex != 0; }
  bool CanScrollForward() const { return mScrollIndex + mVisibleCount < GetItemCount(); }

  // The saved-game writer and reader of this bag's items.
  // False as soon as a write fails (the rest is not written).
  bool SaveItems(engine::TPrefsDB& prefs, int slot, int user) const;
  bool LoadItems(const engine::TPrefsDB& prefs, int slot, int user);

  // What scripts call. AddInventory reads (description table [, popup]) itself.
  int AddInventory(zuLuaState& L);
  void RemoveInventory(const std::string& key);
  bool CheckInventory(const std::string& key) const { return FindItem(key) != nullptr; }
  std::string GetInventoryKey(int index) const;
  int GetInventoryIndex(const std::string& key) const;
  void ShowInventory(const std::string& key, bool show);
  bool IsVisible(const std::string& key) const { return IsItemVisible(key); }
  engine::TVec2 GetInventoryLocation(const std::string& key) const;
  engine::TVec2 GetInventoryCursorHot(const std::string& key) const;
  void SetInventoryOvertext(const std::string& key, const std::string& text);
  void SetInventoryOvertextColor(const std::string& key, engine::TFloatColor color);
  void SetInventoryOvertextFlags(const std::string& key, int flags);
  void MoveInventory(int delta);
  void JumpInventoryToTarget();
  void PositionInventoryForVisibility(const std::string& key);

  // The strip's side of the scroll state.
  int GetScrollIndex() const { return mScrollIndex; }
  int GetVisibleCount() const { return mVisibleCount; }
  void SetVisibleCount(int n) { mVisibleCount = n; }
  int GetVisibleWidth() const { return mVisibleWidth; }
  void SetVisibleWidth(int w) { mVisibleWidth = w; }
  engine::TVec2& CurrentPosition() { return mCurrent; }
  engine::TVec2& TargetPosition() { return mTarget; }
  // Moves the current position towards the scroll index by at most a tenth of an icon.
  void StepScroll();

  // "I:S<slot>:I<index>:B[<bag>]"
  static std::string ItemPrefix(int slot, int index, const std::string& bag);

 private:
  std::map<std::string, tInventoryItem> mItems;
  std::string mBagName;
  int32_t mBagIndex = 0;
  int32_t mScrollIndex = 0;
  int32_t mVisibleCount = 0;
  int32_t mVisibleWidth = 0;
  engine::TVec2 mCurrent;
  engine::TVec2 mTarget;
};

// The caption box colours every icon of both strips uses.
engine::TFloatColor GetCaptionColorIn();
engine::TFloatColor GetCaptionColorEdge();
void SetCaptionColorIn(engine::TFloatColor c);
void SetCaptionColorEdge(engine::TFloatColor c);

// The class's methods and the caption colour globals, into the method table on top.
void RegisterInventoryMethods(zuLuaState& L);
