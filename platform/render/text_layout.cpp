/*
 * Lays out and draws a box of wrapped text in two cached stages. Layout turns the text, font and
 * colour into line textures; Position, which has to run Layout first because a fresh layout makes
 * the positions stale, places the lines and works out the bounds. The setters at most mark a stage
 * stale, and the const getters and draws bring it up to date on demand, writing mutable fields.
 * Draw builds a scale and translation for DrawTransformed, which adds origin, rotation and
 * scrolling; DrawTextInRect wraps Draw with a temporary padding and an optional render target.
 */
#include "platform/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/draw_params.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/text_lines.h"
#include "platform/render/texture.h"

namespace engine {

struct TTextLayout::Line {
  std::shared_ptr<TTexture> texture;  // null for an empty line
  int width = 0;                      // text width without the outline margin
  int margin = 0;                     // outline margin around the texture
  float x = 0, y = 0;                 // text top-left in the box
};


TTextLayout::TTextLayout(const std::string& text, int width, int height, int flags, const std::string& font,
                         int size, const TFloatColor& color)
    : mText(text), mWidth(width), mHeight(height), mFlags(flags), mFont(font), mSize(size), mColor(color) {}

TTextLayout::~TTextLayout() = default;

void TTextLayout::SetText(const std::string& text) {
  if (text == mText) return;
  mText = text;
  Invalidate();
}
void TTextLayout::SetSize(int width, int height) {
  // Only the width decides where lines wrap, so a new height keeps the textures and just moves the
  // lines.
  if (width != mWidth) Invalidate();
  mWidth = width;
  mHeight = height;
  mPosDirty = true;
}
void TTextLayout::SetFlags(int flags) {
  // XOR leaves the bits that changed: going from kTextPlain to kTextPlain | kTextAlignRight gives
  // 2, so the rendered lines stay and are only placed again.
  if ((flags ^ mFlags) & kTextPlain) Invalidate();
  mFlags = flags;
  mPosDirty = true;
}
void TTextLayout::SetFont(const std::string& font) {
  if (font == mFont) return;
  mFont = font;
  Invalidate();
}
void TTextLayout::SetFontSize(int size) {
  if (size == mSize) return;
  mSize = size;
  Invalidate();
}
void TTextLayout::SetColor(const TFloatColor& c) {
  if (c.r == mColor.r && c.g == mColor.g && c.b == mColor.b && c.a == mColor.a) return;
  mColor = c;
  Invalidate();
}
void TTextLayout::SetLinePadding(int px) {
  if (px == mLinePadding) return;
  mLinePadding = px;
  mPosDirty = true;
}
void TTextLayout::SetRotation(float degrees, int cx, int cy) {
  mRotation = degrees;
  mRotCx = cx;
  mRotCy = cy;
}

TTextKey TTextLayout::Key() const { return TTextKey{mText, mWidth, mFlags, mFont, mSize, mColor}; }

void TTextLayout::Layout() const {
  // The line textures keep CPU copies, so a renderer reset needs no new layout.
  if (!mDirty) return;
  // Cleared before the work, so a font that cannot be had leaves the layout without lines until a
  // setter invalidates it again, rather than being tried on every draw.
  mDirty = false;
  mPosDirty = true;
  mLines.clear();
  const TTextKey key = Key();
  TLaidText laid;
  LayOutText(key, laid);
  mLineSkip = laid.lineSkip;
  mFontHeight = laid.fontHeight;
  for (TLaidLine& l : laid.lines) {
    auto line = std::make_unique<Line>();
    line->width = l.width;
    line->margin = l.margin;
    if (l.surface) line->texture = TTexture::FromSurface(l.surface.get(), kTextureHasAlpha);
    mLines.push_back(std::move(line));
  }
}

void TTextLayout::Position() const {
  Layout();
  if (!mPosDirty) return;
  mPosDirty = false;
  int n = static_cast<int>(mLines.size());
  int step = mLineSkip + mLinePadding;
  // Padding goes between lines, not after the last: 3 lines with skip 20 and padding 4 take 2 * 24
  // + 20 = 68, so centring in a height of 100 starts them at 16.
  int total = n > 0 ? (n - 1) * step + mLineSkip : 0;
  float y0 = 0;
  if (mFlags & kTextVAlignBottom) y0 = static_cast<float>(mHeight - total);
  else if (mFlags & kTextVAlignCenter) y0 = static_cast<float>((mHeight - total) / 2);
  int left = 0, right = 0;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    Line& l = *mLines[i];
    int h = mFlags & 3;
    // A line wider than the box gets a negative x: 140 in a box of 100 starts at -20 centred and
    // at -40 right-aligned.
    l.x = h == kTextAlignCenter ? static_cast<float>((mWidth - l.width) / 2) : h == kTextAlignRight ? static_cast<float>(mWidth - l.width) : 0.0f;
    l.y = y0 + static_cast<float>(i * step);
    if (l.width > 0) {
      int lx = static_cast<int>(l.x);
      left = any ? std::min(left, lx) : lx;
      right = any ? std::max(right, lx + l.width) : lx + l.width;
      any = true;
    }
  }
  if (!any) {
    int h = mFlags & 3;
    left = right = h == kTextAlignCenter ? mWidth / 2 : h == kTextAlignRight ? mWidth : 0;
  }
  int top = static_cast<int>(y0);
  mBounds = {left, top, right, top + total};
}

