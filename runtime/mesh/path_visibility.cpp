// The normal planner: shortest paths over the visibility graph of the mesh's boundary corners.
//
// When the target is in plain sight the actor walks straight to it. Otherwise the start (node 0) and
// the goal (node 1) join the corner graph (corners 2, 3, ...) through the corners each can see, and a
// best-first search with the straight-line distance to the target as heuristic finds the route. The
// search takes the open node with the smallest f, lowest id on equal f, and lowers a node's g only
// on strict improvement, so equal routes always resolve the same way. The actor gets the first
// corner as its waypoint; planning runs again when it gets there.
//
// Speed without changing the route: the open set is a heap with the same tie rule. Whether the goal
// sees a corner is only asked when that corner is expanded (nothing else reads it). Whether the
// start sees a corner is asked only when it matters: a corner the start sees would sit in the open
// set from the first step with g0 = |start c|, f = g0 + h(c). Until it is asked, a corner keeps two
// things apart: that possible key (in a second heap) and what relaxations from other corners gave
// it (in the open set, strict improvements only). It is asked when its possible key comes up first,
// or when it is taken from the open set; then it gets g0 and the start as parent unless a
// relaxation had strictly beaten g0, as if the start had relaxed it first. The node taken at each
// step, its g and its parent are the same as with every corner asked up front.
#include <cstdint>
#include <vector>

#include "runtime/mesh/mesh.h"
#include "runtime/mesh/path_finder.h"
#include "runtime/mesh/path_open_set.h"
#include "runtime/mesh/path_state.h"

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
  const std::vector<float>* linkDistance = nullptr;
  bool open = false;
  bool closed = false;
  bool startKnown = false;  // whether the start sees this corner has been asked
  int8_t goalSees = -1;     // -1 not asked yet, else 0 / 1
  float g0 = 0, f0 = 0;     // g and f the start's step gives it when the start sees it
};

// One search's records; reused between calls so planning allocates nothing once warm.
struct tCornerSearch {
  std::vector<tPathCorner> nodes;
  tOpenSet open;
  tOpenSet waiting;  // corners not yet asked, keyed by their f if the start sees them
  const tMesh* mesh = nullptr;
  zuVec2 position;
  // Once the goal is open, nothing with f at or above its f can be taken before it (the goal's id
  // wins ties against every corner), so such corners are kept out of the queue.
  float goalF = 0;
  bool goalOpen = false;
  bool Queues(int32_t id, float f) const { return id == kGoalId || !goalOpen || f < goalF; }
};

tCornerSearch& Scratch() {
  static tCornerSearch search;
  return search;
}

void BuildSearch(const tMesh& mesh, const zuVec2& position, const zuVec2& target, tCornerSearch& s) {
  const auto& corners = mesh.GetCornersById();
  s.mesh = &mesh;
  s.position = position;
  s.nodes.resize(corners.size() + 2);
  s.nodes[kStartId] = tPathCorner{};
  s.nodes[kGoalId] = tPathCorner{};
  s.open.Clear();
  s.waiting.Clear();
  s.goalOpen = false;
  tPathCorner& start = s.nodes[kStartId];
  start.id = kStartId;
  start.vertex = kStartVertex;
  start.position = position;
  start.h = Distance(position, target);
  start.f = start.g + start.h;
  start.startKnown = true;
  tPathCorner& goal = s.nodes[kGoalId];
  goal.id = kGoalId;
  goal.vertex = kGoalVertex;
  goal.position = target;
  goal.startKnown = true;
  int32_t id = kFirstCornerId;
  for (const tPathLink* link : corners) {
    tPathCorner& n = s.nodes[static_cast<size_t>(id)];
    n.id = id;
    n.parent = -1;
    n.f = n.g = 0;
    n.open = n.closed = n.startKnown = false;
    n.goalSees = -1;
    n.vertex = link->vertex;
    n.position = mesh.GetCornerPoint(link->vertex);
    n.h = Distance(n.position, target);
    n.links = &link->visible;
    n.linkDistance = &link->distance;
    // Exactly the values the first step's relaxation would give it.
    n.g0 = start.g + Distance(n.position, position);
    n.f0 = n.g0 + n.h;
    s.waiting.Append(n.f0, id);
    ++id;
  }
  s.waiting.Heapify();
  start.open = true;
  s.open.Push(start.f, kStartId);
}

