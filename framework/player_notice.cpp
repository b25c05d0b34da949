#include "framework/player_notice.h"

#include "framework/script_error.h"
#include "platform/log.h"
#include "platform/window/window_manager.h"

void TellPlayer(const std::string& title, const std::string& message) {
  engine::Log("TellPlayer: %s: %s", title.c_str(), message.c_str());
  // A leading "#" keeps the texts literal rather than string-table labels.
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance())
    wm->DisplayDialog(kErrorDialogFile, "#" + message, "#" + title, "");
}
