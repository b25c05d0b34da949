#include "runtime/scene/sub_scene.h"

#include <memory>

#include "framework/sfx_manager.h"
#include "framework/shutdown.h"
#include "runtime/scene/scene.h"
#include "runtime/session.h"

namespace {
std::unique_ptr<tScene>& Owner() { return GameSession().ownSubScene; }
}  // namespace

tScene* MakeSubScene() {
  if (!GetSubScene()) {
    Owner() = std::make_unique<tScene>();
    // A close-up speaks in the style of the scene it was opened from.
    if (tScene* main = GetMainScene()) Owner()->saySpec = main->saySpec;
    GetSubScene() = Owner().get();
  }
  return GetSubScene();
}

void DestroySubScene() {
  tScene* sub = GetSubScene();
  if (!sub) return;
  // The scene's destructor clears the pointer; a sub-scene made elsewhere
  // (tests) is not ours to delete.
  if (Owner().get() == sub)
    Owner().reset();
  else
    GetSubScene() = nullptr;
}

void DumpCurrentScene() {
  if (tScene* main = GetMainScene()) main->DumpScene();
  if (!IsShuttingDown())
    if (tSFXManager* sfx = tSFXManager::Peek()) sfx->FlushVoxCache();
}
