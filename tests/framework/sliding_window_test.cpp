// Sliding panels and the modal base that drives them: slide positions, the
// window sounds, and how "startclose" and "quickclose" end a modal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/game_window_fixture.h"
#include "framework/zu_modal_window.h"
#include "frontend/animated_window.h"
#include "frontend/transition_window.h"
#include "platform/script.h"
#include "platform/window/window_manager.h"

namespace {

using engine::TMessage;

// Opens a sliding panel from a layout written on the spot and watches it in two ways. Slide calls
// the panel's animation step by hand, so each position can be checked exactly; Frames lets the
// game run, which is what delivers queued close messages. Sounds and OnStack then tell what the
// player would have heard and whether the modal is still open.
class SlidingWindowTest : public garvo_test::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    for (const char* s : {"dialog_slide", "window_in", "window_out"}) WriteWav(std::string("audio/sfx/") + s + ".wav", 50);
  }
  // A modal named "dlg" holding one transition window with the given keys.
  tTransitionWindow* OpenPanel(const std::string& keys) {
    // The keys come last in the table, so an empty string leaves a trailing comma, which Lua
    // accepts.
    content.Write("ui/panel.lua", "return zuModalWindow{ name='dlg', tTransitionWindow{ w=200, h=100, " + keys + " } }");
    EXPECT_TRUE(StartGame());
    engine::TWindow* modal = OpenLayout("ui/panel.lua");
    EXPECT_NE(modal, nullptr);
    // The layout gives no name, so the lookup relies on the panel calling itself "transition".
    // Keys that contain a name make this return null although the modal did open.
    return modal ? CastToTransitionWindow(modal->FindChildWindow("transition")) : nullptr;
  }
  // Records left or top after each step until the panel stops sliding, so the last entry is where
  // it came to rest. The at.empty() test forces one step even when the panel is not sliding, and
  // the limit of 20 ends the loop if the panel does not settle.
  std::vector<int> Slide(tTransitionWindow* t, bool useX) {
    std::vector<int> at;
    for (int i = 0; i < 20 && (at.empty() || t->GetTransitionState() == tTransitionWindow::kSlidingIn ||
                               t->GetTransitionState() == tTransitionWindow::kSlidingOut);
         ++i) {
      t->OnTaskAnimate();
      at.push_back(useX ? t->GetRect().left : t->GetRect().top);
    }
    return at;
  }
  // Sounds played, by their base name.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (std::string s : PlayedSounds()) {
      // "audio/sfx/window_in.wav" becomes "window_in.wav" here and "window_in" on the next line.
      // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
      s = s.substr(s.rfind('/') + 1);
      out.push_back(s.substr(0, s.find('.')));
    }
    return out;
  }
  // Looks through the whole stack and not just its top, so a modal covered by another still counts
  // as open.
  bool OnStack(const std::string& name) {
    for (auto* m : wm->GetModalStack())
      if (m->GetName() == name) return true;
    return false;
  }
};

TEST_F(SlidingWindowTest, SlidesInFromAboveItsParentWithGrowingSteps) {
  tTransitionWindow* t = OpenPanel("");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetRect().top, -100);  // no "start": just above the parent's top edge
  EXPECT_EQ(t->GetTransitionState(), tTransitionWindow::kSlidingIn);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"dialog_slide", "window_in"}));
  // 53, then the remaining 47 lands exactly on the target.
  EXPECT_EQ(Slide(t, false), (std::vector<int>{-47, 0}));
  EXPECT_EQ(t->GetTransitionState(), tTransitionWindow::kShown);
}

