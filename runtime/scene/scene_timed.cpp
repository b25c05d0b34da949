/*
 * Holds the per-frame arithmetic of the fade, slide and camera, with two float helpers beneath
 * them. Steps change only their own value, while ComputeTransform must run after a slide step for
 * the size, position and scale to match it. Follow works out a corner and leaves the limits to
 * MoveTo.
 */
#include "runtime/scene/scene_timed.h"

#include <cmath>
#include <limits>

void ApproachFloat(float& value, float target, float step) {
  if (value == target) return;
  const float d = target - value;
  // From 0 to 1 by 0.4 gives 0.4, 0.8, then exactly 1, since the remaining gap is below a step.
  if (std::fabs(d) < step)
    value = target;
  else
    value += d < 0 ? -step : step;
}

float FiniteFloat(float v) {
  if (std::isnan(v)) return 0;
  if (std::isinf(v)) return v < 0 ? std::numeric_limits<float>::lowest() : std::numeric_limits<float>::max();
  return v;
}

void tFade::Step() {
  ApproachFloat(color.a, target.a, speed);
  ApproachFloat(color.r, target.r, speed);
  ApproachFloat(color.g, target.g, speed);
  ApproachFloat(color.b, target.b, speed);
}

bool tFade::IsDone() const {
  // Exact comparison works because ApproachFloat assigns the target itself on landing.
  return color.r == target.r && color.g == target.g && color.b == target.b && color.a == target.a;
}

void tSlide::Step() {
  const float v = ClampFloat(0.0f, value + speed, 1.0f);
  if (v == value)
    speed = 0;
  else
    value = v;
}

void tSlide::ComputeTransform() {
  curSize = smallSize + (fullSize - smallSize) * value;
  curPos = startPos + (endPos - startPos) * value;
  curScale = curSize / divisorSize;
}

zuVec2 tCamera::View() const { return zuVec2(std::floor(position.x), std::floor(position.y)); }

void tCamera::MoveTo(float x, float y, const engine::TIntRect& world, const zuVec2& viewSize) {
  const float w = viewSize.x, h = viewSize.y;
  x = FiniteFloat(x);
  y = FiniteFloat(y);
  x = ClampFloat(static_cast<float>(world.left), x, static_cast<float>(world.right) - w);
  y = ClampFloat(static_cast<float>(world.top), y, static_cast<float>(world.bottom) - h);
  // A world smaller than the view cannot scroll.
  if (w > static_cast<float>(world.Width())) x = 0;
  // Comes after the clamp, whose limits cross here: a world from 0 to 600 under a 768 high view
  // would allow at most -168.
  if (h > static_cast<float>(world.Height())) y = 0;
  position = zuVec2(x, y);
}

void tCamera::Follow(const zuVec2& p, const engine::TIntRect& world, const zuVec2& viewSize) {
  const zuVec2 c = View();
  const zuVec2 r = p - c;
  float x = c.x, y = c.y;
  // With an 800 wide view at 0 and a margin of 140, a point at 700 passes 660 and moves the view
  // to 40.
  if (r.x < margin.x)
    x = p.x - margin.x;
  else if (r.x > viewSize.x - margin.x)
    x = p.x + margin.x - viewSize.x;
  if (r.y < margin.y)
    y = p.y - margin.y;
  else if (r.y > viewSize.y - margin.y)
    y = p.y + margin.y - viewSize.y;
  MoveTo(x, y, world, viewSize);
}
