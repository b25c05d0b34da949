/*
 * Supplies the table of functions through which state code reaches metrics, scenes, cursors, the
 * HUD and the walk clock. One table serves every caller and can be changed through the reference
 * StateLinks() returns; ResetStateLinks() puts the defaults back.
 */
#include "runtime/state/state_links.h"

#include "framework/cursor_registry.h"
#include "framework/metrics.h"
#include "runtime/game/game_hud.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"
#include "runtime/state/item_strip.h"

namespace {

// The lambdas capture nothing and look up their target at each call, so the table can be built
// before there is a main scene and stays right when that scene changes.
tStateLinks DefaultLinks() {
  tStateLinks l;
  l.reportEvent = [](const std::string& e, const std::string& v) { tMetrics::ReportEvent(e, v, ""); };
  l.reportTaskComplete = [](const std::string& a, const std::string& b, const std::string& c) {
    tMetrics::ReportTaskComplete(a, b, c);
  };
  l.metCount = [](const std::string& name) { MET_Count(name); };
  l.metBeginHelp = [] { MET_BeginHelp(); };
  l.metEndHelp = [] { MET_EndHelp(); };
  // Item and rank texts come from the main scene's strings (the id itself when it has none).
  l.lookupStringOrKey = [](const std::string& id) {
    tScene* main = GetMainScene();
    return main ? main->LookupStringOrKey(id) : id;
  };
  l.showItemAdded = [](int bag, const std::string& key) {
    // Without a main scene the call does nothing.
    if (tScene* main = GetMainScene()) main->DoInvAdd(key, bag);
  };
  l.activeSceneHasFollowClicksActor = [] { return ActiveSceneHasFollowClicksActor(); };
  l.findStrip = [](const std::string& bag, tStripGeometry& out) { return FindStripGeometry(bag, out); };
  l.hasCursor = [](const std::string& name) { return tCursorRegistry::GetInstance().HasCursor(name); };
  l.addCursor = [](const std::string& name, const std::string& image, engine::TVec2 hot) {
    tCursorRegistry::GetInstance().AddCursor(name, image, zuVec2(hot));
  };
  l.setWalkClockSpeed = [](float walkSpeed) { SetWalkClockSpeed(walkSpeed); };
  l.isDiaryEnabled = [] { return IsDiaryEnabled(); };
  l.setDiaryEnable = [](bool on) { SetDiaryEnable(on); };
  l.isHUDEnabled = [] { return IsHUDEnabled(); };
  l.setHUDEnable = [](bool on) { SetHUDEnable(on); };
  l.getDefaultInventoryText = [] { return GetDefaultInventoryText(); };
  l.setDefaultInventoryText = [](const std::string& t) { SetDefaultInventoryWindowText(t); };
  return l;
}

}  // namespace

tStateLinks& StateLinks() {
  // Built on the first call and kept until the program ends.
  static tStateLinks links = DefaultLinks();
  return links;
}

void ResetStateLinks() {
  ResetGameHUDState();
  // Overwrites the table in place: references already taken stay valid and see the defaults, and
  // any replaced link is lost.
  StateLinks() = DefaultLinks();
}
