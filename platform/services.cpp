#include "platform/services.h"

#include "platform/sound/sound_service.h"

namespace engine {

const std::vector<EngineService>& EngineServices() {
  static const std::vector<EngineService> services = {
      {"sound", StartSoundService, DispatchSoundCompletions, nullptr, StopSoundService},
  };
  return services;
}

}  // namespace engine
