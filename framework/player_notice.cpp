/*
 * Shows the player a message in a dialog and logs it. TellPlayerSoon wraps the same call in a
 * one-shot task, or makes it directly when the platform or the window manager does not exist.
 */
#include "framework/player_notice.h"

#include "framework/script_error.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/tasks.h"
#include "platform/window/window_manager.h"

void TellPlayer(const std::string& title, const std::string& message) {
  // Logged first, so the message is recorded even with no window manager to show it.
  engine::Log("TellPlayer: %s: %s", title.c_str(), message.c_str());
  // A leading "#" keeps the texts literal rather than string-table labels.
  if (engine::TWindowManager* wm = engine::TWindowManager::GetInstance())
    wm->DisplayDialog(kErrorDialogFile, "#" + message, "#" + title, "");
}

namespace {
// Owns copies of both texts, since the caller's strings may be gone by the time the task runs.
class NoticeTask : public engine::TTask {
 public:
  NoticeTask(std::string title, std::string message) : mTitle(std::move(title)), mMessage(std::move(message)) {}
  bool DoTask() override {
    TellPlayer(mTitle, mMessage);
    return false;  // once
  }

 private:
  std::string mTitle, mMessage;
};
}  // namespace

void TellPlayerSoon(const std::string& title, const std::string& message) {
  engine::TPlatform* platform = engine::TPlatform::GetInstance();
  if (platform && engine::TWindowManager::GetInstance())
    platform->AddTask(new NoticeTask(title, message), true);
  else
    TellPlayer(title, message);
}
