// The window manager's modal stack, message queue and deferred destruction,
// against the real headless engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/script.h"
#include "platform/platform.h"
#include "platform/window/modal_window.h"
#include "platform/window/window_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::TMessage;
using engine::TModalWindow;
using engine::TWindow;
using engine::TWindowManager;

// A window that records what reaches it, and may act on it.
class Probe : public TWindow {
 public:
  // Both pointers are borrowed. The log is written on each message and the flag only in the
  // destructor, so the flag has to outlive the window itself, including any time it spends waiting
  // for destruction. Tests that don't watch destruction leave the flag null.
  explicit Probe(std::vector<std::string>* log, bool* destroyed = nullptr) : mLog(log), mDestroyed(destroyed) {}
  ~Probe() override {
    if (mDestroyed) *mDestroyed = true;
  }
  bool OnMessage(const TMessage& m) override {
    // Entries read name:kind:text, for example "p:9:first". The entry is added before the callback
    // runs, so whatever the callback sets off is logged after the message that caused it.
    mLog->push_back(GetName() + ":" + std::to_string(m.kind) + ":" + m.name);
    if (onMessage) onMessage();
    // This member is read after the callback, so a probe whose callback pops its own modal must
    // still exist here. That is what the end-of-frame destruction test leans on.
    return handles;
  }
  bool OnTaskAnimate() override {
    ++ticks;
    return true;
  }
  std::function<void()> onMessage;
  bool handles = false;
  int ticks = 0;

 private:
  std::vector<std::string>* mLog;
  bool* mDestroyed;
};

class WindowManagerTest : public garvo_test::EngineTest {
 protected:
  void SetUp() override {
    // With an empty main loop script no window is opened by the script, so the stack begins with
    // the root modal alone and the expected name lists can start at "root".
    content.Write("scripts/mainloop.lua", "");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
    // manager.
    ASSERT_TRUE(Start());
    wm = TWindowManager::GetInstance();
    ASSERT_NE(wm, nullptr);
  }
  // Ownership passes to the manager. The returned pointer is a plain view that stays usable after
  // a pop, but only until the popped windows are flushed.
  TModalWindow* Push(const std::string& name) {
    auto m = std::make_unique<TModalWindow>();
    m->SetName(name);
    m->SetSize(800, 600);
    return wm->PushModal(std::move(m));
  }
  // Lists the stack from bottom to top, so the root comes first and the last entry is the top
  // modal.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (TModalWindow* m : wm->GetModalStack()) out.push_back(m->GetName());
    return out;
  }
  TWindowManager* wm = nullptr;
};

// Popping a modal in the middle takes the ones over it as well: with root, a, b, c on the stack,
// popping "b" leaves root and a. The root and unknown names are refused, and the stack stays as it
// was.
TEST_F(WindowManagerTest, PopTakesEverythingAboveAndKeepsTheRoot) {
  struct Case {
    const char* pop;  // a name, or "#2" for the id string of the second pushed modal
    bool popped;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"b", true, {"root", "a"}},
      {"c", true, {"root", "a", "b"}},
      {"a", true, {"root"}},
      {"#2", true, {"root", "a"}},
      {"root", false, {"root", "a", "b", "c"}},
      {"nosuch", false, {"root", "a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pop);
    Push("a");
    TModalWindow* b = Push("b");
    Push("c");
    // An id string exists only once the modal has been made, so the table holds the marker "#2"
    // and the real id is filled in here.
    std::string what = std::string(c.pop) == "#2" ? b->GetIdString() : c.pop;
    EXPECT_EQ(wm->DoPopModal(what), c.popped);
    EXPECT_EQ(Names(), c.left);
    EXPECT_EQ(wm->GetTopModal()->GetName(), c.left.back());
    // All cases share one engine. Popping "a" clears whatever the case left above the root, and
    // does nothing where "a" has already gone, so its result is ignored. The flush then destroys
    // those windows before the next case pushes the same names.
    wm->DoPopModal("a");
    wm->FlushDestroyed();
  }
}

TEST_F(WindowManagerTest, PushedModalPausesTheLayerBelowAndTakesTheFocus) {
  TModalWindow* a = Push("a");
  EXPECT_EQ(wm->GetFocus(), a);
  std::shared_ptr<engine::TClock> clock = a->GetClock();
  engine::AdvanceClockInFrame(100);
  // The reading is taken after the first 100 ms and just before the push, so it is the value at
  // which the clock should freeze.
  int t = clock->GetTime();
  TModalWindow* b = Push("b");
  EXPECT_EQ(wm->GetFocus(), b);
  EXPECT_TRUE(clock->IsPaused());
  engine::AdvanceClockInFrame(500);
  EXPECT_EQ(clock->GetTime(), t);
  ASSERT_TRUE(wm->DoPopModal(b));
  EXPECT_FALSE(clock->IsPaused());
  EXPECT_EQ(wm->GetFocus(), a);
  engine::AdvanceClockInFrame(40);
  // Only the 40 ms after the pop are added. The 500 ms that passed under the other modal are not
  // made up, so a layer resumes where it stopped.
  EXPECT_EQ(clock->GetTime(), t + 40);
}

TEST_F(WindowManagerTest, TimersRunForTheTopLayerOnly) {
  std::vector<std::string> log;
  TModalWindow* a = Push("a");
  auto* low = static_cast<Probe*>(a->AddChild(std::make_unique<Probe>(&log)));
  low->StartAnimTimer(20, 1);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(Frames(1));
    wm->Update(0);
  }
  int before = low->ticks;
  // Five frames have to give at least four ticks rather than exactly five, which leaves room for
  // one frame that falls short of the timer's period.
  EXPECT_GE(before, 4);
  TModalWindow* b = Push("b");
  auto* high = static_cast<Probe*>(b->AddChild(std::make_unique<Probe>(&log)));
  high->StartAnimTimer(20, 1);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(Frames(1));
    wm->Update(0);
  }
  // The lower count must not move at all while the upper timer runs through the same number of
  // frames, which shows that the frames themselves did pass.
  EXPECT_EQ(low->ticks, before);
  EXPECT_GE(high->ticks, 4);
}

