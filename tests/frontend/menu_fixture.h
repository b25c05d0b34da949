#pragma once
// The headless engine with the game's window types, the player profile and the
// menu globals, for tests of the menus, the options and the choosers. Each test
// starts on a fresh session.
#include <string>

#include "platform/types.h"

#include "framework/game_window_fixture.h"

namespace engine {
class TPrefsDB;
}
class tPlayerProfile;

namespace garvo_test {

class MenuTest : public GameWindowTest {
 protected:
  void TearDown() override;
  // Starts the engine (content written before) with a profile over a fresh store.
  bool StartMenus();
  tPlayerProfile& Profile();
  engine::TPrefsDB& Prefs();
  // Runs Lua text in the front-end state; answers its first result through tostring.
  std::string Eval(const std::string& text);
  // Writes a layout under "scripts/" and opens it as the top modal.
  engine::TWindow* Open(const std::string& name, const std::string& layout);
  // Pops the top modal and lets the frame end (deferred destruction).
  void PopTop();
  // Text of a text window or button found from the top modal down ("<none>" when missing).
  std::string Text(const std::string& name);
  bool Shown(const std::string& name);
  // A pointer event straight to the window manager.
  void InjectMouse(int type, engine::TPoint p);
};

}  // namespace garvo_test
