#include "frontend/profile_prefetch.h"

#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/config.h"
#include "platform/files.h"
#include "platform/hiscores.h"
#include "platform/log.h"
#include "platform/prefs_db.h"

namespace {

struct tAhead {
  std::string prefsFile, hiscoresFile;
  std::thread worker;
  bool started = false;  // and not yet taken or dropped
  tProfileStores stores;

  void Join() {
    if (worker.joinable()) worker.join();
  }
  ~tAhead() { Join(); }
};

tAhead& Ahead() {
  static tAhead a;
  return a;
}

}  // namespace

bool PrefetchProfileStores(const std::string& prefsFile, const std::string& hiscoresFile) {
  tAhead& a = Ahead();
  if (a.started) return false;
  if (engine::GetConfig("encryptionkey").empty()) return false;
  std::filesystem::path prefsPath, hiscoresPath;
  {
    // Resolving may report (a folder that cannot be made): then the stores are
    // opened in their usual place, which reports it there.
    engine::TLogCapture quiet;
    prefsPath = engine::UserFilePath(prefsFile);
    hiscoresPath = engine::UserFilePath(hiscoresFile);
    if (prefsPath.empty() || hiscoresPath.empty() || !quiet.Lines().empty()) return false;
  }
  a.prefsFile = prefsFile;
  a.hiscoresFile = hiscoresFile;
  try {
    a.worker = std::thread([&a, prefsFile, hiscoresFile, prefsPath, hiscoresPath] {
      engine::TLogCapture capture;
      try {
        a.stores.prefs = std::make_unique<engine::TPrefsDB>(prefsFile, prefsPath);
        a.stores.hiscores = std::make_unique<engine::TPfHiscores>(hiscoresFile, hiscoresPath.string());
      } catch (...) {
        // Out of memory: the profile opens what is missing itself.
      }
      a.stores.lines = capture.Take();
    });
  } catch (const std::system_error&) {
    return false;  // no thread: opened in the usual place
  }
  a.started = true;
  return true;
}

bool TakeProfileStores(const std::string& prefsFile, const std::string& hiscoresFile, tProfileStores& out) {
  tAhead& a = Ahead();
  a.Join();
  if (!a.started || a.prefsFile != prefsFile || a.hiscoresFile != hiscoresFile) return false;
  a.started = false;
  out = std::move(a.stores);
  a.stores = tProfileStores();
  return true;
}

void DropProfileStores() {
  tAhead& a = Ahead();
  a.Join();
  a.started = false;
  a.stores = tProfileStores();
}