int TTextLayout::GetLineCount() const {
  Layout();
  return static_cast<int>(mLines.size());
}

int TTextLayout::GetLineHeight() const {
  Layout();
  return mLineSkip + mLinePadding;
}

TIntRect TTextLayout::GetBounds(float scale) const {
  Position();
  if (scale == 1.0f) return mBounds;
  // Rounds outward so that the scaled rectangle still covers the text: edges 3 and 11 at 0.5
  // become 1 and 6.
  auto s = [scale](int v) { return static_cast<int>(std::floor(v * scale)); };
  auto c = [scale](int v) { return static_cast<int>(std::ceil(v * scale)); };
  return {s(mBounds.left), s(mBounds.top), c(mBounds.right), c(mBounds.bottom)};
}

void TTextLayout::DrawTransformed(const TDrawParams& params, TVec2 origin) const {
  Position();
  if (mLines.empty()) return;
  TMatrix3 m = TMatrix3::MakeTranslation(-origin.x, -origin.y) * params.transform;
  if (mRotation != 0) {
    float cx = static_cast<float>(mRotCx), cy = static_cast<float>(mRotCy);
    // The leftmost matrix acts first: the pivot moves to zero, the text turns, the pivot moves
    // back, and only then do origin and the caller's transform apply.
    m = TMatrix3::MakeTranslation(-cx, -cy) * TMatrix3::MakeRotation(mRotation) * TMatrix3::MakeTranslation(cx, cy) * m;
  }
  TDrawParams p = params;
  p.transform = m;
  p.flags = 0;
  float scroll = mScroll * static_cast<float>(mLineSkip + mLinePadding);
  // Lines outside the clip are skipped (the credits hold hundreds).
  TRenderer* r = TRenderer::GetInstance();
  float clipTop = -1e9f, clipBottom = 1e9f;
  // The skip test compares only y, which works while the text is upright; when it is turned or
  // flipped, the limits stay at plus and minus 1e9.
  if (r && m.IsAxisAligned() && m.m[1][1] > 0) {
    TIntRect vp = r->GetViewport(), c = r->GetClipRect();
    clipTop = static_cast<float>(c.top - vp.top);
    clipBottom = static_cast<float>(c.bottom - vp.top);
  }
  for (const auto& l : mLines) {
    if (!l->texture) continue;
    float top = l->y - l->margin - scroll;
    float y0 = m.Apply({0, top}).y, y1 = m.Apply({0, top + l->texture->GetHeight()}).y;
    if (y1 < clipTop || y0 > clipBottom) continue;
    // The texture starts margin pixels left of and above the text; the origin is that corner
    // negated, so x 10 with margin 2 gives -8.
    TVec2 lineOrigin{-(l->x - l->margin), -top};
    DrawTextureQuad(*l->texture, {0, 0, l->texture->GetWidth(), l->texture->GetHeight()}, lineOrigin, p,
                    kBlendNormal);
  }
}

void TTextLayout::Draw(float x, float y, float scale, float alpha, const TIntRect& clip) {
  TRenderer* r = TRenderer::GetInstance();
  if (!r) return;
  TDrawParams p;
  p.transform = TMatrix3::MakeScale(scale, scale) * TMatrix3::MakeTranslation(x, y);
  p.alpha = alpha;
  if (clip.IsEmpty()) {
    DrawTransformed(p, {0, 0});
    return;
  }
  // The text stays inside both the current clip and the rectangle.
  TIntRect vp = r->GetViewport();
  TIntRect abs{clip.left + vp.left, clip.top + vp.top, clip.right + vp.left, clip.bottom + vp.top};
  r->PushClipRect(abs.Intersect(r->GetClipRect()));
  DrawTransformed(p, {0, 0});
  r->PopClipRect();
}

void DrawTextInRect(TTextLayout& layout, const TIntRect& rect, float scale, int linePadding, float alpha,
                    const std::shared_ptr<TTexture>& target) {
  TRenderer* r = TRenderer::GetInstance();
  if (!r) return;
  bool intoTarget = target && r->BeginRenderTarget(target);
  if (target && !intoTarget) return;
  int own = layout.GetLinePadding();
  // Makes only the positions stale, so no line is rendered again; the old padding must go back
  // afterwards because the layout belongs to the caller.
  layout.SetLinePadding(own + linePadding);
  layout.Draw(static_cast<float>(rect.left), static_cast<float>(rect.top), scale, alpha, rect);
  layout.SetLinePadding(own);
  if (intoTarget) r->EndRenderTarget();
}

}  // namespace engine
