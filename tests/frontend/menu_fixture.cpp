/*
 * Brings up a headless game session with a player profile and gives the menu tests short ways to
 * open layouts, run Lua, read widgets and send mouse events. StartMenus has to succeed first:
 * Profile and Prefs dereference the global profile that it creates. Windows are looked up by name
 * at the moment of the call, so the answers depend on the layout then open.
 */
#include "frontend/menu_fixture.h"

#include "framework/lua_state.h"
#include "frontend/menu_functions.h"
#include "frontend/profile_bindings.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"
#include "platform/config.h"
#include "platform/events.h"
#include "platform/script.h"
#include "platform/window/button.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "runtime/state/gamestate.h"
#include "runtime/session.h"
#include "support/lua_eval.h"

namespace garvo_test {

bool MenuTest::StartMenus() {
  NewGameSession();
  if (!StartGame()) return false;
  // Set before CreatePlayerProfile, because the profile's stores refuse to open without a key.
  engine::SetConfig("encryptionkey", "0123456789ab");
  zuLuaState front(wm->GetScript()->GetLuaState());
  RegisterProfileBindings(front);
  CreatePlayerProfile();
  RegisterMenuBindings(front);
  return GetPlayerProfile() != nullptr;
}

void MenuTest::TearDown() {
  EndGameSession();
  GameWindowTest::TearDown();
}

tPlayerProfile& MenuTest::Profile() { return *GetPlayerProfile(); }
engine::TPrefsDB& MenuTest::Prefs() { return *GetPlayerProfile()->GetPrefsDB(); }

std::string MenuTest::Eval(const std::string& text) {
  lua_State* L = wm->GetScript()->GetLuaState();
  return garvo_test::EvalLua(L, text);
}

engine::TWindow* MenuTest::Open(const std::string& name, const std::string& layout) {
  const std::string file = "scripts/" + name + ".lua";
  content.Write(file, layout);
  return OpenLayout(file);
}

void MenuTest::PopTop() {
  wm->DoPopModal(wm->GetTopModal());
  Frames(1);
}

std::string MenuTest::Text(const std::string& name) {
  engine::TWindow* w = wm->FindWindow(name);
  if (auto* t = engine::WindowCast<engine::TText>(w)) return t->GetText();
  if (auto* b = engine::WindowCast<engine::TButton>(w)) return b->GetText();
  return "<none>";
}

bool MenuTest::Shown(const std::string& name) {
  engine::TWindow* w = wm->FindWindow(name);
  return w && w->IsShown();
}

void MenuTest::InjectMouse(int type, engine::TPoint p) {
  engine::TEvent e;
  e.type = type;
  e.point = p;
  wm->HandleEvent(e);
}

}  // namespace garvo_test
