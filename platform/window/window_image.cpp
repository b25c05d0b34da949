#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/platform.h"

#include "platform/render/asset_map.h"
#include "platform/render/draw_params.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/window/draw.h"

namespace engine {

namespace {
// Larger window pictures (in pixels, either way) are drawn only where they show.
constexpr int kMaxPlainCopy = 4096;

// The engine's list of live textures must outlive the pictures kept here when the
// program ends without stopping the engine: made first, it is destroyed after them.
std::map<std::string, std::shared_ptr<TTexture>>& Images() {
  TTexture::LiveTextures();
  static std::map<std::string, std::shared_ptr<TTexture>> images;
  return images;
}
TAssetMap& Assets() {
  TTexture::LiveTextures();
  static TAssetMap assets;
  return assets;
}
}  // namespace

std::shared_ptr<TTexture> GetWindowImage(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = Images().find(name);
  if (it != Images().end()) return it->second;
  // A failed load is remembered too, so it is logged once.
  std::shared_ptr<TTexture> t;
  if (Assets().AddAsset(name)) t = Assets().GetTexture(name);
  Images()[name] = t;
  return t;
}

void ClearWindowImages() {
  Images().clear();
  Assets().Clear();
}

void WindowDrawTexture(TTexture& texture, const TIntRect& r, float alpha) {
  SDL_Renderer* ren = TPlatform::GetInstance()->GetSDLRenderer();
  SDL_Texture* t = texture.GetSDLTexture();
  if (!ren || !t || r.IsEmpty()) return;
  const auto a = static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
  // A picture without alpha drawn at full strength comes out the same copied as
  // blended, and the software renderer copies a screenful ten times as fast.
  // (Not a render target: what was never drawn into it is transparent.)
  const bool copy = a == 255 && !texture.HasAlpha() && !texture.IsRenderTarget();
  SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(t, a);
  if (r.Width() > kMaxPlainCopy || r.Height() > kMaxPlainCopy) {
    // Only what shows is drawn, as a sprite's copy is: SDL's software renderer would
    // first stretch the whole picture into a surface of the window's size.
    TDrawParams p;
    p.SetScale(static_cast<float>(r.Width()) / static_cast<float>(texture.GetWidth()),
               static_cast<float>(r.Height()) / static_cast<float>(texture.GetHeight()));
    p.SetPosition(static_cast<float>(r.left), static_cast<float>(r.top));
    p.alpha = static_cast<float>(a) / 255.0f;
    DrawTextureQuad(texture, {0, 0, texture.GetWidth(), texture.GetHeight()}, {0, 0}, p,
                    copy ? kBlendOpaque : kBlendNormal);
  } else {
    SDL_Rect dst{r.left, r.top, r.Width(), r.Height()};
    SDL_RenderCopy(ren, t, nullptr, &dst);
  }
  SDL_SetTextureAlphaMod(t, 255);
  if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
