// A left click as one actor sees it. Only the player-controlled actor (or one
// that always accepts clicks) reacts: it picks the actor, zone or ground
// under the click, runs the clicked actor's "on_click", offers the item in
// use to the global misuse handler, and starts a walk to where it will act.
#include "platform/lua_values.h"
#include "framework/lua_obj.h"
#include "framework/metrics.h"
#include "framework/sfx_manager.h"
#include "framework/vocabulary.h"
#include "runtime/actor/actor.h"
#include "runtime/state/gamestate.h"
#include "runtime/scene/handler_call.h"
#include "runtime/scene/scene.h"

namespace {

constexpr const char* kGroundClickSound = "audio/sfx/clicksound_ground_edge.ogg";
constexpr const char* kEdgeActor = "EDGE";
constexpr uint32_t Flag(AFLAG f) { return static_cast<uint32_t>(f); }
constexpr int kIgnore = static_cast<int>(RESPONSE::IGNORE);

void PlayGroundSound() {
  if (tSFXManager* sfx = tSFXManager::GetInstance()) sfx->PlaySFX(kGroundClickSound, false);
}

// "on_misuse_inv"(item, actor, {x, y}) of the scene's state; its result is not used.
void RunMisuseHandler(tGirl& a, const std::string& item, const zuVec2& screenPoint) {
  zuLuaState& S = a.GetTable()->GetLua();
  if (!PushGlobalFunction(S, "on_misuse_inv")) return;
  S.PushString(item);
  PushActorTable(S, a);
  engine::LuaPushPoint(S.GetState(), screenPoint.ToTVec2());
  ProtectedHandlerCall(S, 3, true, "generic on_misuse_inv");
}

}  // namespace

void tGirl::Click(const zuVec2& screenPoint) {
  if (!scene) return;
  // 1.
  zuVec2 w = scene->ScreenToWorld(screenPoint);
  wasClicked = true;

  // 2. Who reacts at all.
  const bool alwaysAccepts = HasFlag(Flag(AFLAG::AFLAG_ALWAYS_ACCEPT_CLICKS));
  const bool follows = mode == static_cast<int>(MODE::FOLLOWCLICKS) && scene->mode != static_cast<int>(MODE::DIALOG);
  if (!follows && !alwaysAccepts) {
    if (GetName() == "GARVO") MET_Count("inactiveclick");
    return;
  }

  // 3.
  tGirl* hit = scene->PickActor(screenPoint);
  if (alwaysAccepts && hit != this) return;

  // 4.
  bool placed = false;
  bool actorHit = false;
  std::string targetName;
  const std::string item = GetGamestate().GetInvUsage();

  if (hit) {
    // 5. An actor: walk to its walk-to point and let it answer first.
    actorHit = placed = true;
    if (!hit->GetZoneWalkTo(&w)) w = position;
    targetName = hit->GetName();
    if (targetName.empty() || targetName[0] != '~') tMetrics::ReportEvent("InteractWithCharacter", targetName, item);
    if (RunClickHandler(this, hit) == kIgnore) return;
  } else if (!item.empty()) {
    // 6. An item used on nothing: only the misuse handler hears of it.
    if (GetTable()) RunMisuseHandler(*this, item, screenPoint);
    return;
  }

  // 7. Zones; the last one holding the point wins.
  for (const auto& zone : scene->zones) {
    if (!zone || zone->PolyCollide(w) == -1) continue;
    w = zone->LookupVertByLabel("walkto");
    targetName = zone->GetName();
    placed = true;
  }

  // 8-9.
  const zuVec2 d = scene->GetGround().ClampWalkTarget(w, position);
  if (d == w) placed = true;
  const bool ground = !actorHit;

  // 10. Moved onto the reachable mesh: the edge actor has its say.
  if (!placed) {
    if (tGirl* edge = scene->FindActor(kEdgeActor))
      if (RunClickHandler(this, edge) == kIgnore) return;
    targetName = kEdgeActor;
    walkByClick = true;
  }

  // 11-12.
  if (ground) {
    PlayGroundSound();
    if (HasFlag(Flag(AFLAG::AFLAG_NO_GROUND_CLICKS))) return;
  }

  // 13.
  SetWalkTarget(d, targetName);
  PlanRoute();
}