// In the first row the steps are 53, 56, 59, 62 and 65, each 3 longer than the last; they add up
// to 295, and the sixth is cut to the 5 that remain. In the third row the first step is already 1
// + 9 = 10, so the acceleration counts before the first move, and the next step is cut at the
// target.
TEST_F(SlidingWindowTest, SlideStepsFollowSpeedAndAccelTable) {
  struct Case {
    std::string keys;
    bool x;
    std::vector<int> in;
  } cases[] = {
      {"start={x=-300, y=0}", true, {-247, -191, -132, -70, -5, 0}},
      {"start={0, 40}, target={0, 0}, speed_in=10, accel_in=0", false, {30, 20, 10, 0}},
      {"start={y=-20}, speed_in=1, accel_in=9", false, {-10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    tTransitionWindow* t = OpenPanel(c.keys);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Slide(t, c.x), c.in);
    // Each case needs a new game, because OpenPanel calls StartGame. SetUp is not run again, and
    // gtest calls TearDown once more at the end, so TearDown must leave the content writable and
    // bear being called again.
    TearDown();
  }
}

TEST_F(SlidingWindowTest, OutSoundPlaysOnceAndTheSlideOutClosesTheModal) {
  tTransitionWindow* t = OpenPanel("speed_out=60, accel_out=0");
  ASSERT_NE(t, nullptr);
  // Brings the panel to rest at 0 first, so that the way out below starts from a known place.
  Slide(t, false);
  ClearSounds();
  t->SetTransitionState(tTransitionWindow::kSlidingOut);
  t->SetTransitionState(tTransitionWindow::kSlidingOut);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"window_out"}));
  // With no acceleration both steps would be 60, but the second is cut to the 40 left before the
  // start position at -100.
  EXPECT_EQ(Slide(t, false), (std::vector<int>{-60, -100}));  // the speed starts again from speed_out
  EXPECT_EQ(t->GetTransitionState(), tTransitionWindow::kOut);
  EXPECT_TRUE(OnStack("dlg"));  // the close message is queued, not delivered at once
  ClearSounds();
  t->SetTransitionState(tTransitionWindow::kSlidingOut);  // already out: silent
  t->SetTransitionState(tTransitionWindow::kSlidingIn);
  t->SetTransitionState(tTransitionWindow::kSlidingIn);  // not shown yet: the in sound again
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"window_in", "window_in"}));
  // One frame delivers the close message queued when the panel got out. The slide-in commands
  // given since then do not take it back.
  ASSERT_TRUE(Frames(1));
  EXPECT_FALSE(OnStack("dlg"));
}

TEST_F(SlidingWindowTest, InCommandWhileShownIsSilent) {
  tTransitionWindow* t = OpenPanel("");
  ASSERT_NE(t, nullptr);
  // The panel has to reach kShown first; the same command given to a panel that is not yet shown
  // does play the sound.
  Slide(t, false);
  ClearSounds();
  t->SetTransitionState(tTransitionWindow::kSlidingIn);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(SlidingWindowTest, StartCloseSlidesTheTransitionChildOutBeforeClosing) {
  tTransitionWindow* t = OpenPanel("");
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(Frames(5));  // the window's own timer slides it in
  ASSERT_EQ(t->GetTransitionState(), tTransitionWindow::kShown);
  // The message goes to the modal, not to the panel, and is told apart by its text, since its type
  // is kMsgNone. The modal passes the request on to its transition child and stays on the stack
  // until that child is out.
  wm->GetTopModal()->OnMessage(TMessage(engine::kMsgNone, "startclose"));
  EXPECT_EQ(t->GetTransitionState(), tTransitionWindow::kSlidingOut);
  EXPECT_TRUE(OnStack("dlg"));
  int frames = 0;
  // The limit of 20 frames turns a modal that does not close into a failed check instead of an
  // endless loop.
  while (OnStack("dlg") && frames < 20) {
    ASSERT_TRUE(Frames(1));
    ++frames;
  }
  EXPECT_FALSE(OnStack("dlg"));
  EXPECT_GT(frames, 1);  // it slid for a while first
}

TEST_F(SlidingWindowTest, QuickCloseClosesAtTheNextStepWithoutSliding) {
  tTransitionWindow* t = OpenPanel("");
  ASSERT_NE(t, nullptr);
  Slide(t, false);
  wm->GetTopModal()->OnMessage(TMessage(engine::kMsgNone, "quickclose"));
  // The message itself just sets the state. The next animation step turns kCloseNow into kOut and
  // asks for the close, which the frame further down carries out.
  EXPECT_EQ(t->GetTransitionState(), tTransitionWindow::kCloseNow);
  t->OnTaskAnimate();
  EXPECT_EQ(t->GetTransitionState(), tTransitionWindow::kOut);
  EXPECT_EQ(t->GetRect().top, 0);  // it did not move toward the start
  ASSERT_TRUE(Frames(1));
  EXPECT_FALSE(OnStack("dlg"));
}

// With no transition child to wait for, the modal closes itself, and both messages take one frame.
// The same layout is opened twice in one game, so the second round also depends on the first modal
// being gone.
TEST_F(SlidingWindowTest, ModalWithoutTransitionClosesOnEitherMessage) {
  content.Write("ui/plain.lua", "return zuModalWindow{ name='plain', Window{ name='body', w=10, h=10 } }");
  ASSERT_TRUE(StartGame());
  for (const char* msg : {"startclose", "quickclose"}) {
    SCOPED_TRACE(msg);
    engine::TWindow* m = OpenLayout("ui/plain.lua");
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->GetClassName(), "zuModalWindow");
    EXPECT_TRUE(m->OnMessage(TMessage(engine::kMsgNone, msg)));
    ASSERT_TRUE(Frames(1));
    EXPECT_FALSE(OnStack("plain"));
  }
}

