/*
 * Offers small drawing helpers around the global renderer, which mostly do nothing when there is
 * none. ClearTexture builds on the others: it fills a tiny texture on the CPU and stretches it
 * over the render target, then restores the state it changed.
 */
#include "framework/render_helpers.h"

#include "platform/render/renderer.h"
#include "platform/render/texture.h"

// Keeps the renderer it pushed on, so the destructor pops from that same one. Clips must therefore
// end in reverse order of their creation.
TScreenClip::TScreenClip() : mRenderer(engine::TRenderer::GetInstance()) {
  if (mRenderer) mRenderer->PushClipRect({0, 0, engine::kScreenWidth, engine::kScreenHeight});
}

TScreenClip::~TScreenClip() {
  if (mRenderer) mRenderer->PopClipRect();
}

void FillTextureRect(const engine::TIntRect& rect, const engine::TFloatColor& colour,
                     const std::shared_ptr<engine::TTexture>& texture) {
  if (!texture) {
    if (engine::TRenderer* r = engine::TRenderer::GetInstance()) r->FillRect(rect, colour);
    return;
  }
  const engine::TIntRect full{0, 0, texture->GetWidth(), texture->GetHeight()};
  // On a 64 by 64 texture, a rect from (-10, 10) to (20, 80) is cut to (0, 10) to (20, 64), which
  // keeps the writes inside the buffer.
  const engine::TIntRect clip = rect.Intersect(full);
  int pitch = 0;
  // Overwriting all of it: the old pixels need not be read back.
  uint32_t* pixels = texture->Lock(clip == full ? engine::kLockWriteDiscard : engine::kLockReadWrite, &pitch);
  if (!pixels) return;
  const engine::TPackedColor packed = engine::PackColor(colour);
  // The pitch is used as a count of pixels, not bytes, as it indexes 32-bit values.
  for (int y = clip.top; y < clip.bottom; ++y)
    for (int x = clip.left; x < clip.right; ++x) pixels[y * pitch + x] = packed;
  texture->Unlock();
}

void DrawTextureOverTarget(const std::shared_ptr<engine::TTexture>& texture,
                           const std::shared_ptr<engine::TTexture>& target) {
  engine::TRenderer* r = engine::TRenderer::GetInstance();
  if (!r || !target) return;
  const float w = static_cast<float>(target->GetWidth()), h = static_cast<float>(target->GetHeight());
  const engine::TPackedColor white = 0xffffffffu;
  // Corners run around the rectangle, so the fan's two triangles cover it whole. The target only
  // supplies the size; the caller must already have made it the render target.
  const engine::TVertex v[4] = {
      {0, 0, 0, white, 0, 0}, {w, 0, 0, white, 1, 0}, {w, h, 0, white, 1, 1}, {0, h, 0, white, 0, 1}};
  SetRenderTexture(texture);
  r->DrawVertices(engine::kPrimTriangleFan, v, 4);
}

void SetRenderBlendMode(int mode) {
  if (engine::TRenderer* r = engine::TRenderer::GetInstance()) r->GetDrawState().SetBlendMode(mode);
}

void SetRenderTexture(std::shared_ptr<engine::TTexture> texture) {
  if (engine::TRenderer* r = engine::TRenderer::GetInstance()) r->GetEffect().SetTexture(std::move(texture));
}

void ClearTexture(const std::shared_ptr<engine::TTexture>& target, const engine::TFloatColor& colour) {
  if (!target) return;
  engine::TRenderer* r = engine::TRenderer::GetInstance();
  if (!r) return;
  std::shared_ptr<engine::TTexture> small = engine::TTexture::Create(4, 4, engine::kTextureHasAlpha, false);
  FillTextureRect({0, 0, 4, 4}, colour, small);
  // The small texture is filled beforehand, so a failure here leaves without any draw state to
  // restore.
  if (!r->BeginRenderTarget(target)) return;
  // What comes after must not draw unblended, nor keep the small texture alive.
  const engine::TDrawState saved = r->GetDrawState();
  const std::shared_ptr<engine::TTexture> savedTexture = r->GetEffect().GetTexture();
  if (r->Begin2d()) {
    engine::TDrawState& state = r->GetDrawState();
    state.SetOptionB(1);
    state.SetOptionA(1);
    // Copying replaces the old pixels, alpha included; with blending, a transparent colour would
    // leave them visible.
    SetRenderBlendMode(engine::kBlendCopy);
    DrawTextureOverTarget(small, target);
    r->End2d();
  }
  // Restored even when Begin2d failed, and before the target is ended.
  r->GetDrawState() = saved;
  SetRenderTexture(savedTexture);
  r->EndRenderTarget();
}
