/*
 * Loads one texture by name through the shared image cache and stretches it over the window when
 * drawn.
 */
#include "platform/window/image_window.h"

#include "platform/render/texture.h"
#include "platform/window/draw.h"
#include "platform/window/window_style.h"

namespace engine {

std::unique_ptr<TWindow> TImage::Create() { return std::make_unique<TImage>(); }

void TImage::Init(TWindowStyle& style) {
  TWindow::Init(style);
  mAlpha = static_cast<float>(style.GetNumber("alpha", 1));
  SetImage(style.GetString("image", ""));
  // Both sides must be 0: a 50 by 0 window keeps its size.
  if (mTexture && GetWidth() == 0 && GetHeight() == 0) SetSize(mTexture->GetWidth(), mTexture->GetHeight());
}

void TImage::SetImage(const std::string& name) { mTexture = GetWindowImage(name); }

void TImage::Draw() {
  TWindow::Draw();
  if (mTexture) WindowDrawTexture(*mTexture, GetScreenRect(), mAlpha);
}

}  // namespace engine
