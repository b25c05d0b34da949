// The game's text and button windows: placement by box flags, the outline
// tag and rotation, button masks, cursors on rollover, and the hover window.
#include <gtest/gtest.h>

#include <string>

#include "framework/cursor_registry.h"
#include "framework/game_window_fixture.h"
#include "framework/outline_text.h"
#include "framework/window_helpers.h"
#include "framework/zu_button.h"
#include "framework/zu_text.h"
#include "framework/zu_window.h"
#include "platform/render/text_layout.h"
#include "platform/window/window_manager.h"

namespace {

using engine::TPoint;

// Bit 1 centres across and bit 2 goes to the right edge; bit 4 centres down and bit 8 goes to the
// bottom. Both bits of a pair together, as in 3 or 12, count as neither. Centring gives (300 -
// 101) / 2 = 99 and (100 - 21) / 2 = 39. In the last row -51 / 2 is -25 and -11 / 2 is -5; a shift
// in place of the division would give -26 and -6.
TEST(ZuTextPlacement, BoxFlagsTable) {
  struct Case {
    int flags, pw, ph, w, h;
    TPoint want;
  } cases[] = {
      {0, 300, 100, 101, 21, {0, 0}},     {1, 300, 100, 101, 21, {99, 0}},   {2, 300, 100, 101, 21, {199, 0}},
      {3, 300, 100, 101, 21, {0, 0}},     {4, 300, 100, 101, 21, {0, 39}},   {5, 300, 100, 101, 21, {99, 39}},
      {8, 300, 100, 101, 21, {0, 79}},    {12, 300, 100, 101, 21, {0, 0}},   {10, 300, 100, 101, 21, {199, 79}},
      {5, 50, 10, 101, 21, {-25, -5}},  // bigger than its parent: overhangs, halves truncated toward zero
  };
  for (const Case& c : cases) {
    TPoint p = zuText::PlaceInParent(c.flags, c.pw, c.ph, c.w, c.h);
    EXPECT_EQ(p, c.want) << "flags " << c.flags << " parent " << c.pw << "x" << c.ph;
  }
}

TEST(OutlineTextTag, ChannelsTruncatedAndAlphaLeftOut) {
  EXPECT_EQ(OutlineText::OutlineTag({1, 0.5f, 0, 1}, 2), "<outline color=\"ff7f00\" size=2\\>");
  EXPECT_EQ(OutlineText::OutlineTag({0.1f, 1, 0.999f, 0}, 5), "<outline color=\"19fffe\" size=5\\>");
  EXPECT_EQ(OutlineText::OutlineTag({1, 1, 1, 1}, 0), "");
  EXPECT_EQ(OutlineText::OutlineTag({1, 1, 1, 1}, -3), "");
}

TEST(WindowHelpers, ShowHideAndPoints) {
  engine::TWindow w;
  WindowSetShown(&w, false);
  // 768 is two bits, 512 and 256. Hiding has to clear both, and the window is then neither visible
  // nor enabled.
  EXPECT_EQ(w.GetFlags() & 768u, 0u);
  EXPECT_FALSE(w.IsVisible());
  EXPECT_FALSE(w.IsEnabled());
  WindowSetShown(&w, true);
  EXPECT_TRUE(w.IsShown());
  WindowShow(nullptr);  // ignored
  WindowHide(nullptr);
  // Cut toward zero on both sides; rounding down would turn -2.9 into -3.
  EXPECT_EQ(PointFromVec2({2.9f, -2.9f}), (TPoint{2, -2}));
  EXPECT_EQ(Vec2FromPoint({3, -4}), zuVec2(3, -4));
}

// Builds a modal around the windows each test describes and finds them by name. Tests call a
// window's mouse methods directly to check that window alone, and use Send or Move when the choice
// of the window under the pointer matters too.
class TextButtonTest : public garvo_test::GameWindowTest {
 protected:
  // Starts the game as well, so it is meant to be called once in a test, after the pictures its
  // layout needs have been written.
  engine::TWindow* Open(const std::string& body) {
    content.Write("ui/t.lua", "return zuModalWindow{ name='t', " + body + " }");
    EXPECT_TRUE(StartGame());
    return OpenLayout("ui/t.lua");
  }
  template <class T>
  T* Find(engine::TWindow* m, const char* name) {
    // Gives null for a missing name as well as for a window of another class, so the ASSERT_NE
    // after a call checks both. Windows nested deeper are found too, such as the texts inside
    // "box".
    return m ? engine::WindowCast<T>(m->FindChildWindow(name)) : nullptr;
  }
  // Hands the event to the window manager, which picks the window that receives it.
  void Send(int type, int x, int y) {
    engine::TEvent e;
    e.type = type;
    e.point = {x, y};
    wm->HandleEvent(e);
  }
};

// Flags 5 in a 300 by 100 parent give (99, 39), as in the table above, and replace the x=7, y=9 of
// the layout. "tl" has no box_flags and lands at the top left instead of (40, 40). The positions
// are relative to the box, so its own offset of 10 does not appear in them.
TEST_F(TextButtonTest, ZuTextAlignsItselfInItsParentWhateverTheLayoutSaid) {
  engine::TWindow* m = Open(
      "Window{ name='box', x=10, y=10, w=300, h=100,"
      " zuText{ name='c', x=7, y=9, w=101, h=21, box_flags=5, label='#Hi' },"
      " zuText{ name='tl', x=40, y=40, w=20, h=20, label='#Hi', clipped=true } }");
  auto* c = Find<zuText>(m, "c");
  auto* tl = Find<zuText>(m, "tl");
  ASSERT_NE(c, nullptr);
  ASSERT_NE(tl, nullptr);
  EXPECT_EQ(c->GetRect().left, 99);
  EXPECT_EQ(c->GetRect().top, 39);
  EXPECT_EQ(c->GetWidth(), 101);  // the size stays as laid out
  EXPECT_EQ(tl->GetRect().left, 0);
  EXPECT_EQ(tl->GetRect().top, 0);
  EXPECT_TRUE(tl->IsClipped());
  EXPECT_FALSE(c->IsClipped());
  EXPECT_FALSE(c->OnMouseDown({1, 1}));  // clicks go on to the parent
  ASSERT_TRUE(Frames(1));                // and both draw
}

TEST_F(TextButtonTest, TextIsOutlineTextWithTagAndRotation) {
  engine::TWindow* m = Open(
      "Text{ name='o', w=200, h=40, label='#Hi', textangle=30,"
      "      font={'fonts/arial.mvec', 16, {1,1,1,1}, outline_color={1, 0.5, 0, 1}, outline_size=2} },"
      "Text{ name='p', w=200, h=40, label='#Hi', font={'fonts/arial.mvec', 16, {1,1,1,1}, outline_size=0} },"
      "Text{ name='q', w=200, h=40, label='#Hi' }");
  auto* o = Find<OutlineText>(m, "o");
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->GetClassName(), "OutlineText");
  // The leading # of the label is gone and the tag stands in front of the text. The tag is part of
  // what GetText returns, so code comparing texts has to allow for it.
  EXPECT_EQ(o->GetText(), "<outline color=\"ff7f00\" size=2\\>Hi");
  EXPECT_FLOAT_EQ(o->GetTextSprite()->GetRotation(), 30.0f);
  o->SetText("Yo");  // a new text keeps the outline and the rotation
  EXPECT_EQ(o->GetText(), "<outline color=\"ff7f00\" size=2\\>Yo");
  EXPECT_FLOAT_EQ(o->GetTextSprite()->GetRotation(), 30.0f);
  // "p" has an outline size of 0 and "q" has no font entry; neither gets a tag.
  for (const char* plain : {"p", "q"}) {
    auto* t = Find<OutlineText>(m, plain);
    ASSERT_NE(t, nullptr) << plain;
    EXPECT_EQ(t->GetText(), "Hi") << plain;
  }
}

