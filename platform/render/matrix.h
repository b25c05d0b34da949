#pragma once
// TMatrix3: a 2D affine transform in a 3x3 matrix, applied to row vectors
// (x, y, 1) * M, so the translation (and the draw depth) lives in row 2.
#include <cmath>

#include "platform/types.h"

namespace engine {

struct TMatrix3 {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static TMatrix3 Identity() { return {}; }
  static TMatrix3 MakeScale(float sx, float sy) {
    TMatrix3 r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    return r;
  }
  static TMatrix3 MakeRotation(float degrees) {
    TMatrix3 r;
    float a = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
  }
  static TMatrix3 MakeTranslation(float x, float y) {
    TMatrix3 r;
    r.m[2][0] = x;
    r.m[2][1] = y;
    return r;
  }

  // this * o: apply this first, then o.
  TMatrix3 operator*(const TMatrix3& o) const {
    TMatrix3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
  }

  // Scales the linear part (rows 0 and 1); the translation stays where it is.
  TMatrix3& Scale(float sx, float sy) {
    for (int j = 0; j < 3; ++j) {
      m[0][j] *= sx;
      m[1][j] *= sy;
    }
    return *this;
  }
  // Rotates the linear part by degrees (clockwise on screen, y pointing down).
  TMatrix3& Rotate(float degrees) {
    TMatrix3 lin = *this;
    lin.m[2][0] = lin.m[2][1] = 0;
    lin.m[2][2] = 1;
    TMatrix3 r = MakeRotation(degrees) * lin;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = r.m[i][j];
    return *this;
  }

  // Row 2: the position the transform puts the local origin at, and the depth.
  void SetTranslation(float x, float y, float depth = 1.0f) {
    m[2][0] = x;
    m[2][1] = y;
    m[2][2] = depth;
  }
  TVec2 GetTranslation() const { return {m[2][0], m[2][1]}; }

  TVec2 Apply(TVec2 p) const { return {p.x * m[0][0] + p.y * m[1][0] + m[2][0], p.x * m[0][1] + p.y * m[1][1] + m[2][1]}; }
  TVec2 ApplyLinear(TVec2 p) const { return {p.x * m[0][0] + p.y * m[1][0], p.x * m[0][1] + p.y * m[1][1]}; }

  // No rotation or shear: the transform keeps rectangles axis-aligned.
  bool IsAxisAligned() const { return m[0][1] == 0 && m[1][0] == 0; }
};

}  // namespace engine
