#include "framework/global_flash.h"

#include "framework/app_state.h"
#include "framework/shutdown.h"
#include "platform/fx/flash_host.h"
#include "runtime/game/game_screen.h"
#include "runtime/game/pause.h"

tGlobalFlash::tGlobalFlash() = default;
tGlobalFlash::~tGlobalFlash() { Close(); }

void tGlobalFlash::Update() {
  if (!mPending.empty() && !IsMouseButtonDown()) {
    Close();
    mHost = std::make_unique<engine::TFlashHost>(mPending);
    mHost->Start(0, 1, 1);
    // The game screen pauses and shows its movie window while a film plays.
    if (TGame* game = GetGameScreen()) game->OpenFlashWindow();
    mPending.clear();
  }
  if (mHost && !mHost->IsPlaying()) Close();
}

void tGlobalFlash::Close() {
  if (!mHost) return;
  mHost.reset();
  // The overlay outlives the game (a static): after shutdown there is no screen to tell.
  if (IsShuttingDown()) return;
  if (TGame* game = GetGameScreen()) game->CloseFlashWindow();
}

tGlobalFlash& GetGlobalFlash() {
  static tGlobalFlash flash;
  return flash;
}
