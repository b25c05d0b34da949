// The normal planner: shortest paths over the visibility graph of the mesh's boundary corners.
//
// When the target is in plain sight the actor walks straight to it. Otherwise the start (node 0) and
// the goal (node 1) join the corner graph (corners 2, 3, ...) through the corners each can see, and a
// best-first search with the straight-line distance to the target as heuristic finds the route. The
// search takes the open node with the smallest f, lowest id on equal f, and lowers a node's g only
// on strict improvement, so equal routes always resolve the same way. The actor gets the first
// corner as its waypoint; planning runs again when it gets there.
//
// Speed without changing the route: the open set is a heap with the same tie rule, and whether the
// goal sees a corner is only asked when that corner is expanded (nothing else reads it).
#include <cstdint>
#include <vector>

#include "runtime/mesh.h"
#include "runtime/path_finder.h"
#include "runtime/path_open_set.h"
#include "runtime/path_state.h"

namespace {

constexpr int32_t kStartId = 0;
constexpr int32_t kGoalId = 1;
constexpr int32_t kFirstCornerId = 2;
constexpr int32_t kStartVertex = -1;
constexpr int32_t kGoalVertex = -2;

struct tPathCorner {
  int32_t id = 0;
  int32_t parent = -1;
  int32_t vertex = 0;
  zuVec2 position;
  float f = 0, g = 0, h = 0;
  const std::vector<int32_t>* links = nullptr;
  bool open = false;
  bool closed = false;
};

// One search's records; reused between calls so planning allocates nothing once warm.
struct tCornerSearch {
  std::vector<tPathCorner> nodes;
  std::vector<int32_t> startVisible;
  std::vector<int8_t> goalVisible;  // -1 not asked yet, else 0 / 1
  tOpenSet open;
};

tCornerSearch& Scratch() {
  static tCornerSearch search;
  return search;
}

void BuildSearch(const tMesh& mesh, const zuVec2& position, const zuVec2& target, tCornerSearch& s) {
  const auto& corners = mesh.GetCornerMap();
  s.nodes.assign(corners.size() + 2, tPathCorner{});
  s.startVisible.clear();
  s.goalVisible.assign(corners.size() + 2, -1);
  s.open.Clear();
  int32_t id = kFirstCornerId;
  for (const auto& [vertex, link] : corners) {
    zuVec2 c = mesh.GetCornerPoint(vertex);
    if (mesh.IsVisible(position, c)) s.startVisible.push_back(id);
    tPathCorner& n = s.nodes[static_cast<size_t>(id)];
    n.id = id;
    n.vertex = link.vertex;
    n.position = c;
    n.h = Distance(c, target);
    n.links = &link.visible;
    ++id;
  }
  tPathCorner& start = s.nodes[kStartId];
  start.id = kStartId;
  start.vertex = kStartVertex;
  start.position = position;
  start.h = Distance(position, target);
  start.f = start.g + start.h;
  start.links = &s.startVisible;
  tPathCorner& goal = s.nodes[kGoalId];
  goal.id = kGoalId;
  goal.vertex = kGoalVertex;
  goal.position = target;
  goal.links = nullptr;
  start.open = true;
  s.open.Push(start.f, kStartId);
}

void Relax(tCornerSearch& s, int32_t b, const tPathCorner& current) {
  tPathCorner& n = s.nodes[static_cast<size_t>(b)];
  if (n.closed) return;
  float d = Distance(n.position, current.position);
  if (!n.open) {
    n.open = true;
    n.g = current.g + d;
    n.f = n.g + n.h;
    n.parent = current.id;
    s.open.Push(n.f, b);
  } else if (n.g > current.g + d) {
    n.g = current.g + d;
    n.f = n.g + n.h;
    n.parent = current.id;
    s.open.Push(n.f, b);
  }
}

bool GoalSees(const tMesh& mesh, const zuVec2& target, tCornerSearch& s, int32_t id) {
  int8_t& known = s.goalVisible[static_cast<size_t>(id)];
  if (known < 0) known = mesh.IsVisible(target, s.nodes[static_cast<size_t>(id)].position) ? 1 : 0;
  return known == 1;
}

bool Search(const tMesh& mesh, const zuVec2& target, tCornerSearch& s) {
  for (;;) {
    int32_t id = -1;
    auto isCurrent = [&](int32_t i, float f) {
      const tPathCorner& n = s.nodes[static_cast<size_t>(i)];
      return n.open && !n.closed && n.f == f;
    };
    if (!s.open.PopBest(id, isCurrent)) return false;
    tPathCorner& current = s.nodes[static_cast<size_t>(id)];
    current.open = false;
    current.closed = true;
    if (id == kGoalId) return true;
    if (current.links)
      for (int32_t b : *current.links) Relax(s, b, current);
    if (id >= kFirstCornerId && GoalSees(mesh, target, s, id)) Relax(s, kGoalId, current);
  }
}

}  // namespace

void tPathFinder::PlanVisibility(const tMesh& mesh, const zuVec2& position, const zuVec2& walkTarget,
                                 bool ignoreGroundMesh, zuVec2& waypoint) {
  std::vector<zuVec2>& route = pathstate::Route();
  route.clear();
  pathstate::LastTarget() = walkTarget;
  waypoint = walkTarget;
  if (ignoreGroundMesh || mesh.IsVisible(position, walkTarget)) {
    route.push_back(walkTarget);
    route.push_back(position);
    return;
  }
  tCornerSearch& s = Scratch();
  BuildSearch(mesh, position, walkTarget, s);
  if (Search(mesh, walkTarget, s)) {
    int32_t node = kGoalId;
    // Parents always point at nodes closed earlier, so this ends; the guard is for safety only.
    for (size_t guard = 0; guard < s.nodes.size() && s.nodes[static_cast<size_t>(node)].parent != kStartId; ++guard) {
      route.push_back(s.nodes[static_cast<size_t>(node)].position);
      node = s.nodes[static_cast<size_t>(node)].parent;
      if (node < 0) break;
    }
    if (node >= 0) {
      route.push_back(s.nodes[static_cast<size_t>(node)].position);
      waypoint = s.nodes[static_cast<size_t>(node)].position;
    }
  }
  route.push_back(position);
}
