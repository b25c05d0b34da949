#pragma once
// The game's two-float vector and the small scalar routines everything shares.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/types.h"

struct zuVec2 {
  float x;
  float y;

  // Zeroed rather than left unset, so a forgotten assignment is a visible (0, 0), not garbage.
  constexpr zuVec2() : x(0.0f), y(0.0f) {}
  constexpr zuVec2(float ax, float ay) : x(ax), y(ay) {}
  explicit zuVec2(const engine::TVec2& v) : x(v.x), y(v.y) {}
  engine::TVec2 ToTVec2() const { return {x, y}; }

  bool operator==(const zuVec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const zuVec2& o) const { return !(*this == o); }

  zuVec2 operator+(const zuVec2& o) const { return {x + o.x, y + o.y}; }
  zuVec2 operator-(const zuVec2& o) const { return {x - o.x, y - o.y}; }
  zuVec2 operator-() const { return {-x, -y}; }
  zuVec2 operator*(float f) const { return {x * f, y * f}; }
  zuVec2 operator*(const zuVec2& o) const { return {x * o.x, y * o.y}; }
  zuVec2 operator/(float f) const { return {x / f, y / f}; }
  zuVec2 operator/(const engine::TVec2& o) const { return {x / o.x, y / o.y}; }
  zuVec2 operator/(const zuVec2& o) const { return {x / o.x, y / o.y}; }

  zuVec2& operator+=(const zuVec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  void Subtract(const zuVec2& o) {
    x -= o.x;
    y -= o.y;
  }
  void Multiply(const zuVec2& o) {
    x *= o.x;
    y *= o.y;
  }
  void Divide(const zuVec2& o) {
    x /= o.x;
    y /= o.y;
  }
  zuVec2& operator*=(float f) {
    x *= f;
    y *= f;
    return *this;
  }
  zuVec2& operator/=(float f) {
    x /= f;
    y /= f;
    return *this;
  }

  float Length() const;
  void Normalize();
  // Caps the length at m; a vector exactly m long is renormalised (and so may move by a rounding step).
  void ClampLength(float m);
  zuVec2& Rotated(float radians);
};

inline float DistanceSquared(const zuVec2& a, const zuVec2& b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}
inline float Distance(const zuVec2& a, const zuVec2& b) { return std::sqrt(DistanceSquared(a, b)); }

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline zuVec2& LerpVec2(zuVec2& out, const zuVec2& a, const zuVec2& b, float t) {
  out = a + (b - a) * t;
  return out;
}
// The lower bound wins when the bounds are crossed.
inline float ClampFloat(float lo, float value, float hi) {
  if (lo > value) return lo;
  if (hi < value) return hi;
  return value;
}
inline float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.5f;
  return (v - a) / (b - a);
}
inline int32_t BitFlag(int n) { return static_cast<int32_t>(1u << (static_cast<unsigned>(n) & 31u)); }
inline bool StrEquals(std::string a, std::string b) { return a == b; }
