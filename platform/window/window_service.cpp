#include "platform/window/window_service.h"

#include <memory>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/window/draw.h"
#include "platform/window/window_manager.h"
#include "platform/window/window_style.h"

namespace engine {

namespace {
std::unique_ptr<TWindowManager> g_manager;

// Script errors of the front end: logged, and shown with the error dialog when the content has one.
void ReportFrontEndError(const std::string& title, const std::string& message) {
  Log("%s: %s", title.c_str(), message.c_str());
  TWindowManager* wm = TWindowManager::GetInstance();
  if (wm && FileExists(TWindowManager::kErrorDialog))
    wm->DisplayDialog(TWindowManager::kErrorDialog, "#" + message, "#" + title, "");
}
}  // namespace

void StartWindowService() {
  TPlatform* P = TPlatform::GetInstance();
  g_manager = std::make_unique<TWindowManager>();
  P->SetWindowManager(g_manager.get());
  RegisterEngineWindowTypes(*g_manager);
  RegisterWindowLuaApi();
  RegisterWindowHarness();
  if (TScript* s = P->GetFrontEndScript()) s->SetErrorReporter(ReportFrontEndError);
}

void StopWindowService() {
  TPlatform* P = TPlatform::GetInstance();
  if (TScript* s = P->GetFrontEndScript()) {
    s->SetErrorReporter({});
    // Threads waiting on windows go with them.
    s->KillThreads();
  }
  // Windows going away find no manager to call back into.
  P->SetWindowManager(nullptr);
  g_manager.reset();
  ClearWindowImages();
  ClearWindowSounds();
}

}  // namespace engine
