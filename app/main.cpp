// garvo: the program entry. Reads the command line and the settings, then hands
// the engine loop the game's five callbacks.
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "framework/custom_cursor.h"
#include "framework/engine_settings.h"
#include "framework/startup.h"
#include "framework/startup_prefetch.h"
#include "frontend/player_profile.h"
#include "platform/config.h"
#include "platform/engine_main.h"
#include "platform/render/text_library.h"
#include "platform/render/text_prepare.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_prefetch.h"

int main(int argc, char** argv) {
  // Heaps grow 8 MB at a time rather than 128 KB: starting, the threads' heaps
  // grew a hundred times, each a system call that holds the address space's
  // lock while the other threads' page faults and thread starts wait for it.
  // Pages are still taken only as they are touched; in turn a heap keeps up to
  // 8 MB of what was freed at its top instead of giving it back at once.
  mallopt(M_TOP_PAD, 8 << 20);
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
  // The text library is opened once SDL has started: while the loader maps it,
  // starting a thread, or SDL's start, waits for it (2 to 3 ms).
  if (!engine::PreInit(options, false)) {
    std::fprintf(stderr, "garvo: cannot open the game content\n");
    return 1;
  }
  engine::LoadConfig();
  ApplyEngineSettings();
  engine::ApplyCommandLineSettings();
  engine::RegisterSpeexSoundSource();  // voice lines may be Speex
  // Opened and decoded on workers while SDL starts; init takes them. The
  // workers are started from the prefetch's thread (a thread takes 0.1 ms to
  // start here): the profile's first, which init needs first, then the first
  // menu's pictures queued, then the rest. The text library waits for them,
  // as no thread can start while it loads; the hold ends with the last copy
  // of the function at worst.
  auto hold = std::make_shared<std::optional<engine::TTextLibraryHold>>(std::in_place);
  StartStartupPrefetch(
      kFrontEndScript, kStartupCursorImage, [] { PrefetchPlayerProfile(); },
      [hold] {
        engine::StartSoundPrefetchWorker();
        engine::StartTextPreparation();
        hold->reset();
      });
  hold.reset();
  return engine::EngineMain(argc, argv, pfInit, GameEventHook, GameDraw, GameUpdate, GameShutdown, 0);
}
