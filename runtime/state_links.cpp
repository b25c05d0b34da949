/*
 * Supplies the default behaviour of the links and the one process-wide table that holds them. The
 * metrics, cursor and walk-clock links forward to real calls, the scene and strip links give inert
 * answers, and the diary, HUD and inventory-text links read and write three variables kept here.
 * Replacing a link through StateLinks() affects later callers until ResetStateLinks() rebuilds the
 * table.
 */
#include "runtime/state_links.h"

#include "framework/cursor_registry.h"
#include "framework/metrics.h"
#include "runtime/pause.h"

namespace {

// The game screen keeps these three; until it does, they live here so that a
// saved game still carries them.
bool g_diaryEnabled = true;
bool g_hudEnabled = true;
std::string g_defaultInventoryText;

tStateLinks DefaultLinks() {
  tStateLinks l;
  l.reportEvent = [](const std::string& e, const std::string& v) { tMetrics::ReportEvent(e, v, ""); };
  l.reportTaskComplete = [](const std::string& a, const std::string& b, const std::string& c) {
    tMetrics::ReportTaskComplete(a, b, c);
  };
  l.metCount = [](const std::string& name) { MET_Count(name); };
  l.metBeginHelp = [] { MET_BeginHelp(); };
  l.metEndHelp = [] { MET_EndHelp(); };
  // With no scene to look the id up in, the id itself serves as the text.
  l.lookupStringOrKey = [](const std::string& id) { return id; };
  l.showItemAdded = [](int, const std::string&) {};
  l.activeSceneHasFollowClicksActor = [] { return false; };  // no scene yet
  l.findStrip = [](const std::string&, tStripGeometry&) { return false; };
  l.hasCursor = [](const std::string& name) { return tCursorRegistry::GetInstance().HasCursor(name); };
  l.addCursor = [](const std::string& name, const std::string& image, engine::TVec2 hot) {
    tCursorRegistry::GetInstance().AddCursor(name, image, zuVec2(hot));
  };
  l.setWalkClockSpeed = [](float walkSpeed) { SetWalkClockSpeed(walkSpeed); };
  l.isDiaryEnabled = [] { return g_diaryEnabled; };
  l.setDiaryEnable = [](bool on) { g_diaryEnabled = on; };
  l.isHUDEnabled = [] { return g_hudEnabled; };
  l.setHUDEnable = [](bool on) { g_hudEnabled = on; };
  l.getDefaultInventoryText = [] { return g_defaultInventoryText; };
  l.setDefaultInventoryText = [](const std::string& t) { g_defaultInventoryText = t; };
  return l;
}

}  // namespace

tStateLinks& StateLinks() {
  static tStateLinks links = DefaultLinks();
  return links;
}

// The variables are reset along with the links, because the default lambdas read them directly: a
// fresh table alone would still return what an earlier test had set.
void ResetStateLinks() {
  g_diaryEnabled = true;
  g_hudEnabled = true;
  g_defaultInventoryText.clear();
  StateLinks() = DefaultLinks();
}
