#include "platform/services.h"

namespace engine {

const std::vector<EngineService>& EngineServices() {
  static const std::vector<EngineService> services = {
  };
  return services;
}

}  // namespace engine