TEST_F(SlidingWindowTest, PushModalPushesANamedModalAndAnswersItsId) {
  ASSERT_TRUE(StartGame());
  // The id is kept in a Lua global because the second RunLua call is a separate chunk, where a
  // local would be lost.
  ASSERT_TRUE(RunLua("gId = PushModal('pushed')"));
  engine::TModalWindow* top = wm->GetTopModal();
  EXPECT_EQ(top->GetName(), "pushed");
  EXPECT_NE(engine::WindowCast<zuModalWindow>(top), nullptr);
  ASSERT_TRUE(RunLua("PopModal(gId)"));
  ASSERT_TRUE(Frames(1));
  EXPECT_FALSE(OnStack("pushed"));
}

TEST_F(SlidingWindowTest, TransitionWindowKeepsTheNameItsLayoutGives) {
  tTransitionWindow* t = OpenPanel("name='CHOICEBOX'");
  EXPECT_EQ(t, nullptr);  // not under "transition" any more
  // The null above came from the lookup by name, not from a failed layout, so the modal is open
  // and its panel can be found under the given name.
  EXPECT_NE(CastToTransitionWindow(wm->GetTopModal()->FindChildWindow("CHOICEBOX")), nullptr);
  EXPECT_EQ(CastToTransitionWindow(wm->GetTopModal()), nullptr);  // another kind
}

TEST_F(SlidingWindowTest, AnimatedWindowMovesOnceAndRunsOnFinishOnce) {
  content.Write("ui/anim.lua",
                "return zuModalWindow{ name='a', tAnimatedWindow{ name='mover', x=0, y=0, w=10, h=10, desired_x=100,"
                " desired_y=0, on_finish='gDone = (gDone or 0) + 1' },"
                " tAnimatedWindow{ name='still', x=5, y=5, w=10, h=10, desired_x=5, desired_y=5,"
                " on_finish='gStill = (gStill or 0) + 1' } }");
  ASSERT_TRUE(StartGame());
  engine::TWindow* m = OpenLayout("ui/anim.lua");
  ASSERT_NE(m, nullptr);
  auto* mover = engine::WindowCast<tAnimatedWindow>(m->FindChildWindow("mover"));
  auto* still = engine::WindowCast<tAnimatedWindow>(m->FindChildWindow("still"));
  ASSERT_NE(mover, nullptr);
  ASSERT_NE(still, nullptr);
  // No frames are run in this test, so the animation steps are the ones called here, two for
  // "still" and three for "mover". Each window gets one step more than it needs, which would raise
  // its counter to 2 if on_finish ran again.
  still->OnTaskAnimate();  // already where it should be: finished at its first step
  mover->OnTaskAnimate();
  EXPECT_EQ(mover->GetRect().left, 53);
  mover->OnTaskAnimate();
  EXPECT_EQ(mover->GetRect().left, 100);
  mover->OnTaskAnimate();
  still->OnTaskAnimate();
  lua_State* L = wm->GetScript()->GetLuaState();
  // After both pushes gDone lies at -2 and gStill at -1. A script that did not run leaves nil,
  // which lua_tointeger reads as 0, so a missing call fails the check as well as a double one.
  lua_getglobal(L, "gDone");
  lua_getglobal(L, "gStill");
  EXPECT_EQ(lua_tointeger(L, -2), 1);
  EXPECT_EQ(lua_tointeger(L, -1), 1);
  lua_pop(L, 2);
  EXPECT_EQ(mover->GetState(), tAnimatedWindow::kFinished);
}

}  // namespace
