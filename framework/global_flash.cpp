#include "framework/global_flash.h"

#include "framework/app_state.h"
#include "framework/shutdown.h"
#include "platform/fx/flash_host.h"

namespace {
const tGlobalFlashScreen* g_screen = nullptr;
}  // namespace

void tGlobalFlash::ConnectScreen(const tGlobalFlashScreen* screen) { g_screen = screen; }

tGlobalFlash::tGlobalFlash() = default;
tGlobalFlash::~tGlobalFlash() { Close(); }

void tGlobalFlash::Update() {
  if (!mPending.empty() && !IsMouseButtonDown()) {
    Close();
    mHost = std::make_unique<engine::TFlashHost>(mPending);
    mHost->Start(0, 1, 1);
    // The game screen pauses and shows its movie window while a film plays.
    if (g_screen) g_screen->OpenMovieWindow();
    mPending.clear();
  }
  if (mHost && !mHost->IsPlaying()) Close();
}

void tGlobalFlash::Close() {
  if (!mHost) return;
  mHost.reset();
  // The overlay outlives the game (a static): after shutdown there is no screen to tell.
  if (IsShuttingDown()) return;
  if (g_screen) g_screen->CloseMovieWindow();
}

tGlobalFlash& GetGlobalFlash() {
  static tGlobalFlash flash;
  return flash;
}
