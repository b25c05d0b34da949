#include "platform/services.h"

#include "platform/render/render_service.h"

namespace engine {

const std::vector<EngineService>& EngineServices() {
  static const std::vector<EngineService> services = {
      {"render", StartRenderService, nullptr, nullptr, StopRenderService},
  };
  return services;
}

}  // namespace engine
