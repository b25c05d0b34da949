// How input reaches windows: front to back under the pointer, listeners first,
// the top modal layer only, keys to the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/script.h"
#include "platform/window/button.h"
#include "platform/window/text_edit.h"
#include "platform/window/window_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::TEvent;
using engine::TModalWindow;
using engine::TPoint;
using engine::TWindow;
using engine::TWindowManager;

// A window that writes each input event it hears into a shared log as name:event@x,y, in its own
// coordinates. The takes argument fixes the answer its handlers give, which lets a test choose
// where an event stops.
class Recorder : public TWindow {
 public:
  Recorder(std::vector<std::string>* log, bool takes) : mLog(log), mTakes(takes) {}
  bool OnMouseDown(TPoint p) override { return Note("down", p); }
  bool OnMouseUp(TPoint p) override { return Note("up", p); }
  bool OnMouseMove(TPoint p) override { return Note("move", p); }
  // A leave has no position and is logged without one. It returns false whatever mTakes says.
  bool OnMouseLeave() override {
    mLog->push_back(GetName() + ":leave");
    return false;
  }
  bool OnKeyDown(int k) override { return Note("key" + std::to_string(k), {}); }
  bool OnExtendedMouseEvent(int code, TPoint p) override { return Note("ext" + std::to_string(code), p); }
  bool OnMouseWheel(int steps, TPoint p) override { return Note("wheel" + std::to_string(steps), p); }

 private:
  // The return value becomes the handler's answer: true takes the event and ends its journey,
  // false lets it go on to the next window.
  bool Note(const std::string& what, TPoint p) {
    mLog->push_back(GetName() + ":" + what + "@" + std::to_string(p.x) + "," + std::to_string(p.y));
    return mTakes;
  }
  // Not owned. The recorders here all point at the fixture's log, so the entries show the order of
  // calls across windows.
  std::vector<std::string>* mLog;
  bool mTakes;
};

// Starts the engine with one full-screen modal window named m, in which the tests place their
// recorders. Screen and modal coordinates agree, since the modal sits at the origin.
class WindowInputTest : public garvo_test::EngineTest {
 protected:
  void SetUp() override {
    content.Write("scripts/mainloop.lua", "");
    ASSERT_TRUE(Start());
    wm = TWindowManager::GetInstance();
    modal = Push("m");
  }
  // The manager takes ownership and the returned pointer is a borrowed one. The pushed window
  // becomes the top layer.
  TModalWindow* Push(const std::string& name) {
    auto m = std::make_unique<TModalWindow>();
    m->SetName(name);
    m->SetSize(800, 600);
    return wm->PushModal(std::move(m));
  }
  // The rectangle is in the parent's coordinates and given by its edges: {150, 150, 250, 250}
  // makes a window of 100 by 100 at 150,150. A window added later lies in front of its earlier
  // siblings.
  Recorder* Add(TWindow* parent, const std::string& name, engine::TIntRect r, bool takes) {
    auto* w = static_cast<Recorder*>(parent->AddChild(std::make_unique<Recorder>(&log, takes)));
    w->SetName(name);
    w->MoveTo(r.left, r.top);
    w->SetSize(r.Width(), r.Height());
    return w;
  }
  // Returns whether something took the event. The code carries the key, character, wheel steps or
  // extended button, and the point is in screen coordinates.
  bool Send(int type, int x, int y, int code = 0) {
    TEvent e;
    e.type = type;
    e.code = code;
    e.point = {x, y};
    return wm->HandleEvent(e);
  }
  TWindowManager* wm = nullptr;
  TModalWindow* modal = nullptr;
  std::vector<std::string> log;
};

TEST_F(WindowInputTest, PointerEventsGoFrontToBackUntilOneTakesThem) {
  Recorder* back = Add(modal, "back", {100, 100, 300, 300}, true);
  Add(back, "child", {10, 10, 70, 70}, false);      // lets the pointer through
  Add(modal, "front", {150, 150, 250, 250}, false);  // over back, lets it through too
  Recorder* hidden = Add(modal, "hidden", {100, 100, 300, 300}, true);
  // Hidden and disabled are added last and would lie in front of everything. Neither may appear in
  // the log, although both would take the press.
  hidden->ClearFlags(TWindow::kFlagVisible);
  Recorder* disabled = Add(modal, "disabled", {100, 100, 300, 300}, true);
  disabled->ClearFlags(TWindow::kFlagEnabled);

  EXPECT_TRUE(Send(engine::kEventLeftDown, 160, 160));
  // The press at 160,160 is 10,10 in front. The child starts at 100 + 10 = 110 on screen, which
  // gives 50,50, and back gets 60,60 and takes it.
  EXPECT_EQ(log, (std::vector<std::string>{"front:down@10,10", "child:down@50,50", "back:down@60,60"}));
  log.clear();
  // The window that took the press hears the release wherever it happens.
  EXPECT_TRUE(Send(engine::kEventLeftUp, 700, 10));
  // The release is still given in back's coordinates, so it can be negative: 700 - 100 = 600 and
  // 10 - 100 = -90.
  EXPECT_EQ(log, (std::vector<std::string>{"back:up@600,-90"}));
  log.clear();
  EXPECT_FALSE(Send(engine::kEventLeftDown, 50, 50));  // nothing there
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(Send(engine::kEventExtendedMouse, 250, 250, 1));
  EXPECT_TRUE(Send(engine::kEventWheel, 250, 250, -2));
  // The point 250,250 is the right and bottom edge of front, which does not hear these events:
  // those edges lie outside a window.
  EXPECT_EQ(log, (std::vector<std::string>{"back:ext1@150,150", "back:wheel-2@150,150"}));
}

