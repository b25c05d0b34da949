/*
 * Keeps a list of textures and draws the one at the current index over the window. An index
 * outside the list gives null, which DrawImage skips.
 */
#include "platform/window/layered_window.h"

#include "platform/window/draw.h"
#include "platform/window/window_style.h"

namespace engine {

std::unique_ptr<TWindow> TLayeredWindow::Create() { return std::make_unique<TLayeredWindow>(); }

void TLayeredWindow::Init(TWindowStyle& style) {
  TWindow::Init(style);
  TLuaTable layers;
  // Lua lists start at 1 and layers at 0, so the first name goes to layer 0.
  if (style.GetTable("layers", layers))
    for (int i = 1; i <= layers.Length(); ++i) SetLayerImage(i - 1, layers.GetStringAt(i));
  mLayer = style.GetInt("layer", 0);
  mAlpha = static_cast<float>(style.GetNumber("alpha", 1));
}

void TLayeredWindow::SetLayerImage(int layer, const std::string& image) {
  if (layer < 0) return;
  // Setting layer 3 on an empty list makes four slots, with 0 to 2 left null.
  if (static_cast<size_t>(layer) >= mLayers.size()) mLayers.resize(static_cast<size_t>(layer) + 1);
  mLayers[static_cast<size_t>(layer)] = GetWindowImage(image);
}

std::shared_ptr<TTexture> TLayeredWindow::CurrentLayerImage() const {
  if (mLayer < 0 || static_cast<size_t>(mLayer) >= mLayers.size()) return nullptr;
  return mLayers[static_cast<size_t>(mLayer)];
}

void TLayeredWindow::DrawImage(const std::shared_ptr<TTexture>& t) const {
  if (t) WindowDrawTexture(*t, GetScreenRect(), mAlpha);
}

void TLayeredWindow::Draw() {
  TWindow::Draw();
  DrawImage(CurrentLayerImage());
}

}  // namespace engine
