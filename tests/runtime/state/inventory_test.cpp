/*
 * Tests an inventory bag: the order of its keys, storing and replacing items, scrolling, and where
 * an icon lies on the screen. The bags belong to the shared game state, and the scene and the
 * strip geometry around them are replaced by fakes. Scrolling works on two positions: moves set a
 * target, from which the scroll index is read, while the icon location follows the current
 * position, which may still be sliding.
 */
#include "runtime/state/inventory.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/game_state.h"
#include "runtime/session_fakes.h"
#include "runtime/state_fixture.h"

namespace {

// The play-metrics events written while it lives, as "record:first value".
class MetricEvents final : public engine::TGameStateListener {
 public:
  explicit MetricEvents(std::vector<std::string>& events) : mEvents(events) {
    // Registered by plain pointer, so the destructor has to take it out again before the object is
    // gone.
    engine::TGameState::GetInstance()->AddListener(this);
  }
  ~MetricEvents() override { engine::TGameState::GetInstance()->RemoveListener(this); }
  void OnGameStateSet(const std::string& key, const std::string& value) override {
    // A record arrives as a begin, its values one by one, and an end that carries the record's
    // name. Clearing at the begin keeps values of an earlier record out of this one.
    if (key == "begin-status") mValues.clear();
    if (key == "add-value") mValues.push_back(value);
    // The first value names the active scene.
    if (key == "end-status") mEvents.push_back(value + ":" + (mValues.size() > 1 ? mValues[1] : ""));
  }

 private:
  // Belongs to the test and must outlive this listener, so it is declared first there.
  std::vector<std::string>& mEvents;
  std::vector<std::string> mValues;
};

class InventoryTest : public garvo_test::StateTest {
 protected:
  // Storing items scrolls the bag, and raising the visible count afterwards does not undo that.
  // Tests that need to start at 0 therefore call MoveInventory once while everything is visible.
  tInventory& Bag(int n, int visible) {
    tInventory& b = *GetGamestate().GetBag(0);
    // The names sort like their numbers only up to ten items: "k10" would come before "k2".
    for (int i = 0; i < n; ++i) b.StoreItem("k" + std::to_string(i), {}, false);
    b.SetVisibleCount(visible);
    return b;
  }
};

}  // namespace

TEST_F(InventoryTest, KeysComeBackInSortedOrder) {
  tInventory& b = *GetGamestate().GetBag(1);
  for (const char* k : {"pear", "apple", "zebra", "Mango"}) b.StoreItem(k, {}, false);
  EXPECT_EQ(b.GetInventoryKey(0), "Mango");  // byte order: capitals first
  EXPECT_EQ(b.GetInventoryKey(1), "apple");
  EXPECT_EQ(b.GetInventoryKey(3), "zebra");
  EXPECT_EQ(b.GetInventoryKey(4), "");
  // A negative position is raised to the first item, while one past the end gives an empty key.
  EXPECT_EQ(b.GetInventoryKey(-3), "Mango");
  EXPECT_EQ(b.GetInventoryIndex("pear"), 2);
  EXPECT_EQ(b.GetInventoryIndex("plum"), -1);
  b.Clear();
  // In an empty bag there is no first item to fall back on.
  EXPECT_EQ(b.GetInventoryKey(-1), "");
}

// Each store is reported, replacements included. The popup needs both a new key and the flag: the
// second "lamp" lacks the one, "rope" the other.
TEST_F(InventoryTest, StoringAKeyAgainReplacesItReportsAndShowsNoPopup) {
  std::vector<std::string> events;
  MetricEvents watch(events);
  garvo_test::FakeItemScenes scenes;
  std::vector<std::string>& popups = scenes.popups;
  tInventory& b = *GetGamestate().GetBag(1);
  tInventoryItem first, second;
  first.text = "Old";
  second.text = "New";
  b.StoreItem("lamp", first, true);
  b.StoreItem("lamp", second, true);
  b.StoreItem("rope", first, false);
  EXPECT_EQ(events, (std::vector<std::string>{"ItemPickUp:lamp", "ItemPickUp:lamp", "ItemPickUp:rope"}));
  EXPECT_EQ(popups, std::vector<std::string>{"1lamp"});
  EXPECT_EQ(b.FindItem("lamp")->text, "New");
  EXPECT_EQ(b.GetItemCount(), 2);
}

