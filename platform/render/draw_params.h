#pragma once
// TDrawParams: how a sprite is placed and coloured relative to its parent.
#include <cstdint>

#include "platform/render/matrix.h"
#include "platform/types.h"

namespace engine {

enum DrawFlags : uint32_t {
  kDrawMirrorX = 1,
  kDrawMirrorY = 2,
  // Origin and blend mode come from the parameters; without it a plain image is
  // centred on its position and blends normally.
  kDrawExplicit = 8,
};

struct TDrawParams {
  TMatrix3 transform;   // scale and rotation in rows 0-1, position (and depth) in row 2
  TVec2 origin;         // the image point put at the position (kDrawExplicit)
  uint32_t flags = 0;   // DrawFlags
  int blendMode = 0;    // BlendMode (kDrawExplicit)
  TFloatColor tint;     // multiplies the image colour
  float alpha = 1.0f;   // multiplies the image alpha
  TIntRect sourceRect;  // part of the texture to show; empty = all of it

  void SetPosition(float x, float y, float depth = 1.0f) { transform.SetTranslation(x, y, depth); }
  TVec2 GetPosition() const { return transform.GetTranslation(); }
  // Replaces the linear part with a plain scale (keeps the position).
  void SetScale(float sx, float sy) {
    transform.m[0][0] = sx;
    transform.m[0][1] = 0;
    transform.m[1][0] = 0;
    transform.m[1][1] = sy;
  }
};

}  // namespace engine
