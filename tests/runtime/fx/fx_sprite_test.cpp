// Particle effects in the sprite tree: the shared task's fixed steps, child
// effects spawned by scripts, finished children leaving their parents, and
// scripts that do not load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/fx/particle_system.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "runtime/fx/fx_sprite.h"
#include "support/engine_fixture.h"

namespace {

// Counts its updates and what they were given.
const char* kCounter = "steps = 0 total = 0 function update(ms) steps = steps + 1 total = total + ms end";

// Effects are created from small Lua scripts written into the test's content folder, then driven
// by hand. Most tests follow one path: CreateFx runs the script, Draw marks the effect as seen,
// RunTaskAfter moves the virtual clock and runs the shared task, and the outcome is read from the
// script's Lua globals or the recent log. Draw has to come before the run, because an undrawn
// effect does not advance.
class FxSpriteTest : public garvo_test::FileSystemTest {
 protected:
  void SetUp() override {
    FileSystemTest::SetUp();
    engine::SetLogToStderr(false);
    engine::ClearRecentLog();
    // The clock mode is process-wide, so the old one is kept here for TearDown to put back.
    wasVirtual = engine::IsVirtualTime();
    engine::UseVirtualTime(true);
    engine::SetVirtualTime(1000);
  }
  void TearDown() override {
    // The task outlives a single effect; left in place, it would carry its effect list and
    // reference time into the next test.
    engine::TPlatform::GetInstance()->Reset();  // deletes the shared task
    engine::UseVirtualTime(wasVirtual);
    engine::SetLogToStderr(true);
    FileSystemTest::TearDown();
  }

  // Advances the clock and runs the shared task once.
  void RunTaskAfter(int ms) {
    // The task is only looked up, not made, so an effect must have loaded beforehand. A failed
    // ASSERT here leaves this helper alone; the calling test goes on.
    engine::AdvanceVirtualTime(ms);
    TFxSpriteAnimTask* task = PeekFxAnimTask();
    ASSERT_NE(task, nullptr);
    task->DoTask();
  }

  // Reads a number from the effect's Lua state and pops it again to keep the stack level.
  // lua_tonumber gives 0 for a global that was not set, so an expected 0 cannot tell "zero" from
  // "missing".
  static double Global(TFxSprite& fx, const char* name) {
    lua_State* L = fx.GetSystem().GetLuaState();
    lua_getglobal(L, name);
    double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return v;
  }

  static int LogLinesWith(const std::string& part) {
    // Counts lines rather than occurrences: a line that holds the text twice adds one.
    int n = 0;
    for (const auto& line : engine::RecentLog())
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }

