// The HUD's utility windows: the click mask, the scrolled window's snapping,
// placement and paging, the typing text entry, the rollover area, the over-HUD
// layer, the menu sprite and the inventory-add page.
#include <gtest/gtest.h>

#include <string>

#include "framework/game_window_fixture.h"
#include "framework/vocabulary.h"
#include "framework/window_helpers.h"
#include "framework/zu_window.h"
#include "frontend/custom_text_edit.h"
#include "frontend/hud_windows.h"
#include "frontend/intercept.h"
#include "frontend/rollover_window.h"
#include "frontend/scrolled_window.h"
#include "platform/events.h"
#include "platform/render/sprite.h"
#include "platform/render/text_layout.h"
#include "platform/window/message.h"
#include "platform/window/slider.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "runtime/actor/actor.h"
#include "runtime/scene/scene.h"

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

// The over-HUD window draws the active scene's over-HUD pass where the layout
// puts it: above the HUD windows drawn before it.
TEST_F(HudWindowsTest, OverhudDrawsTheScenesOverHudContentAboveTheHud) {
  WritePng("quest/white.png", 10, 10, [](int, int) { return 0xffffffffu; });
  Open("Window{ name='bar', x=0, y=500, w=800, h=100, background='0000ffff' },"
       "TOverhud{ name='overhud', x=0, y=0, w=800, h=600 }");
  ASSERT_NE(Find<TOverhud>("overhud"), nullptr);
  DrawWith([] {});  // no scene yet: nothing over the bar
  EXPECT_TRUE(garvo_test::Near(Pixel(405, 545), {0, 0, 255, 255}));

  auto scene = std::make_unique<tScene>();
  GetMainScene() = scene.get();
  scene->worldSprite = engine::TSprite::Create(0);
  scene->screenSprite = engine::TSprite::Create(0);
  scene->overHudSprite = engine::TSprite::Create(0);
  scene->SetFolder("quest/");
  scene->fade.color = engine::TFloatColor{0, 0, 0, 0};
  scene->actors.push_back(std::make_unique<tGirl>());
  tGirl* actor = scene->actors.back().get();
  actor->SetScene(scene.get());
  actor->JumpToPoint(zuVec2(400, 540));
  actor->SetDepthMode(static_cast<int>(DEPTH::DEPTH_OVER_HUD));
  actor->LoadImage("white");
  actor->UpdateSprites();  // as the scene's own drawing does before the HUD
  DrawWith([] {});
  EXPECT_TRUE(garvo_test::Near(Pixel(405, 545), {255, 255, 255, 255}));
  EXPECT_TRUE(garvo_test::Near(Pixel(415, 545), {0, 0, 255, 255}));

  // A fade set over the HUD covers the bar too.
  scene->SetFadeColor(1, 0, 0, 0.5f);
  scene->SetFadeTarget(1, 0, 0, 0.5f);
  scene->SetFadeOverHud(true);
  DrawWith([] {});
  EXPECT_TRUE(garvo_test::Near(Pixel(100, 550), {127, 0, 127, 255}, 4));
  EXPECT_TRUE(garvo_test::Near(Pixel(100, 100), {127, 0, 0, 255}, 4));

  GetMainScene() = nullptr;
  scene.reset();
}

