#pragma once
// Drawing helpers over the engine renderer: a clip to the logical screen, the
// current draw state's blend mode and texture, and filling a texture (or a
// whole render target) with one colour. Every routine is a no-op without a
// renderer.
#include <memory>

#include "platform/types.h"

namespace engine {
class TRenderer;
class TTexture;
}  // namespace engine

// While it lives, drawing is clipped to the 800 x 600 screen (and no more).
class TScreenClip {
 public:
  TScreenClip();
  ~TScreenClip();
  TScreenClip(const TScreenClip&) = delete;
  TScreenClip& operator=(const TScreenClip&) = delete;

 private:
  engine::TRenderer* mRenderer;
};

// Without a texture, a fill on the current target; with one, its pixels inside
// rect (right and bottom exclusive) become the colour, alpha included.
void FillTextureRect(const engine::TIntRect& rect, const engine::TFloatColor& colour,
                     const std::shared_ptr<engine::TTexture>& texture);
// Stretched over the whole of target, which must be the current render target.
void DrawTextureOverTarget(const std::shared_ptr<engine::TTexture>& texture,
                           const std::shared_ptr<engine::TTexture>& target);
// BLENDMODE values as scripts give them; 1 and 5 write without blending.
void SetRenderBlendMode(int mode);
// None draws flat colour.
void SetRenderTexture(std::shared_ptr<engine::TTexture> texture);
// Every pixel of a render target becomes the colour, alpha included. The draw
// state and the effect's texture are left as they were.
void ClearTexture(const std::shared_ptr<engine::TTexture>& target, const engine::TFloatColor& colour);
