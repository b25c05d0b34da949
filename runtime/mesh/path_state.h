#pragma once
// The path finder's shared results, written by both planners.
#include <vector>

#include "framework/vec2.h"

namespace pathstate {
std::vector<zuVec2>& Route();
zuVec2& LastTarget();
}  // namespace pathstate
