// Particle scripts: emission, Done, the script's own state and its errors.
#include <gtest/gtest.h>

#include "platform/fx/particle_function.h"
#include "platform/fx/particle_system.h"
#include "platform/lua_watch.h"
#include "platform/log.h"
#include "platform/script.h"
#include "support/engine_fixture.h"

namespace {

using engine::TLuaParticleSystem;

// A locus the test can move between updates. Evaluate must push as many numbers as GetResultWidth
// announces, x first, because Lua takes results in the order they were pushed.
class Locus : public engine::TParticleFunction {
 public:
  int GetResultWidth() const override { return 2; }
  bool Evaluate(lua_State* L) override {
    ++calls;
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    return true;
  }
  float x = 0, y = 0;
  int calls = 0;
};

class ParticleTest : public garvo_test::FileSystemTest {
 protected:
  void SetUp() override {
    engine::ClearRecentLog();
    engine::SetLogToStderr(false);
  }
  void TearDown() override {
    engine::SetLogToStderr(true);
    FileSystemTest::TearDown();
  }
  // Writes the script into the content folder and remounts before loading, so that Load looks at a
  // mount made after the file existed. Returns what Load returns, so failing scripts can be tested
  // through it too.
  bool LoadText(TLuaParticleSystem& ps, const std::string& text, const std::string& name = "fx/test.lua") {
    content.Write(name, text);
    Remount();
    return ps.Load(name);
  }
  // Updates in steps of `step` ms for `total` ms.
  static void Run(TLuaParticleSystem& ps, int total, int step) {
    for (int t = 0; t < total; t += step) ps.Update(static_cast<float>(step));
  }
};

TEST_F(ParticleTest, EmissionFollowsRateCountDurationAndBurst) {
  struct Case {
    const char* emitter;
    int runMs, stepMs;
    int64_t emitted;
    int alive;
  };
  // Emitted is rate times emitting time, cut to whole particles and limited by count, duration and
  // kMaxParticles. At 40 a second, 12 ms steps bring 0.48 of a particle each, and 1008 ms bring
  // 40.32, so 40; dropping the fractions at each step would give none. A duration of 510 ms gives
  // 20.4, so 20. With rate 100 and life 300, only the last 300 ms survive, which is 30 particles.
  const Case cases[] = {
      {"rate=40, life=5000", 1000, 250, 40, 40},
      {"rate=40, life=5000", 1000, 12, 40, 40},  // fractions carried between small steps
      {"rate=40, life=5000, count=25", 1000, 100, 25, 25},
      {"rate=40, life=5000, duration=500", 1000, 100, 20, 20},
      {"rate=40, life=5000, duration=510", 1000, 20, 20, 20},  // cut inside a step
      {"rate=100, life=300", 1000, 100, 100, 30},              // the oldest have died
      {"rate=0, burst=15, life=400", 1000, 100, 15, 0},
      {"rate=0, burst=15, life=400", 300, 100, 15, 15},
      {"rate=1e9, life=100000", 100, 100, TLuaParticleSystem::kMaxParticles, TLuaParticleSystem::kMaxParticles},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.emitter);
    TLuaParticleSystem ps;
    ASSERT_TRUE(LoadText(ps, std::string("Emitter{") + c.emitter + "}"));
    Run(ps, c.runMs, c.stepMs);
    EXPECT_EQ(ps.GetEmittedCount(), c.emitted);
    EXPECT_EQ(ps.GetParticleCount(), c.alive);
  }
}

TEST_F(ParticleTest, ParticlesMoveWithSpeedAngleAndGravity) {
  TLuaParticleSystem ps;
  // Gravity acts along x and the speed along y, so each coordinate tests one of them.
  ASSERT_TRUE(LoadText(ps, "Emitter{ rate=0, burst=1, life=10000, speed=100, angle=-90, gravity={50, 0}, locus={10, 20} }"));
  ps.Update(0);  // born at the locus
  ps.Update(1000);
  const auto& p = ps.GetEmitters()[0]->particles.at(0);
  // Gravity raises the speed to 50 first, and the whole second then moves at that new speed,
  // giving 60. A continuous fall would give 35, so the result depends on the step size and the
  // test must use a single step.
  EXPECT_NEAR(p.pos.x, 10 + 50, 0.01);   // one second of gravity, stepped once
  EXPECT_NEAR(p.pos.y, 20 - 100, 0.01);  // -90 degrees is up
}

