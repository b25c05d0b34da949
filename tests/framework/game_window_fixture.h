#pragma once
// The headless engine with the game's window types registered and the window
// manager updating and drawing every frame, for tests of the game's windows,
// cursor and sound manager. Everything process-wide they touch is emptied
// between tests.
#include <functional>
#include <string>

#include "platform/render_fixture.h"

namespace engine {
class TWindow;
class TWindowManager;
}  // namespace engine

namespace garvo_test {

class GameWindowTest : public RenderTest {
 protected:
  void TearDown() override;
  // Starts the engine (content written before), registers the game's window types and "PushModal".
  bool StartGame(std::vector<std::string> extraArgs = {});
  // Runs a layout file of the content as the new top modal.
  engine::TWindow* OpenLayout(const std::string& file);
  // Writes a short silent WAV under the content folder.
  void WriteWav(const std::string& relative, int milliseconds);
  bool RunLua(const std::string& text);
  // Sound files played since the start (or the last ClearSounds), in order.
  std::vector<std::string> PlayedSounds() const;
  void ClearSounds();
  void Move(int x, int y);
  // One frame: the window manager draws, then draw runs.
  void DrawWith(std::function<void()> draw);

  engine::TWindowManager* wm = nullptr;
};

}  // namespace garvo_test
