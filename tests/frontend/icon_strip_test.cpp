// Inventory strips: icon building and placement, refresh from a bag (shown,
// hidden, dimmed, untouched), scrolling, rollover sound and click commands.
#include <gtest/gtest.h>

#include <string>

#include "framework/game_window_fixture.h"
#include "frontend/icon.h"
#include "frontend/icon_strip.h"
#include "platform/log.h"
#include "platform/render/text_sprite.h"
#include "platform/script.h"
#include "platform/window/window_manager.h"
#include "runtime/state/gamestate.h"
#include "runtime/state/inventory.h"
#include "runtime/session_fakes.h"

namespace {

// Tests open a layout holding one strip with Open, put items into bag 0 with Add, and call Refresh
// to bring the icons up to date. Icon finds its window through wm, so it works only after Open.
class IconStripTest : public garvo_test::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    WritePng("items/rope.png", 8, 8, [](int, int) { return 0xffff0000u; });
    WritePng("items/key.png", 8, 8, [](int, int) { return 0xff00ff00u; });
    WriteWav("audio/sfx/inv_rollover.wav", 50);
    // A bag no strip has seen yet.
    NewGameSession();
    // With count and width zeroed here, the 2 and 120 that a later test reads from bag 0 must come
    // from the strip's refresh.
    for (int b = 0; b < tGamestate::kBagCount; ++b) {
      tInventory& bag = *GetGamestate().GetBag(b);
      bag.SetVisibleCount(0);
      bag.SetVisibleWidth(0);
      bag.JumpInventoryToTarget();
    }
  }
  void TearDown() override {
    EndGameSession();
    GameWindowTest::TearDown();
  }
  static constexpr const char* kFont = "font = { 'fonts/arial.mvec', 12, 'ffffffff' },";
  // icongen is called with the bag and the icon index and returns that icon's command. The number
  // it stores names both: bag 0, icon 1 gives 0 * 100 + 1 = 1.
  static constexpr const char* kGen = "function(bag, i) return function() clicked = bag * 100 + i end end";
  // The extra text is pasted in front of the icongen entry, so it must be empty or end with a
  // comma.
  tIconStrip* Open(const std::string& extra = kFont, const std::string& gen = kGen) {
    // The frame's offset adds to the strip's and the icon's: icon i starts at screen x 100 + 10 +
    // 60 * i, y 500. The declared strip width of 10 is too small for even one icon.
    content.Write("ui/strip.lua",
                  "clicked = nil\nreturn zuModalWindow{ name='hud', x=0, y=0, w=800, h=600,\n"
                  "  Window{ name='frame', x=100, y=500, w=400, h=64,\n"
                  "    tIconStrip{ name='BAG_INV_strip', x=0, y=0, w=10, h=64, maxicons=6, iconbase='BAG_INV_obj',\n"
                  "      ibase_x=10, igap_x=60, bag=0, visibleicons=2, " +
                      extra +
                      " icongen = " + gen + " } } }");
    // wm is null until the game has started, so a second call within a test only rewrites and
    // reopens the layout.
    if (!wm) {
      EXPECT_TRUE(StartGame());
    }
    OpenLayout("ui/strip.lua");
    return engine::WindowCast<tIconStrip>(wm->FindWindow("BAG_INV_strip"));
  }
  tIcon* Icon(int i) { return engine::WindowCast<tIcon>(wm->FindWindow("BAG_INV_obj_" + std::to_string(i))); }
  tInventory& Bag() { return *GetGamestate().GetBag(0); }
  // Without a text the item gets one made from its key, so key b is captioned "b text".
  void Add(const std::string& key, const std::string& anim, const std::string& text = "") {
    tInventoryItem item;
    item.anim = anim;
    item.text = text.empty() ? key + " text" : text;
    Bag().StoreItem(key, item, false);
  }
  // The strip needs its bag before it can refresh. The result is the text of the item in use or
  // under the mouse, and is empty when there is neither.
  std::string Refresh(tIconStrip* s) {
    s->SetInventory(&Bag());
    return s->RefreshIcons();
  }
  // The value is copied before the pop, because Lua may free the string once it has left the
  // stack. Anything that is neither a string nor a number reads as "nil".
  std::string Global(const char* name) {
    lua_State* L = wm->GetScript()->GetLuaState();
    lua_getglobal(L, name);
    std::string v = lua_tostring(L, -1) ? lua_tostring(L, -1) : "nil";
    lua_pop(L, 1);
    return v;
  }
};