TEST_F(WindowInputTest, TheWindowThatTookAMoveHearsTheLeave) {
  Add(modal, "a", {0, 0, 100, 100}, true);
  Add(modal, "b", {200, 0, 300, 100}, true);
  Send(engine::kEventMouseMove, 10, 10);
  Send(engine::kEventMouseMove, 20, 10);
  Send(engine::kEventMouseMove, 210, 10);
  Send(engine::kEventMouseLeave, 0, 0);
  // The second move inside a causes no leave. When the pointer crosses over, b takes the move
  // first and a hears its leave afterwards; the final leave event goes to b.
  EXPECT_EQ(log, (std::vector<std::string>{"a:move@10,10", "a:move@20,10", "b:move@10,10", "a:leave", "b:leave"}));
}

TEST_F(WindowInputTest, OnlyTheTopLayerAndTheListenersHearInput) {
  Recorder* low = Add(modal, "low", {0, 0, 800, 600}, true);
  TModalWindow* top = Push("top");
  Add(top, "high", {0, 0, 100, 100}, false);
  auto listener = std::make_unique<Recorder>(&log, false);
  listener->SetName("listener");
  listener->SetSize(800, 600);
  TWindow* l = wm->AddTopLevelWindow(std::move(listener));
  wm->AddInputListener(l);
  EXPECT_FALSE(Send(engine::kEventLeftDown, 50, 50));
  // Nobody takes this press, yet low stays silent: an event refused by the top layer does not fall
  // through to the layer below.
  EXPECT_EQ(log, (std::vector<std::string>{"listener:down@50,50", "high:down@50,50"}));
  log.clear();
  // A listener that takes the event ends it there.
  wm->RemoveInputListener(l);
  // As a listener, low hears input although it lies under the top layer, and because it takes the
  // press, high is not asked.
  wm->AddInputListener(low);
  EXPECT_TRUE(Send(engine::kEventLeftDown, 50, 50));
  EXPECT_EQ(log, (std::vector<std::string>{"low:down@50,50"}));
}

TEST_F(WindowInputTest, KeysGoToTheFocusThenUpItsParents) {
  Recorder* panel = Add(modal, "panel", {0, 0, 400, 400}, false);
  Recorder* inner = Add(panel, "inner", {0, 0, 10, 10}, false);
  wm->SetFocus(inner);
  EXPECT_FALSE(Send(engine::kEventKeyDown, 0, 0, 27));
  // The key goes to inner, which refuses it, and then to its parent. Both refuse, so Send returns
  // false.
  EXPECT_EQ(log, (std::vector<std::string>{"inner:key27@0,0", "panel:key27@0,0"}));
  log.clear();
  // Focus left in a layer below does not take keys from the top layer.
  TModalWindow* top = Push("top");
  Recorder* topChild = Add(top, "topchild", {0, 0, 10, 10}, true);
  // The focus is deliberately put back into the covered layer. The key must still reach the top
  // layer's default focus.
  wm->SetFocus(inner);
  top->SetDefaultFocus(topChild);
  EXPECT_TRUE(Send(engine::kEventKeyDown, 0, 0, 13));
  EXPECT_EQ(log, (std::vector<std::string>{"topchild:key13@0,0"}));
}

TEST_F(WindowInputTest, MouseOverWindowsHearEveryMoveAndALeaveWhenCovered) {
  Recorder* over = Add(modal, "over", {0, 0, 50, 50}, false);
  modal->AddMouseOverWindow(over);
  modal->AddMouseOverWindow(over);  // once only
  Send(engine::kEventMouseMove, 400, 400);  // outside it, still heard
  Push("cover");
  // One entry for the move proves that adding the window twice has no effect. Opening another
  // modal on top sends the leave without any pointer event.
  EXPECT_EQ(log, (std::vector<std::string>{"over:move@400,400", "over:leave"}));
}

