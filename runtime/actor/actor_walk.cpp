// Walking: the walk step turns the actor toward its waypoint and sets the
// displacement of the next movement step; the movement step keeps the actor
// on the ground mesh, updates its depth, runs the arrival handlers once it
// stands on a named target, and reports collisions to the actor it overlaps.
//
// Tolerances: a step that ends within kSnapDistance of its waypoint lands on
// it exactly, and a waypoint that the mesh test misses by less than
// kOnEdgeDistance (a point clamped onto a long diagonal edge) still counts as
// reached. Without them an actor could walk on the spot for ever, because
// arrival is an exact comparison with the target.
#include "platform/lua_values.h"
#include "framework/lua_obj.h"
#include "framework/vocabulary.h"
#include "runtime/state/player_profile.h"
#include "runtime/actor/actor.h"
#include "runtime/state/gamestate.h"
#include "runtime/scene/handler_call.h"
#include "runtime/mesh/path_finder.h"
#include "runtime/scene/scene.h"

namespace {

constexpr float kSnapDistance = 0.01f;
constexpr float kOnEdgeDistance = 0.01f;
constexpr float kEdgeStopSquared = 4.0f;  // a click toward the edge stops within 2 units

constexpr int Val(MOTION m) { return static_cast<int>(m); }
constexpr uint32_t Flag(AFLAG f) { return static_cast<uint32_t>(f); }

float WalkSpeedFactor() {
  tPlayerProfile* profile = GetPlayerProfile();
  return profile ? profile->GetWalkSpeedFactor() : 1.0f;
}

// The arrival at a named target: the item in use is offered, or else "on_arrive" runs.
void Arrive(tGirl& a, tGirl& target) {
  zuLuaState& S = a.GetTable()->GetLua();
  const std::string item = GetGamestate().GetInvUsage();
  if (!item.empty()) {
    int r = static_cast<int>(RESPONSE::INV_UNHANDLED);
    if (PushActorFunction(S, target, "on_use_inv")) {
      S.PushString(item);
      PushActorTable(S, a);
      PushActorTable(S, target);
      r = ProtectedHandlerCall(S, 3, true, "obj on_use_inv");
    }
    if (r == static_cast<int>(RESPONSE::INV_UNHANDLED) && PushGlobalFunction(S, "on_use_inv")) {
      S.PushString(item);
      PushActorTable(S, a);
      PushActorTable(S, target);
      ProtectedHandlerCall(S, 3, true, "generic on_use_inv");
    }
  } else if (PushActorFunction(S, target, "on_arrive")) {
    PushActorTable(S, a);
    PushActorTable(S, target);
    ProtectedHandlerCall(S, 2, false, "on_arrive");
  }
}

}  // namespace

int DirOfVector(const zuVec2& v) { return AngleToDir(HeadingOf(v)); }

void tGirl::PlanRoute() {
  if (!scene) return;
  tPathFinder::Plan(scene->GetGround(), position, walkTarget, HasFlag(Flag(AFLAG::AFLAG_IGNORE_GROUND_MESH)), waypoint);
}

void tGirl::WalkStep() {
  zuVec2 v = waypoint - position;
  float len = v.Length();
  if (len != 0.0f) {
    float step = GetWalkSpeed() * WalkSpeedFactor();
    if (step <= len) v = v * (step / len);
  }
  if (v == zuVec2(0, 0)) {
    walkStep = zuVec2(0, 0);
    if (waypoint != walkTarget)
      PlanRoute();
    else
      SetMotion(Val(MOTION::STAND));
    return;
  }
  Face(DirOfVector(v));
  SetDesiredAngle(HeadingOf(v));
  if (IsFacingDone()) {
    walkStep = v;
    SetMotion(Val(MOTION::WALK));
  } else {
    walkStep = zuVec2(0, 0);
    SetMotion(Val(MOTION::STAND));
  }
}

