// One game step of a room full of STATIC actors (resume test, resume, the
// other phases), against its floor: lua_resume of the same number of bare
// coroutines from C, each yielding one number back, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/script_apis.h"
#include "app/script_classes.h"
#include "framework/script_class.h"
#include "platform/files.h"
#include "platform/log.h"
#include "runtime/actor/actor.h"
#include "runtime/scene/lua_environment.h"
#include "runtime/scene/scene.h"
#include "support/paired_timing.h"

namespace {

namespace fs = std::filesystem;

// The two-triangle reference square of the walk-mesh format.
const unsigned char kSquare[] = {
    0x56, 0x45, 0x52, 0x54, 0x44, 0x42, 0x46, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x64, 0x00, 0x00, 0x00, 0x64, 0x00, 0x64, 0x00, 0x00, 0x00, 0x64, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00,
    0x00, 0x00, 0x06, 0x00, 0x77, 0x61, 0x6c, 0x6b, 0x74, 0x6f, 0x4d, 0x45, 0x53, 0x48, 0x44, 0x42, 0x46, 0x00, 0x02,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x2c, 0x01, 0x00, 0x00,
    0x02, 0x00, 0x03, 0x00, 0xff, 0xff, 0x90, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x66,
    0x6c, 0x6f, 0x6f, 0x72};

// Empty bodies that wake every step.
const char* const kNowBody = "local y, NOW = coroutine.yield, RESUME.NOW while true do y(NOW) end";
// Waits that never hold, four kinds in turn, so only the resume test runs.
const char* const kWaitBody =
    "local R = RESUME local k = a.kind "
    "if k == 0 then coroutine.yield(R.ON_CLICK) "
    "elseif k == 1 then coroutine.yield(R.ON_SIGNAL) "
    "elseif k == 2 then coroutine.yield(R.ON_DELAY, 1000000000) "
    "else coroutine.yield(R.ON_NEWPOLY, R.ON_ABORT, R.ON_BGABORT) end";

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A scene of n STATIC actors on the square, each running `body` as its command.
class Room {
 public:
  Room(int n, const char* body) {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("garvo_bench_" + std::to_string(rd()));
    // One command function for all, as the floor runs one function on all its threads.
    std::string actors;
    for (int i = 0; i < n; ++i)
      actors += "{ name = 'a" + std::to_string(i) + "', kind = " + std::to_string(i % 4) + ", command = cmd },\n";
    Write(dir / "content/quest/shared.lua", "");
    Write(dir / "content/quest/bench.lua", std::string("local cmd = function(a) a:SetMode(MODE.STATIC) ") + body +
                                               " end\nscene_spec = { ground = 'quest/square', actorlist = {\n" +
                                               actors + "} }\n");
    Write(dir / "content/quest/square.dcombo", std::string(reinterpret_cast<const char*>(kSquare), sizeof kSquare));
    engine::SetLogToStderr(false);
    engine::InitFileSystem({(dir / "content").string()}, (dir / "user").string());
    ClearScriptClassList();
    AddGameScriptClasses();
    ClearScriptApiList();
    AddGameScriptApis();
    scene = std::make_unique<tScene>();
    ok = scene->LoadSceneByName("quest/bench.lua") && scene->GetGround().GetTriangles().size() == 2 &&
         static_cast<int>(scene->GetActors().size()) == n;
  }
  ~Room() {
    scene.reset();
    ClearScriptClassList();
    ClearScriptApiList();
    engine::ShutdownFileSystem();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The scene update's actor phase itself.
  void Step() { scene->StepActors(); }

  fs::path dir;
  std::unique_ptr<tScene> scene;
  bool ok = false;
};

// Seconds per actor and step (shown with an SI prefix: "30n" is 30 ns).
void Report(benchmark::State& state, int n) {
  state.counters["per_actor"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One room of actors whose threads run `body`, stepped as often as the bench asks.
void StepRoom(benchmark::State& state, const char* body) {
  const int n = static_cast<int>(state.range(0));
  Room room(n, body);
  if (!room.ok) {
    state.SkipWithError("room did not load");
    return;
  }
  for (auto _ : state) room.Step();
  state.SetItemsProcessed(state.iterations() * n);
  Report(state, n);
}

void BM_ActorStepNow(benchmark::State& state) { StepRoom(state, kNowBody); }
void BM_ActorStepWaiting(benchmark::State& state) { StepRoom(state, kWaitBody); }

// The floor: n coroutines of one state, each resumed from C with one number
// and yielding one back, the values dropped the way a yield's are.
class RawThreads {
 public:
  explicit RawThreads(int n) : L(luaL_newstate()) {
    luaL_openlibs(L);
    luaL_loadstring(L, "return function() local y = coroutine.yield while true do y(3) end end");
    lua_call(L, 0, 1);
    lua_newtable(L);  // keeps the threads alive
    for (int i = 0; i < n; ++i) {
      lua_State* T = lua_newthread(L);
      lua_rawseti(L, -2, i + 1);
      lua_pushvalue(L, -2);
      lua_xmove(L, T, 1);
      lua_resume(T, 0);
      threads.push_back(T);
    }
  }
  ~RawThreads() { lua_close(L); }
  RawThreads(const RawThreads&) = delete;
  RawThreads& operator=(const RawThreads&) = delete;

  void Round() {
    for (lua_State* T : threads) {
      lua_pushinteger(T, 3);
      if (lua_resume(T, 1) == LUA_YIELD) sum += static_cast<long>(lua_tointeger(T, 1));
    }
  }

  lua_State* L;
  std::vector<lua_State*> threads;
  long sum = 0;
};

void BM_RawResume(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RawThreads raw(n);
  for (auto _ : state) raw.Round();
  benchmark::DoNotOptimize(raw.sum);
  state.SetItemsProcessed(state.iterations() * n);
  Report(state, n);
}

// A room's steps and the floor's rounds in turn, so that load on the machine
// falls on both alike: "per_actor" and "floor_per_actor" are the medians in ns
// per actor and step, "ratio" theirs. One sample is a batch of steps of about
// 400 actor steps, so that the clock's own cost stays small.
void PairedAgainstFloor(benchmark::State& state, const char* body) {
  const int n = static_cast<int>(state.range(0));
  Room room(n, body);
  if (!room.ok) {
    state.SkipWithError("room did not load");
    return;
  }
  RawThreads raw(n);
  const int batch = std::max(1, 400 / n);
  garvo_bench::RunPaired(
      state, "step",
      [&] {
        for (int k = 0; k < batch; ++k) room.Step();
      },
      [&] {
        for (int k = 0; k < batch; ++k) raw.Round();
      });
  benchmark::DoNotOptimize(raw.sum);
  const double perSample = 1e6 / (static_cast<double>(batch) * n);  // ms per batch -> ns per actor step
  state.counters["per_actor"] = state.counters["step_median_ms"] * perSample;
  state.counters["floor_per_actor"] = state.counters["floor_median_ms"] * perSample;
  state.counters.erase("step_median_ms");
  state.counters.erase("floor_median_ms");
}

void BM_ActorStepNowVsFloor(benchmark::State& state) { PairedAgainstFloor(state, kNowBody); }
void BM_ActorStepWaitingVsFloor(benchmark::State& state) { PairedAgainstFloor(state, kWaitBody); }

BENCHMARK(BM_RawResume)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_ActorStepNow)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_ActorStepWaiting)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_ActorStepNowVsFloor)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_ActorStepWaitingVsFloor)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->MinTime(1.0);

}  // namespace
