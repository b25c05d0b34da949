#pragma once
// tAtlasImage: a layout window that shows one named frame of the main scene's
// atlases at the HUD offset. The window's own rectangle does not move the
// picture: the frame's placement comes from the atlas.
#include <memory>
#include <string>

#include "framework/vec2.h"
#include "platform/window/window.h"

namespace engine {
class TAnimatedSprite;
}

// What an atlas image asks of the game: to set the frame of that name from the
// main scene's loaded atlases on its sprite, and the HUD offset it draws at.
// Start-up connects the game's answer; with none connected no frame is found
// (as with no main scene) and the picture sits at the screen's origin.
class tAtlasImageSource {
 public:
  virtual bool ApplyAtlasFrame(engine::TAnimatedSprite& sprite, const std::string& frame) const = 0;
  virtual zuVec2 HUDOffset() const = 0;

 protected:
  ~tAtlasImageSource() = default;
};

class tAtlasImage : public engine::TWindow {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  // The source lives at least as long as it is connected; null disconnects.
  static void ConnectSource(const tAtlasImageSource* source);
  const char* GetClassName() const override { return "tAtlasImage"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void Draw() override;
  bool OnTaskAnimate() override;
  // The atlas and the HUD offset place the picture; the rectangle neither
  // places nor clips it, and an empty one still shows it.
  bool DrawsBeyondItsRect() const override { return true; }

  const std::shared_ptr<engine::TAnimatedSprite>& GetSprite() const { return mSprite; }
  const std::string& GetFrameName() const { return mFrame; }

 private:
  std::shared_ptr<engine::TAnimatedSprite> mSprite;
  std::string mFrame;
};

