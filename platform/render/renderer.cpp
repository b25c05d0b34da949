/*
 * Draws rectangles, vertices and textures through SDL's renderer, and keeps the stacks of
 * viewports, clips and render targets that decide where drawing lands. A change to a stack ends in
 * Apply, which passes the innermost viewport and clip to SDL. Opening a target sets the current
 * viewports and clips aside, and closing it brings them back, so targets can nest. Drawing into a
 * target also marks its texture, whose GPU pixels are then newer than its CPU copy. A generation
 * number, raised whenever the SDL textures are given up, tells old handles from new ones.
 */
#include "platform/render/renderer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log.h"
#include "platform/platform.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace engine {

namespace {
std::unique_ptr<TRenderer> g_renderer;
uint64_t g_generation = 1;  // survives restarts, so stale SDL handles are never reused

SDL_Rect ToSDL(const TIntRect& r) { return SDL_Rect{r.left, r.top, r.Width(), r.Height()}; }

// Colour becomes destination minus source times source alpha, and the destination's alpha is kept.
// A source of 100 at half alpha over 200 leaves 150.
SDL_BlendMode SubtractMode() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}
}  // namespace

TRenderer* TRenderer::GetInstance() { return g_renderer.get(); }

void TRenderer::StartService() {
  SDL_Renderer* r = TPlatform::GetInstance()->GetSDLRenderer();
  // Without an SDL renderer GetInstance stays null, so its callers have to test it.
  if (!r) return;
  g_renderer = std::make_unique<TRenderer>();
  g_renderer->mSDL = r;
  g_renderer->mGeneration = ++g_generation;
}

void TRenderer::StopService() {
  if (!g_renderer) return;
  // The SDL renderer goes next and takes its textures with it: let go of them first.
  for (TTexture* t : TTexture::LiveTextures()) t->ReleaseGPU();
  ++g_generation;
  g_renderer.reset();
}

std::string TRenderer::GetOption(const std::string& key) const {
  auto it = mOptions.find(key);
  return it == mOptions.end() ? std::string() : it->second;
}

int TRenderer::GetMaxTextureSize() const {
  if (mMaxOverride > 0) return mMaxOverride;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(mSDL, &info) == 0 && info.max_texture_width > 0)
    return std::min(info.max_texture_width, info.max_texture_height);
  return 16384;  // the software renderer has no limit of its own
}

void TRenderer::RebuildTextures() {
  const auto& live = TTexture::LiveTextures();
  // All old handles go before the number changes, and the uploads follow it, so the new textures
  // belong to the new generation.
  for (TTexture* t : live) t->ReleaseGPU();
  mGeneration = ++g_generation;
  for (TTexture* t : live) t->Reupload();
  Apply();
}

bool TRenderer::Begin2d() {
  if (!mSDL) return false;
  // Blocks may nest: this is a count, and each Begin2d that answered true needs one End2d.
  ++mDepth2d;
  return true;
}

void TRenderer::End2d() {
  if (mDepth2d > 0) --mDepth2d;
}

int TRenderer::TargetWidth() const {
  return mTargets.empty() ? kScreenWidth : mTargets.back().texture->GetWidth();
}
int TRenderer::TargetHeight() const {
  return mTargets.empty() ? kScreenHeight : mTargets.back().texture->GetHeight();
}

TIntRect TRenderer::GetViewport() const {
  // The innermost viewport replaces the outer ones and is not intersected with them. With none
  // pushed, the whole target or screen counts. GetClipRect works the same way.
  if (!mViewports.empty()) return mViewports.back();
  return {0, 0, TargetWidth(), TargetHeight()};
}

TIntRect TRenderer::GetClipRect() const {
  if (!mClips.empty()) return mClips.back();
  return {0, 0, TargetWidth(), TargetHeight()};
}

void TRenderer::PushViewport(const TIntRect& r) {
  mViewports.push_back(r);
  Apply();
}

void TRenderer::PopViewport() {
  // A pop too many leaves the stack empty and falls back to the full area.
  if (!mViewports.empty()) mViewports.pop_back();
  Apply();
}

void TRenderer::PushClipRect(const TIntRect& r) {
  mClips.push_back(r);
  Apply();
}

void TRenderer::PopClipRect() {
  if (!mClips.empty()) mClips.pop_back();
  Apply();
}

bool TRenderer::ClipIsEmpty() const { return !mClips.empty() && mClips.back().IsEmpty(); }