TEST_F(IconStripTest, BuildsItsIconsAtTheirPitchAndWidensToHoldThem) {
  tIconStrip* strip = Open();
  ASSERT_NE(strip, nullptr);
  // Six icons of 60 after the 10 pixel start make 370, replacing the 10 in the layout.
  EXPECT_EQ(strip->GetWidth(), 370);
  for (int i = 0; i < 6; ++i) {
    tIcon* icon = Icon(i);
    ASSERT_NE(icon, nullptr) << i;
    EXPECT_EQ(icon->GetParent(), strip);
    EXPECT_EQ(icon->GetRect().left, 60 * i + 10) << i;
    EXPECT_EQ(icon->GetWidth(), 60);
    EXPECT_EQ(icon->GetHeight(), 64);
    EXPECT_TRUE(icon->HasCommand());
    ASSERT_NE(icon->GetCaptionSprite(), nullptr);
    // This is the text a caption holds before any refresh has filled its icon; a later test uses
    // it to tell an untouched icon.
    EXPECT_EQ(icon->GetCaptionSprite()->GetText(), "caption");
  }
  // The last icon ends at 310 + 60 = 370, exactly the strip's right edge.
  EXPECT_EQ(Icon(5)->GetRect().left, 310);
}

TEST_F(IconStripTest, AFailingIcongenIsReportedAndTheOtherIconsStillGetCommands) {
  // Indexes start at 0, so the error hits the third icon; checking its neighbours on both sides
  // shows that the loop went on after it.
  tIconStrip* strip = Open(kFont, "function(bag, i) if i == 2 then error('no command') end "
                                  "return function() end end");
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(Icon(5), nullptr);
  EXPECT_FALSE(Icon(2)->HasCommand());
  EXPECT_TRUE(Icon(1)->HasCommand());
  EXPECT_TRUE(Icon(3)->HasCommand());
}

TEST_F(IconStripTest, WithoutAFontTableIconsHaveNoTextSprites) {
  tIconStrip* strip = Open("");
  ASSERT_NE(strip, nullptr);
  Add("rope", "items/rope");
  Refresh(strip);  // the caption and overtext settings have nothing to set
  EXPECT_EQ(Icon(0)->GetCaptionSprite(), nullptr);
  EXPECT_EQ(Icon(0)->GetOvertextSprite(), nullptr);
  EXPECT_TRUE(Icon(0)->IsShown());
}

TEST_F(IconStripTest, RefreshShowsOneIconPerItemAndHidesTheRest) {
  tIconStrip* strip = Open();
  Add("a", "items/rope");
  Add("b", "items/key");
  Add("c", "items/rope");
  EXPECT_EQ(Refresh(strip), "");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Icon(i)->IsShown(), i < 3) << i;
  EXPECT_NE(Icon(1)->GetImage(), nullptr);
  EXPECT_EQ(Icon(1)->GetCaptionSprite()->GetText(), "b text");
  EXPECT_EQ(Icon(1)->GetHeight(), 64);
  // The count is the layout's visibleicons, not the three items held, and the width is 2 * 60.
  EXPECT_EQ(Bag().GetVisibleCount(), 2);
  EXPECT_EQ(Bag().GetVisibleWidth(), 120);

  // Removing the middle item closes the gap: c moves from icon 2 to icon 1, and icon 2 is hidden.
  Bag().RemoveInventory("b");
  Refresh(strip);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Icon(i)->IsShown(), i < 2) << i;
  EXPECT_EQ(Icon(1)->GetCaptionSprite()->GetText(), "c text");
}