// What counts is the red channel being above zero, whatever the alpha: the third pixel, with red 1
// and alpha 0, takes the press, while opaque green does not. The mask is not stretched over the
// button, so on this 6 by 4 button the 4 by 2 mask leaves the right and lower parts dead.
TEST_F(TextButtonTest, MaskCountsPressesOnRedPixelsOnly) {
  // Row 0: red opaque, green opaque, red=1 fully transparent, black transparent; row 1 red.
  WritePng("ui/mask.png", 4, 2, [](int x, int y) -> uint32_t {
    if (y == 1) return 0xffff0000u;
    const uint32_t row0[4] = {0xffff0000u, 0xff00ff00u, 0x00010000u, 0x00000000u};
    return row0[x];
  });
  engine::TWindow* m = Open(
      "tZUButton{ name='b', x=100, y=100, w=6, h=4, mask='ui/mask' },"
      "tZUButton{ name='free', x=200, y=100, w=6, h=4 },"
      "tZUButton{ name='lost', x=300, y=100, w=6, h=4, mask='ui/nothing_here' }");
  auto* b = Find<tZUButton>(m, "b");
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->HasMask());
  EXPECT_EQ(b->GetMaskWidth(), 4);
  EXPECT_EQ(b->GetMaskHeight(), 2);
  struct Case {
    TPoint p;
    bool counts;
  } cases[] = {{{0, 0}, true}, {{1, 0}, false}, {{2, 0}, true}, {{3, 0}, false}, {{3, 1}, true},
               {{4, 0}, false},  // inside the button, outside the mask
               {{0, 2}, false}, {{-1, 0}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(b->OnMouseDown(c.p), c.counts) << c.p.x << "," << c.p.y;
    EXPECT_EQ(b->GetState(), c.counts ? engine::TButton::kPressed : engine::TButton::kNormal) << c.p.x << "," << c.p.y;
    // Brings the button back to kNormal; otherwise a press from one case would still show in the
    // state checked by the next.
    b->OnMouseLeave();
  }
  for (const char* name : {"free", "lost"}) {
    auto* f = Find<tZUButton>(m, name);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->HasMask()) << name;
    // A mask whose file is missing acts like no mask, so the whole button takes presses. (5, 3) is
    // the last pixel of a 6 by 4 button and would lie outside the small mask used above.
    EXPECT_TRUE(f->OnMouseDown({5, 3})) << name;
  }
}