void TRenderer::Apply() {
  if (!mSDL) return;
  TIntRect vp = GetViewport();
  SDL_Rect v = ToSDL(vp);
  SDL_RenderSetViewport(mSDL, &v);
  if (mClips.empty() || mClips.back().IsEmpty()) {
    // An empty clip draws nothing (the draw calls check); SDL would treat it as none.
    SDL_RenderSetClipRect(mSDL, nullptr);
  } else {
    const TIntRect& c = mClips.back();
    // Clips are kept in target coordinates, but SDL measures them from the viewport's corner. With
    // the viewport at x = 100, a clip at x = 120 is passed as 20. A viewport change therefore has
    // to set the clip again too.
    SDL_Rect s{c.left - vp.left, c.top - vp.top, c.Width(), c.Height()};
    SDL_RenderSetClipRect(mSDL, &s);
  }
}

int TRenderer::ToSDLBlend(int mode) {
  switch (mode) {
    case kBlendOpaque:
    case kBlendCopy: return SDL_BLENDMODE_NONE;
    case kBlendAdd: return SDL_BLENDMODE_ADD;
    case kBlendSubtract: return SubtractMode();
    case kBlendMultiply: return SDL_BLENDMODE_MUL;
    // Any mode not listed is drawn with normal alpha blending.
    default: return SDL_BLENDMODE_BLEND;
  }
}

bool TRenderer::SetTextureBlend(SDL_Texture* t, int mode) {
  if (SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(ToSDLBlend(mode))) == 0) return true;
  // The software renderer has no subtract: blend normally rather than not at all.
  if (!mWarnedBlend) {
    Log("TRenderer: blend mode %d is not supported by this renderer; drawing it blended", mode);
    mWarnedBlend = true;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return false;
}

void TRenderer::SetDrawBlend(int mode) {
  if (SDL_SetRenderDrawBlendMode(mSDL, static_cast<SDL_BlendMode>(ToSDLBlend(mode))) == 0) return;
  if (!mWarnedBlend) {
    Log("TRenderer: blend mode %d is not supported by this renderer; drawing it blended", mode);
    mWarnedBlend = true;
  }
  SDL_SetRenderDrawBlendMode(mSDL, SDL_BLENDMODE_BLEND);
}

void TRenderer::FillRect(const TIntRect& r, const TFloatColor& c) { FillRect(r, PackColor(c)); }

void TRenderer::FillRect(const TIntRect& r, TPackedColor c) {
  if (!mSDL || ClipIsEmpty() || r.IsEmpty()) return;
  SetDrawBlend(mState.GetBlendMode());
  // Alpha sits in the top byte: 0x80FF0000 is red at alpha 128.
  SDL_SetRenderDrawColor(mSDL, (c >> 16) & 255, (c >> 8) & 255, c & 255, (c >> 24) & 255);
  SDL_Rect s = ToSDL(r);
  SDL_RenderFillRect(mSDL, &s);
  if (!mTargets.empty()) mTargets.back().texture->MarkGPUNewer();
}

void TRenderer::DrawVertices(int primitive, const TVertex* v, int count) {
  if (!mSDL || ClipIsEmpty() || !v || count <= 0) return;
  auto toColor = [](TPackedColor c) {
    return SDL_Color{static_cast<Uint8>((c >> 16) & 255), static_cast<Uint8>((c >> 8) & 255),
                     static_cast<Uint8>(c & 255), static_cast<Uint8>((c >> 24) & 255)};
  };
  if (primitive == kPrimLineStrip || primitive == kPrimLineList) {
    SetDrawBlend(mState.GetBlendMode());
    // A strip joins each point to the next, so 3 points give 2 lines. A list takes points in
    // pairs, and an odd last one is dropped. Each line has the single colour of its first point.
    int stepBy = primitive == kPrimLineStrip ? 1 : 2;
    for (int i = 0; i + 1 < count; i += stepBy) {
      SDL_Color c = toColor(v[i].color);
      SDL_SetRenderDrawColor(mSDL, c.r, c.g, c.b, c.a);
      SDL_RenderDrawLineF(mSDL, v[i].x, v[i].y, v[i + 1].x, v[i + 1].y);
    }
  } else {
    std::vector<SDL_Vertex> sv(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) sv[i] = {{v[i].x, v[i].y}, toColor(v[i].color), {v[i].u, v[i].v}};
    std::vector<int> idx;
    // All shapes become index triples. Five vertices make the strip triangles 0-1-2, 1-2-3 and
    // 2-3-4, or the fan triangles 0-1-2, 0-2-3 and 0-3-4. In a list, one or two vertices left over
    // are ignored.
    if (primitive == kPrimTriangleStrip) {
      for (int i = 0; i + 2 < count; ++i) idx.insert(idx.end(), {i, i + 1, i + 2});
    } else if (primitive == kPrimTriangleFan) {
      for (int i = 1; i + 1 < count; ++i) idx.insert(idx.end(), {0, i, i + 1});
    } else if (primitive == kPrimTriangleList) {
      for (int i = 0; i + 2 < count; i += 3) idx.insert(idx.end(), {i, i + 1, i + 2});
    } else {
      Log("TRenderer::DrawVertices: unknown primitive %d", primitive);
      return;
    }
    if (idx.empty()) return;
    SDL_Texture* tex = nullptr;
    if (const auto& t = mEffect.GetTexture()) {
      tex = t->GetSDLTexture();
      if (tex) {
        SetTextureBlend(tex, mState.GetBlendMode());
        // Colour and alpha modulation stay on an SDL texture between draws. They are reset so that
        // only the vertex colours tint it.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
      }
    }
    // SDL_RenderGeometry takes the blend mode from the texture when there is one and from the
    // renderer otherwise.
    if (!tex) SetDrawBlend(mState.GetBlendMode());
    SDL_RenderGeometry(mSDL, tex, sv.data(), count, idx.data(), static_cast<int>(idx.size()));
  }
  if (!mTargets.empty()) mTargets.back().texture->MarkGPUNewer();
}

