#include "platform/render/sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace engine {

namespace {
// Copies up to this size (in pixels, either way) go to SDL whole; larger ones are cut to the clip.
constexpr float kMaxPlainCopy = 4096.0f;

// Up to this many destination pixels a texel, an axis is cut to whole texels (the copy
// overshoots the clip by less than one texel); past it, each visible texel is a copy of its own.
constexpr float kMaxTexelScale = 512.0f;

// A run of source texels along one axis and where it lands.
struct TSpan {
  int src, srcCount;
  float dst, dstSize;
};

// The runs of a copy of texels [first, first + count) onto [at, at + size) (mirrored when
// flipped) that fall inside [visLo, visHi).
std::vector<TSpan> VisibleSpans(int first, int count, float at, float size, bool flipped, float visLo, float visHi) {
  std::vector<TSpan> out;
  if (count <= 0 || size <= 0) return out;
  const float k = size / static_cast<float>(count);  // destination pixels a texel
  // Texels in destination order j = 0 .. count-1; the source texel of j is mirrored when flipped.
  const int j0 = std::clamp(static_cast<int>(std::floor((visLo - at) / k)), 0, count);
  const int j1 = std::clamp(static_cast<int>(std::ceil((visHi - at) / k)), 0, count);
  auto srcOf = [&](int j, int n) { return flipped ? first + count - j - n : first + j; };
  if (j0 >= j1) return out;
  if (k <= kMaxTexelScale) {
    out.push_back({srcOf(j0, j1 - j0), j1 - j0, at + j0 * k, (j1 - j0) * k});
    return out;
  }
  for (int j = j0; j < j1; ++j) {
    const float lo = std::max(at + j * k, visLo), hi = std::min(at + (j + 1) * k, visHi);
    if (lo < hi) out.push_back({srcOf(j, 1), 1, lo, hi - lo});
  }
  return out;
}

// The quad as two textured triangles, the colour in the vertices.
void DrawCornersAsTriangles(SDL_Renderer* ren, SDL_Texture* t, const TVec2 c[4], SDL_Color col, float u0, float v0,
                            float u1, float v1) {
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_Vertex v[4] = {{{c[0].x, c[0].y}, col, {u0, v0}}, {{c[1].x, c[1].y}, col, {u1, v0}},
                     {{c[2].x, c[2].y}, col, {u1, v1}}, {{c[3].x, c[3].y}, col, {u0, v1}}};
  int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(ren, t, v, 4, idx, 6);
}
}  // namespace

std::shared_ptr<TSprite> TSprite::Create(int layer, std::shared_ptr<TTexture> texture) {
  return std::make_shared<TSprite>(layer, std::move(texture));
}

TSprite::TSprite(int layer, std::shared_ptr<TTexture> texture) : mLayer(layer), mTexture(std::move(texture)) {}

TSprite::~TSprite() {
  for (auto& c : mChildren) c->mParent = nullptr;
}

void TSprite::AddChild(const std::shared_ptr<TSprite>& child) {
  if (!child || child.get() == this || child->mParent == this) return;
  // Refuse a cycle: the child must not be one of our ancestors.
  for (TSprite* p = mParent; p; p = p->mParent)
    if (p == child.get()) return;
  auto keep = child;
  if (child->mParent) child->mParent->RemoveChild(child.get());
  child->mParent = this;
  child->mSeq = mNextSeq++;
  mChildren.push_back(child);
  mDirty = true;
}

void TSprite::RemoveChild(TSprite* child) {
  auto it = std::find_if(mChildren.begin(), mChildren.end(), [&](const auto& c) { return c.get() == child; });
  if (it == mChildren.end()) return;
  auto keep = *it;  // the child may go with the last reference; not while we touch it
  keep->mParent = nullptr;
  mChildren.erase(it);
}

void TSprite::RemoveAllChildren() {
  auto old = std::move(mChildren);
  mChildren.clear();
  for (auto& c : old) c->mParent = nullptr;
}

void TSprite::RemoveFromParent() {
  if (mParent) mParent->RemoveChild(this);  // nothing of this sprite may be touched after it
}

void TSprite::SetLayer(int layer) {
  if (layer == mLayer) return;
  mLayer = layer;
  if (mParent) mParent->mDirty = true;
}

TDrawParams TSprite::Combine(const TDrawParams& local, const TDrawParams& parent) {
  TDrawParams r = local;
  r.transform = local.transform * parent.transform;
  r.tint = {local.tint.r * parent.tint.r, local.tint.g * parent.tint.g, local.tint.b * parent.tint.b,
            local.tint.a * parent.tint.a};
  r.alpha = local.alpha * parent.alpha;
  return r;
}

void TSprite::Draw(const TDrawParams& parent, int depth) {
  if (!mVisible) return;
  TDrawParams combined = Combine(mParams, parent);
  DrawSelf(combined);
  if (depth != 0) DrawChildren(combined, depth < 0 ? -1 : depth - 1);
}

void TSprite::DrawSelf(const TDrawParams& p) {
  if (!mTexture) return;
  bool explicitOrigin = p.flags & kDrawExplicit;
  TIntRect src = p.sourceRect.IsEmpty() ? TIntRect{0, 0, mTexture->GetWidth(), mTexture->GetHeight()} : p.sourceRect;
  TVec2 origin = explicitOrigin ? p.origin : TVec2{src.Width() / 2.0f, src.Height() / 2.0f};
  DrawTextureQuad(*mTexture, src, origin, p, explicitOrigin ? p.blendMode : kBlendNormal);
}

