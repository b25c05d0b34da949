#pragma once
// The calls the game state, the bags, the scene list and the profile make into
// the scenes, the game screen, the icon strip, the cursor registry and the
// metrics. Each link holds the real call (state_links.cpp); tests put their own
// functions in to watch the calls.
#include <functional>
#include <string>

#include "platform/types.h"
#include "runtime/state/item_strip.h"

struct tStateLinks {
  // Play metrics (tMetrics::ReportEvent, tMetrics::ReportTaskComplete, MET_*):
  // these go to the real calls; they are links only so that tests can watch them.
  std::function<void(const std::string& event, const std::string& value)> reportEvent;
  std::function<void(const std::string& a, const std::string& b, const std::string& c)> reportTaskComplete;
  std::function<void(const std::string& name)> metCount;
  std::function<void()> metBeginHelp;
  std::function<void()> metEndHelp;

  // The main scene: tScene::LookupStringOrKey and tScene::DoInvAdd.
  std::function<std::string(const std::string& id)> lookupStringOrKey;
  std::function<void(int bag, const std::string& key)> showItemAdded;
  // The active scene: tScene::HasFollowClicksActor.
  std::function<bool()> activeSceneHasFollowClicksActor;
  // The game screen's "%s_strip" window for a bag; false when there is none.
  std::function<bool(const std::string& bagName, tStripGeometry& out)> findStrip;

  // The cursor registry: tCursorRegistry::HasCursor and AddCursor.
  std::function<bool(const std::string& name)> hasCursor;
  std::function<void(const std::string& name, const std::string& image, engine::TVec2 hot)> addCursor;

  // The game screen: the walk clock's speed (its factor is 1 + 2 x walkSpeed),
  // and the three values that travel in the saved game.
  std::function<void(float walkSpeed)> setWalkClockSpeed;
  std::function<bool()> isDiaryEnabled;
  std::function<void(bool)> setDiaryEnable;
  std::function<bool()> isHUDEnabled;
  std::function<void(bool)> setHUDEnable;
  std::function<std::string()> getDefaultInventoryText;
  std::function<void(const std::string&)> setDefaultInventoryText;

};

// The process-wide links.
tStateLinks& StateLinks();
// Puts every link back to its default (tests).
void ResetStateLinks();