TEST_F(WindowManagerTest, MessagesArriveAtTheNextUpdateAndDeadTargetsAreDropped) {
  std::vector<std::string> log;
  TModalWindow* a = Push("a");
  TModalWindow* b = Push("b");
  auto* p = static_cast<Probe*>(a->AddChild(std::make_unique<Probe>(&log)));
  p->SetName("p");
  auto* q = static_cast<Probe*>(b->AddChild(std::make_unique<Probe>(&log)));
  q->SetName("q");
  // The three messages go to a window that stays, a window that is destroyed before delivery, and
  // an id that belongs to no window. Only the first may reach the log.
  wm->PostMessage(TMessage(9, "first", 0, p->GetId()));
  wm->PostMessage(TMessage(7, "gone", 0, q->GetId()));
  wm->PostMessage(TMessage(3, "nobody", 0, 999999));
  // A message posted while the queue is delivered waits for the next update.
  p->onMessage = [&] { wm->PostMessage(TMessage(10, "later", 0, p->GetId())); p->onMessage = nullptr; };
  EXPECT_TRUE(log.empty());
  ASSERT_TRUE(wm->DoPopModal(b));  // q goes at the end of the frame
  // The flush has to come before the update: it destroys q, so the message posted to q finds no
  // target when the queue is delivered.
  wm->FlushDestroyed();
  wm->Update(0);
  EXPECT_EQ(log, (std::vector<std::string>{"p:9:first"}));
  wm->Update(0);
  EXPECT_EQ(log, (std::vector<std::string>{"p:9:first", "p:10:later"}));
  EXPECT_EQ(wm->PendingMessages(), 0u);
}

TEST_F(WindowManagerTest, PoppedWindowsLiveUntilTheEndOfTheFrame) {
  std::vector<std::string> log;
  bool destroyed = false;
  TModalWindow* a = Push("a");
  auto* p = static_cast<Probe*>(a->AddChild(std::make_unique<Probe>(&log, &destroyed)));
  p->SetName("p");
  // The id is copied now because it is looked up again after the window is gone, when p may no
  // longer be read.
  uint32_t id = p->GetId();
  // The window pops its own modal while handling a message, then is still used.
  p->onMessage = [&] {
    wm->DoPopModal(a);
    EXPECT_EQ(TWindow::FromId(id), p);
    EXPECT_FALSE(destroyed);
  };
  p->handles = true;
  EXPECT_TRUE(p->BubbleMessage(TMessage(3, "self", id, 0)));
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(wm->GetTopModal(), wm->GetRootWindow());
  // One entry is pending although two windows are going: the probe is a child and goes with its
  // modal.
  EXPECT_EQ(wm->PendingDestruction(), 1u);
  wm->Draw();  // the frame's end
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(TWindow::FromId(id), nullptr);
}

