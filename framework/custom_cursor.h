#pragma once
// TCustomCursor: the game draws its own pointer. A screen-sized window at the
// front of the top-level list follows every pointer move and draws the cursor
// image with its hotspot on the pointer. Images with real transparency use
// their alpha; others use magenta as the transparent colour. The cursor
// texture is 32 x 32 whenever the visible part of the image fits that square.
#include <memory>

#include "platform/tasks.h"
#include "platform/types.h"
#include "platform/window/window.h"

namespace engine {
class TSprite;
class TTexture;
}  // namespace engine

class TCustomCursor : public engine::TWindow {
 public:
  TCustomCursor();
  ~TCustomCursor() override;

  void SetImage(const std::shared_ptr<engine::TTexture>& image, engine::TPoint hotspot);
  void Rebuild();
  void OnTexturesReset() { SetImage(mSourceImage, mHotspot); }

  void OnNewParent() override;
  void Draw() override;
  bool OnMouseMove(engine::TPoint p) override;
  bool OnMouseLeave() override;

  engine::TPoint GetHotspot() const { return mHotspot; }
  engine::TPoint GetMousePos() const { return mMousePos; }
  bool IsPointerOutside() const { return mPointerOutside; }
  // The cursor would suit a hardware cursor (32 x 32, alpha only 0 or 255). We
  // draw it ourselves all the same, so the pointer never goes missing.
  bool IsHardwareCursor() const { return mHardwareCursor; }
  const std::shared_ptr<engine::TTexture>& GetCursorTexture() const { return mCursorTexture; }
  const std::shared_ptr<engine::TSprite>& GetSprite() const { return mSprite; }

 private:
  engine::TPoint mHotspot;
  engine::TPoint mMousePos;
  std::shared_ptr<engine::TSprite> mSprite;
  std::shared_ptr<engine::TTexture> mSourceImage;
  std::shared_ptr<engine::TTexture> mCursorTexture;
  bool mPointerOutside = true;
  bool mHardwareCursor = false;
};

// Rebuilds the cursor after the renderer re-created its textures.
class TCustomCursorTextureListener : public engine::TTask {
 public:
  bool DoTask() override;
};

// The cursor window (null before the first image or once the window manager went).
TCustomCursor* GetCustomCursor();
void CreateCustomCursor();
void SetCursorImage(const std::shared_ptr<engine::TTexture>& image, engine::TPoint hotspot);
inline constexpr const char* kStartupCursorImage = "cursor/cursor";
// Init's cursor step: "cursor/cursor" from the image cache, hotspot (1, 1).
void InstallStartupCursor();
