#include "platform/services.h"

#include "platform/window/window_service.h"

namespace engine {

const std::vector<EngineService>& EngineServices() {
  static const std::vector<EngineService> services = {
      {"windows", StartWindowService, nullptr, nullptr, StopWindowService},
  };
  return services;
}

}  // namespace engine
