#include "framework/global_flash.h"

#include "framework/startup.h"
#include "platform/fx/flash_host.h"

tGlobalFlash::tGlobalFlash() = default;
tGlobalFlash::~tGlobalFlash() { Close(); }

void tGlobalFlash::Update() {
  if (!mPending.empty() && !IsMouseButtonDown()) {
    Close();
    mHost = std::make_unique<engine::TFlashHost>(mPending);
    mHost->Start(0, 1, 1);
    // The game screen pauses and shows its movie window while a film plays.
    mPending.clear();
  }
  if (mHost && !mHost->IsPlaying()) Close();
}

void tGlobalFlash::Close() {
  if (!mHost) return;
  mHost.reset();
}

tGlobalFlash& GetGlobalFlash() {
  static tGlobalFlash flash;
  return flash;
}