  bool wasVirtual = false;
};

// 30 ms holds two steps of 12 with 6 left over, and 47 ms holds three with 11 left over. 60 ms
// would hold five and 500 ms forty-one, but both stop at four.
TEST_F(FxSpriteTest, TheTaskRunsWhole12MsStepsAtMostFourAndDropsTheRest) {
  content.Write("fx/count.lua", kCounter);
  const struct {
    int elapsed;
    int steps;
  } cases[] = {{30, 2}, {60, 4}, {11, 0}, {12, 1}, {47, 3}, {500, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    std::shared_ptr<TFxSprite> fx = CreateFx(0, "fx/count.lua");
    fx->Draw(engine::TDrawParams{}, -1);
    RunTaskAfter(c.elapsed);
    EXPECT_EQ(Global(*fx, "steps"), c.steps);
    // Each update is told 12 ms however long the gap was, so the 500 ms case totals 48.
    EXPECT_EQ(Global(*fx, "total"), 12 * c.steps);
    // Whatever was under 12 ms is gone: the next run counts from this one.
    RunTaskAfter(11);
    // If a remainder were kept, the 47 ms case would now have 11 + 11 = 22 ms and take a fourth
    // step.
    EXPECT_EQ(Global(*fx, "steps"), c.steps);
    RunTaskAfter(0);  // each case starts from a fresh reference time
  }
}

TEST_F(FxSpriteTest, AnEffectNeverDrawnDoesNotAdvance) {
  content.Write("fx/count.lua", kCounter);
  std::shared_ptr<TFxSprite> fx = CreateFx(0, "fx/count.lua");
  // 200 ms pass undrawn. After the first draw, 24 ms gives exactly two steps, so the undrawn time
  // is not made up later.
  for (int i = 0; i < 5; ++i) RunTaskAfter(40);
  EXPECT_EQ(Global(*fx, "steps"), 0);
  fx->Draw(engine::TDrawParams{}, -1);
  RunTaskAfter(24);
  EXPECT_EQ(Global(*fx, "steps"), 2);
}

TEST_F(FxSpriteTest, TheScriptSeesWhereItWasDrawnAndWhichWayIsUp) {
  content.Write("fx/where.lua", "function update() lx, ly = dLocus() ux, uy = dUp() end");
  std::shared_ptr<TFxSprite> fx = CreateFx(0, "fx/where.lua");
  fx->GetDrawParams().SetPosition(10, 0);
  engine::TDrawParams parent;
  parent.transform = engine::TMatrix3::MakeRotation(90);
  // Set after the rotation, so the offset itself is not turned: (10, 0) becomes (0, 10), and
  // adding (100, 50) gives (100, 60).
  parent.transform.SetTranslation(100, 50);
  fx->Draw(parent, -1);
  RunTaskAfter(12);
  // (10, 0) turned a quarter clockwise lies below the parent's origin.
  EXPECT_NEAR(Global(*fx, "lx"), 100, 1e-3);
  EXPECT_NEAR(Global(*fx, "ly"), 60, 1e-3);
  // The same quarter turn takes (0, 1) to (-1, 0), the value expected from dUp.
  EXPECT_NEAR(Global(*fx, "ux"), -1, 1e-3);
  EXPECT_NEAR(Global(*fx, "uy"), 0, 1e-3);
}

TEST_F(FxSpriteTest, ChildSpecsAreTakenFromTheFolderBeforeTheFirstSlash) {
  // The folder is "quest", not "quest/fx", so the child resolves to quest/spark.lua. The layer
  // -2.7 is cut towards zero to -2; rounding down would give -3.
  content.Write("quest/fx/fire.lua", "CreateFx{ x = 5, y = 6, layer = -2.7, spec = 'spark.lua' }");
  content.Write("quest/spark.lua", kCounter);
  content.Write("fire.lua", "CreateFx{ spec = 'spark.lua' }");
  std::shared_ptr<TFxSprite> fire = CreateFx(0, "quest/fx/fire.lua");
  EXPECT_EQ(fire->folder, "quest");
  // The script body runs inside CreateFx, so children exist before any draw or step.
  ASSERT_EQ(fire->GetChildren().size(), 1u);
  auto* spark = dynamic_cast<TFxSprite*>(fire->GetChildren()[0].get());
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->spec, "quest/spark.lua");
  EXPECT_EQ(spark->GetLayer(), -2);
  EXPECT_EQ(spark->GetDrawParams().GetPosition().x, 5);
  EXPECT_EQ(spark->GetDrawParams().GetPosition().y, 6);

  // No slash: the whole path is the folder, so the child's file is not found.
  std::shared_ptr<TFxSprite> bare = CreateFx(0, "fire.lua");
  EXPECT_EQ(bare->folder, "fire.lua");
  ASSERT_EQ(bare->GetChildren().size(), 1u);
  EXPECT_EQ(static_cast<TFxSprite*>(bare->GetChildren()[0].get())->spec, "");
  // The child stays in the tree with an empty spec, and the log names the joined path that was
  // tried.
  EXPECT_EQ(LogLinesWith("fire.lua/spark.lua"), 1);
}

TEST_F(FxSpriteTest, ChildrenWithoutASpecAreEmptyAndGrandchildrenHangUnderTheirOwnParent) {
  // Four effects result: a, its empty child, b, and b's empty child. Just a and b have a script,
  // hence two entries in the task's list.
  content.Write("fx/a.lua", "CreateFx{ x = 1 } CreateFx{ spec = 'b.lua' }");
  content.Write("fx/b.lua", "CreateFx{ y = 2 }");  // a grandchild without a spec
  std::shared_ptr<TFxSprite> a = CreateFx(0, "fx/a.lua");
  ASSERT_EQ(a->GetChildren().size(), 2u);
  auto* empty = static_cast<TFxSprite*>(a->GetChildren()[0].get());
  auto* b = static_cast<TFxSprite*>(a->GetChildren()[1].get());
  EXPECT_EQ(empty->spec, "");
  EXPECT_TRUE(empty->GetChildren().empty());
  EXPECT_EQ(b->spec, "fx/b.lua");
  ASSERT_EQ(b->GetChildren().size(), 1u);
  EXPECT_EQ(b->GetChildren()[0]->GetDrawParams().GetPosition().y, 2);
  // Only effects that loaded are stepped.
  EXPECT_EQ(PeekFxAnimTask()->sprites.size(), 2u);
}

TEST_F(FxSpriteTest, AFinishedChildLeavesItsParentAtTheNextRunAndTheParentGoesOn) {
  content.Write("fx/parent.lua", std::string(kCounter) + " CreateFx{ spec = 'child.lua' }");
  content.Write("fx/child.lua", "function update() Done() end");
  std::shared_ptr<TFxSprite> parent = CreateFx(0, "fx/parent.lua");
  ASSERT_EQ(parent->GetChildren().size(), 1u);
  // A weak pointer watches the child without keeping it alive; a shared one would make the expiry
  // check below fail.
  std::weak_ptr<engine::TSprite> child = parent->GetChildren()[0];
  parent->Draw(engine::TDrawParams{}, -1);  // draws the child too
  RunTaskAfter(12);                         // the child's update says Done
  // Done only marks the child during the step; it is taken out of the tree at the following run.
  EXPECT_EQ(parent->GetChildren().size(), 1u);
  RunTaskAfter(12);
  EXPECT_TRUE(parent->GetChildren().empty());
  EXPECT_TRUE(child.expired());  // nothing else held it
  // Removing the child costs the parent nothing: it stepped in both runs.
  EXPECT_EQ(Global(*parent, "steps"), 2);
  RunTaskAfter(12);
  EXPECT_EQ(Global(*parent, "steps"), 3);
}

TEST_F(FxSpriteTest, TheTaskEndsWhenNoEffectIsLeftAndTheNextEffectMakesANewOne) {
  content.Write("fx/count.lua", kCounter);
  {
    std::shared_ptr<TFxSprite> fx = CreateFx(0, "fx/count.lua");
    ASSERT_NE(PeekFxAnimTask(), nullptr);
  }
  // Called directly because RunTaskAfter discards the result, and the false answer is what matters
  // here.
  EXPECT_FALSE(PeekFxAnimTask()->DoTask());  // the effect went: nothing to step
  EXPECT_EQ(PeekFxAnimTask(), nullptr);
  std::shared_ptr<TFxSprite> again = CreateFx(0, "fx/count.lua");
  ASSERT_NE(PeekFxAnimTask(), nullptr);
  again->Draw(engine::TDrawParams{}, -1);
  RunTaskAfter(24);
  EXPECT_EQ(Global(*again, "steps"), 2);
}

TEST_F(FxSpriteTest, AScriptThatDoesNotLoadIsReportedOnceAndNeverSteps) {
  // Three ways to fail: a syntax error from the unclosed table, an error raised while the body
  // runs, and an absent file.
  const struct {
    const char* file;
    const char* text;  // nullptr: no file at all
  } cases[] = {{"fx/broken.lua", "Emitter{ rate = 10 "}, {"fx/throws.lua", "error('no sparks today')"},
               {"fx/missing.lua", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.text) content.Write(c.file, c.text);
    // Cleared for each case, so that the single line counted below belongs to this file.
    engine::ClearRecentLog();
    std::shared_ptr<TFxSprite> fx = CreateFx(0, c.file);
    ASSERT_NE(fx, nullptr);  // the effect still comes back; it draws nothing
    EXPECT_EQ(LogLinesWith(c.file), 1);
    EXPECT_EQ(fx->spec, "");
    EXPECT_TRUE(fx->IsDone());
    fx->Draw(engine::TDrawParams{}, -1);
    // Both outcomes are accepted: no task at all, or a task with nothing to step.
    EXPECT_TRUE(PeekFxAnimTask() == nullptr || PeekFxAnimTask()->sprites.empty());
  }
}

TEST_F(FxSpriteTest, AnUpdateThatFailsIsReportedOnceHoweverOftenItRuns) {
  content.Write("fx/bad_update.lua", "function update() local t = nil; t.x = 1 end");
  std::shared_ptr<TFxSprite> fx = CreateFx(0, "fx/bad_update.lua");
  fx->Draw(engine::TDrawParams{}, -1);
  // 48 ms is four steps, so five runs leave room for twenty failing updates, yet one line is
  // logged.
  for (int i = 0; i < 5; ++i) RunTaskAfter(48);
  EXPECT_EQ(LogLinesWith("fx/bad_update.lua"), 1);
}

TEST_F(FxSpriteTest, AnEffectThatSpawnsItselfStopsAtALimitWithOneReport) {
  content.Write("fx/self.lua", "CreateFx{ spec = 'self.lua' }");  // the folder "fx" makes it fx/self.lua again
  std::shared_ptr<TFxSprite> fx = CreateFx(0, "fx/self.lua");
  int depth = 0;
  // Follows the first child down from the root, counting the links. The range below leaves the
  // exact limit free to change.
  for (engine::TSprite* s = fx.get(); !s->GetChildren().empty(); s = s->GetChildren()[0].get()) ++depth;
  EXPECT_GE(depth, 8);
  EXPECT_LE(depth, 32);
  EXPECT_EQ(LogLinesWith("nested"), 1);
}

// Records the order in which it is drawn.
class Probe : public engine::TSprite {
 public:
  // The log is held by reference and must outlive the probe.
  Probe(int layer, std::vector<int>& log) : TSprite(layer), mLog(log) {}
  void Draw(const engine::TDrawParams& parent, int depth) override {
    mLog.push_back(GetLayer());
    TSprite::Draw(parent, depth);
  }