TEST_F(IconStripTest, TheItemInUseIsDimmedAndItsTextReturnedAHiddenItemKeepsItsSlot) {
  tIconStrip* strip = Open();
  Add("a", "items/rope", "Rope");
  Add("b", "items/key", "Key");
  Add("c", "items/rope", "Rope again");
  garvo_test::FakeItemScenes scenes;
  scenes.follows = true;
  // The second argument is the slot, so 0 takes item a into use.
  GetGamestate().UseInventory(0, 0);
  ASSERT_EQ(GetGamestate().GetInvUsage(), "a");
  // On the strip a hidden item looks like one in use: dimmed and without an image, while the icon
  // window itself stays shown.
  Bag().ShowInventory("c", false);
  // Nothing is hovered here, so the text can only be that of the item in use.
  EXPECT_EQ(Refresh(strip), "Rope");
  EXPECT_TRUE(Icon(0)->IsDimmed());
  EXPECT_EQ(Icon(0)->GetImage(), nullptr);
  EXPECT_TRUE(Icon(0)->IsShown());
  EXPECT_FALSE(Icon(1)->IsDimmed());
  EXPECT_NE(Icon(1)->GetImage(), nullptr);
  EXPECT_TRUE(Icon(2)->IsDimmed());
  EXPECT_EQ(Icon(2)->GetImage(), nullptr);
  EXPECT_TRUE(Icon(2)->IsShown());
}

TEST_F(IconStripTest, AnItemWithoutAnImageLeavesItsIconAsItWas) {
  tIconStrip* strip = Open();
  Add("a", "items/rope");
  Refresh(strip);
  ASSERT_FALSE(Icon(1)->IsShown());
  // No picture of this name was written, so the refresh passes over icon 1: it stays hidden and
  // its caption is never set.
  Add("b", "items/missing");
  Refresh(strip);
  EXPECT_FALSE(Icon(1)->IsShown());
  EXPECT_EQ(Icon(1)->GetCaptionSprite()->GetText(), "caption");
  // The strip refreshes every frame: the missing picture is looked for and reported once.
  engine::ClearRecentLog();
  // The log was cleared after the first failed load, so a renewed attempt in one of these
  // refreshes would leave a new entry.
  for (int frame = 0; frame < 20; ++frame) Refresh(strip);
  EXPECT_FALSE(engine::RecentLogContains("items/missing"));
  EXPECT_FALSE(Icon(1)->IsShown());
  EXPECT_TRUE(Icon(0)->IsShown());
}

TEST_F(IconStripTest, AScrollTwoIconsAwayIsReachedAfterTwentyRefreshes) {
  tIconStrip* strip = Open();
  for (const char* k : {"a", "b", "c", "d", "e"}) Add(k, "items/rope");
  Refresh(strip);  // tells the bag its visible count
  // The scroll index jumps to 2 at once, while the position still stands at 0 and moves only as
  // the strip refreshes.
  Bag().MoveInventory(2);
  ASSERT_EQ(Bag().GetScrollIndex(), 2);
  // Each refresh moves the position by 0.1, so 19 of them give about 1.9. The bounds leave room
  // for float rounding, and the twentieth lands on 2.
  for (int i = 0; i < 19; ++i) Refresh(strip);
  EXPECT_LT(Bag().CurrentPosition().x, 2.0f);
  EXPECT_GT(Bag().CurrentPosition().x, 1.85f);
  Refresh(strip);
  EXPECT_FLOAT_EQ(Bag().CurrentPosition().x, 2.0f);
  // The strip window itself is moved: two icons of 60 to the left.
  EXPECT_EQ(strip->GetRect().left, -120);
  // One more refresh must not carry the position past its target.
  Refresh(strip);
  EXPECT_FLOAT_EQ(Bag().CurrentPosition().x, 2.0f);

  tStripGeometry g;
  // The strip is found by its window name without the "_strip" ending. The reported origin is the
  // frame's, so the strip's own shift of -120 does not show in it.
  ASSERT_TRUE(BagStrips().FindStrip("BAG_INV", g));
  EXPECT_EQ(g.iconStep, 60);
  EXPECT_EQ(g.height, 64);
  EXPECT_FLOAT_EQ(g.parentToScreen.x, 100);
  EXPECT_FLOAT_EQ(g.parentToScreen.y, 500);
  EXPECT_FALSE(BagStrips().FindStrip("BAG_MAGIC", g));
}

