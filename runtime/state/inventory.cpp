/*
 * Keeps a bag's items in a map sorted by key, so an item's index is its place in key order and
 * shifts when an earlier key comes or goes. Items arrive through StoreItem, which also scrolls to
 * them, or through LoadItems, which reads back the numbered records SaveItems wrote. Scrolling has
 * three parts: the whole-number scroll index, the target taken from it, and the current position
 * that StepScroll moves towards the target on repeated calls. Screen locations follow the current
 * position, while the visibility checks follow the target.
 */
#include "runtime/state/inventory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "framework/vec2.h"
#include "platform/prefs_db.h"
#include "runtime/state/gamestate.h"
#include "framework/metrics.h"
#include "runtime/state/item_scenes.h"
#include "runtime/state/item_strip.h"
#include "runtime/session.h"

namespace {

// Four floats of four bytes each. The writer and the reader share this size, so changing it makes
// stored colours unreadable.
constexpr size_t kColorBytes = 16;
// Where a missing item's icon would be: the bottom middle of the screen.
constexpr engine::TVec2 kNoLocation{400, 600};

// Four IEEE floats, little-endian, whatever the machine.
void PackColor(const engine::TFloatColor& c, uint8_t out[kColorBytes]) {
  const float v[4] = {c.r, c.g, c.b, c.a};
  for (int i = 0; i < 4; ++i) {
    uint32_t bits;
    std::memcpy(&bits, &v[i], 4);
    // Lowest byte first: 1.0f has the bits 0x3F800000 and is stored as 00 00 80 3F.
    for (int b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<uint8_t>(bits >> (8 * b));
  }
}
engine::TFloatColor UnpackColor(const uint8_t in[kColorBytes]) {
  float v[4];
  for (int i = 0; i < 4; ++i) {
    uint32_t bits = 0;
    // The byte is widened before the shift; as a plain int, a top byte of 0x80 or more shifted by
    // 24 would not fit.
    for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(in[i * 4 + b]) << (8 * b);
    std::memcpy(&v[i], &bits, 4);
  }
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace

engine::TFloatColor GetCaptionColorIn() { return GameSession().captionIn; }
engine::TFloatColor GetCaptionColorEdge() { return GameSession().captionEdge; }
void SetCaptionColorIn(engine::TFloatColor c) { GameSession().captionIn = c; }
void SetCaptionColorEdge(engine::TFloatColor c) { GameSession().captionEdge = c; }

// Slot 0, index 2 of "BAG_INV" gives "I:S0:I2:B[BAG_INV]", to which callers add a field name. The
// bag name is joined outside the buffer, so its length cannot cut the prefix short.
std::string tInventory::ItemPrefix(int slot, int index, const std::string& bag) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "I:S%d:I%d:B[", slot, index);
  return buf + bag + "]";
}

// The pointer leads into the map and stays good until that item is erased; storing the same key
// again overwrites the item in place.
tInventoryItem* tInventory::FindItem(const std::string& key) {
  auto it = mItems.find(key);
  return it == mItems.end() ? nullptr : &it->second;
}
const tInventoryItem* tInventory::FindItem(const std::string& key) const {
  auto it = mItems.find(key);
  return it == mItems.end() ? nullptr : &it->second;
}

void tInventory::StoreItem(const std::string& key, const tInventoryItem& item, bool popup) {
  tMetrics::ReportEvent("ItemPickUp", key, "");
  // Asked before the assignment, which would itself create the key. Replacing an item overwrites
  // all its fields but shows no popup.
  bool had = mItems.count(key) != 0;
  mItems[key] = item;
  PositionInventoryForVisibility(key);
  if (popup && !had) ItemScenes().ShowItemAdded(mBagIndex, key);
}

void tInventory::Clear() {
  mItems.clear();
  mScrollIndex = 0;
}

bool tInventory::IsItemVisible(const std::string& key) const {
  const tInventoryItem* item = FindItem(key);
  return item && item->visible;
}

// Index 5 with the target at 3 gives 2. A missing key gives 0, the same answer as for the item at
// the left edge.
float tInventory::GetRelativeIndex(const std::string& key) const {
  int i = GetInventoryIndex(key);
  return i < 0 ? 0.0f : static_cast<float>(i) - mTarget.x;
}

bool tInventory::SaveItems(engine::TPrefsDB& prefs, int slot, int user) const {
  int i = 0;
  for (const auto& [key, item] : mItems) {
    // An empty key would end the list here and lose every item after it.
    if (key.empty()) continue;
    // The number advances only for items that are written, so skipped ones leave no gap for
    // LoadItems to stop at.
    const std::string p = ItemPrefix(slot, i++, mBagName);
    uint8_t color[kColorBytes];
    PackColor(item.overtextColor, color);
    const bool ok = prefs.SetString(p + "key", key, user, false) &&
                    prefs.SetString(p + "text", item.text, user, false) &&
                    prefs.SetString(p + "anim", item.anim, user, false) &&
                    prefs.SetString(p + "bar_anim", item.bar_anim, user, false) &&
                    prefs.SetString(p + "cursor", item.cursor, user, false) &&
                    prefs.SetInt(p + "cursor_x", static_cast<int>(item.cursorHot.x), user, false) &&
                    prefs.SetInt(p + "cursor_y", static_cast<int>(item.cursorHot.y), user, false) &&
                    prefs.SetString(p + "cantuse", item.cantuse, user, false) &&
                    prefs.SetString(p + "overtext", item.overtext, user, false) &&
                    prefs.SetBinary(p + "overtext_color", color, kColorBytes, user, false) &&
                    prefs.SetInt(p + "overtext_flags", item.overtextFlags, user, false);
    if (!ok) return false;
  }
  // The empty key ends the list. If a slot held five items and now gets three, record 3 is cleared
  // here, and the old record 4 behind it is never reached.
  return prefs.SetString(ItemPrefix(slot, i, mBagName) + "key", "", user, false);
}

// Loaded items are added to what the bag already holds, replacing equal keys, so a caller wanting
// only the saved ones clears first. They bypass StoreItem: no pick-up event, popup or scrolling.
// Visibility is not part of the record, so loaded items start visible.
bool tInventory::LoadItems(const engine::TPrefsDB& prefs, int slot, int user) {
  for (int i = 0;; ++i) {
    const std::string p = ItemPrefix(slot, i, mBagName);
    tInventoryItem item;
    std::string key = prefs.GetString(p + "key", "", user);
    if (key.empty()) break;
    item.text = prefs.GetString(p + "text", "", user);
    item.anim = prefs.GetString(p + "anim", "", user);
    item.bar_anim = prefs.GetString(p + "bar_anim", "", user);
    item.cursor = prefs.GetString(p + "cursor", "", user);
    item.cursorHot.x = static_cast<float>(prefs.GetInt(p + "cursor_x", 0, user));
    item.cursorHot.y = static_cast<float>(prefs.GetInt(p + "cursor_y", 0, user));
    item.cantuse = prefs.GetString(p + "cantuse", "", user);
    item.overtext = prefs.GetString(p + "overtext", "", user);
    uint8_t color[kColorBytes];
    // Without a stored colour the item keeps its default of 0, 0, 0, 1.
    if (prefs.GetBinary(p + "overtext_color", color, kColorBytes, user)) item.overtextColor = UnpackColor(color);
    item.overtextFlags = prefs.GetInt(p + "overtext_flags", 0, user);
    mItems[key] = item;
  }
  return true;
}

void tInventory::RemoveInventory(const std::string& key) {
  tGamestate& game = GetGamestate();
  if (key == game.GetInvUsage()) game.ClearInvUsage();
  mItems.erase(key);
}

// A negative index gives the first key, and an index past the end gives an empty string, as does
// an empty bag.
std::string tInventory::GetInventoryKey(int index) const {
  if (mItems.empty()) return "";
  if (index < 0) return mItems.begin()->first;
  if (index >= GetItemCount()) return "";
  auto it = mItems.begin();
  std::advance(it, index);
  return it->first;
}

int tInventory::GetInventoryIndex(const std::string& key) const {
  auto it = mItems.find(key);
  return it == mItems.end() ? -1 : static_cast<int>(std::distance(mItems.begin(), it));
}

void tInventory::ShowInventory(const std::string& key, bool show) {
  if (tInventoryItem* item = FindItem(key)) item->visible = show;
}

// Gives the middle of the icon as the strip stands now, even halfway through a scroll. With index
// 3, current position 1 and a step of 60, x is 120 + 30 = 150 before the strip's screen offset is
// added.
engine::TVec2 tInventory::GetInventoryLocation(const std::string& key) const {
  int i = GetInventoryIndex(key);
  if (i < 0) return kNoLocation;
  tStripGeometry strip;
  if (!BagStrips().FindStrip(mBagName, strip)) return kNoLocation;
  int x = static_cast<int>((static_cast<float>(i) - mCurrent.x) * static_cast<float>(strip.iconStep)) +
          strip.iconStep / 2;
  int y = strip.height / 2;
  return {static_cast<float>(x) + strip.parentToScreen.x, static_cast<float>(y) + strip.parentToScreen.y};
}

engine::TVec2 tInventory::GetInventoryCursorHot(const std::string& key) const {
  const tInventoryItem* item = FindItem(key);
  return item ? item->cursorHot : engine::TVec2{};
}

void tInventory::SetInventoryOvertext(const std::string& key, const std::string& text) {
  if (tInventoryItem* item = FindItem(key)) item->overtext = text;
}
void tInventory::SetInventoryOvertextColor(const std::string& key, engine::TFloatColor color) {
  if (tInventoryItem* item = FindItem(key)) item->overtextColor = color;
}
void tInventory::SetInventoryOvertextFlags(const std::string& key, int flags) {
  if (tInventoryItem* item = FindItem(key)) item->overtextFlags = flags;
}

void tInventory::MoveInventory(int delta) {
  const int n = GetItemCount(), v = mVisibleCount;
  // When everything fits there is nothing to scroll. Returning here also keeps n - v above zero,
  // as std::clamp needs an upper bound not below the lower one.
  if (v >= n) {
    mScrollIndex = 0;
    return;
  }
  // A script may ask for any step, the largest whole number too.
  const int64_t s = std::clamp<int64_t>(int64_t{mScrollIndex} + delta, 0, n - v);
  mScrollIndex = static_cast<int32_t>(s);
}

// The target is taken afresh from the scroll index on each call, so a scroll must change the
// index; a target x set alone is lost here.
void tInventory::StepScroll() {
  mTarget.x = static_cast<float>(mScrollIndex);
  zuVec2 d(mTarget.x - mCurrent.x, mTarget.y - mCurrent.y);
  if (d.x == 0 && d.y == 0) return;
  d.ClampLength(0.1f);
  mCurrent.x += d.x;
  mCurrent.y += d.y;
}

void tInventory::JumpInventoryToTarget() {
  mTarget.x = static_cast<float>(mScrollIndex);
  mCurrent = mTarget;
}

// Scrolls just far enough to show the item. With four icons shown and the target at 0, index 6 has
// r = 6 and last = 3, so the target becomes 3 and items 3 to 6 show. With the target at 3, index 1
// has r = -2 and the target becomes 1. Index and target change together, and the current position
// is left for StepScroll.
void tInventory::PositionInventoryForVisibility(const std::string& key) {
  int i = GetInventoryIndex(key);
  if (i < 0) return;
  float r = static_cast<float>(i) - mTarget.x;
  // Unsigned on purpose: with no icons shown the bound is huge and the strip never scrolls forward.
  uint32_t last = static_cast<uint32_t>(mVisibleCount - 1);
  if (static_cast<double>(last) < static_cast<double>(r)) {
    mTarget.x += r - static_cast<float>(last);
    mScrollIndex = static_cast<int32_t>(mTarget.x);
  }
  if (r < 0) {
    mTarget.x += r;
    mScrollIndex = static_cast<int32_t>(mTarget.x);
  }
}
