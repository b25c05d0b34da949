#pragma once
// The whole game headless (the real start-up callbacks) on a small content
// folder with a game-screen layout, a pause menu and a movie window; helpers
// to open the game screen, inject events and read the modal stack.
#include <string>

#include "platform/events.h"
#include "support/engine_fixture.h"

class TGame;
namespace engine {
class TWindowManager;
class TWindow;
}  // namespace engine

namespace garvo_test {

class GameScreenTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Content the fixture writes before start; tests may add files first.
  virtual void WriteContent();

  // Opens "layouts/game.lua" as a modal and answers the game screen.
  TGame* OpenGame();
  // Runs Lua text as a script thread of the front-end script.
  void RunThread(const std::string& text);
  // Evaluates an expression in the front-end script, as a string ("<error>..." on failure).
  std::string Eval(const std::string& expr);
  void Inject(int type, int code = 0, int x = 0, int y = 0);
  std::string TopModalName() const;
  int CountModals(const std::string& name) const;
  engine::TWindow* Find(const std::string& name) const;

  engine::TWindowManager* wm = nullptr;
};

}  // namespace garvo_test