TEST_F(IconStripTest, RolloverSoundsOncePerEntryAndAClickRunsTheCommand) {
  tIconStrip* strip = Open();
  Add("a", "items/rope", "Rope");
  Add("b", "items/key", "Key");
  Refresh(strip);
  ClearSounds();
  // Icon 1 spans x 170..230 on the screen (frame at 100, first icon at 10).
  Move(200, 520);
  Move(205, 525);
  EXPECT_TRUE(Icon(1)->IsHovered());
  // The second move stayed within icon 1, so it adds no sound.
  EXPECT_EQ(PlayedSounds().size(), 1u);
  EXPECT_EQ(Refresh(strip), "Key");
  Move(100 + 10 + 30, 520);  // onto icon 0: icon 1 hears a leave
  EXPECT_FALSE(Icon(1)->IsHovered());
  Move(200, 520);
  // Three entries have been made since the sounds were cleared: icon 1, icon 0, then icon 1 again.
  EXPECT_EQ(PlayedSounds().size(), 3u);
  for (const auto& s : PlayedSounds()) EXPECT_NE(s.find("inv_rollover"), std::string::npos) << s;

  EXPECT_TRUE(Icon(1)->OnMouseUp({5, 5}));
  EXPECT_EQ(Global("clicked"), "1");
  // After the leaves no icon is hovered, and a mouse up on an icon that is not hovered must not
  // run its command. Clearing the global first makes a wrong run visible.
  Icon(1)->OnMouseLeave();
  Icon(0)->OnMouseLeave();
  RunLua("clicked = nil");
  Icon(1)->OnMouseUp({5, 5});
  EXPECT_EQ(Global("clicked"), "nil");
}

TEST_F(IconStripTest, DrawsTheImageOnTheIconsCentreAndNothingWhenDimmed) {
  WritePng("items/big.png", 20, 20, [](int, int) { return 0xffff0000u; });
  tIconStrip* strip = Open();
  Add("a", "items/big");
  Add("b", "items/big");
  Refresh(strip);
  // Icon 0 centres on (140, 532), icon 1 on (200, 532).
  DrawWith([] {});
  EXPECT_TRUE(garvo_test::Near(Pixel(140, 532), {255, 0, 0, 255}));
  EXPECT_TRUE(garvo_test::Near(Pixel(200, 532), {255, 0, 0, 255}));
  // This point is 13 pixels below the centre, while the image reaches only 10.
  EXPECT_TRUE(garvo_test::Near(Pixel(140, 545), {0, 0, 0, 255}));  // outside the 20-pixel image

  garvo_test::FakeItemScenes scenes;
  scenes.follows = true;
  // Slot 1 goes into use, so icon 1 loses its image and shows the black ground, while icon 0 must
  // not change.
  GetGamestate().UseInventory(0, 1);
  Refresh(strip);
  DrawWith([] {});
  EXPECT_TRUE(garvo_test::Near(Pixel(140, 532), {255, 0, 0, 255}));
  EXPECT_TRUE(garvo_test::Near(Pixel(200, 532), {0, 0, 0, 255}));
}

