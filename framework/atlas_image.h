#pragma once
// tAtlasImage: a layout window that shows one named frame of the main scene's
// atlases at the HUD offset. The window's own rectangle does not move the
// picture: the frame's placement comes from the atlas.
#include <functional>
#include <memory>
#include <string>

#include "platform/window/window.h"

namespace engine {
class TAnimatedSprite;
}

class tAtlasImage : public engine::TWindow {
 public:
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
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

// The main scene's part: select the frame of its loaded atlases on the sprite
// (the scene's ApplyAtlasFrame). The scene installs it; until it does, no frame
// is found, as with no main scene.
struct tAtlasImageLinks {
  std::function<bool(engine::TAnimatedSprite& sprite, const std::string& frame)> applyAtlasFrame;
};
tAtlasImageLinks& AtlasImageLinks();