TEST_F(ParticleTest, DoneComesFromTheScriptAndOnlyFromIt) {
  TLuaParticleSystem ps;
  ASSERT_TRUE(LoadText(ps, R"(
    Emitter{ rate=10, life=100, duration=200 }
    local t = 0
    function update(ms)
      t = t + ms
      if t >= 1000 then Done() end
    end)"));
  // 49 steps of 20 ms bring the script's own t to 980, and the next step takes it to exactly 1000,
  // where it calls Done.
  Run(ps, 980, 20);
  EXPECT_FALSE(ps.IsDone());  // the emitter stopped long ago: not done by itself
  ps.Update(20);
  EXPECT_TRUE(ps.IsDone());

  TLuaParticleSystem forever;
  ASSERT_TRUE(LoadText(forever, "Emitter{ rate=10, life=100 }", "fx/forever.lua"));
  Run(forever, 60000, 500);
  EXPECT_FALSE(forever.IsDone());
  // 60 s at 10 a second. The system goes on emitting for as long as it is updated if the script
  // never calls Done.
  EXPECT_EQ(forever.GetEmittedCount(), 600);
}

TEST_F(ParticleTest, TheScriptSeesTheContentLibrariesAndWhatTheGameAdds) {
  TLuaParticleSystem ps;
  Locus locus;
  locus.x = 12;
  locus.y = -7;
  // Must come before the load, because the script already calls dLocus while it is being loaded.
  ps.AddParticleFunction("dLocus", &locus);
  ASSERT_TRUE(LoadText(ps, R"(
    assert(io == nil and package == nil and require == nil and debug == nil and os.execute == nil)
    assert(loadfile("/etc/passwd") == nil)
    assert(math.floor(2.5) == 2 and type(pairs) == "function")
    local x, y = dLocus()
    assert(x == 12 and y == -7, "dLocus gave " .. tostring(x) .. ", " .. tostring(y))
    Emitter{ rate=10, life=100000, locus=dLocus }
  )"));
  // At rate 10, 100 ms is exactly one birth, so each of the two updates adds one particle and the
  // locus can be changed between them.
  ps.Update(100);
  // The locus is read as particles are born: later ones follow it, earlier ones stay.
  locus.x = 100;
  ps.Update(100);
  const auto& particles = ps.GetEmitters()[0]->particles;
  ASSERT_EQ(particles.size(), 2u);
  EXPECT_FLOAT_EQ(particles[0].pos.x, 12);
  EXPECT_FLOAT_EQ(particles[0].pos.y, -7);
  EXPECT_FLOAT_EQ(particles[1].pos.x, 100);
  EXPECT_EQ(ps.GetScript()->GetLuaState(), ps.GetLuaState());
}

TEST_F(ParticleTest, ResetKeepsWhatTheGamePutInTheState) {
  TLuaParticleSystem ps;
  // The global is set before any script is loaded, straight in the state the scripts will run in.
  lua_State* L = ps.GetScript()->GetLuaState();
  lua_pushstring(L, "fire");
  lua_setglobal(L, "gParent");
  ASSERT_TRUE(LoadText(ps, "Emitter{ rate=100 } Done()"));
  // 100 ms at rate 100 makes 10 particles, so the zero checked after the second load shows that
  // they were removed.
  ps.Update(100);
  EXPECT_TRUE(ps.IsDone());
  ASSERT_TRUE(LoadText(ps, "assert(gParent == 'fire') Emitter{ rate=10 }", "fx/second.lua"));
  EXPECT_FALSE(ps.IsDone());
  // One emitter, not two: those of the first script are gone, while gParent, which the second
  // script asserts, is still there.
  EXPECT_EQ(ps.GetEmitterCount(), 1);
  EXPECT_EQ(ps.GetParticleCount(), 0);
}

TEST_F(ParticleTest, BrokenScriptsFailLoadWithTheLuaMessage) {
  // One row for each way to fail: a syntax error, a wrong argument, an error raised by the script,
  // and the use of a library that scripts do not get.
  const std::pair<const char*, const char*> cases[] = {
      {"Emitter{ rate=10 ", "'}' expected"},
      {"Emitter(5)", "table expected"},
      {"error('no sparks today')", "no sparks today"},
      {"io.open('x')", "attempt to index global 'io'"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    engine::ClearRecentLog();
    TLuaParticleSystem ps;
    EXPECT_FALSE(LoadText(ps, text));
    // One failure must give one line, and that line must carry both Lua's message and the script's
    // name.
    ASSERT_EQ(engine::RecentLog().size(), 1u);
    EXPECT_NE(engine::RecentLog()[0].find(message), std::string::npos) << engine::RecentLog()[0];
    EXPECT_NE(engine::RecentLog()[0].find("fx/test.lua"), std::string::npos);
    ps.Update(100);  // an empty system steps quietly
    EXPECT_EQ(ps.GetParticleCount(), 0);
    EXPECT_TRUE(ps.IsDone());  // nobody waits for an effect that cannot run
  }
  engine::ClearRecentLog();
  TLuaParticleSystem missing;
  EXPECT_FALSE(missing.Load("fx/nothere.lua"));
  EXPECT_TRUE(engine::RecentLogContains("fx/nothere.lua"));
  EXPECT_TRUE(missing.IsDone());
  // A good script loaded after a failure starts afresh.
  EXPECT_TRUE(LoadText(missing, "Emitter{ rate=10 }"));
  // The failed load had marked the system as done; a load that succeeds has to take that back, or
  // the effect would count as over from the start.
  EXPECT_FALSE(missing.IsDone());
}

TEST_F(ParticleTest, AFailingUpdateIsReportedOnceAndEmittersGoOn) {
  TLuaParticleSystem ps;
  ASSERT_TRUE(LoadText(ps, "Emitter{ rate=10, life=100000 } function update() local x = nil + 1 end"));
  // Emptied after the load, so the count below covers the ten updates only.
  engine::ClearRecentLog();
  Run(ps, 1000, 100);
  EXPECT_EQ(engine::RecentLog().size(), 1u);
  // Ten updates of 100 ms at rate 10 give 10 particles: emission does not depend on the script's
  // update succeeding.
  EXPECT_EQ(ps.GetEmittedCount(), 10);
}

TEST_F(ParticleTest, AScriptThatNeverEndsIsStoppedInAGameThatRuns) {
  // Armed as the game's frame loop arms it, with a short allowance: a loop without end, at
  // load or in update(), fails with a line instead of stopping the game for good.
  const double limit = engine::GetLuaWatchLimit();
  engine::SetLuaWatchLimit(0.2);
  engine::ArmLuaWatch();
  TLuaParticleSystem loader;
  EXPECT_FALSE(LoadText(loader, "while true do end"));
  EXPECT_TRUE(engine::RecentLogContains("fx/test.lua")) << engine::RecentLog().back();
  EXPECT_TRUE(engine::RecentLogContains("a loop that never ends")) << engine::RecentLog().back();
  engine::ClearRecentLog();
  TLuaParticleSystem updater;
  // This load succeeds, because the endless loop sits in a function that only runs on Update.
  ASSERT_TRUE(LoadText(updater, "Emitter{ rate=10 } function update() while true do end end"));
  // The loader has used up the allowance of the first arming, so the updater gets a fresh one.
  engine::RestartLuaWatch();
  updater.Update(100);
  EXPECT_TRUE(engine::RecentLogContains("update: ")) << (engine::RecentLog().empty() ? "" : engine::RecentLog().back());
  // The watch and its limit are shared by the whole process, so both are put back for the tests
  // that follow.
  engine::DisarmLuaWatch();
  engine::SetLuaWatchLimit(limit);
}

TEST_F(ParticleTest, NamesWithoutExtensionFindTheLuaFile) {
  TLuaParticleSystem ps;
  content.Write("fx/spark.lua", "Emitter{ rate=10 }");
  Remount();
  EXPECT_TRUE(ps.Load("fx/spark"));
  EXPECT_EQ(ps.GetEmitterCount(), 1);
}

}  // namespace
