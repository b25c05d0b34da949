/*
 * Builds a fixed row of icon windows from the layout keys, then copies the bag's items into them
 * on each refresh. Init names the icons from the layout's iconbase, while RefreshIcons looks them
 * up by the bag's name plus "_obj"; the two have to agree or no icon is found. Until SetInventory
 * has been given a bag, a refresh returns an empty text and touches nothing.
 */
#include "frontend/icon_strip.h"

#include <cstdio>

#include "framework/asset_cache.h"
#include "framework/vocabulary.h"
#include "framework/window_helpers.h"
#include "frontend/icon.h"
#include "platform/window/modal_window.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_style.h"
#include "runtime/state/gamestate.h"
#include "runtime/state/inventory.h"

namespace {
// Base "bag_obj" and index 3 give "bag_obj_3". The longest int takes 13 bytes with underscore,
// sign and terminator, so the buffer is large enough.
std::string IndexedName(const std::string& base, int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "_%d", i);
  return base + buf;
}
}  // namespace

std::unique_ptr<engine::TWindow> tIconStrip::Create() { return std::make_unique<tIconStrip>(); }

void tIconStrip::Init(engine::TWindowStyle& style) {
  TWindow::Init(style);
  mMaxIcons = style.GetInt("maxicons", 0);
  const std::string iconbase = style.GetString("iconbase", "");
  const int baseX = style.GetInt("ibase_x", 0);
  mGapX = style.GetInt("igap_x", 0);
  mH = style.GetInt("h", 0);
  mBag = style.GetInt("bag", 0);
  mVisibleIcons = style.GetInt("visibleicons", 0);
  engine::TLuaFunction icongen;
  const bool hasGen = style.GetFunction("icongen", icongen);
  engine::TLuaTable font;
  const bool hasFont = style.GetTable("font", font);
  // With a gap of 60, ten icons and a base of 5 the strip is 605 wide, and icon 2 starts at 125.
  SetSize(mGapX * mMaxIcons + baseX, GetHeight());

  for (int i = 0; i < mMaxIcons; ++i) {
    auto icon = std::make_unique<tIcon>();
    icon->SetName(IndexedName(iconbase, i));
    icon->MoveTo(mGapX * i + baseX, 0);
    icon->SetSize(mGapX, GetHeight());
    icon->SetSize2(static_cast<float>(mGapX), static_cast<float>(GetHeight()));
    icon->SetTextStyle(hasFont ? &font : nullptr);
    if (hasGen) {
      lua_State* L = icongen.GetState();
      lua_pushinteger(L, mBag);
      lua_pushinteger(L, i);
      // A failed call is reported and leaves nil, so the icon gets no command.
      icongen.Call(2, 1, "tIconStrip::init");
      // The function is taken while it is still on the stack. The pop then drops the result
      // whatever it was, so the stack is level again for the next icon.
      if (lua_isfunction(L, -1)) icon->SetCommand(engine::TLuaFunction(L, -1));
      lua_pop(L, 1);
    }
    AddChild(std::move(icon));
  }
}

std::shared_ptr<engine::TTexture> tIconStrip::ItemImage(const std::string& name) {
  // A name that failed once stays failed for the life of this strip, even if the file turns up
  // later.
  if (mMissing.count(name)) return nullptr;
  std::shared_ptr<engine::TTexture> image = tAssetCache::GetInstance().GetImage(name);
  if (!image) mMissing.insert(name);
  return image;
}

std::string tIconStrip::RefreshIcons() {
  std::string out;
  if (!mInventory) return out;
  tInventory& inv = *mInventory;
  const std::string usage = GetGamestate().GetInvUsage();
  inv.StepScroll();
  const engine::TVec2 cur = inv.CurrentPosition();
  // The x position counts icons and is scaled by the gap: 1.5 with a gap of 60 moves the strip to
  // -90. The y position is used as it is.
  MoveTo(static_cast<int>(-static_cast<float>(mGapX) * cur.x), static_cast<int>(cur.y));
  inv.SetVisibleCount(mVisibleIcons);
  inv.SetVisibleWidth(mVisibleIcons * mGapX);

  const char* bagName = GetBagName(mBag);
  const std::string iconBase = std::string(bagName ? bagName : "") + "_obj";
  const int count = inv.GetItemCount();
  for (int i = 0; i < count; ++i) {
    tIcon* icon = engine::WindowCast<tIcon>(FindChildWindow(IndexedName(iconBase, i)));
    if (!icon) continue;
    const std::string key = inv.GetInventoryKey(i);
    // An empty key hides the icon, whereas the skips further down leave it as the last refresh set
    // it.
    if (key.empty()) {
      WindowHide(icon);
      continue;
    }
    const tInventoryItem* item = inv.FindItem(key);
    if (!item) continue;
    // The item now in use is dimmed too, not just the ones marked not visible.
    const bool enabled = key != usage && item->visible;
    std::shared_ptr<engine::TTexture> image;
    if (!item->bar_anim.empty()) image = ItemImage(item->bar_anim);
    if (!image && !item->anim.empty()) image = ItemImage(item->anim);
    if (!image) continue;
    // If one item is in use and another is hovered, the one with the higher index supplies the
    // returned text.
    if (key == usage || icon->IsHovered()) out = item->text;
    icon->SetDimmed(!enabled);
    icon->SetImage(enabled ? image : nullptr);
    WindowShow(icon);
    icon->SetSize(mGapX, mH);
    icon->SetOvertextColor(item->overtextColor);
    icon->SetOvertextAlignment(item->overtextFlags);
    icon->SetOvertext(item->overtext);
    icon->SetCaption(item->text);
  }
  // With ten icons and seven items, icons 7 to 9 are hidden here.
  for (int i = count; i < mMaxIcons; ++i) WindowHide(FindChildWindow(IndexedName(iconBase, i)));
  return out;
}
