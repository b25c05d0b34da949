/*
 * Keeps two process-wide flags, the held mouse button and the application's focus, and answers
 * small requests from config, the platform and the window tree. The flags start as not held and
 * active, and ResetStartupState puts back exactly those values. Nothing here watches for events,
 * so each flag is only as fresh as the last setter call.
 */
#include "framework/app_state.h"

#include <string>

#include "platform/config.h"
#include "platform/platform.h"
#include "platform/window/button.h"
#include "platform/window/window_manager.h"

namespace {
bool g_mouseHeld = false;
bool g_active = true;
}  // namespace

bool IsMouseButtonDown() { return g_mouseHeld; }
void SetMouseButtonDown(bool held) { g_mouseHeld = held; }
bool IsApplicationActive() { return g_active; }
void SetApplicationActive(bool active) { g_active = active; }

void ResetStartupState() {
  g_mouseHeld = false;
  g_active = true;
}

bool IsVoiceEnabled() {
  // Never set counts as switched on.
  if (!engine::HasConfig("voiceoveractive")) return true;
  // Once the key exists, only the exact text "1" means on; "true" or an empty value turns voices
  // off.
  return engine::GetConfig("voiceoveractive") == "1";
}

void LaunchPrivacyPolicy() {
  std::string url = engine::GetConfig("privacyurl");
  if (url.empty()) return;
  engine::TPlatform::GetInstance()->OpenUrl(url);
}

bool SetWindowVisible(const std::string& name, bool visible) {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  if (!wm) return false;
  // The first window whose search succeeds decides, so a same-named window further up the parents
  // stays untouched.
  for (engine::TWindow* w = wm->GetTopModal(); w; w = w->GetParent()) {
    engine::TWindow* hit = w->FindChildWindow(name);
    if (!hit) continue;
    if (visible) {
      hit->AddFlags(768);
    } else {
      hit->ClearFlags(768);
      // A hidden button must not stay highlighted.
      if (auto* b = engine::WindowCast<engine::TButton>(hit)) b->OnMouseLeave();
    }
    wm->Invalidate();
    return true;
  }
  return false;
}
