#pragma once
// The player profile's two stores ("user:prefsdb.dat", "user:hiscores.db")
// opened on two worker threads, one each, while SDL starts: opening and checking
// them is SQLite and file work only. The settings and the user folder are read
// here, on the calling thread, before the workers start; they log nothing
// themselves, and the profile logs their lines, in the order it would have,
// where it would have opened the stores.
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

// Starts the workers; false (nothing started) when the store could not be
// opened ahead: the key not set, the user folder refused (the profile's own
// opening then reports it, in its place).
bool PrefetchProfileStores(const std::string& prefsFile, const std::string& hiscoresFile);
// For the profile: what the workers opened for exactly these files, waiting for
// them (a store they could not make, out of memory, is left null); false when
// nothing was opened ahead for them, or it was taken already.
bool TakeProfileStores(const std::string& prefsFile, const std::string& hiscoresFile, tProfileStores& out);
// Waits for the workers and closes what nobody took (their lines are not logged).
void DropProfileStores();