// The caption box sits on the icon's top edge: its sprite's box spans the 30
// pixels above the icon, the text at that box's top.
TEST_F(IconStripTest, TheHoveredIconsCaptionBoxSitsAboveItCentredOnIt) {
  WritePng("items/dot.png", 8, 8, [](int, int) { return 0xffff0000u; });
  tIconStrip* strip = Open();
  Add("a", "items/dot", "Rope");
  Refresh(strip);
  engine::TTextSprite* caption = Icon(0)->GetCaptionSprite();
  ASSERT_NE(caption, nullptr);
  ASSERT_EQ(caption->GetText(), "Rope");
  // Icon 0 spans x 110..170 and y 500..564 on the screen: its centre column is 140.
  const engine::TIntRect text = caption->GetLayout().GetBounds(1.0f);  // relative to the sprite's box
  const int boxTop = 500 - caption->GetHeight();
  // The text gets 2 pixels on each side, and the halving drops a remainder. A text 21 wide gives
  // (21 + 4) / 2 = 12, so the box runs from 128 to 155.
  const int half = (text.Width() + 4) / 2;
  const engine::TIntRect box{140 - half, boxTop + text.top - 2, 140 + half + 3, boxTop + text.bottom + 2};
  // The side edges and the ground beside them are sampled 3 pixels below the top, which must still
  // lie between the upper and lower edge.
  ASSERT_GT(box.Height(), 6);
  ASSERT_LE(box.bottom, 500);

  DrawWith([] {});
  const int fillX = box.left + 1;  // inside the box, left of the text
  EXPECT_TRUE(garvo_test::Near(Pixel(fillX, box.top - 2), {0, 0, 0, 255}));  // nothing before hovering
  Move(140, 530);
  ASSERT_TRUE(Icon(0)->IsHovered());
  DrawWith([] {});
  const garvo_test::Rgba in{0, 255, 0, 255}, edge{255, 0, 0, 255}, ground{0, 0, 0, 255};
  EXPECT_TRUE(garvo_test::Near(Pixel(fillX, box.top + 1), in));
  EXPECT_TRUE(garvo_test::Near(Pixel(fillX, box.bottom - 1), in));
  EXPECT_TRUE(garvo_test::Near(Pixel(fillX + 2, box.top), edge));
  // The edge is drawn on box.bottom itself, so the last row of fill is bottom - 1.
  EXPECT_TRUE(garvo_test::Near(Pixel(fillX + 2, box.bottom), edge));
  EXPECT_TRUE(garvo_test::Near(Pixel(box.left, box.top + 3), edge));
  EXPECT_TRUE(garvo_test::Near(Pixel(box.right, box.top + 3), edge));
  EXPECT_TRUE(garvo_test::Near(Pixel(fillX, box.top - 2), ground));
  EXPECT_TRUE(garvo_test::Near(Pixel(fillX, box.bottom + 2), ground));
  EXPECT_TRUE(garvo_test::Near(Pixel(box.left - 2, box.top + 3), ground));
  EXPECT_TRUE(garvo_test::Near(Pixel(box.right + 2, box.top + 3), ground));
  // The caption's own ink (white) lies inside the box.
  int ink = 0, stray = 0;
  // The scan reaches beyond the box on the left, the right and above, so text drawn out of place
  // is counted as stray.
  for (int y = boxTop - 20; y < 500; ++y)
    for (int x = 60; x < 220; ++x) {
      const garvo_test::Rgba p = Pixel(x, y);
      // Only white passes all three tests, since the green fill and the red edge each lack two
      // channels. The conditional yields the counter itself, so the increment lands on the chosen
      // one.
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) (box.Contains({x, y}) ? ink : stray)++;
    }
  EXPECT_GT(ink, 10);
  EXPECT_EQ(stray, 0);

  // The box colours are the scripts' to set.
  ASSERT_TRUE(RunLua("SetCaptionColorIn({ r = 0, g = 0, b = 1, a = 1 }) SetCaptionColorEdge({ r = 1, g = 1, b = 0, a = 1 })"));
  DrawWith([] {});
  EXPECT_TRUE(garvo_test::Near(Pixel(fillX, box.top + 1), {0, 0, 255, 255}));
  EXPECT_TRUE(garvo_test::Near(Pixel(fillX + 2, box.top), {255, 255, 0, 255}));
  // Puts back the green and red found at the start, so that the blue and yellow do not outlive
  // this test.
  ASSERT_TRUE(RunLua("SetCaptionColorIn({ r = 0, g = 1, b = 0, a = 1 }) SetCaptionColorEdge({ r = 1, g = 0, b = 0, a = 1 })"));
}

