// The scene's mouse input: presses and releases become clicks for every
// actor, pointer moves keep track of the actor under the pointer (with its
// enter and leave notices and the pointing text), and each game step picks
// the cursor from the scene mode.
#include "framework/cursor_registry.h"
#include "framework/global_flash.h"
#include "framework/metrics.h"
#include "framework/vocabulary.h"
#include "platform/platform.h"
#include "platform/string_table.h"
#include "runtime/actor/actor.h"
#include "runtime/game/game_hud.h"
#include "runtime/state/gamestate.h"
#include "runtime/scene/scene.h"

namespace {

// Turns pointer events into calls on the actors and keeps pointedAtActor and pointingItem in step
// with what lies under the pointer. Presses and releases store both the screen and the world
// point, then go to the whole actor list without a hit test here. Moves run UpdatePointing, which
// uses PickActor and calls the leave handler of the old actor before the enter handler of the new
// one. SetActiveCursor reads pointedAtActor, so the cursor follows from the last pointing result.
bool g_cursorInactive = false;
zuVec2 g_debugLine[2];

constexpr uint32_t Flag(AFLAG f) { return static_cast<uint32_t>(f); }

zuVec2 ToVec(engine::TPoint p) { return zuVec2(static_cast<float>(p.x), static_cast<float>(p.y)); }

// The pointer measured in the actor's zone.
bool ZoneHolds(tGirl& a, zuVec2 q, bool overHud) {
  // The zone of a fixed-halo actor is not relative to the actor, so its position is not taken off.
  // Otherwise a point (110, 50) with the actor at (100, 50) becomes (10, 0).
  if (!a.HasFlag(Flag(AFLAG::AFLAG_FIXED_HALO))) q.Subtract(a.position);
  if (overHud && a.depthMode == static_cast<int>(DEPTH::DEPTH_OVER_HUD)) q.Subtract(GetHUDOffset());
  q.Rotated(-a.rotation);
  return a.GetZone()->PolyCollide(q) != -1;
}

// The first actor of the list, screen-fixed or not, whose zone holds the point.
tGirl* FirstHit(const std::vector<std::unique_ptr<tGirl>>& actors, const zuVec2& p, bool fixedScreen) {
  const bool itemInUse = IsItemInUse();
  for (size_t i = 0; i < actors.size(); ++i) {
    tGirl* a = actors[i].get();
    if (!a || a->HasFlag(Flag(AFLAG::AFLAG_FIXED_SCREEN)) != fixedScreen) continue;
    if (a->HasFlag(Flag(AFLAG::AFLAG_HALO_FOR_USE_ONLY)) && !itemInUse) continue;
    if (!a->GetZone()) continue;
    if (ZoneHolds(*a, p, fixedScreen)) return a;
  }
  return nullptr;
}

}  // namespace

bool IsItemInUse() { return !GetGamestate().GetInvUsage().empty(); }
bool IsCursorInactive() { return g_cursorInactive; }
const zuVec2* GetDebugLineEnds() { return g_debugLine; }

// --- presses, releases, moves ---------------------------------------------------------

bool tScene::OnLeftDown(engine::TPoint p) {
  // Stored before the early returns, so a press that goes no further still updates both points.
  clickedAtScreen = ToVec(p);
  clickedAtWorld = ScreenToWorld(clickedAtScreen);
  // The choice box's own windows take presses while choices are offered.
  if (!ChoicesDone()) return true;
  if (IsCoveredBySubScene()) return true;
  MET_Count("TotalClicks");
  SortActors();
  // Indexed: a click handler may spawn actors.
  for (size_t i = 0; i < actors.size(); ++i)
    if (tGirl* a = actors[i].get()) a->Click(clickedAtScreen);
  return true;
}

bool tScene::OnLeftUp(engine::TPoint p) {
  clickedAtScreen = ToVec(p);
  clickedAtWorld = ScreenToWorld(clickedAtScreen);
  if (IsCoveredBySubScene()) return false;
  SortActors();
  for (size_t i = 0; i < actors.size(); ++i)
    if (tGirl* a = actors[i].get()) a->OnRelease(clickedAtScreen);
  return true;
}

bool tScene::OnMouseMove(engine::TPoint p) {
  // Kept up to date even when pointing is skipped, since RefreshFloatText and RefreshPointing work
  // from it.
  cursorPosition = ToVec(p);
  if (IsCheatMode() && GetCheatToggles().meshDebugView) {
    g_debugLine[0] = cursorPosition;
    g_debugLine[1] = ground.NearestPoint(cursorPosition);
  }
  // Under a sub-scene or a flash the pointed-at actor and its text stay as they were.
  if (IsCoveredBySubScene() || GetGlobalFlash().IsPlaying()) return true;
  if (HasFollowClicksActor()) UpdatePointing(cursorPosition);
  SortActors();
  for (size_t i = 0; i < actors.size(); ++i)
    if (tGirl* a = actors[i].get()) a->UpdateSpeechLinks(cursorPosition);
  return true;
}

// Replays the last move so that pointing catches up when actors or the camera moved under a still
// pointer.
void tScene::RefreshPointing() {
  OnMouseMove(engine::TPoint{static_cast<int>(cursorPosition.x), static_cast<int>(cursorPosition.y)});
}