const std::vector<std::shared_ptr<TSprite>>& TSprite::SortedChildren() {
  if (mDirty) {
    std::sort(mChildren.begin(), mChildren.end(), [](const auto& a, const auto& b) {
      return a->mLayer != b->mLayer ? a->mLayer < b->mLayer : a->mSeq < b->mSeq;
    });
    mDirty = false;
  }
  return mChildren;
}

void TSprite::DrawChildren(const TDrawParams& combined, int depth) {
  if (mChildren.empty()) return;
  // A child's draw may change this list (an effect removing itself): walk a copy.
  auto children = SortedChildren();
  for (auto& c : children) c->Draw(combined, depth);
}

void DrawTexturedCorners(TTexture& texture, const TIntRect& src, const TVec2 corners[4], const TFloatColor& color,
                         int blendMode) {
  TRenderer* r = TRenderer::GetInstance();
  if (!r || r->ClipIsEmpty()) return;
  // A position or scale a script made NaN or infinite has nowhere to be drawn.
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return;
  SDL_Texture* t = texture.GetSDLTexture();
  if (!t) return;
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  Uint8 cr = byte(color.r), cg = byte(color.g), cb = byte(color.b), ca = byte(color.a);
  if (ca == 0 && blendMode != kBlendOpaque && blendMode != kBlendCopy) return;
  r->SetTextureBlend(t, blendMode);
  SDL_SetTextureColorMod(t, cr, cg, cb);
  SDL_SetTextureAlphaMod(t, ca);
  SDL_Renderer* ren = r->GetSDLRenderer();
  // corners: top-left, top-right, bottom-right, bottom-left of the source.
  const TVec2 &a = corners[0], &b = corners[1], &c = corners[2], &d = corners[3];
  SDL_Rect s{src.left, src.top, src.Width(), src.Height()};
  float tw = static_cast<float>(texture.GetWidth()), th = static_cast<float>(texture.GetHeight());
  float u0 = src.left / tw, v0 = src.top / th, u1 = src.right / tw, v1 = src.bottom / th;
  if (a.y == b.y && d.y == c.y && a.x == d.x && b.x == c.x) {
    SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, d.y), std::fabs(b.x - a.x), std::fabs(d.y - a.y)};
    // The software renderer scales a copy through a surface of the whole destination (its
    // triangles too): a picture scaled far past the screen would ask for gigabytes. Such a
    // copy is cut to the texels that can be seen, each axis on its own.
    if (dst.w > kMaxPlainCopy || dst.h > kMaxPlainCopy) {
      const TIntRect vp = r->GetViewport();
      const TIntRect vis = r->GetClipRect().Intersect(vp);
      const float visL = static_cast<float>(vis.left - vp.left), visT = static_cast<float>(vis.top - vp.top);
      const auto xs = VisibleSpans(src.left, src.Width(), dst.x, dst.w, a.x > b.x, visL, visL + vis.Width());
      const auto ys = VisibleSpans(src.top, src.Height(), dst.y, dst.h, a.y > d.y, visT, visT + vis.Height());
      int flip = SDL_FLIP_NONE;
      if (a.x > b.x) flip |= SDL_FLIP_HORIZONTAL;
      if (a.y > d.y) flip |= SDL_FLIP_VERTICAL;
      for (const TSpan& sy : ys)
        for (const TSpan& sx : xs) {
          SDL_Rect cs{sx.src, sy.src, sx.srcCount, sy.srcCount};
          SDL_FRect cd{sx.dst, sy.dst, sx.dstSize, sy.dstSize};
          SDL_RenderCopyExF(ren, t, &cs, &cd, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
      r->NoteDrawn();
      return;
    }
    // Axis-aligned (possibly mirrored): a plain copy.
    int flip = SDL_FLIP_NONE;
    if (a.x > b.x) flip |= SDL_FLIP_HORIZONTAL;
    if (a.y > d.y) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(ren, t, &s, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    DrawCornersAsTriangles(ren, t, corners, SDL_Color{cr, cg, cb, ca}, u0, v0, u1, v1);
  }
  r->NoteDrawn();
}

void DrawTextureQuad(TTexture& texture, const TIntRect& source, TVec2 origin, const TDrawParams& p, int blendMode) {
  float x0 = -origin.x, y0 = -origin.y;
  float x1 = x0 + source.Width(), y1 = y0 + source.Height();
  float mx = (p.flags & kDrawMirrorX) ? -1.0f : 1.0f;
  float my = (p.flags & kDrawMirrorY) ? -1.0f : 1.0f;
  TVec2 c[4] = {p.transform.Apply({x0 * mx, y0 * my}), p.transform.Apply({x1 * mx, y0 * my}),
                p.transform.Apply({x1 * mx, y1 * my}), p.transform.Apply({x0 * mx, y1 * my})};
  TFloatColor col{p.tint.r, p.tint.g, p.tint.b, p.tint.a * p.alpha};
  DrawTexturedCorners(texture, source, c, col, blendMode);
}

}  // namespace engine
