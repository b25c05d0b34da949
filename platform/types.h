#pragma once
// Small value types shared by every engine service.
#include <algorithm>
#include <cstdint>

namespace engine {

struct TPoint {
  int x = 0;
  int y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TVec2 {
  float x = 0;
  float y = 0;
};

// Right and bottom are exclusive.
struct TIntRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(TPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  TIntRect Intersect(const TIntRect& o) const {
    TIntRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
  }
  bool operator==(const TIntRect&) const = default;
};

struct TFloatColor {
  float r = 1, g = 1, b = 1, a = 1;
};

// Packed 32-bit ARGB.
using TPackedColor = uint32_t;

inline TPackedColor PackColor(const TFloatColor& c) {
  auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
  return ch(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}
inline TFloatColor UnpackColor(TPackedColor p) {
  return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, ((p >> 24) & 255) / 255.0f};
}

// Sums of script numbers (scores, step counts, bounds) stop at the ends of int
// instead of overflowing.
inline int SaturatingAdd(int a, int b) {
  const int64_t r = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}
inline int SaturatingSub(int a, int b) {
  const int64_t r = static_cast<int64_t>(a) - b;
  return static_cast<int>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}

// The logical screen every drawing and input coordinate refers to.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

}  // namespace engine