// The overtext covers the icon's rectangle, placed in it by the item's flags,
// in the item's colour; a dimmed icon shows none.
TEST_F(IconStripTest, OvertextIsDrawnInsideTheIconWhereItsFlagsPutIt) {
  WritePng("items/dot.png", 4, 4, [](int, int) { return 0xffff0000u; });
  tIconStrip* strip = Open("font = { 'fonts/arial.mvec', 14, 'ffffffff' },");
  struct Case {
    int flags;
    // Icon 0 covers 110..170 by 500..564, so its centre (140, 532) splits it into the quarters
    // used below.
    engine::TIntRect quarter;  // where the ink must be (screen)
  } cases[] = {
      {engine::kTextAlignLeft | engine::kTextVAlignTop, {110, 500, 140, 532}},
      {engine::kTextAlignRight | engine::kTextVAlignBottom, {140, 532, 170, 564}},
  };
  tInventoryItem item;
  item.anim = "items/dot";
  item.text = "Dot";
  item.overtext = "x3";
  item.overtextColor = {0, 0, 1, 1};
  Bag().StoreItem("dot", item, false);
  for (const Case& c : cases) {
    // The flags change on the item in the bag, not on the icon, so a refresh has to come before
    // the drawing.
    Bag().SetInventoryOvertextFlags("dot", c.flags);
    Refresh(strip);
    DrawWith([] {});
    int inside = 0, outside = 0;
    // The scan takes in a margin around the icon, so text spilling over its border counts as
    // outside.
    for (int y = 480; y < 590; ++y)
      for (int x = 90; x < 190; ++x) {
        const garvo_test::Rgba p = Pixel(x, y);
        // Blue with little red picks out the overtext and leaves out the item's red image.
        if (p[2] > 100 && p[0] < 60) (c.quarter.Contains({x, y}) ? inside : outside)++;
      }
    EXPECT_GT(inside, 5) << c.flags;
    EXPECT_EQ(outside, 0) << c.flags;
  }

  garvo_test::FakeItemScenes scenes;
  scenes.follows = true;
  GetGamestate().UseInventory(0, 0);
  Refresh(strip);
  ASSERT_TRUE(Icon(0)->IsDimmed());
  DrawWith([] {});
  int blue = 0;
  for (int y = 500; y < 564; ++y)
    for (int x = 110; x < 170; ++x)
      if (Pixel(x, y)[2] > 100) ++blue;
  EXPECT_EQ(blue, 0);
}

// A bare bag needs no window. This tenth per step is what makes a scroll of two icons take twenty
// refreshes.
TEST(InventoryStepScroll, StepsAtMostATenthTowardsTheScrollIndex) {
  tInventory bag;
  bag.CurrentPosition() = {1.0f, 0.0f};
  bag.StepScroll();  // scroll index 0: back towards it
  EXPECT_FLOAT_EQ(bag.CurrentPosition().x, 0.9f);
  // A full step from 0.05 would overshoot to -0.05.
  bag.CurrentPosition() = {0.05f, 0.0f};
  bag.StepScroll();  // closer than a step: lands on it
  EXPECT_FLOAT_EQ(bag.CurrentPosition().x, 0.0f);
  bag.StepScroll();
  EXPECT_FLOAT_EQ(bag.CurrentPosition().x, 0.0f);
}

}  // namespace