 private:
  std::vector<int>& mLog;
};

TEST_F(FxSpriteTest, ChildrenAreDrawnInLayerOrderAroundTheParticlesAndDepthLimitsThem) {
  content.Write("fx/where.lua", "function update() lx, ly = dLocus() end");
  std::vector<int> log;
  std::shared_ptr<TFxSprite> fx = CreateFx(0, "");
  // Added out of order on purpose, so the expected order can come only from the layers.
  for (int layer : {3, -1, 0, -5}) fx->AddChild(std::make_shared<Probe>(layer, log));
  fx->Draw(engine::TDrawParams{}, -1);
  EXPECT_EQ(log, (std::vector<int>{-5, -1, 0, 3}));
  log.clear();
  // Depth 0 stops at the effect itself, while the -1 above reached its children.
  fx->Draw(engine::TDrawParams{}, 0);
  EXPECT_TRUE(log.empty());
  // A child effect is placed by its parent's transform.
  auto child = CreateFx(0, "fx/where.lua");
  child->GetDrawParams().SetPosition(7, 8);
  // The child's (7, 8) is added to the parent's (100, 200), giving the script (107, 208).
  fx->GetDrawParams().SetPosition(100, 200);
  fx->AddChild(child);
  fx->Draw(engine::TDrawParams{}, -1);
  RunTaskAfter(12);
  EXPECT_EQ(Global(*child, "lx"), 107);
  EXPECT_EQ(Global(*child, "ly"), 208);
  fx->SetVisible(false);
  log.clear();
  fx->Draw(engine::TDrawParams{}, -1);
  EXPECT_TRUE(log.empty());
}

}  // namespace
