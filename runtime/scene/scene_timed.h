#pragma once
// The scene's timed behaviours, one value each, stepped once per frame: the
// fade over the room, the slide of the layers, the music-volume ramp and the
// camera. Each knows its own arithmetic; the scene decides when to step it.
#include "framework/vec2.h"
#include "platform/types.h"

// Moves value toward target by step, landing on it exactly once the gap is
// smaller than a step. The step is taken as given: zero holds the value, a
// negative step moves it away from the target.
void ApproachFloat(float& value, float target, float step);

// A script's number as the ramp and the camera take it, by the rule of the
// integer conversions: NaN as 0, an infinity as the largest float of its sign.
// Neither NaN nor an infinity ever reaches the mixer or the view.
float FiniteFloat(float v);

// A colour over the whole view, each channel moving toward the target.
struct tFade {
  engine::TFloatColor color{0, 0, 0, 1};
  engine::TFloatColor target{0, 0, 0, 0};
  float speed = 0.025f;
  bool overHud = false;

  void Step();
  bool IsDone() const;
};

// The layers' growth from a small picture at one point to the full view at
// another: value runs from 0 to 1 by speed per frame, and speed drops to 0
// once a step no longer moves it.
struct tSlide {
  float value = 1.0f;
  float speed = 1.0f / 30.0f;
  zuVec2 smallSize{80, 60}, fullSize{800, 600}, divisorSize{800, 600}, startPos{640, 480}, endPos{0, 0};
  zuVec2 curSize{800, 600}, curScale{1, 1}, curPos{0, 0};

  void Step();
  bool IsDone() const { return speed == 0; }
  // The current size, scale and position for value.
  void ComputeTransform();
};

// A volume scale moving toward its target by speed per frame.
struct tRamp {
  float current = 1, target = 1, speed = 1;

  void SetCurrent(float v) { current = FiniteFloat(v); }
  void SetTarget(float v) { target = FiniteFloat(v); }
  void SetSpeed(float v) { speed = FiniteFloat(v); }

  void Step() { ApproachFloat(current, target, speed); }
  bool IsDone() const { return current == target; }
};

// A scene point at the view's top-left, kept inside the world extent. Following
// a point keeps it at least margin inside the view.
struct tCamera {
  zuVec2 position;
  zuVec2 margin{140, 140};

  // The view's top-left in whole pixels.
  zuVec2 View() const;
  void MoveTo(float x, float y, const engine::TIntRect& world, const zuVec2& viewSize);
  void Follow(const zuVec2& point, const engine::TIntRect& world, const zuVec2& viewSize);
};