// The highest scroll index is the item count less the visible count, and never below 0: with 10
// items and 4 shown, 3 + 5 = 8 is cut to 6, and with 3 items and 4 shown it stays at 0.
TEST_F(InventoryTest, MoveInventoryClampsIntoTheList) {
  struct Case {
    int items, visible, from, delta, to;
  } cases[] = {
      {10, 4, 2, -5, 0}, {10, 4, 3, 5, 6}, {3, 4, 0, 5, 0}, {10, 4, 6, 1, 6}, {10, 0, 0, 3, 3}, {4, 4, 0, 1, 0},
  };
  for (const Case& c : cases) {
    GetGamestate().Reset();
    tInventory& b = Bag(c.items, 100);
    b.MoveInventory(c.from);  // everything visible: back to 0
    b.SetVisibleCount(c.visible);
    b.MoveInventory(c.from);
    b.MoveInventory(c.delta);
    EXPECT_EQ(b.GetScrollIndex(), c.to) << c.items << " items, " << c.visible << " shown, " << c.from << " + "
                                        << c.delta;
  }
  GetGamestate().Reset();
  tInventory& b = Bag(10, 4);
  EXPECT_EQ(b.GetScrollIndex(), 6);  // each stored item was scrolled into view
  b.MoveInventory(-4);
  EXPECT_TRUE(b.CanScrollBack());
  EXPECT_TRUE(b.CanScrollForward());  // 2 + 4 < 10
  b.MoveInventory(-2);
  EXPECT_FALSE(b.CanScrollBack());
}

// The start at 2 matters: 2 plus the largest int no longer fits into an int, so the move has to be
// limited without overflowing.
TEST_F(InventoryTest, MoveInventoryByTheWholeRangeStopsAtEitherEnd) {
  // What a script's 1e300 and -1e300 read as.
  for (int delta : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    GetGamestate().Reset();
    tInventory& b = Bag(10, 100);
    b.MoveInventory(0);  // everything visible: back to 0
    b.SetVisibleCount(4);
    b.MoveInventory(2);
    ASSERT_EQ(b.GetScrollIndex(), 2);
    b.MoveInventory(delta);
    EXPECT_EQ(b.GetScrollIndex(), delta > 0 ? 6 : 0) << delta;
  }
}

TEST_F(InventoryTest, PositionForVisibilityBringsAnItemIntoView) {
  tInventory& b = Bag(10, 100);
  b.SetVisibleCount(4);
  b.TargetPosition().x = 3;  // showing k3..k6
  b.PositionInventoryForVisibility("k8");
  // With four shown, k8 is last when the first is 8 - 4 + 1 = 5. The bag scrolls just as far as
  // needed.
  EXPECT_EQ(b.TargetPosition().x, 5.0f);  // k8 now the last shown
  EXPECT_EQ(b.GetScrollIndex(), 5);
  b.PositionInventoryForVisibility("k1");
  EXPECT_EQ(b.TargetPosition().x, 1.0f);  // k1 now the first shown
  EXPECT_EQ(b.GetScrollIndex(), 1);
  // Item 4 less the first shown, 1.
  EXPECT_EQ(b.GetRelativeIndex("k4"), 3.0f);
  b.PositionInventoryForVisibility("k2");  // already in view
  EXPECT_EQ(b.GetScrollIndex(), 1);
  b.SetVisibleCount(0);  // nothing shown: never scrolls forward
  b.PositionInventoryForVisibility("k9");
  EXPECT_EQ(b.GetScrollIndex(), 1);
  // Brings the current position to the target at once, without sliding.
  b.JumpInventoryToTarget();
  EXPECT_EQ(b.CurrentPosition().x, 1.0f);
}

TEST_F(InventoryTest, MissingKeysAnswerTheirDefaults) {
  tInventory& b = Bag(2, 4);
  // Changing an unknown key must not create it; the count of 2 below confirms that.
  b.SetInventoryOvertext("none", "x");
  b.ShowInventory("none", false);
  EXPECT_FALSE(b.IsVisible("none"));
  EXPECT_EQ(b.GetInventoryCursorHot("none").x, 0.0f);
  EXPECT_EQ(b.GetInventoryLocation("none").x, 400.0f);
  EXPECT_EQ(b.GetInventoryLocation("none").y, 600.0f);
  EXPECT_EQ(b.GetItemCount(), 2);
  b.ShowInventory("k1", false);
  EXPECT_FALSE(b.IsVisible("k1"));
  b.SetInventoryOvertextFlags("k1", 3);
  EXPECT_EQ(b.FindItem("k1")->overtextFlags, 3);
}

// Uses a position halfway between two items, so that the cuts to whole pixels show: x is 229,
// where unrounded values would give 230.
TEST_F(InventoryTest, LocationIsTheIconCentreOnTheScreen) {
  tInventory& b = Bag(6, 4);
  // Stands in for the strip on the screen, which is looked up by the bag's name.
  garvo_test::FakeBagStrips strips;
  tStripGeometry& g = strips.strips["BAG_INV"];
  g.iconStep = 65;
  g.height = 50;
  g.parentToScreen = {100, 540};
  b.CurrentPosition().x = 1.5f;  // sliding
  engine::TVec2 p = b.GetInventoryLocation("k3");
  EXPECT_EQ(p.x, 100.0f + 97 + 32);  // (3 - 1.5) * 65 = 97.5, truncated, plus half a step
  EXPECT_EQ(p.y, 540.0f + 25);
}
