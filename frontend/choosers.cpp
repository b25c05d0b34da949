/*
 * Connects the player and scene choosers with the front-end script in both directions. Each
 * chooser binds its table of Lua globals when constructed, sends its list as a generated Lua call
 * once its children are initialised, and later reads the choice from the buttons below it. Jumps
 * record the scene in the game state and then load it into the one main scene. SetStartMode builds
 * on the same jumps and adds resetting, loading and saving the game state.
 */
#include "frontend/choosers.h"

#include <cstdio>
#include <vector>

#include "framework/vocabulary.h"
#include "frontend/menu_functions.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"
#include "platform/window/window_global.h"
#include "platform/log.h"
#include "platform/lua_ref.h"
#include "platform/prefs_db.h"
#include "platform/script.h"
#include "platform/window/button.h"
#include "platform/window/window_manager.h"
#include "runtime/state/gamestate.h"
#include "runtime/scene/scene.h"

namespace {

// Returns the number of results pushed, as Lua expects of a C function, so a global can end with
// return PushInt(...).
int PushInt(lua_State* L, int v) {
  lua_pushinteger(L, v);
  return 1;
}
int PushBool(lua_State* L, bool v) {
  lua_pushboolean(L, v ? 1 : 0);
  return 1;
}

// The first of button0 .. button(count - 1) below the window that is on.
int FirstButtonOn(const engine::TWindow& w, int count) {
  for (int i = 0; i < count; ++i) {
    // A number without a button, or whose child is not a button, is passed over, so gaps in the
    // numbering do not end the search.
    auto* b = engine::WindowCast<engine::TButton>(w.FindChildWindow("button" + std::to_string(i), -1));
    if (b && b->IsOn()) return i;
  }
  // The same answer as for button0 being on, so callers cannot tell "none chosen" from "first
  // chosen" and must check that entry 0 exists.
  return 0;
}

void RunInFrontEnd(const std::string& code, const char* chunk) {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  // Without a window manager or a script the call is dropped silently.
  if (engine::TScript* s = wm ? wm->GetScript() : nullptr) s->DoLuaString(code, chunk);
}

// --- TChoosePlayer's globals ---
int lf_SetPlayerChoices(lua_State* L) {
  if (TChoosePlayer* w = engine::BoundWindow<TChoosePlayer>(L)) w->SetPlayerChoices();
  return 0;
}
int lf_GetCurrentSelectedUser(lua_State* L) {
  TChoosePlayer* w = engine::BoundWindow<TChoosePlayer>(L);
  return PushInt(L, w ? w->GetCurrentSelectedUser() : 0);
}
int lf_GetSelectedPlayerName(lua_State* L) {
  TChoosePlayer* w = engine::BoundWindow<TChoosePlayer>(L);
  const std::string name = w ? w->GetSelectedPlayerName() : std::string();
  lua_pushlstring(L, name.data(), name.size());
  return 1;
}

// --- TChooseScene's globals ---
int lf_GetCurrentSelectedScene(lua_State* L) {
  TChooseScene* w = engine::BoundWindow<TChooseScene>(L);
  return PushInt(L, w ? w->GetCurrentSelectedScene() : 0);
}
int lf_SetCurrentScene(lua_State* L) {
  // Records the index only; no scene is loaded and the index is not checked against the list here.
  if (engine::BoundWindow<TChooseScene>(L)) SetCurrentSceneIndex(engine::LuaToInteger(L, 1));
  return 0;
}
int lf_JumpToScene(lua_State* L) {
  // The jump is static and needs no window, but the global works only while a chooser is bound:
  // the test on the left stops the jump from running otherwise.
  return PushBool(L, engine::BoundWindow<TChooseScene>(L) && TChooseScene::JumpToSceneIndex(engine::LuaToInteger(L, 1)));
}
int lf_StartAtScene(lua_State* L) {
  return PushBool(L, engine::BoundWindow<TChooseScene>(L) && TChooseScene::StartAtScene(engine::LuaToInteger(L, 1)));
}
int lf_JumpToActivity(lua_State* L) {
  return PushBool(L, engine::BoundWindow<TChooseScene>(L) && TChooseScene::JumpToActivity(engine::LuaToString(L, 1)));
}

// One row per Lua global. Bind and Unbind walk the same table, so a new global needs only a new
// row to be both added and removed.
struct Global {
  const char* name;
  lua_CFunction fn;
};
const Global kPlayerGlobals[] = {
    {"SetPlayerChoices", &lf_SetPlayerChoices},
    {"GetCurrentSelectedUser", &lf_GetCurrentSelectedUser},
    {"GetSelectedPlayerName", &lf_GetSelectedPlayerName},
};
const Global kSceneGlobals[] = {
    {"GetCurrentSelectedScene", &lf_GetCurrentSelectedScene},
    {"SetCurrentScene", &lf_SetCurrentScene},
    {"JumpToScene", &lf_JumpToScene},
    {"StartAtScene", &lf_StartAtScene},
    {"JumpToActivity", &lf_JumpToActivity},
};

// N is deduced from the array, so the loop covers the whole table without a separate count.
template <size_t N>
void Bind(const Global (&globals)[N], const engine::TWindow* w) {
  for (const Global& g : globals) engine::BindWindowGlobal(g.name, g.fn, w);
}
template <size_t N>
void Unbind(const Global (&globals)[N], const engine::TWindow* w) {
  for (const Global& g : globals) engine::UnbindWindowGlobal(g.name, g.fn, w);
}

// The one main scene's load. Without the main scene (before start-up made it,
// or after shutdown) there is nothing to load into, and the jump fails.
bool LoadMainScene(const std::string& name) {
  tScene* scene = GetMainScene();
  if (!scene) {
    engine::Log("LoadSceneByName: there is no main scene yet to load '%s' into", name.c_str());
    return false;
  }
  return scene->LoadSceneByName(name);
}

bool LoadSavedState() {
  tPlayerProfile* profile = GetPlayerProfile();
  if (!profile) return false;
  // Reads from the current user's entry, so the profile must already have the right user selected.
  return GetGamestate().LoadState(*profile->GetPrefsDB(), 0, profile->GetCurrentUser());
}

}  // namespace

