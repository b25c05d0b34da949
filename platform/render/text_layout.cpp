#include "platform/render/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/draw_params.h"
#include "platform/render/fonts.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/text_library.h"
#include "platform/render/text_markup.h"
#include "platform/render/texture.h"

namespace engine {

struct TTextLayout::Line {
  std::shared_ptr<TTexture> texture;  // null for an empty line
  int width = 0;                      // text width without the outline margin
  int margin = 0;                     // outline margin around the texture
  float x = 0, y = 0;                 // text top-left in the box
};

namespace {
struct Piece {
  std::string text;
  int run;
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

// Multiplies a surface's alpha channel (ARGB8888 surfaces from SDL_ttf).
void ScaleAlpha(SDL_Surface* s, Uint8 a) {
  if (!s || a == 255 || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      uint32_t p = row[x];
      uint32_t na = ((p >> 24) * a + 127) / 255;
      row[x] = (na << 24) | (p & 0xffffff);
    }
  }
  SDL_UnlockSurface(s);
}

// One styled segment as a surface (outline under the fill); null for nothing.
// outlined is the same face with the run's outline set (null: set it on font).
SDL_Surface* RenderSegment(const TTextLibrary& ttf, TTF_Font* font, TTF_Font* outlined, const std::string& text,
                           const TTextRun& run) {
  if (text.empty()) return nullptr;
  SDL_Color fg{Byte(run.color.r), Byte(run.color.g), Byte(run.color.b), 255};
  SDL_Surface* fill = ttf.RenderUTF8_Blended(font, text.c_str(), fg);
  if (!fill) return nullptr;
  ScaleAlpha(fill, Byte(run.color.a));
  if (run.outline <= 0) return fill;
  SDL_Color oc{Byte(run.outlineColor.r), Byte(run.outlineColor.g), Byte(run.outlineColor.b), 255};
  SDL_Surface* out = nullptr;
  if (outlined) {
    out = ttf.RenderUTF8_Blended(outlined, text.c_str(), oc);
  } else {
    ttf.SetFontOutline(font, run.outline);
    out = ttf.RenderUTF8_Blended(font, text.c_str(), oc);
    ttf.SetFontOutline(font, 0);
  }
  if (!out) return fill;
  ScaleAlpha(out, Byte(run.color.a));
  SDL_Surface* both = SDL_CreateRGBSurfaceWithFormat(0, out->w, out->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (both) {
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(out, nullptr, both, nullptr);
    SDL_Rect at{run.outline, run.outline, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, both, &at);
  }
  SDL_FreeSurface(out);
  SDL_FreeSurface(fill);
  return both;
}

int TextWidth(const TTextLibrary& ttf, TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || ttf.SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}
}  // namespace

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
  if (width != mWidth) Invalidate();
  mWidth = width;
  mHeight = height;
  mPosDirty = true;
}
void TTextLayout::SetFlags(int flags) {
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

void TTextLayout::Layout() const {
  // The line textures keep CPU copies, so a renderer reset needs no new layout.
  if (!mDirty) return;
  mDirty = false;
  mPosDirty = true;
  mLines.clear();
  mLineSkip = mFontHeight = 0;
  TTF_Font* font = engine::GetFont(mFont, mSize);
  // A font opened means the text library is open.
  const TTextLibrary* lib = OpenedTextLibrary();
  if (!font || !lib || mText.empty()) return;
  const TTextLibrary& ttf = *lib;
  mLineSkip = ttf.FontLineSkip(font);
  mFontHeight = ttf.FontHeight(font);
  std::vector<TTextRun> runs = ParseTextMarkup(mText, mColor, mFlags & kTextPlain);

  // Words, spaces and line breaks, each with its run.
  std::vector<std::vector<Piece>> lines(1);
  std::vector<int> widths(1, 0);
  auto spaceOf = [](char c) { return c == ' ' || c == '\t'; };
  for (int ri = 0; ri < static_cast<int>(runs.size()); ++ri) {
    const std::string& t = runs[ri].text;
    size_t i = 0;
    while (i < t.size()) {
      if (t[i] == '\n') {
        lines.emplace_back();
        widths.push_back(0);
        ++i;
        continue;
      }
      if (t[i] == '\r') {
        ++i;
        continue;
      }
      size_t j = i;
      bool space = spaceOf(t[i]);
      while (j < t.size() && t[j] != '\n' && t[j] != '\r' && spaceOf(t[j]) == space) ++j;
      std::string piece = t.substr(i, j - i);
      i = j;
      int w = TextWidth(ttf, font, piece);
      if (space) {
        if (!lines.back().empty()) {
          lines.back().push_back({piece, ri});
          widths.back() += w;
        }
        continue;
      }
      if (mWidth > 0 && !lines.back().empty() && widths.back() + w > mWidth) {
        // Wrap: the spaces before the break go.
        while (!lines.back().empty() && spaceOf(lines.back().back().text[0])) lines.back().pop_back();
        lines.emplace_back();
        widths.push_back(0);
      }
      lines.back().push_back({piece, ri});
      widths.back() += w;
    }
  }

  for (auto& pieces : lines) {
    while (!pieces.empty() && spaceOf(pieces.back().text[0])) pieces.pop_back();
    auto line = std::make_unique<Line>();
    // Same-run neighbours render as one segment.
    std::vector<Piece> segs;
    for (auto& p : pieces) {
      if (!segs.empty() && segs.back().run == p.run) segs.back().text += p.text;
      else segs.push_back(p);
    }
    int margin = 0;
    for (auto& s : segs) margin = std::max(margin, runs[s.run].outline);
    std::vector<SDL_Surface*> surfaces;
    int x = 0;
    std::vector<int> xs;
    for (auto& s : segs) {
      int o = runs[s.run].outline;
      TTF_Font* outlined = o > 0 ? engine::GetFont(mFont, mSize, o) : nullptr;
      surfaces.push_back(RenderSegment(ttf, font, outlined, s.text, runs[s.run]));
      xs.push_back(x);
      x += TextWidth(ttf, font, s.text);
    }
    line->width = x;
    line->margin = margin;
    if (x > 0) {
      SDL_Surface* all =
          SDL_CreateRGBSurfaceWithFormat(0, x + 2 * margin, mFontHeight + 2 * margin, 32, SDL_PIXELFORMAT_ARGB8888);
      if (all) {
        for (size_t k = 0; k < surfaces.size(); ++k) {
          if (!surfaces[k]) continue;
          int o = runs[segs[k].run].outline;
          SDL_Rect at{xs[k] + margin - o, margin - o, surfaces[k]->w, surfaces[k]->h};
          // Plain segments never overlap: copied as they are; outlines overlap their neighbours.
          SDL_SetSurfaceBlendMode(surfaces[k], o > 0 || margin > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
          SDL_BlitSurface(surfaces[k], nullptr, all, &at);
        }
        line->texture = TTexture::FromSurface(all, kTextureHasAlpha);
        SDL_FreeSurface(all);
      }
    }
    for (SDL_Surface* s : surfaces)
      if (s) SDL_FreeSurface(s);
    mLines.push_back(std::move(line));
  }
}

void TTextLayout::Position() const {
  Layout();
  if (!mPosDirty) return;
  mPosDirty = false;
  int n = static_cast<int>(mLines.size());
  int step = mLineSkip + mLinePadding;
  int total = n > 0 ? (n - 1) * step + mLineSkip : 0;
  float y0 = 0;
  if (mFlags & kTextVAlignBottom) y0 = static_cast<float>(mHeight - total);
  else if (mFlags & kTextVAlignCenter) y0 = static_cast<float>((mHeight - total) / 2);
  int left = 0, right = 0;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    Line& l = *mLines[i];
    int h = mFlags & 3;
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
    m = TMatrix3::MakeTranslation(-cx, -cy) * TMatrix3::MakeRotation(mRotation) * TMatrix3::MakeTranslation(cx, cy) * m;
  }
  TDrawParams p = params;
  p.transform = m;
  p.flags = 0;
  float scroll = mScroll * static_cast<float>(mLineSkip + mLinePadding);
  // Lines outside the clip are skipped (the credits hold hundreds).
  TRenderer* r = TRenderer::GetInstance();
  float clipTop = -1e9f, clipBottom = 1e9f;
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
  layout.SetLinePadding(own + linePadding);
  layout.Draw(static_cast<float>(rect.left), static_cast<float>(rect.top), scale, alpha, rect);
  layout.SetLinePadding(own);
  if (intoTarget) r->EndRenderTarget();
}

}  // namespace engine
