// garvo: the program entry. Reads the command line and the settings, then hands
// the engine loop the game's five callbacks.
#include <cstdio>

#include "framework/engine_settings.h"
#include "app/startup.h"
#include "platform/config.h"
#include "platform/engine_main.h"
#include "platform/sound/sound.h"

int main(int argc, char** argv) {
  engine::EngineOptions options = engine::ParseCommandLine(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "garvo: %s\n%s", options.error.c_str(), engine::CommandLineHelp().c_str());
    return 64;
  }
  if (options.help) {
    std::fputs(engine::CommandLineHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("garvo 0.1");
    return 0;
  }
  if (!engine::PreInit(options)) {
    std::fprintf(stderr, "garvo: cannot open the game content\n");
    return 1;
  }
  engine::LoadConfig();
  ApplyEngineSettings();
  engine::ApplyCommandLineSettings();
  engine::RegisterSpeexSoundSource();  // voice lines may be Speex
  return engine::EngineMain(argc, argv, pfInit, GameEventHook, GameDraw, GameUpdate, GameShutdown, 0);
}
