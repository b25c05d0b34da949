#include "platform/window/draw.h"

#include <SDL.h>

#include <vector>

#include "platform/platform.h"

namespace engine {

namespace {
std::vector<TIntRect>& Clips() {
  static std::vector<TIntRect> clips;
  return clips;
}
void Apply() {
  SDL_Renderer* r = TPlatform::GetInstance()->GetSDLRenderer();
  if (!r) return;
  if (Clips().empty()) {
    SDL_RenderSetClipRect(r, nullptr);
    return;
  }
  const TIntRect& c = Clips().back();
  SDL_Rect sr{c.left, c.top, c.Width(), c.Height()};
  SDL_RenderSetClipRect(r, &sr);
}
}  // namespace

TIntRect CurrentWindowClip() {
  return Clips().empty() ? TIntRect{0, 0, kScreenWidth, kScreenHeight} : Clips().back();
}

TWindowClip::TWindowClip(const TIntRect& r) {
  TIntRect c = CurrentWindowClip().Intersect(r);
  mEmpty = c.IsEmpty();
  Clips().push_back(c);
  Apply();
}

TWindowClip::~TWindowClip() {
  Clips().pop_back();
  Apply();
}

void WindowFillRect(const TIntRect& r, const TFloatColor& c) {
  SDL_Renderer* ren = TPlatform::GetInstance()->GetSDLRenderer();
  if (!ren || r.IsEmpty()) return;
  TPackedColor p = PackColor(c);
  SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(ren, (p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255);
  SDL_Rect sr{r.left, r.top, r.Width(), r.Height()};
  SDL_RenderFillRect(ren, &sr);
}

}  // namespace engine