// A menu sprite plays its animation at its layout position, drawn against the
// screen's clip: a small parent does not cut it.
TEST_F(HudWindowsTest, MenuSpriteAnimatesAtItsLayoutPointBeyondItsParent) {
  WritePng("quest/parrot_sheet.png", 80, 40, [](int x, int) { return x < 40 ? 0xffff0000u : 0xff00ff00u; });
  content.Write("quest/parrot.xml",
                "<animation image=\"quest/parrot_sheet\">\n"
                "<frame name=\"f0\" x=\"0\" y=\"0\" w=\"40\" h=\"40\" ox=\"0\" oy=\"0\"/>\n"
                "<frame name=\"f1\" x=\"40\" y=\"0\" w=\"40\" h=\"40\" ox=\"0\" oy=\"0\"/>\n"
                "<anim name=\"DoFlap\" ms=\"100\" loop=\"1\" frames=\"f0 f1\"/>\n"
                "</animation>\n");
  Open("Window{ name='perch', x=0, y=0, w=20, h=20,"
       "  tMenuSprite{ name='parrot', x=600, y=150, file='quest/parrot', anim='DoFlap' } }");
  auto* parrot = Find<tMenuSprite>("parrot");
  ASSERT_NE(parrot, nullptr);
  EXPECT_EQ(parrot->GetRect(), (engine::TIntRect{0, 0, 800, 600}));
  DrawWith([] {});
  EXPECT_TRUE(garvo_test::Near(Pixel(601, 151), {255, 0, 0, 255}));
  EXPECT_TRUE(garvo_test::Near(Pixel(638, 188), {255, 0, 0, 255}));
  EXPECT_TRUE(garvo_test::Near(Pixel(599, 151), {0, 0, 0, 255}));
  EXPECT_TRUE(garvo_test::Near(Pixel(641, 188), {0, 0, 0, 255}));
  bool flapped = false;
  for (int i = 0; i < 30 && !flapped; ++i) {
    DrawWith([] {});
    flapped = garvo_test::Near(Pixel(620, 170), {0, 255, 0, 255});
  }
  EXPECT_TRUE(flapped) << "the second frame never showed";

  // Without a file there is nothing to show, and the window keeps its layout place.
  Open("tMenuSprite{ name='bare', x=30, y=40, w=50, h=50 }");
  auto* bare = Find<tMenuSprite>("bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetRect(), (engine::TIntRect{30, 40, 80, 90}));
  DrawWith([] {});
}

// The inventory-add popup's page is a plain in-game window found by its type:
// it draws its background and children and takes the pointer as a HUD window.
TEST_F(HudWindowsTest, InventoryAddWindowDrawsAsAnInGameWindow) {
  WritePng("items/rope.png", 20, 20, [](int, int) { return 0xffff0000u; });
  Open("tInvAddWindow{ name='invadd', x=100, y=100, w=200, h=100, background='00ff00ff',"
       "  Image{ name='pic', x=10, y=10, w=20, h=20, image='items/rope' } },"
       "Window{ name='plain', x=400, y=100, w=50, h=50 }");
  engine::TWindow* page = wm->FindWindow("invadd");
  ASSERT_NE(engine::WindowCast<tInvAddWindow>(page), nullptr);
  EXPECT_NE(engine::WindowCast<zuWindow>(page), nullptr);
  EXPECT_STREQ(page->GetClassName(), "tInvAddWindow");
  EXPECT_EQ(engine::WindowCast<tInvAddWindow>(wm->FindWindow("plain")), nullptr);
  DrawWith([] {});
  EXPECT_TRUE(garvo_test::Near(Pixel(250, 150), {0, 255, 0, 255}));
  EXPECT_TRUE(garvo_test::Near(Pixel(120, 120), {255, 0, 0, 255}));
  EXPECT_TRUE(garvo_test::Near(Pixel(99, 150), {0, 0, 0, 255}));
  Move(250, 150);
  EXPECT_EQ(GetHoverWindow(), page);
}

// Paging through real input: a press on the track past the thumb and the wheel
// over the slider page the text by the window's height in lines; a press on the
// thumb holds it where it was taken. A slider nobody pages keeps following the
// press.
TEST_F(HudWindowsTest, TrackPressesAndTheWheelPageAScrolledText) {
  std::string lines;
  for (int i = 1; i <= 20; ++i) lines += (i > 1 ? "\\n" : "") + std::string("line ") + std::to_string(i);
  Open("TScrolledWindow{ name='sw', x=0, y=0, w=220, h=100, thumbsize=20,"
       "  Text{ name='body', x=0, y=0, w=200, h=100, size=16, label='#" + lines + "' } },"
       "TSlider{ name='vol', x=300, y=0, w=200, h=20, thumbsize=20 }");
  auto* sw = Find<TScrolledWindow>("sw");
  auto* body = Find<engine::TText>("body");
  auto* vol = Find<engine::TSlider>("vol");
  ASSERT_TRUE(sw && body && vol);
  engine::TSlider* slider = sw->GetSlider();
  ASSERT_NE(slider, nullptr);
  ASSERT_EQ(slider->GetScreenRect(), (engine::TIntRect{200, 0, 220, 100}));
  ASSERT_EQ(body->GetLineCount(), 20);
  // A page: the window's height in lines, as a part of all the lines.
  const float page = 100.0f / static_cast<float>(body->GetTextExtent().bottom);
  ASSERT_GT(page, 0.1f);
  ASSERT_LT(page, 0.4f);
  const float hidden = 20.0f - 100.0f / static_cast<float>(body->GetTextSprite()->GetLineHeight());

  auto send = [&](engine::EventType type, int x, int y, int code = 0) {
    engine::TEvent e;
    e.type = type;
    e.point = {x, y};
    e.code = code;
    wm->HandleEvent(e);
  };
  auto press = [&](int x, int y) {
    send(engine::kEventMouseMove, x, y);
    send(engine::kEventLeftDown, x, y);
    send(engine::kEventLeftUp, x, y);
  };
  const auto scrolled = [&] { return body->GetTextSprite()->GetScrollLine(); };

  press(210, 80);  // below the thumb
  EXPECT_NEAR(slider->GetValue(), page, 1e-4f);
  EXPECT_NEAR(scrolled(), page * hidden, 1e-3f);
  press(210, 90);
  EXPECT_NEAR(slider->GetValue(), 2 * page, 1e-4f);
  press(210, 2);  // above it
  EXPECT_NEAR(slider->GetValue(), page, 1e-4f);

  send(engine::kEventMouseMove, 210, 50);
  send(engine::kEventWheel, 210, 50, -1);  // towards the player: down a page
  EXPECT_NEAR(slider->GetValue(), 2 * page, 1e-4f);
  send(engine::kEventWheel, 210, 50, 3);  // three up: held at the top
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(scrolled(), 0.0f);
  send(engine::kEventWheel, 210, 50, -1000);  // flung: held at the bottom
  EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
  EXPECT_NEAR(scrolled(), hidden, 1e-3f);

  // Taken by the thumb (now at the bottom, y 80..100) 5 pixels below its top and dragged up 40.
  send(engine::kEventMouseMove, 210, 85);
  send(engine::kEventLeftDown, 210, 85);
  EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
  send(engine::kEventMouseMove, 210, 45);
  EXPECT_NEAR(slider->GetValue(), 0.5f, 1e-4f);
  send(engine::kEventLeftUp, 210, 45);

  // The volume slider has nobody to page: its thumb comes to the press (travel 180).
  press(300 + 150, 10);
  EXPECT_NEAR(vol->GetValue(), 140.0f / 180.0f, 1e-4f);
  send(engine::kEventWheel, 400, 10, -1);
  EXPECT_NEAR(vol->GetValue(), 140.0f / 180.0f, 1e-4f);
}

}  // namespace
