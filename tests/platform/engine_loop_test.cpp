/*
 * Drives the engine loop frame by frame and checks the order in which it calls the game. Each
 * callback appends a word to g_trace, and the tests compare that trace with the expected sequence.
 * Start runs init, Frames runs the loop, and Stop must come before the shutdown entry or exitCode
 * is checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/engine_main.h"
#include "platform/events.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
// What the callbacks saw, in order.
std::vector<std::string> g_trace;
// What Init answers; a test that wants a refused start must set it before Start.
bool g_initAnswer = true;

bool Init(const char*) {
  g_trace.push_back("init");
  return g_initAnswer;
}
// Writes type and code, so "hook1:0" is an event of type 1 with code 0.
bool Hook(const TEvent& e) {
  g_trace.push_back("hook" + std::to_string(e.type) + ":" + std::to_string(e.code));
  return true;
}
bool Draw() {
  g_trace.push_back("draw");
  return true;
}
bool Update(float s) {
  // Seconds become whole milliseconds. The added half rounds, as 0.025f * 1000 could otherwise be
  // cut to 24 if it fell just short of 25.
  g_trace.push_back("update" + std::to_string(static_cast<int>(s * 1000 + 0.5f)));
  return true;
}
void Shutdown() { g_trace.push_back("shutdown"); }

struct LoopTest : garvo_test::EngineTest {
  // The trace and the answer are globals that outlive a test, so each test starts by putting them
  // back.
  void SetUp() override {
    g_trace.clear();
    g_initAnswer = true;
  }
};
}  // namespace

TEST_F(LoopTest, QueuedEventsReachHookAtNextFrameImmediateOnesAtOnce) {
  ASSERT_TRUE(Start({Init, Hook, Draw, Update, Shutdown}, {"--fixed-dt", "25"}));
  // Start has called init but has not yet updated or drawn anything.
  ASSERT_EQ(g_trace, (std::vector<std::string>{"init"}));
  g_trace.clear();
  TPlatform* P = TPlatform::GetInstance();
  P->InjectEvent({kEventActivate, 0, {}, 0});
  P->InjectEvent({kEventLeftDown, 0, {10, 20}, 0});
  ASSERT_TRUE(Frames(1));
  // The click goes through at the pump; the deactivation waits for the next frame's start.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"hook1:0", "update25", "draw"}));
  EXPECT_EQ(P->GetMousePosition(), (TPoint{10, 20}));
  g_trace.clear();
  ASSERT_TRUE(Frames(1));
  // The event injected first arrives only now, a frame after the click that was injected behind
  // it.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"hook12:0", "update25", "draw"}));
  Stop();
  EXPECT_EQ(g_trace.back(), "shutdown");
}

TEST_F(LoopTest, InitAnsweringFalseSkipsTheLoopButStillShutsDown) {
  g_initAnswer = false;
  // Start itself succeeds even though init refused; the refusal shows in Frames, which runs no
  // update or draw.
  ASSERT_TRUE(Start({Init, Hook, Draw, Update, Shutdown}));
  EXPECT_FALSE(Frames(1));
  Stop();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"init", "shutdown"}));
}

TEST_F(LoopTest, VirtualClockAdvancesByFixedStep) {
  ASSERT_TRUE(Start({Init, Hook, Draw, Update, Shutdown}, {"--fixed-dt", "16"}));
  int64_t t0 = GetPlatformTimeMs();
  ASSERT_TRUE(Frames(10));
  // Ten frames of 16 ms, however long they really took.
  EXPECT_EQ(GetPlatformTimeMs() - t0, 160);
}

TEST_F(LoopTest, FramesCapAndQuit) {
  ASSERT_TRUE(Start({Init, Hook, Draw, Update, Shutdown}, {"--frames", "3"}));
  EXPECT_TRUE(Frames(2));
  // The third frame reaches the cap, so Frames answers false on that very call and not on the one
  // after.
  EXPECT_FALSE(Frames(1));
  Stop();
  EXPECT_EQ(exitCode, 0);
}

TEST_F(LoopTest, FrontEndScriptThreadsResumeAfterUpdate) {
  content.Write("scripts/mainloop.lua", "return function() WaitFrames(1) Quit() end");
  // Init starts the script and passes on its result. The thread then waits one frame before it
  // quits.
  ASSERT_TRUE(Start({[](const char*) {
                       return TPlatform::GetInstance()->GetFrontEndScript()->RunScript("scripts/mainloop.lua");
                     },
                     Hook, Draw, Update, Shutdown}));
  EXPECT_FALSE(Frames(1));  // the thread quit inside the first frame
  Stop();
  EXPECT_EQ(exitCode, 0);
}
