#include "platform/window/draw.h"

namespace engine {

void PlayWindowSound(const std::string& name) {
  if (name.empty()) return;
  // Interface sounds go through the sound service once it is part of the engine.
}

}  // namespace engine
