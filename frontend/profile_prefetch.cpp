#include "frontend/profile_prefetch.h"

#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/config.h"
#include "platform/files.h"
#include "platform/hiscores.h"
#include "platform/log.h"
#include "platform/prefs_db.h"

namespace {

struct tAhead {
  std::string prefsFile, hiscoresFile;
  std::thread prefsWorker, hiscoresWorker;
  bool started = false;  // and not yet taken or dropped
  tProfileStores stores;
  std::vector<std::string> hiscoresLines;  // logged after the preferences' lines

  void Join() {
    if (prefsWorker.joinable()) prefsWorker.join();
    if (hiscoresWorker.joinable()) hiscoresWorker.join();
    stores.lines.insert(stores.lines.end(), hiscoresLines.begin(), hiscoresLines.end());
    hiscoresLines.clear();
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
  // Each store on a thread of its own: a first start makes both, each with its syncs.
  try {
    a.prefsWorker = std::thread([&a, prefsFile, prefsPath] {
      engine::TLogCapture capture;
      try {
        a.stores.prefs = std::make_unique<engine::TPrefsDB>(prefsFile, prefsPath);
      } catch (...) {
        // Out of memory: the profile opens what is missing itself.
      }
      a.stores.lines = capture.Take();
    });
  } catch (const std::system_error&) {
    return false;  // no thread: opened in the usual place
  }
  auto openHiscores = [&a, hiscoresFile, hiscoresPath] {
    engine::TLogCapture capture;
    try {
      a.stores.hiscores = std::make_unique<engine::TPfHiscores>(hiscoresFile, hiscoresPath.string());
    } catch (...) {
    }
    a.hiscoresLines = capture.Take();
  };
  try {
    a.hiscoresWorker = std::thread(openHiscores);
  } catch (const std::system_error&) {
    openHiscores();  // here, then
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
