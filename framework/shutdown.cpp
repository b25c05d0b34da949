/*
 * Keeps one process-wide flag; once it is raised, tSFXManager::GetInstance makes no new manager.
 */
#include "framework/shutdown.h"

#include "platform/config.h"

namespace {
bool g_shuttingDown = false;
}  // namespace

void SetShuttingDown() {
  engine::SetConfig("warnondeadsound", "");
  g_shuttingDown = true;
}

bool IsShuttingDown() { return g_shuttingDown; }

void ClearShuttingDownForTests() { g_shuttingDown = false; }
