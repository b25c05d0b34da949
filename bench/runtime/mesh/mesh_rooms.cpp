/*
 * Generates the benchmark rooms, loads each through the game's own mesh format and prepares its
 * start/goal pairs with reference lengths. GetScene builds a room on first request and keeps it,
 * so every benchmark in the process shares the same mesh and pairs. Timings summarises the
 * per-call samples.
 */
#include "mesh_rooms.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>

#include "platform/files.h"
#include "runtime/mesh/path_finder.h"

namespace bench_mesh {
namespace {

constexpr int kPairs = 2000;

// Any name other than "10k" gives the small room. The extents are close, 84 * 12 = 1008 wide
// against 28 * 32 = 896, so the large one mainly cuts the space finer.
meshc::RoomSpec SpecFor(const std::string& name) {
  meshc::RoomSpec s;
  if (name == "10k") {
    s.cols = 84;
    s.rows = 66;
    s.cell = 12;
    s.obstacles = 110;
    s.maxObstacleCells = 5;
    s.seed = 10;
  } else {
    s.cols = 28;
    s.rows = 22;
    s.cell = 32;
    s.obstacles = 14;
    s.maxObstacleCells = 3;
    s.seed = 1;
  }
  return s;
}

void EnsureFileSystem() {
  static bool ready = false;
  if (ready) return;
  auto dir = std::filesystem::temp_directory_path() / "garvo_bench_mesh";
  std::filesystem::create_directories(dir);
  engine::InitFileSystem({dir.string()}, dir.string());
  ready = true;
}

std::unique_ptr<Scene> Build(const std::string& name) {
  EnsureFileSystem();
  auto s = std::make_unique<Scene>();
  s->name = name;
  s->room = meshc::MakeRoom(SpecFor(name));
  std::string file = "user:bench_" + name + ".dcombo";
  // The room goes through a file because the mesh is filled by LoadDcombo; EnsureFileSystem must
  // have run by now.
  engine::WriteWholeFile(file, meshc::Encode(s->room.source));
  s->mesh = std::make_unique<tMesh>();
  if (s->mesh->LoadDcombo(file) != 0) std::abort();
  // A fixed seed keeps the pairs repeatable between runs.
  std::mt19937 rng(12345);
  auto point = [&]() {
    auto [c, r] = s->room.freeCells[rng() % s->room.freeCells.size()];
    // Keeps points 5% of a cell away from its edges, so none starts exactly on a cell border.
    std::uniform_real_distribution<float> u(0.05f, 0.95f);
    float cell = static_cast<float>(s->room.cell);
    return zuVec2((c + u(rng)) * cell, (r + u(rng)) * cell);
  };
  for (int i = 0; i < kPairs; ++i) s->pairs.emplace_back(point(), point());
  for (auto& [a, b] : s->pairs) {
    zuVec2 w;
    tPathFinder::PlanVisibility(*s->mesh, a, b, false, w);
    const auto& route = tPathFinder::GetRoute();
    // Pushes one entry for every pair, failed or not, so that index i matches pairs[i].
    s->visibilityLength.push_back(route.size() >= 2 && route.front() == b ? RouteLength(route) : 0.0);
  }
  return s;
}

}  // namespace

Scene& GetScene(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Scene>> scenes;
  // Scenes are held by pointer, so a returned reference stays valid when another scene is added.
  auto& s = scenes[name];
  if (!s) s = Build(name);
  return *s;
}

double RouteLength(const std::vector<zuVec2>& route) {
  double len = 0;
  for (size_t i = 1; i < route.size(); ++i) len += Distance(route[i - 1], route[i]);
  return len;
}

double Timings::Mean() const {
  if (us.empty()) return 0;
  return std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size());
}

double Timings::P99() const {
  if (us.empty()) return 0;
  // Copied because nth_element reorders its input.
  std::vector<double> v = us;
  // For 250 samples, 0.99 * 250 = 247.5 gives index 247, the third largest; the min keeps the
  // index in range.
  size_t k = std::min(v.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

double Timings::Max() const { return us.empty() ? 0 : *std::max_element(us.begin(), us.end()); }

}  // namespace bench_mesh