std::string LuaNameList(const std::vector<std::string>& names) {
  std::string list = "{";
  // Lua allows a comma after the last table entry, so the last name needs no special case, and an
  // empty list gives "{}".
  for (const std::string& n : names) list += engine::LuaStringLiteral(n) + ",";
  return list + "}";
}

// ---- TChoosePlayer ----

TChoosePlayer::TChoosePlayer() { Bind(kPlayerGlobals, this); }
TChoosePlayer::~TChoosePlayer() { Unbind(kPlayerGlobals, this); }
std::unique_ptr<engine::TWindow> TChoosePlayer::Create() { return std::make_unique<TChoosePlayer>(); }

void TChoosePlayer::PostChildrenInit(engine::TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  // The constructor has already bound the globals, so the script called from here can use them.
  SetPlayerChoices();
}

void TChoosePlayer::SetPlayerChoices() {
  tPlayerProfile* profile = GetPlayerProfile();
  const int n = profile ? profile->GetNumUsers() : 0;
  std::vector<std::string> names;
  // At most kMaxOffered names are sent, while the script is told the full count: with 12 users it
  // receives n = 12 and 10 names. The limit matches the buttons that GetCurrentSelectedUser
  // searches, button0 to button9.
  for (int i = 0; i < n && i < kMaxOffered; ++i) names.push_back(profile->GetUserName(i));
  // Without a profile the script gets -1 as the current user, a count of 0 and an empty table.
  const int current = profile ? profile->GetCurrentUser() : -1;
  char head[64];
  // The fixed text and two ints of up to 11 characters each need at most 47 characters, so the
  // head fits. The names, which have no such bound, are joined as std::string.
  std::snprintf(head, sizeof head, "UpdatePlayerChoices( %d, %d, ", current, n);
  tMenuScope scope(this);
  // The leading "=" makes Lua show the rest as the chunk name in its messages, instead of quoting
  // the generated source.
  RunInFrontEnd(head + LuaNameList(names) + " )", "=UpdatePlayerChoices");
}