// --- picking and pointing -------------------------------------------------------------

tGirl* tScene::PickActor(const zuVec2& point) {
  // Screen-fixed actors are tried first with the raw screen point, so one of them wins over a
  // world actor at the same spot.
  if (tGirl* a = FirstHit(actors, point, true)) return a;
  return PickWorldActor(ScreenToWorld(point));
}

tGirl* tScene::PickWorldActor(const zuVec2& worldPoint) { return FirstHit(actors, worldPoint, false); }

namespace {

std::string EngineText(const char* label, const std::string& a1, const std::string& a2 = "") {
  engine::TPlatform* platform = engine::TPlatform::GetInstance();
  engine::TStringTable* table = platform ? platform->GetStringTable() : nullptr;
  return table ? table->GetString(label, a1, a2) : engine::TStringTable::MissingText(label);
}

}  // namespace

std::string ItemUseText(const tInventoryItem& item, const std::string& actorName) {
  if (actorName.empty()) return EngineText("inv_use_string_a", item.text);
  return EngineText("inv_use_string_b", item.text, actorName);
}

// Nothing hit and no item clears the pointing; an item over empty ground shows the item text; the
// same actor as before just moves the text; a new actor swaps leave for enter.
void tScene::UpdatePointing(const zuVec2& p) {
  tGirl* hit = PickActor(p);
  tInventoryItem* item = IsItemInUse() ? GetGamestate().GetUsedItem() : nullptr;
  if (!hit && !item) {
    pointingItem = nullptr;
    ClearPointing();
    return;
  }
  if (!hit) {
    if (pointedAtActor) {
      tGirl* left = pointedAtActor;
      // Cleared before the handler runs, so a script that asks for pointing again does not find
      // the actor it is leaving.
      pointedAtActor = nullptr;
      pointingItem = nullptr;
      left->RunPointAtHandler(false);
    }
    // The text is laid out again only when the item changes; setting pointingItem to null on the
    // leave path above is what forces that.
    if (item != pointingItem) {
      SetFloatText(ItemUseText(*item, ""), p.x, p.y, nullptr, nullptr);
      pointingItem = item;
    } else {
      PositionFloatText(p.x, p.y);
    }
    return;
  }
  if (hit == pointedAtActor) {
    PositionFloatText(p.x, p.y);
    return;
  }
  if (pointedAtActor) {
    tGirl* left = pointedAtActor;
    pointedAtActor = nullptr;
    pointingItem = nullptr;
    left->RunPointAtHandler(false);
  }
  pointedAtActor = hit;
  if (hit->GetTable()) {
    ComposePointingText(*hit, item, p.x, p.y);
    if (item) pointingItem = item;
  }
  // The leave handler above may have expired things; the hit is still in our list.
  if (OwnsActor(hit)) hit->RunPointAtHandler(true);
}

void tScene::ClearPointing() {
  if (tGirl* left = pointedAtActor) {
    pointedAtActor = nullptr;
    left->RunPointAtHandler(false);
  }
  // The handler may have set a new actor; it is dropped, and the text is emptied last so that
  // nothing the handler wrote remains.
  pointedAtActor = nullptr;
  SetFloatText("", cursorPosition.x, cursorPosition.y, nullptr, nullptr);
}

bool tScene::HasFollowClicksActor() const {
  for (const auto& a : actors)
    if (a && a->GetMode() == static_cast<int>(MODE::FOLLOWCLICKS)) return true;
  return false;
}

// waitMask is tested by bit, with the RESUME value as the bit number: a value of 3 would be tested
// with 1 << 3 = 8.
bool tScene::HasActorWaitingForClick() const {
  for (const auto& a : actors)
    if (a && (a->waitMask & (1u << static_cast<unsigned>(RESUME::ON_CLICK)))) return true;
  return false;
}

// --- cursor ------------------------------------------------------------------------------

void tScene::SetInactiveCursor() {
  g_cursorInactive = true;
  tCursorRegistry::GetInstance().SetCursor("cursor_inactive");
}

// An item in use outranks the actor, and its name is also the cursor's name. An actor without a
// cursor of its own gets cursor_object.
void tScene::SetActiveCursor() {
  tCursorRegistry& cursors = tCursorRegistry::GetInstance();
  const std::string item = GetGamestate().GetInvUsage();
  if (!item.empty()) {
    cursors.SetCursor(item);
  } else if (pointedAtActor) {
    const std::string& c = pointedAtActor->GetPointAtCursor();
    cursors.SetCursor(c.empty() ? std::string("cursor_object") : c);
  } else {
    cursors.SetCursor("cursor");
  }
  g_cursorInactive = false;
}

void tScene::UpdateCursor() {
  switch (static_cast<MODE>(mode)) {
    case MODE::NONE:
    case MODE::FOLLOWCLICKS:
    case MODE::STATIC:
      if (HasFollowClicksActor())
        SetActiveCursor();
      else
        SetInactiveCursor();
      break;
    case MODE::CUTSCENE:
      SetInactiveCursor();
      break;
    case MODE::DIALOG:
      SetActiveCursor();
      break;
    case MODE::CHOICE:
      tCursorRegistry::GetInstance().SetCursor("cursor");
      break;
    default:
      break;
  }
}
