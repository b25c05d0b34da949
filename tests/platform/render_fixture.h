#pragma once
// The headless engine with a draw callback of the test's own, and small helpers
// to read the drawn frame and to write images into the content folder.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "support/engine_fixture.h"

namespace garvo_test {

using Rgba = std::array<int, 4>;

class RenderTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the engine; every frame clears to black and then runs draw.
  bool StartRender(std::vector<std::string> extraArgs = {});
  // Runs one frame with this drawing.
  void DrawFrame(std::function<void()> draw);
  // A pixel of the last frame.
  Rgba Pixel(int x, int y);
  // Writes a PNG (ARGB pixels from fn(x, y)) under the content folder.
  void WritePng(const std::string& relative, int w, int h, const std::function<uint32_t(int, int)>& fn);
  void WriteJpg(const std::string& relative, int w, int h, uint32_t argb);
};

// Channels within tolerance.
::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance = 3);

}  // namespace garvo_test