TEST_F(TextButtonTest, RolloverSelectsTheButtonsCursorAndSetsTheHoverWindow) {
  WritePng("ui/hand.png", 8, 8, [](int, int) { return 0xff0000ffu; });
  WritePng("ui/arrow.png", 8, 8, [](int, int) { return 0xff00ff00u; });
  engine::TWindow* m = Open(
      "tZUButton{ name='a', x=100, y=100, w=50, h=20, cursor='hand' },"
      "tZUButton{ name='b', x=200, y=100, w=50, h=20 }");
  tCursorRegistry& reg = tCursorRegistry::GetInstance();
  // The cursors are added after the buttons were built, which works because a button holds a
  // cursor's name and selects it on rollover. They have to be there before the first Move.
  reg.AddCursor("hand", "ui/hand", {0, 0});
  reg.AddCursor("cursor", "ui/arrow", {1, 1});
  auto* a = Find<tZUButton>(m, "a");
  auto* b = Find<tZUButton>(m, "b");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // A button whose layout names no cursor uses the one called "cursor", so moving from "a" to "b"
  // changes the pointer back.
  EXPECT_EQ(b->GetCursorName(), "cursor");
  Move(110, 105);
  EXPECT_EQ(reg.GetCurrentName(), "hand");
  EXPECT_EQ(GetHoverWindow(), a);
  Move(210, 105);
  EXPECT_EQ(reg.GetCurrentName(), "cursor");
  EXPECT_EQ(GetHoverWindow(), b);
  Move(400, 400);  // off both: the hover window goes, the cursor stays
  EXPECT_EQ(GetHoverWindow(), nullptr);
  EXPECT_EQ(reg.GetCurrentName(), "cursor");
}

// The label covers the button exactly, so each point on the button is also on the label. The
// events go through the window manager because calling the button's own methods would pass the
// label by.
TEST_F(TextButtonTest, ZuTextXOverAButtonLetsThePointerThrough) {
  engine::TWindow* m = Open(
      "Button{ name='under', x=100, y=100, w=100, h=40 },"
      "zuTextX{ name='label', x=100, y=100, w=100, h=40, label='#Press' }");
  auto* under = Find<engine::TButton>(m, "under");
  ASSERT_NE(under, nullptr);
  Send(engine::kEventMouseMove, 120, 110);
  EXPECT_EQ(under->GetState(), engine::TButton::kRollover);
  Send(engine::kEventLeftDown, 120, 110);
  EXPECT_EQ(under->GetState(), engine::TButton::kPressed);
}

TEST_F(TextButtonTest, HoverWindowFollowsTheLastZuWindowEntered) {
  engine::TWindow* m = Open("zuWindow{ name='one', x=0, y=0, w=50, h=50 }, zuWindow{ name='two', x=60, y=0, w=50, h=50 }");
  auto* one = Find<zuWindow>(m, "one");
  auto* two = Find<zuWindow>(m, "two");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  one->OnMouseMove({1, 1});
  EXPECT_EQ(GetHoverWindow(), one);
  two->OnMouseMove({1, 1});
  EXPECT_EQ(GetHoverWindow(), two);
  // A window that is left gives up the hover place just when it holds it. This matters when the
  // leave of the old window arrives after the move into the new one, as here.
  one->OnMouseLeave();  // leaving the first afterwards changes nothing
  EXPECT_EQ(GetHoverWindow(), two);
  // SetHoverWindow answers the window that was set before. ClearHoverWindow, given a window that
  // is not the current one, changes nothing and answers the one still set.
  EXPECT_EQ(SetHoverWindow(one), two);
  EXPECT_EQ(ClearHoverWindow(two), one);  // not the hover window: kept
  EXPECT_EQ(GetHoverWindow(), one);
}

}  // namespace
