#pragma once
// The rooms the planner benchmark runs on, each with the same random start/goal pairs for every
// method, built once per process.
#include <memory>
#include <string>
#include <vector>

#include "framework/vec2.h"
#include "runtime/mesh/mesh.h"
#include "tools/meshc/room_gen.h"

namespace bench_mesh {

struct Scene {
  std::string name;
  meshc::Room room;
  std::unique_ptr<tMesh> mesh;
  std::vector<std::pair<zuVec2, zuVec2>> pairs;
  // The corner planner's full route length per pair (optimal among corners), 0 when it failed.
  std::vector<double> visibilityLength;
};

// "1k" or "10k".
Scene& GetScene(const std::string& name);

double RouteLength(const std::vector<zuVec2>& route);

// Per-call timings gathered over a run: mean and 99th percentile in microseconds.
struct Timings {
  std::vector<double> us;
  void Add(double v) { us.push_back(v); }
  double Mean() const;
  double P99() const;
  double Max() const;
};

}  // namespace bench_mesh