void tGirl::HandleArrivalAndCollisions() {
  if (!scene) return;
  const tMesh& ground = scene->GetGround();

  // 1-3. Move, on the mesh or held on it.
  zuVec2 next = position + walkStep;
  if (walkStep != zuVec2(0, 0) && DistanceSquared(next, waypoint) <= kSnapDistance * kSnapDistance) next = waypoint;
  int t;
  if (collideMesh == &ground && collideRevision == ground.GetRevision() && next == collidePoint) {
    t = collideResult;
  } else {
    t = ground.PolyCollide(next);
    collideMesh = &ground;
    collideRevision = ground.GetRevision();
    collidePoint = next;
    collideResult = t;
  }
  if (t != -1) {
    position = next;
    if (t != polyIndex) {
      enteredNewPoly = true;
      polyIndex = t;
      PlanRoute();
    }
  } else if ((tPathFinder::UsesTriangleAStar() && ground.PolyCollide(position) == -1) ||
             HasFlag(Flag(AFLAG::AFLAG_IGNORE_GROUND_MESH))) {
    position = next;
    if (polyIndex != -1) {
      enteredNewPoly = true;
      polyIndex = -1;
    }
  } else if (motion == Val(MOTION::WALK) && ground.HasEnabledTriangle()) {
    // Held on the nearest walkable point; with nothing walkable (no triangles,
    // or every one switched off) the actor stays where it is.
    zuVec2 held = ground.NearestPoint(next);
    if (next == waypoint && DistanceSquared(held, next) <= kOnEdgeDistance * kOnEdgeDistance) held = waypoint;
    position = held;
    if (walkByClick && DistanceSquared(position, walkTarget) < kEdgeStopSquared) {
      SetMotion(Val(MOTION::STAND));
      SetWalkTarget(position, "EDGE");
      SetWaypoint(position);
    }
  }

  // 4. Depth.
  if (depthMode == static_cast<int>(DEPTH::DEPTH_BY_Y)) {
    SetDepthValue(static_cast<int>(position.y));
  } else if (depthMode == static_cast<int>(DEPTH::DEPTH_BY_POLY) && polyIndex != -1 && ground.IsValidPoly(polyIndex)) {
    SetDepthValue(ground.GetTriangles()[static_cast<size_t>(polyIndex)].depth);
  }

  // 5. Arrival, once.
  if (!walkTargetActor.empty() && AtTarget()) {
    tGirl* target = scene->FindActor(walkTargetActor);
    if (target && GetTable()) Arrive(*this, *target);
    walkTargetActor.clear();
  }

  // 6. Collision, every step while the overlap lasts.
  if (HasFlag(Flag(AFLAG::AFLAG_OBJECT_COLLIDE_DETECT)) && GetTable()) {
    tGirl* other = scene->PickWorldActor(position);
    if (other && other->HasFlag(Flag(AFLAG::AFLAG_OBJECT_COLLIDE_CAUSE))) {
      zuLuaState& S = GetTable()->GetLua();
      if (PushActorFunction(S, *other, "on_collide")) {
        PushActorTable(S, *this);
        PushActorTable(S, *other);
        ProtectedHandlerCall(S, 2, false, "on_collide");
      }
    }
  }
}

// --- script methods ------------------------------------------------------------------

int tGirl::WalkTo(zuLuaState& L) {
  zuVec2 target = position;
  lua_State* S = L.GetState();
  if (lua_type(S, 2) == LUA_TTABLE) {
    if (tGirl* other = scene ? scene->ActorFromScript(S, 2) : nullptr) target = other->position;
  } else if (lua_type(S, 2) == LUA_TSTRING || lua_type(S, 2) == LUA_TNUMBER) {
    if (scene) target = scene->GetGround().LookupVertByLabel(L.ToString(2));
  }
  SetWalkTarget(target, "");
  PlanRoute();
  WalkStep();
  return 0;
}

int tGirl::WalkToXY(zuLuaState& L) {
  lua_State* S = L.GetState();
  zuVec2 target;
  if (lua_type(S, 2) == LUA_TTABLE)
    target = zuVec2(engine::LuaReadPoint(S, 2));
  else
    target = zuVec2(LuaGet<float>(L, 2), LuaGet<float>(L, 3));
  SetWalkTarget(target, "");
  PlanRoute();
  WalkStep();
  return 0;
}

void tGirl::StopWalking() {
  SetWalkTarget(position, "");
  PlanRoute();
  WalkStep();
}
