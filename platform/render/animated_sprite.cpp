/*
 * Works out which frame of a shared animation a sprite shows, and draws it. Nothing here steps
 * frames: Play notes the start time, and GetFrame derives the frame from the time passed whenever
 * it is asked. While mAnimIndex is -1 the sprite stands still on mFrame.
 */
#include "platform/render/animated_sprite.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/render/animated_texture.h"
#include "platform/render/renderer.h"

namespace engine {

std::shared_ptr<TAnimatedSprite> TAnimatedSprite::Create(int layer) {
  return std::make_shared<TAnimatedSprite>(layer);
}

TAnimatedSprite::TAnimatedSprite(int layer) : TSprite(layer) {}

void TAnimatedSprite::SetAnimation(std::shared_ptr<TAnimatedTexture> a) {
  if (a == mAnim) return;
  mAnim = std::move(a);
  mFrame = mAnim ? std::clamp(mAnim->GetCurrentFrame(), 0, std::max(0, mAnim->GetFrameCount() - 1)) : 0;
  Stop();
}

void TAnimatedSprite::SetFrame(int index) {
  // Stop comes first because it may write mFrame itself and would overwrite the index.
  Stop();
  mFrame = index;
}

void TAnimatedSprite::Stop() {
  // GetFrame still needs mAnimIndex here, so the shown frame is kept before the index is cleared.
  if (mAnimIndex >= 0) mFrame = GetFrame();
  mAnimIndex = -1;
  mPlaying.clear();
}

int64_t TAnimatedSprite::Now() const { return mClock ? mClock->GetTime() : GetPlatformTimeMs(); }

void TAnimatedSprite::SetClock(std::shared_ptr<TClock> c) {
  if (c == mClock) return;
  // Measured on the old clock: 250 ms in, with a new clock at 1000, mStart becomes 750.
  int64_t elapsed = Now() - mStart;
  mClock = std::move(c);
  mStart = Now() - elapsed;  // a running animation carries on where it was
}

bool TAnimatedSprite::Play(const std::string& name) {
  int idx = mAnim ? mAnim->FindAnimation(name) : -1;
  if (idx < 0) return false;
  mAnimIndex = idx;
  mPlaying = name;
  mStart = Now();
  return true;
}

int TAnimatedSprite::GetFrame() const {
  const TAnimation* a = mAnim ? mAnim->GetAnimation(mAnimIndex) : nullptr;
  if (!a || a->frames.empty()) return mFrame;
  int64_t n = static_cast<int64_t>(a->frames.size());
  int64_t elapsed = std::max<int64_t>(0, Now() - mStart);
  // With three frames of 100 ms, 350 ms gives step 3: a loop wraps to 0, a single run holds step
  // 2. A frame time of 0 stays on step 0.
  int64_t step = a->ms > 0 ? elapsed / a->ms : 0;
  step = a->loop ? step % n : std::min(step, n - 1);
  return a->frames[static_cast<size_t>(step)];
}

bool TAnimatedSprite::SelfAnimating() const {
  const TAnimation* a = mAnim ? mAnim->GetAnimation(mAnimIndex) : nullptr;
  if (!a) return false;
  if (a->loop) return true;
  return Now() - mStart < static_cast<int64_t>(a->frames.size()) * a->ms;
}

bool TAnimatedSprite::IsAnimating(int depth) const {
  if (SelfAnimating()) return true;
  // A depth of -1 is passed down unchanged, so it never stops here.
  if (depth == 0) return false;
  for (const auto& c : GetChildren())
    if (auto* as = dynamic_cast<const TAnimatedSprite*>(c.get()))
      if (as->IsAnimating(depth < 0 ? -1 : depth - 1)) return true;
  return false;
}

void TAnimatedSprite::DrawSelf(const TDrawParams& p) {
  const TAnimFrame* f = mAnim ? mAnim->GetFrame(GetFrame()) : nullptr;
  if (!f || !f->texture) return;
  bool explicitOrigin = p.flags & kDrawExplicit;
  // The frame's placement offset always applies; an explicit origin adds to it.
  TVec2 origin{static_cast<float>(-f->offset.x), static_cast<float>(-f->offset.y)};
  // A frame offset of (5, 3) with an explicit origin of (10, 10) gives (5, 7).
  if (explicitOrigin) {
    origin.x += p.origin.x;
    origin.y += p.origin.y;
  }
  DrawTextureQuad(*f->texture, f->source, origin, p, explicitOrigin ? p.blendMode : kBlendNormal);
}

}  // namespace engine