// Settles whether the start sees corner b. If it does, the start's step comes first: b takes g0
// unless relaxations since had strictly improved on it.
void AskStart(tCornerSearch& s, int32_t b) {
  tPathCorner& n = s.nodes[static_cast<size_t>(b)];
  if (n.startKnown) return;
  n.startKnown = true;
  if (!s.mesh->IsVisible(s.position, n.position)) return;
  if (n.open && n.g < n.g0) return;
  n.g = n.g0;
  n.f = n.f0;
  n.parent = kStartId;
  n.open = true;
  if (s.Queues(b, n.f)) s.open.Push(n.f, b);
}

// d is Distance(position of b, position of current).
void Relax(tCornerSearch& s, int32_t b, const tPathCorner& current, float d) {
  tPathCorner& n = s.nodes[static_cast<size_t>(b)];
  if (n.closed) return;
  if (!n.open) {
    n.open = true;
    n.g = current.g + d;
    n.f = n.g + n.h;
    n.parent = current.id;
  } else if (n.g > current.g + d) {
    n.g = current.g + d;
    n.f = n.g + n.h;
    n.parent = current.id;
  } else {
    return;
  }
  if (b == kGoalId) {
    s.goalOpen = true;
    s.goalF = n.f;
  }
  if (s.Queues(b, n.f)) s.open.Push(n.f, b);
}

bool GoalSees(const tMesh& mesh, const zuVec2& target, tCornerSearch& s, int32_t id) {
  int8_t& known = s.nodes[static_cast<size_t>(id)].goalSees;
  if (known < 0) known = mesh.IsVisible(target, s.nodes[static_cast<size_t>(id)].position) ? 1 : 0;
  return known == 1;
}

bool Search(const tMesh& mesh, const zuVec2& target, tCornerSearch& s) {
  auto isOpen = [&](int32_t i, float f) {
    const tPathCorner& n = s.nodes[static_cast<size_t>(i)];
    return n.open && !n.closed && n.f == f;
  };
  auto isWaiting = [&](int32_t i, float) { return !s.nodes[static_cast<size_t>(i)].startKnown; };
  bool first = true;
  for (;;) {
    int32_t id = -1, wid = -1;
    float f = 0, wf = 0;
    bool haveOpen = s.open.Peek(id, f, isOpen);
    // The start's own step relaxes the corners it sees: until it is taken nothing waits in line.
    bool haveWaiting = !first && s.waiting.Peek(wid, wf, isWaiting);
    if (haveWaiting && (!haveOpen || tOpenSet::Before(wf, wid, f, id))) {
      s.waiting.PopTop();
      AskStart(s, wid);
      continue;
    }
    if (!haveOpen || !(f < tOpenSet::kNoBest)) return false;
    s.open.PopTop();
    first = false;
    tPathCorner& current = s.nodes[static_cast<size_t>(id)];
    if (!current.startKnown) {
      AskStart(s, id);
      // Asking can only swap in g0 with the very same f; should rounding ever say otherwise, the
      // corner goes back and the queue decides again.
      if (current.f != f) {
        s.open.Push(current.f, id);
        continue;
      }
    }
    current.open = false;
    current.closed = true;
    if (id == kGoalId) return true;
    if (id == kStartId) continue;  // its links are the waiting corners
    if (current.links) {
      const std::vector<int32_t>& links = *current.links;
      const std::vector<float>& dist = *current.linkDistance;
      for (size_t k = 0; k < links.size(); ++k) Relax(s, links[k], current, dist[k]);
    }
    if (GoalSees(mesh, target, s, id))
      Relax(s, kGoalId, current, Distance(s.nodes[kGoalId].position, current.position));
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
