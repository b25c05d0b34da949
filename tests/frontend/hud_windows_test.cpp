// The HUD's utility windows: the click mask, the scrolled window's snapping
// and placement, the typing text entry and the rollover area.
#include <gtest/gtest.h>

#include <string>

#include "framework/game_window_fixture.h"
#include "frontend/custom_text_edit.h"
#include "frontend/hud_windows.h"
#include "frontend/intercept.h"
#include "frontend/rollover_window.h"
#include "frontend/scrolled_window.h"
#include "platform/window/message.h"
#include "platform/window/slider.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"

namespace {

class HudWindowsTest : public garvo_test::GameWindowTest {
 protected:
  engine::TWindow* Open(const std::string& children) {
    content.Write("ui/hud.lua", "return zuModalWindow{ name='hud', x=0, y=0, w=800, h=600,\n" + children + " }");
    if (!wm) {
      EXPECT_TRUE(StartGame());
      // As start-up adds them over the engine's own.
      wm->AddWindowType("TextEdit", &TCustomTextEdit::Create);
      wm->AddWindowType("RolloverWindow", &TRolloverWindow::Create);
    }
    return OpenLayout("ui/hud.lua");
  }
  template <class T>
  T* Find(const char* name) {
    return engine::WindowCast<T>(wm->FindWindow(name));
  }
};

TEST_F(HudWindowsTest, InterceptCatchesOnlyWhereItsMaskIsNotBlack) {
  WritePng("ui/mask.png", 40, 20, [](int x, int) { return x < 20 ? 0xff000000u : 0xffff0000u; });
  Open("tIntercept{ name='mask', x=0, y=0, w=40, h=20, mask='ui/mask' },"
       "tIntercept{ name='bare', x=100, y=0, w=40, h=20 }");
  auto* mask = Find<tIntercept>("mask");
  auto* bare = Find<tIntercept>("bare");
  ASSERT_NE(mask, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(mask->GetMaskWidth(), 40);
  struct Case {
    engine::TPoint p;
    bool hit;
  } cases[] = {{{5, 5}, false}, {{19, 19}, false}, {{20, 0}, true}, {{39, 19}, true},
               {{40, 5}, false}, {{25, 20}, false}, {{-1, 5}, false}, {{25, -1}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(mask->HitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
    EXPECT_EQ(mask->OnMouseDown(c.p), c.hit) << c.p.x << "," << c.p.y;
    EXPECT_EQ(mask->OnMouseMove(c.p), c.hit) << c.p.x << "," << c.p.y;
  }
  for (engine::TPoint p : {engine::TPoint{0, 0}, engine::TPoint{25, 5}}) {
    EXPECT_FALSE(bare->HitTest(p));
    EXPECT_FALSE(bare->OnMouseDown(p));
  }
}

TEST_F(HudWindowsTest, ScrolledWindowSnapsNearTheEndsAndPlacesItsContent) {
  Open("TScrolledWindow{ name='sw', x=0, y=0, w=120, h=200, snap=4,"
       "  Window{ name='content', x=0, y=0, w=100, h=500 } }");
  auto* sw = Find<TScrolledWindow>("sw");
  ASSERT_NE(sw, nullptr);
  engine::TSlider* slider = sw->GetSlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->GetName(), "slider");
  EXPECT_EQ(slider->GetHeight(), 200);
  EXPECT_EQ(slider->GetRect().left, 120 - slider->GetWidth());
  ASSERT_NE(sw->GetContent(), nullptr);
  EXPECT_EQ(sw->GetContent()->GetName(), "content");

  struct Case {
    float set, value;
    int y;
  } cases[] = {{0.99f, 1.0f, -300}, {0.985f, 1.0f, -300}, {0.5f, 0.5f, -150}, {0.01f, 0.0f, 0}, {0.03f, 0.03f, -9}};
  for (const Case& c : cases) {
    sw->SetScrollPosition(c.set);  // notifies: the message places the content
    EXPECT_FLOAT_EQ(slider->GetValue(), c.value) << c.set;
    EXPECT_EQ(sw->GetContent()->GetRect().top, c.y) << c.set;
  }
  EXPECT_FALSE(sw->OnMessage(engine::TMessage(engine::kMsgButtonPressed, "", 0, 0)));
}

TEST_F(HudWindowsTest, ContentTallerThanTheWindowMovesByTheHiddenPartShorterStays) {
  Open("TScrolledWindow{ name='tall', x=0, y=0, w=120, h=100, Window{ name='c1', w=100, h=300 } },"
       "TScrolledWindow{ name='short', x=200, y=0, w=120, h=100, Window{ name='c2', w=100, h=80 } }");
  Find<TScrolledWindow>("tall")->SetScrollPosition(0.5f);
  EXPECT_EQ(Find<engine::TWindow>("c1")->GetRect().top, -100);
  Find<TScrolledWindow>("short")->SetScrollPosition(0.5f);
  EXPECT_EQ(Find<engine::TWindow>("c2")->GetRect().top, 0);
}

TEST_F(HudWindowsTest, TextEditClearsItsLayoutTextAndEnablesItsWindowWhileItHoldsText) {
  Open("TCustomTextEdit{ name='edit', x=0, y=0, w=200, h=30, label='#Your name', clearinitial=true,"
       "  enablewindow='ok' },"
       "Button{ name='ok', x=0, y=40, w=80, h=30, enabled=false },"
       "TextEdit{ name='plain', x=0, y=100, w=200, h=30, label='#Keep' }");
  auto* edit = Find<TCustomTextEdit>("edit");
  ASSERT_NE(edit, nullptr);
  engine::TWindow* ok = wm->FindWindow("ok");
  ok->ClearFlags(engine::TWindow::kFlagShown);
  EXPECT_EQ(edit->GetEditText(), "Your name");
  EXPECT_FALSE(edit->IsInitialTextCleared());

  EXPECT_TRUE(edit->OnMouseUp({5, 5}));
  EXPECT_EQ(edit->GetEditText(), "");
  EXPECT_FALSE(ok->IsShown());

  ClearSounds();
  EXPECT_TRUE(edit->OnChar('A'));
  EXPECT_EQ(edit->GetEditText(), "A");
  EXPECT_TRUE(ok->IsShown());
  EXPECT_TRUE(edit->OnKeyDown(8));
  EXPECT_EQ(edit->GetEditText(), "");
  EXPECT_FALSE(ok->IsShown());
  EXPECT_FALSE(edit->OnEdit(engine::TTextEdit::kEditKey, 8));  // nothing left to take back
  EXPECT_FALSE(edit->OnEdit(engine::TTextEdit::kEditChar, 7));  // a control character is refused
  EXPECT_FALSE(ok->IsShown());

  // The layouts' plain text entry is this one too, and keeps its text on a keystroke.
  auto* plain = Find<TCustomTextEdit>("plain");
  ASSERT_NE(plain, nullptr);
  plain->OnChar('x');
  EXPECT_EQ(plain->GetEditText(), "Keepx");
}

TEST_F(HudWindowsTest, TextEditFirstKeystrokeAlsoClearsTheLayoutText) {
  Open("TCustomTextEdit{ name='edit', x=0, y=0, w=200, h=30, label='#Type here', clearinitial=true }");
  auto* edit = Find<TCustomTextEdit>("edit");
  ASSERT_NE(edit, nullptr);
  edit->OnChar('b');
  EXPECT_EQ(edit->GetEditText(), "b");
}

TEST_F(HudWindowsTest, RolloverShowsItsWindowWhileThePointerIsInside) {
  Open("RolloverWindow{ name='area', x=10, y=10, w=50, h=50, activate='tip', text='Hello' },"
       "RolloverWindow{ name='lost', x=100, y=10, w=50, h=50, activate='nowhere', text='x' },"
       "Text{ name='tip', x=300, y=300, w=100, h=20, label='#old', visible=false }");
  auto* area = Find<TRolloverWindow>("area");
  ASSERT_NE(area, nullptr);
  auto* tip = Find<engine::TText>("tip");
  ASSERT_NE(tip, nullptr);
  tip->ClearFlags(engine::TWindow::kFlagShown);

  EXPECT_FALSE(area->OnMouseMove({5, 5}));
  EXPECT_TRUE(area->IsInside());
  EXPECT_TRUE(tip->IsShown());
  EXPECT_EQ(tip->GetText(), "Hello");
  EXPECT_FALSE(area->OnMouseMove({50, 5}));  // the right edge is outside
  EXPECT_FALSE(area->IsInside());
  EXPECT_FALSE(tip->IsShown());
  area->OnMouseMove({0, 0});
  area->OnMouseLeave();
  EXPECT_FALSE(tip->IsShown());
  EXPECT_FALSE(area->IsInside());

  auto* lost = Find<TRolloverWindow>("lost");
  lost->OnMouseMove({5, 5});
  EXPECT_TRUE(lost->IsInside());
  EXPECT_FALSE(tip->IsShown());
}

}  // namespace
