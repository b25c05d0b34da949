/*
 * Checks clocks, periodic tasks and the platform's task lists on virtual time, which moves only
 * when a test advances it, so the expected times and call counts are exact. The fixture switches
 * virtual time on before each test, then resets the shared TPlatform and switches it off again.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/tasks.h"

using namespace engine;

namespace {
struct VirtualTime : ::testing::Test {
  void SetUp() override {
    UseVirtualTime(true);
    // Starting away from zero shows that a new clock counts from its creation: after 100 ms it
    // must read 100, not 1100.
    SetVirtualTime(1000);
  }
  void TearDown() override {
    TPlatform::GetInstance()->Reset();
    UseVirtualTime(false);
  }
};

struct CountingTask : TAnimTask {
  int calls = 0;
  int stopAfter = -1;
  // With stopAfter at -1 the count never matches and the task keeps running; with 3 the third call
  // would answer false.
  bool DoTask() override { return ++calls != stopAfter; }
};
}  // namespace

TEST_F(VirtualTime, ClockPausesAndResumes) {
  auto c = TClock::Create();
  AdvanceVirtualTime(100);
  EXPECT_EQ(c->GetTime(), 100);
  EXPECT_TRUE(c->Pause());
  EXPECT_FALSE(c->Pause());
  AdvanceVirtualTime(500);
  EXPECT_EQ(c->GetTime(), 100);
  c->Resume();
  AdvanceVirtualTime(50);
  // 100 before the pause and 50 after it; the 500 in between do not count.
  EXPECT_EQ(c->GetTime(), 150);
  c->SetTime(10);
  EXPECT_EQ(c->GetTime(), 10);
  c->Reset();
  EXPECT_EQ(c->GetTime(), 0);
}

TEST_F(VirtualTime, AnimTaskModes) {
  // Mode 1: at most one call per run, due one period after the previous call started.
  CountingTask once;
  once.SetPeriod(20, TAnimTask::kModeNoCatchUp);
  EXPECT_TRUE(once.RunIfDue());
  EXPECT_EQ(once.calls, 0);
  AdvanceVirtualTime(20);  // exactly due (>=)
  once.RunIfDue();
  EXPECT_EQ(once.calls, 1);
  AdvanceVirtualTime(100);  // five periods late: still one call, no catch-up
  once.RunIfDue();
  EXPECT_EQ(once.calls, 2);
  // The last call was at 1120, so the next is due at 1140 and 1139 is still too early.
  AdvanceVirtualTime(19);
  once.RunIfDue();
  EXPECT_EQ(once.calls, 2);

  // Mode 3: fixed rate, catches up.
  CountingTask rate;
  rate.SetPeriod(20, TAnimTask::kModeFixedRate);
  AdvanceVirtualTime(100);
  rate.RunIfDue();
  // 100 ms hold five periods of 20, all made up in a single RunIfDue.
  EXPECT_EQ(rate.calls, 5);
}

TEST_F(VirtualTime, PlatformTaskListsRemoveSafely) {
  struct Task : TTask {
    int runs = 0;
    bool keep = true;
    bool DoTask() override {
      ++runs;
      return keep;
    }
  } keep, drop;
  drop.keep = false;
  TPlatform* P = TPlatform::GetInstance();
  P->AddTask(&keep);
  P->AddTask(&keep);  // no duplicates
  P->AddTask(&drop);
  P->RunTasks();
  P->RunTasks();
  EXPECT_EQ(keep.runs, 2);
  EXPECT_EQ(drop.runs, 1);  // answered false: removed
  P->RemoveTask(&keep);
  P->RunTasks();
  EXPECT_EQ(keep.runs, 2);

  Task reset;
  // A reset task stays out of the ordinary RunTasks and runs only after a texture reset has been
  // simulated and taken.
  P->AddTextureResetTask(&reset);
  P->RunTasks();
  EXPECT_EQ(reset.runs, 0);
  P->SimulateTextureReset();
  ASSERT_TRUE(P->TakeTextureReset());
  P->RunTextureResetTasks();
  EXPECT_EQ(reset.runs, 1);
}