// The layout's Lua functions append to globals, so the test can read afterwards which callbacks
// ran and how often.
TEST_F(WindowInputTest, ButtonClickRunsCommandSendsItsNameAndCloses) {
  lua_State* L = wm->GetScript()->GetLuaState();
  content.Write("layouts/b.lua", R"(
    ModalWindow{ name = "dlg", onbutton = function(name) heard = (heard or "") .. name .. ";" end,
      Button{ name = "go", x = 10, y = 10, w = 100, h = 40, close = true,
              command = function() order = (order or "") .. "command;" end },
      Button{ name = "flip", x = 10, y = 100, w = 100, h = 40, toggle = true },
    })");
  TModalWindow* dlg = wm->OpenModal("layouts/b.lua");
  ASSERT_NE(dlg, nullptr);
  auto* flip = engine::WindowCast<engine::TButton>(dlg->FindChildWindow("flip"));
  ASSERT_NE(flip, nullptr);
  // Pressed, dragged off and let go: no click.
  Send(engine::kEventLeftDown, 20, 110);
  EXPECT_EQ(flip->GetState(), engine::TButton::kPressed);
  Send(engine::kEventMouseMove, 300, 300);
  Send(engine::kEventLeftUp, 300, 300);
  EXPECT_EQ(flip->GetState(), engine::TButton::kNormal);
  EXPECT_FALSE(flip->IsOn());
  Send(engine::kEventLeftDown, 20, 110);
  Send(engine::kEventLeftUp, 20, 110);
  EXPECT_TRUE(flip->IsOn());
  // Released over the button, the pointer is still on it, so the state is rollover and not normal
  // as after the drag.
  EXPECT_EQ(flip->GetState(), engine::TButton::kRollover);
  Send(engine::kEventLeftDown, 20, 20);
  Send(engine::kEventLeftUp, 20, 20);
  EXPECT_EQ(wm->GetTopModal(), dlg);  // the close is queued to the next update
  wm->Update(0);
  // Just the pointer value is compared here; the window behind dlg has been closed by the update.
  EXPECT_NE(wm->GetTopModal(), dlg);
  lua_getglobal(L, "heard");
  // The press that was dragged off left no entry, so flip appears once, from the completed click.
  EXPECT_STREQ(lua_tostring(L, -1), "flip;go;");
  lua_getglobal(L, "order");
  EXPECT_STREQ(lua_tostring(L, -1), "command;");
  lua_getglobal(L, "gReturnValue");
  // The closing button's name is left in this global for whoever opened the dialog.
  EXPECT_STREQ(lua_tostring(L, -1), "go");
  lua_pop(L, 3);
}

TEST_F(WindowInputTest, TextEditTakesTheFocusAndKeepsItsRules) {
  content.Write("layouts/e.lua", R"(
    ModalWindow{ name = "dlg",
      TextEdit{ name = "pw", x = 0, y = 0, w = 200, h = 30, password = true, ignore = "x", length = 4 },
      TextEdit{ name = "any", x = 0, y = 40, w = 200, h = 30, utf8 = true },
    })");
  TModalWindow* dlg = wm->OpenModal("layouts/e.lua");
  ASSERT_NE(dlg, nullptr);
  auto* pw = engine::WindowCast<engine::TTextEdit>(dlg->FindChildWindow("pw"));
  auto* any = engine::WindowCast<engine::TTextEdit>(dlg->FindChildWindow("any"));
  ASSERT_TRUE(pw && any);
  Send(engine::kEventLeftDown, 5, 5);
  Send(engine::kEventLeftUp, 5, 5);
  EXPECT_EQ(wm->GetFocus(), pw);
  for (int c : std::initializer_list<int>{'a', 'x', 0xE9, 'b', 7, 'c', 'd', 'e'}) Send(engine::kEventChar, 0, 0, c);
  EXPECT_EQ(pw->GetEditText(), "abcd");  // x ignored, no accents, no control bytes, four at most
  // GetText gives the masked text, one star per character, while GetEditText gives what was typed.
  EXPECT_EQ(pw->GetText(), "****");
  Send(engine::kEventKeyDown, 0, 0, 8);
  EXPECT_EQ(pw->GetEditText(), "abc");
  // A click at y 45 falls in the second field, which spans 40 to 70, and moves the focus there for
  // the characters that follow.
  Send(engine::kEventLeftDown, 5, 45);
  for (int c : std::initializer_list<int>{0xE9, 0x263A, '<'}) Send(engine::kEventChar, 0, 0, c);
  // With utf8 set, characters are stored encoded: 0xE9 as two bytes and 0x263A as three.
  EXPECT_EQ(any->GetEditText(), "\xC3\xA9\xE2\x98\xBA<");
  Send(engine::kEventKeyDown, 0, 0, 8);
  Send(engine::kEventKeyDown, 0, 0, 8);
  // Backspace removes whole characters and not bytes. The first takes the <, the second all three
  // bytes of 0x263A.
  EXPECT_EQ(any->GetEditText(), "\xC3\xA9");
  EXPECT_TRUE(any->OnEdit(engine::TTextEdit::kEditKey, 8));
  any->SetText("");
  // With nothing left to delete, the backspace is reported as not handled.
  EXPECT_FALSE(any->OnEdit(engine::TTextEdit::kEditKey, 8));
}

}  // namespace
