#pragma once
// Engine services started by the engine loop in a fixed order (sound, window
// manager, ...). Each hook may be empty.
#include <vector>

#include "platform/events.h"

namespace engine {

struct EngineService {
  const char* name;
  void (*start)();        // after the window, renderer and front-end script exist, before init
  void (*afterUpdate)();  // after the update callback (sound completions)
  void (*beforeDraw)();   // after the texture-reset tasks
  void (*stop)();         // after the shutdown callback, in reverse order
  // Sees every immediate event (buttons, keys, moves) just before the hook does.
  void (*onEvent)(const TEvent& event) = nullptr;
  void (*afterDraw)() = nullptr;  // after the draw callback, before present (overlays)
};

// The explicit, ordered list of services.
const std::vector<EngineService>& EngineServices();

}  // namespace engine
