#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/platform.h"

#include "platform/render/asset_map.h"
#include "platform/render/texture.h"
#include "platform/window/draw.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<TTexture>>& Images() {
  static std::map<std::string, std::shared_ptr<TTexture>> images;
  return images;
}
TAssetMap& Assets() {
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
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  SDL_Rect dst{r.left, r.top, r.Width(), r.Height()};
  SDL_RenderCopy(ren, t, nullptr, &dst);
  SDL_SetTextureAlphaMod(t, 255);
}

}  // namespace engine