void TRenderer::DrawTexture(const std::shared_ptr<TTexture>& t, const TIntRect& dst, const TIntRect& src,
                            float alpha, int blendMode) {
  if (!t || dst.IsEmpty()) return;
  // An empty source rectangle stands for the whole texture.
  TIntRect s = src.IsEmpty() ? TIntRect{0, 0, t->GetWidth(), t->GetHeight()} : src;
  float l = static_cast<float>(dst.left), r = static_cast<float>(dst.right);
  float top = static_cast<float>(dst.top), b = static_cast<float>(dst.bottom);
  TVec2 corners[4] = {{l, top}, {r, top}, {r, b}, {l, b}};
  DrawTexturedCorners(*t, s, corners, TFloatColor{1, 1, 1, alpha}, blendMode);
}

bool TRenderer::BeginRenderTarget(const std::shared_ptr<TTexture>& target) {
  if (!mSDL || !target || !target->IsRenderTarget()) return false;
  SDL_Texture* t = target->GetSDLTexture();
  if (!t || SDL_SetRenderTarget(mSDL, t) != 0) {
    Log("TRenderer::BeginRenderTarget: cannot draw into the texture: %s", SDL_GetError());
    // The stacks have not been touched yet, so pointing SDL back at the enclosing target and
    // applying them again is enough to undo the attempt.
    if (!mTargets.empty()) SDL_SetRenderTarget(mSDL, mTargets.back().texture->GetSDLTexture());
    Apply();
    return false;
  }
  mTargets.push_back({target, std::move(mViewports), std::move(mClips)});
  // A moved-from vector has no guaranteed content, so both are cleared. The new target starts with
  // its full area as viewport and no clip.
  mViewports.clear();
  mClips.clear();
  Apply();
  target->MarkGPUNewer();
  return true;
}

void TRenderer::EndRenderTarget() {
  if (mTargets.empty()) return;
  // Taken out before pop_back destroys the entry, since it holds the outer viewports and clips.
  Target done = std::move(mTargets.back());
  mTargets.pop_back();
  mViewports = std::move(done.viewports);
  mClips = std::move(done.clips);
  SDL_SetRenderTarget(mSDL, mTargets.empty() ? nullptr : mTargets.back().texture->GetSDLTexture());
  // Has to follow the switch, because SDL changes viewport and clip along with the target.
  Apply();
}

// Does the marking for drawing that does not go through FillRect or DrawVertices; with no target
// open it does nothing.
void TRenderer::NoteDrawn() {
  if (!mTargets.empty()) mTargets.back().texture->MarkGPUNewer();
}

// Reads by making the texture the render target for a moment, so one that SDL cannot draw into
// answers false. out must have room for width x height pixels, packed without gaps between rows.
bool TRenderer::ReadTexture(TTexture& t, uint32_t* out) {
  SDL_Texture* s = t.GetSDLTexture();
  if (!mSDL || !s) return false;
  SDL_Texture* prev = SDL_GetRenderTarget(mSDL);
  if (SDL_SetRenderTarget(mSDL, s) != 0) return false;
  SDL_Rect r{0, 0, t.GetWidth(), t.GetHeight()};
  // Viewport and clip are lifted so that the read covers the whole texture, whatever is pushed.
  // Apply restores them once the previous target is back.
  SDL_RenderSetViewport(mSDL, nullptr);
  SDL_RenderSetClipRect(mSDL, nullptr);
  bool ok = SDL_RenderReadPixels(mSDL, &r, SDL_PIXELFORMAT_ARGB8888, out, t.GetWidth() * 4) == 0;
  SDL_SetRenderTarget(mSDL, prev);
  Apply();
  return ok;
}

}  // namespace engine
