// garvo: the program entry. Reads the command line and the settings, then hands
// the engine loop its five callbacks.
#include <cstdio>

#include "framework/engine_settings.h"
#include "platform/config.h"
#include "platform/engine_main.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/sound/sound.h"
#include "platform/window/window_manager.h"

namespace {

bool Init(const char*) {
  engine::TPlatform::GetInstance()->GetFrontEndScript()->RunScript("scripts/mainloop.lua");
  return true;
}

bool Hook(const engine::TEvent& e) {
  if (e.type == engine::kEventClose) {
    auto* P = engine::TPlatform::GetInstance();
    if (engine::FileExists("scripts/quitverify.lua"))
      P->GetFrontEndScript()->RunScript("scripts/quitverify.lua");
    else
      P->RequestQuit(0);
  }
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance()) wm->HandleEvent(e);
  return true;
}

bool Draw() {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  return wm ? wm->Draw() : true;
}

bool Update(float seconds) {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (wm) return wm->Update(seconds);
  engine::TPlatform::GetInstance()->RunTasks();
  return true;
}

void Shutdown() {}

}  // namespace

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
  return engine::EngineMain(argc, argv, Init, Hook, Draw, Update, Shutdown, 0);
}