TEST_F(WindowManagerTest, CloseMessagesCloseOnlyTheirModal) {
  struct Case {
    int kind;
    std::string name;  // "@" stands for the modal's own id string
    bool closes;
  };
  // Kind 1 closes the modal when its name is empty or is the modal's own id string, and kind 0
  // closes it for the two close names. Other kinds leave it open.
  const Case cases[] = {
      {1, "", true}, {1, "@", true}, {1, "someone else", false}, {0, "startclose", true},
      {0, "quickclose", true}, {3, "ok", false}, {9, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
    TModalWindow* a = Push("a");
    std::string name = c.name == "@" ? a->GetIdString() : c.name;
    wm->PostMessage(TMessage(c.kind, name, 0, a->GetId()));
    wm->Update(0);
    EXPECT_EQ(wm->GetTopModal() == a, !c.closes);
    // Needed for the cases that leave the modal open, so that the next case again pushes straight
    // onto the root.
    wm->DoPopModal(a);
    wm->FlushDestroyed();
  }
}

TEST_F(WindowManagerTest, BubbledMessagesStopAtTheirModal) {
  std::vector<std::string> log;
  TModalWindow* a = Push("a");
  auto* outer = static_cast<Probe*>(a->AddChild(std::make_unique<Probe>(&log)));
  outer->SetName("outer");
  TModalWindow* b = Push("b");
  auto* mid = static_cast<Probe*>(b->AddChild(std::make_unique<Probe>(&log)));
  mid->SetName("mid");
  auto* leaf = static_cast<Probe*>(mid->AddChild(std::make_unique<Probe>(&log)));
  leaf->SetName("leaf");
  EXPECT_FALSE(leaf->BubbleMessage(TMessage(3, "x", leaf->GetId(), 0)));
  // The walk goes from the leaf to its parent and ends at modal b. The probe named outer, in the
  // modal below, must not appear.
  EXPECT_EQ(log, (std::vector<std::string>{"leaf:3:x", "mid:3:x"}));
  mid->handles = true;
  log.clear();
  EXPECT_TRUE(leaf->BubbleMessage(TMessage(7, "y", leaf->GetId(), 0)));
  EXPECT_EQ(log, (std::vector<std::string>{"leaf:7:y", "mid:7:y"}));
}

TEST_F(WindowManagerTest, LuaStringInWindowRunsAtOnceWithThatWindowCurrent) {
  TModalWindow* a = Push("a");
  lua_State* L = wm->GetScript()->GetLuaState();
  // StartClose() inside the text closes the window's modal at once; the text goes on after its wait.
  ASSERT_TRUE(wm->DoLuaStringInWindow(a, "step = 1; StartClose(); step = 2; WaitFrames(1); step = 3"));
  lua_getglobal(L, "step");
  // The call comes back when the text reaches its wait, so step is 2 here. The two frames further
  // down let the text resume and set it to 3.
  EXPECT_EQ(lua_tonumber(L, -1), 2);
  lua_pop(L, 1);
  EXPECT_EQ(wm->GetTopModal(), wm->GetRootWindow());
  ASSERT_TRUE(Frames(2));
  lua_getglobal(L, "step");
  EXPECT_EQ(lua_tonumber(L, -1), 3);
  lua_pop(L, 1);
}

}  // namespace

// Whatever a layout or a script says, a window's rectangle is a rectangle and its
// place on the screen follows its parents': no sum passes the largest int.
TEST(WindowGeometry, ExtremePositionsAndSizesKeepRectanglesWhole) {
  TWindow parent, child;
  // Plain int sums would overflow here: 2000000000 + 2147483647 is 4147483647, well past the
  // largest int, 2147483647.
  parent.MoveTo(2000000000, -2000000000);
  parent.SetSize(INT32_MAX, INT32_MAX);
  child.MoveTo(2000000000, 2000000000);
  child.SetSize(INT32_MAX, -5);
  for (const TWindow* w : {&parent, &child}) {
    EXPECT_GE(w->GetRect().right, w->GetRect().left);
    EXPECT_GE(w->GetRect().bottom, w->GetRect().top);
    EXPECT_GT(w->GetWidth(), 1000000);
  }
  // A negative size counts as zero, so the rectangle is empty rather than inside out.
  EXPECT_EQ(child.GetHeight(), 0);
  const engine::TPoint far = parent.ClientToScreen({2000000000, 0});
  EXPECT_GT(far.x, parent.ClientToScreen({0, 0}).x);  // further right, not wrapped round to the left
  const engine::TIntRect screen = parent.GetScreenRect();
  EXPECT_GT(screen.right, screen.left);
  // The right edge would lie 90 past the largest int. The width of 100 must survive, and the right
  // edge must still be to the right of the left one.
  parent.MoveTo(INT32_MAX - 10, 0);
  parent.SetSize(100, 100);
  EXPECT_EQ(parent.GetWidth(), 100);
  EXPECT_GT(parent.GetRect().right, parent.GetRect().left);
}