int TChoosePlayer::GetCurrentSelectedUser() const { return FirstButtonOn(*this, kMaxOffered); }

std::string TChoosePlayer::GetSelectedPlayerName() const {
  tPlayerProfile* profile = GetPlayerProfile();
  const int i = GetCurrentSelectedUser();
  // The check covers the empty list too: with no users the selected index is still 0, and 0 < 0
  // fails.
  return profile && i < profile->GetNumUsers() ? profile->GetUserName(i) : std::string();
}

// ---- TChooseScene ----

TChooseScene::TChooseScene() { Bind(kSceneGlobals, this); }
TChooseScene::~TChooseScene() { Unbind(kSceneGlobals, this); }
std::unique_ptr<engine::TWindow> TChooseScene::Create() { return std::make_unique<TChooseScene>(); }

void TChooseScene::PostChildrenInit(engine::TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  UpdateSceneList();
}

void TChooseScene::UpdateSceneList() {
  std::vector<std::string> labels;
  for (const tSceneListEntry& e : GetSceneList()) labels.push_back(e.label);
  char head[64];
  std::snprintf(head, sizeof head, "UpdateSceneList( %d, %d, ", GetCurrentSceneIndex(),
                static_cast<int>(labels.size()));
  tMenuScope scope(this);
  RunInFrontEnd(head + LuaNameList(labels) + " )", "=UpdateSceneList");
}

int TChooseScene::GetCurrentSelectedScene() const {
  // Button numbers follow the order of the scene list, so the result can be passed to
  // JumpToSceneIndex as it is.
  return FirstButtonOn(*this, static_cast<int>(GetSceneList().size()));
}

bool TChooseScene::JumpToSceneIndex(int index) {
  const std::vector<tSceneListEntry>& list = GetSceneList();
  // Only listed scenes: an index past the list would read no entry at all.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Log("JumpToSceneIndex: %d is not in the scene list of %d scenes", index, static_cast<int>(list.size()));
    return false;
  }
  // A copy, so the name does not depend on the list while the calls below change the current
  // scene.
  const std::string name = list[static_cast<size_t>(index)].name;
  // The index and the game state are set before the load, and a load that fails does not put them
  // back.
  SetCurrentSceneIndex(index);
  GetGamestate().SetScene(name, true);
  return LoadMainScene(name);
}

bool TChooseScene::StartAtScene(int index) {
  // The reset must come before the jump, which writes the chosen scene into the game state. It
  // also happens when the index is then refused.
  GetGamestate().Reset();
  return JumpToSceneIndex(index);
}

// Loads by name without consulting the scene list, and sets neither the current index nor the
// scene in the game state.
bool TChooseScene::JumpToActivity(const std::string& name) { return LoadMainScene(name); }

bool SetStartMode(int mode) {
  // A number that matches none of the cases below reaches default and answers false.
  switch (static_cast<STARTMODE>(mode)) {
    case STARTMODE::NEW:
      GetGamestate().Reset();
      // Returning here on failure keeps the saved game from being overwritten by a new one that
      // never started.
      if (!TChooseScene::JumpToSceneIndex(0)) return false;
      // The new game replaces the saved one at once.
      GetGamestate().SaveGame();
      return true;
    case STARTMODE::LOAD:
    case STARTMODE::RESUME: {
      // Asked separately because an empty scene name after loading can mean either no save or a
      // save without a usable scene, and the two are handled differently.
      const bool saved = tGamestate::HasSavedGame();
      LoadSavedState();
      // A save whose scene was refused (damaged, or naming a file outside the content)
      // keeps what it holds and goes on from the first scene rather than loading nothing.
      // Without a save the empty scene name loads nothing and answers false.
      if (saved && GetGamestate().GetCurrentScene().empty()) {
        engine::Log("SetStartMode: the saved game names no scene that can be loaded; it goes on from the first");
        return TChooseScene::JumpToSceneIndex(0);
      }
      return LoadMainScene(GetGamestate().GetCurrentScene());
    }
    case STARTMODE::ACTIVITY:
      // Only restores the state and starts no scene; the answer is true whether or not anything
      // was loaded.
      LoadSavedState();
      return true;
    default:
      return false;
  }
}
