// Planner benchmark: both of our planners and Detour on the same generated rooms (about 1,000 and
// 10,000 triangles) with the same 2,000 start/goal pairs. Every query is timed on its own, so the
// counters give the per-query mean and 99th percentile (microseconds); len_ratio is the mean route
// length over the corner planner's (which is optimal among corners) on the pairs both solved.
#include <benchmark/benchmark.h>

#include <chrono>

#include "detour_peer.h"
#include "mesh_rooms.h"
#include "runtime/mesh/path_finder.h"

using bench_mesh::GetScene;
using bench_mesh::Scene;
using bench_mesh::Timings;
using Clock = std::chrono::steady_clock;

namespace {

const char* SceneName(int64_t arg) { return arg == 0 ? "1k" : "10k"; }

// Sums route lengths over the solved pairs. Ratio divides the sums, so long routes weigh more: 110
// against 100 and 55 against 50 give 165 / 150 = 1.1.
struct LengthTally {
  double mine = 0, reference = 0;
  int failures = 0;
  void Add(bool ok, double len, double ref) {
    if (!ok) {
      ++failures;
      return;
    }
    // A reference of 0 means the corner planner found no route; the pair then counts neither as a
    // failure nor towards the ratio.
    if (ref <= 0) return;
    mine += len;
    reference += ref;
  }
  double Ratio() const { return reference > 0 ? mine / reference : 0; }
};

void Report(benchmark::State& state, const Scene& scene, const Timings& t, const LengthTally& len) {
  state.counters["tris"] = static_cast<double>(scene.mesh->GetTriangles().size());
  state.counters["mean_us"] = t.Mean();
  state.counters["p99_us"] = t.P99();
  state.counters["max_us"] = t.Max();
  state.counters["len_ratio"] = len.Ratio();
  state.counters["fails"] = len.failures;
  state.SetLabel(scene.name);
}

template <class PlanFn>
void RunOurs(benchmark::State& state, PlanFn plan) {
  // The first use of a scene builds it here, before the timed loop starts.
  Scene& scene = GetScene(SceneName(state.range(0)));
  Timings t;
  LengthTally len;
  for (auto _ : state) {
    // The tally restarts on each pass, so fails and len_ratio describe one pass over the pairs,
    // while the timings pile up over all passes.
    len = {};
    for (size_t i = 0; i < scene.pairs.size(); ++i) {
      const auto& [a, b] = scene.pairs[i];
      zuVec2 waypoint;
      auto t0 = Clock::now();
      plan(*scene.mesh, a, b, false, waypoint);
      t.Add(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
      // The planner leaves its route in shared state, so it must be read before the next plan
      // call. Reading it after the clock stops keeps the checks out of the timing.
      const auto& route = tPathFinder::GetRoute();
      benchmark::DoNotOptimize(waypoint);
      // These routes list the goal first, so a front equal to b means the goal was reached.
      len.Add(route.size() >= 2 && route.front() == b, bench_mesh::RouteLength(route), scene.visibilityLength[i]);
    }
  }
  Report(state, scene, t, len);
}

void BM_CornerGraphBuild(benchmark::State& state) {
  Scene& scene = GetScene(SceneName(state.range(0)));
  Timings t;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // Works on the mesh that the other benchmarks of this scene share, not on a copy.
    scene.mesh->BuildBoundary();  // boundary edges, corners and their visibility
    t.Add(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  state.counters["mean_us"] = t.Mean();
  state.counters["corners"] = static_cast<double>(scene.mesh->GetCornerMap().size());
  state.counters["edges"] = static_cast<double>(scene.mesh->GetBoundaryEdges().size());
  state.SetLabel(scene.name);
}

void BM_NeighbourBuild(benchmark::State& state) {
  Scene& scene = GetScene(SceneName(state.range(0)));
  for (auto _ : state) scene.mesh->BuildNeighbours();
  state.SetLabel(scene.name);
}

void BM_PlanVisibility(benchmark::State& state) { RunOurs(state, tPathFinder::PlanVisibility); }
void BM_PlanTriangleAStar(benchmark::State& state) { RunOurs(state, tPathFinder::PlanAStar); }

#ifdef GARVO_HAVE_RECAST
// kind 0: the same triangles wound as our files are; 1: the same triangles reversed; 2: Recast-built.
void BM_Detour(benchmark::State& state) {
  Scene& scene = GetScene(SceneName(state.range(0)));
  bench_mesh::DetourPeer peer;
  // The cell size of 2 world units sets how finely Recast samples the room.
  bool built = state.range(1) == 2 ? peer.BuildWithRecast(scene.room.source, 2.0f)
                                   : peer.BuildFromTriangles(scene.room.source, state.range(1) == 1);
  if (!built) {
    state.SkipWithError("Detour mesh build failed");
    return;
  }
  Timings t;
  LengthTally len;
  std::vector<zuVec2> route;
  for (auto _ : state) {
    len = {};
    for (size_t i = 0; i < scene.pairs.size(); ++i) {
      const auto& [a, b] = scene.pairs[i];
      auto t0 = Clock::now();
      bool ok = peer.Query(a, b, route);
      t.Add(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
      // A failed query may leave the route empty, which gives length 0; Add ignores the length
      // when ok is false.
      len.Add(ok, bench_mesh::RouteLength(route), scene.visibilityLength[i]);
    }
  }
  Report(state, scene, t, len);
  state.counters["polys"] = peer.PolyCount();
  static const char* kinds[] = {"same tris, file winding", "same tris, reversed", "Recast-built"};
  // Replaces the plain scene name that Report set. The second argument indexes kinds, so it must
  // stay within 0 to 2.
  state.SetLabel(scene.name + ", " + kinds[state.range(1)]);
}
// Two scenes times three kinds makes six runs. Three fixed passes over 2,000 pairs give 6,000
// timings for each percentile.
BENCHMARK(BM_Detour)->ArgsProduct({{0, 1}, {0, 1, 2}})->Iterations(3)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

// Here and below, the argument picks the room through SceneName: 0 is "1k", 1 is "10k".
BENCHMARK(BM_CornerGraphBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NeighbourBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanVisibility)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanTriangleAStar)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
