#include "platform/services.h"

#include "platform/fx/flash_host.h"
#include "platform/metrics_recorder.h"
#include "platform/render/render_service.h"
#include "platform/sound/sound_service.h"
#include "platform/window/window_service.h"

namespace engine {

const std::vector<EngineService>& EngineServices() {
  static const std::vector<EngineService> services = {
      {"render", StartRenderService, nullptr, nullptr, StopRenderService},
      {"sound", StartSoundService, DispatchSoundCompletions, nullptr, StopSoundService},
      // Movies see input before the game's hook and draw over everything the game drew.
      {"movies", nullptr, nullptr, nullptr, nullptr, TFlashHost::OfferEvent, TFlashHost::DrawPlaying},
      // Draws with the renderer and plays with the sound manager: after both, stopped before them.
      {"windows", StartWindowService, nullptr, nullptr, StopWindowService},
      // Listens to the game state from before init until after shutdown, so the
      // session's first and last records are heard.
      {"metrics", StartMetricsRecorder, UpdateMetricsRecorder, nullptr, StopMetricsRecorder},
  };
  return services;
}

}  // namespace engine
