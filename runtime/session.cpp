#include "runtime/session.h"

#include "framework/cursor_registry.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"
#include "runtime/state/item_cursors.h"
#include "runtime/state/item_scenes.h"
#include "runtime/state/item_strip.h"
#include "runtime/state/player_profile.h"

namespace {

// Never deleted by a static destructor: that would run after SDL and Lua are gone.
tGameSession* g_session = nullptr;

// The real answers to what the game state asks of its neighbours.
struct SceneAnswers final : tItemScenes {
  // Item and rank texts come from the main scene's strings (the id itself when it has none).
  std::string ItemText(const std::string& id) const override {
    tScene* main = GetMainScene();
    return main ? main->LookupStringOrKey(id) : id;
  }
  void ShowItemAdded(int bag, const std::string& key) override {
    if (tScene* main = GetMainScene()) main->DoInvAdd(key, bag);
  }
  bool ActorFollowsClicks() const override { return ActiveSceneHasFollowClicksActor(); }
};

struct RegistryCursors final : tItemCursors {
  bool HasCursor(const std::string& name) const override { return tCursorRegistry::GetInstance().HasCursor(name); }
  void AddCursor(const std::string& name, const std::string& image, engine::TVec2 hot) override {
    tCursorRegistry::GetInstance().AddCursor(name, image, zuVec2(hot));
  }
};

struct HUDStrips final : tBagStrips {
  bool FindStrip(const std::string& bagName, tStripGeometry& out) const override {
    return FindStripGeometry(bagName, out);
  }
};

struct GameWalkClock final : tWalkClockSpeed {
  void SetWalkSpeed(float walkSpeed) override { SetWalkClockSpeed(walkSpeed); }
};

SceneAnswers g_sceneAnswers;
RegistryCursors g_registryCursors;
HUDStrips g_hudStrips;
GameWalkClock g_gameWalkClock;

}  // namespace

tGameSession::tGameSession()
    : itemScenes(&g_sceneAnswers), itemCursors(&g_registryCursors), bagStrips(&g_hudStrips),
      walkClock(&g_gameWalkClock) {}

tGameSession::~tGameSession() {
  // The scenes and the profile go first, while the rest they may read still stands.
  ownSubScene.reset();
  subScene = nullptr;
  ownMainScene.reset();
  mainScene = nullptr;
  profile.reset();
}

tGameSession& GameSession() {
  if (!g_session) g_session = new tGameSession();
  return *g_session;
}

tGameSession& NewGameSession() {
  EndGameSession();
  g_session = new tGameSession();
  return *g_session;
}

void EndGameSession() {
  // The session stays reachable while it is deleted: a scene's destructor reads it.
  delete g_session;
  g_session = nullptr;
}

tItemScenes& ItemScenes() { return *GameSession().itemScenes; }
tItemCursors& ItemCursors() { return *GameSession().itemCursors; }
tBagStrips& BagStrips() { return *GameSession().bagStrips; }
tWalkClockSpeed& WalkClockSpeed() { return *GameSession().walkClock; }
