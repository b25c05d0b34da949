#pragma once
// A user folder with the settings the preferences store needs, and a way to
// look at what is committed on disk from outside the store.
#include <sqlite3.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/config.h"
#include "platform/log.h"
#include "support/engine_fixture.h"

namespace garvo_test {

class PrefsTest : public FileSystemTest {
 protected:
  void SetUp() override {
    FileSystemTest::SetUp();
    engine::SetConfig("encryptionkey", "0123456789ab");
    engine::SetLogToStderr(getenv("PREFS_LOG") != nullptr);
    engine::ClearRecentLog();
  }
  void TearDown() override {
    engine::SetLogToStderr(true);
    FileSystemTest::TearDown();
  }
  std::filesystem::path DbPath() const { return user.path() / "prefsdb.dat"; }

  // The committed text of (user, key) as a separate reader sees it.
  std::optional<std::string> Committed(int userIndex, const std::string& key) const {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    if (sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE user = ?1 AND key = ?2", -1, &s, nullptr) ==
          SQLITE_OK) {
        sqlite3_bind_int(s, 1, userIndex);
        sqlite3_bind_text(s, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      }
      sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
  }
};

}  // namespace garvo_test
