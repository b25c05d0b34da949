#pragma once
// tMotion: the eased slide shared by the sliding windows. Each step the speed
// grows by accel and the position moves toward the target by at most speed;
// a remainder shorter than that is applied whole, so the last step lands
// exactly on the target.
#include "framework/vec2.h"

struct tMotion {
  zuVec2 target;
  zuVec2 position;
  zuVec2 spare;
  float speed = 1.0f;
  float accel = 0.0f;

  void Step() {
    speed += accel;
    zuVec2 delta = target - position;
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    delta.ClampLength(speed);
    position += delta;
  }
  bool Arrived() const { return position == target; }
};
