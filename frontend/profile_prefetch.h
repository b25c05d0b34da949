#pragma once
// The player profile's two stores ("user:prefsdb.dat", "user:hiscores.db")
// opened on a worker thread while SDL starts: opening and checking them is
// SQLite and file work only. The settings and the user folder are read here,
// on the calling thread, before the worker starts; the worker logs nothing
// itself, and the profile logs its lines where it would have opened the stores.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class TPfHiscores;
class TPrefsDB;
}  // namespace engine

struct tProfileStores {
  std::unique_ptr<engine::TPrefsDB> prefs;
  std::unique_ptr<engine::TPfHiscores> hiscores;
  std::vector<std::string> lines;  // what opening them logged, in order
};

// Starts the worker; false (nothing started) when the store could not be
// opened ahead: the key not set, the user folder refused (the profile's own
// opening then reports it, in its place).
bool PrefetchProfileStores(const std::string& prefsFile, const std::string& hiscoresFile);
// For the profile: what the worker opened for exactly these files, waiting for
// it (a store it could not make, out of memory, is left null); false when
// nothing was opened ahead for them, or it was taken already.
bool TakeProfileStores(const std::string& prefsFile, const std::string& hiscoresFile, tProfileStores& out);
// Waits for the worker and closes what nobody took (their lines are not logged).
void DropProfileStores();
