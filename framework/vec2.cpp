/*
 * Length and in-place changes of zuVec2; a zero vector has no direction, so Normalize and
 * ClampLength leave it alone.
 */
#include "framework/vec2.h"

#include <cmath>

float zuVec2::Length() const { return std::sqrt(x * x + y * y); }

void zuVec2::Normalize() {
  float len = Length();
  if (len != 0.0f) {
    x /= len;
    y /= len;
  }
}

void zuVec2::ClampLength(float m) {
  float len = Length();
  if (len == 0.0f || len < m) return;
  Normalize();
  *this *= m;
}

zuVec2& zuVec2::Rotated(float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  float nx = x * c - y * s;
  // This still needs the old x.
  float ny = y * c + x * s;
  x = nx;
  y = ny;
  return *this;
}
