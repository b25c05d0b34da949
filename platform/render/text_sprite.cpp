/*
 * Shows a text layout as a sprite by placing an origin point inside the layout's box at the
 * sprite's position; drawing and GetTextBounds both ask GetOrigin, so they agree on the placement.
 */
#include "platform/render/text_sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<TTextSprite> TTextSprite::Create(int width, int height, int flags, const std::string& font, int size,
                                                 const TFloatColor& color, int layer) {
  return std::make_shared<TTextSprite>(width, height, flags, font, size, color, layer);
}

TTextSprite::TTextSprite(int width, int height, int flags, const std::string& font, int size,
                         const TFloatColor& color, int layer)
    : TSprite(layer), mLayout("", width, height, 0, "fonts/arial.mvec", size, color) {
  if (flags != 0) mLayout.SetFlags(flags);
  if (!font.empty()) mLayout.SetFont(font);
}

TVec2 TTextSprite::GetOrigin() const {
  if (mOriginSet) return mOrigin;
  // Each half is an integer division, so the default origin stays on whole pixels: a box 101 wide
  // gives 50, not 50.5.
  return {static_cast<float>(mLayout.GetWidth() / 2), static_cast<float>(mLayout.GetHeight() / 2)};
}

TIntRect TTextSprite::GetTextBounds(const TDrawParams& params) const {
  TIntRect b = mLayout.GetBounds(1.0f);
  TVec2 o = GetOrigin();
  // All four corners are needed because a rotation can make any of them the outermost.
  TVec2 pts[4] = {{b.left - o.x, b.top - o.y}, {b.right - o.x, b.top - o.y}, {b.right - o.x, b.bottom - o.y},
                  {b.left - o.x, b.bottom - o.y}};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (TVec2 p : pts) {
    TVec2 q = params.transform.Apply(p);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  // Rounds outwards so that partly covered pixels count: 10.2 to 20.1 becomes 10 to 21.
  return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(x1)),
          static_cast<int>(std::ceil(y1))};
}

void TTextSprite::DrawSelf(const TDrawParams& combined) { mLayout.DrawTransformed(combined, GetOrigin()); }

}  // namespace engine
