// libFuzzer target: the preferences store must open any file (a damaged one set
// aside and what it still holds read back), answer every read of what it holds, the saved game and the profile's
// included, and keep what is written to it after opening, across a reopen.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/state/player_profile.h"
#include "platform/prefs_db.h"
#include "runtime/state/gamestate.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {
fs::path gContent, gUser;

// Keys the game reads from the global group and from a player.
const char* const kKeys[] = {"curuser", "fullscreen", "name", "playerkey", "talkspeed", "walkspeed", "musicvolume",
                             "S0:SCENE", "V:S0:I0:key", "colour"};

void ReadAll(const engine::TPrefsDB& db, int user) {
  for (const char* key : kKeys) {
    db.GetInt(key, 7, user);
    db.GetString(key, "default", user);
    db.GetBinary(key, std::vector<uint8_t>{1}, user);
    uint8_t four[4];
    db.GetBinary(key, four, sizeof four, user);
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::path dir = garvo_fuzz::ScratchDir("prefs");
  gContent = dir / "content";
  gUser = dir / "user";
  fs::create_directories(gContent);
  fs::create_directories(gUser);
  garvo_fuzz::StartFiles(gContent, gUser);
  garvo_fuzz::SetEncryptionKey();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  garvo_fuzz::EmptyDir(gUser);  // what the last file left: a journal, files moved aside
  garvo_fuzz::WriteFile(gUser / "prefsdb.dat", data, size);
  bool onDisk = false;
  {
    engine::TPrefsDB db("user:prefsdb.dat");
    if (!db.IsOpen()) __builtin_trap();  // a damaged file is replaced, never the end of the store
    onDisk = !db.GetPath().empty();
    const engine::TStoreRepair& repair = db.GetRepair();
    if (repair.setAside && !fs::exists(gUser / repair.movedTo)) __builtin_trap();  // the damaged file is kept
    const int players = db.GetUserCount();
    if (players < 0) __builtin_trap();
    for (int user = -1; user < players && user < 3; ++user) ReadAll(db, user);
    if (players > 0) {
      tGamestate::HasSavedGameIn(db, 0, 0);
      GetGamestate().LoadState(db, 0, 0);
    }
    if (!db.SetString("fuzz", "kept", engine::TPrefsDB::kGlobal, true) ||
        db.GetString("fuzz", "", engine::TPrefsDB::kGlobal) != "kept")
      __builtin_trap();  // whatever was there, the store takes new writes
  }
  if (onDisk) {
    engine::TPrefsDB again("user:prefsdb.dat");
    // What the store wrote is whole, and keeps what it took.
    if (again.GetRepair().setAside || again.GetString("fuzz", "", engine::TPrefsDB::kGlobal) != "kept")
      __builtin_trap();
  }
  // The profile reads the same file at start-up.
  tPlayerProfile* profile = CreatePlayerProfile();
  for (int i = -1; i < profile->GetNumUsers() && i < 3; ++i) {
    profile->GetUserName(i);
    profile->GetPlayerKey(i);
  }
  profile->GetCurrentUserName();
  profile->GetTalkSpeed();
  profile->GetWalkSpeedFactor();
  DestroyPlayerProfile(false);
  return 0;
}
