// The preferences store on SQLite.
//
// Schema (version 1):
//   meta(name TEXT PRIMARY KEY, value INTEGER)   rows "schema" = 1 and "users" = player count
//   prefs(user INTEGER, key TEXT, value, PRIMARY KEY(user, key)) WITHOUT ROWID
//     user -1 is the global group, 0..count-1 the players; value keeps SQLite's own
//     storage class: INTEGER for SetInt, TEXT for SetString, BLOB for SetBinary.
// Every statement binds its parameters. Writes open one transaction (BEGIN
// IMMEDIATE) that stays open until a commit; SQLite's rollback journal with
// synchronous=FULL makes a kill before or during the commit leave the last
// committed state, rolled back from the journal at the next open.
#include "platform/prefs_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <map>
#include <cstring>
#include <system_error>

#include "platform/config.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/store_repair.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
bool g_failCommits = false;

constexpr int kBusyTimeoutMs = 2000;
constexpr int kShiftBase = -10;  // renumbering parks players at -user-10, below the global group

// Resets a stepped statement when the reader is done with it.
struct Stepped {
  sqlite3_stmt* s;
  ~Stepped() {
    if (s) {
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  }
};

bool IsLockError(int rc) {
  rc &= 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// A full or failing disk says nothing about the file: it is not set aside.
bool IsDiskError(int rc) {
  rc &= 0xff;
  return rc == SQLITE_FULL || rc == SQLITE_IOERR;
}
}  // namespace

void TPrefsDB::FailCommitsForTesting(bool on) { g_failCommits = on; }

TPrefsDB::TPrefsDB(const std::string& file) : mName(file) {
  if (GetConfig("encryptionkey").empty()) {
    Log("TPrefsDB: refusing to open '%s': the setting \"encryptionkey\" is not set yet", file.c_str());
    return;
  }
  mPath = UserFilePath(file);
  if (mPath.empty()) {
    Log("TPrefsDB: refusing to open '%s': not a name inside the user folder", file.c_str());
    return;
  }
  Open();
}

void TPrefsDB::Open() {
  std::string why;
  if (OpenFile(mPath, why)) return;
  if (why.rfind("locked:", 0) == 0 || why.rfind("disk:", 0) == 0) {
    // Another copy of the game holds it, or the disk has no room: the file is
    // not damaged, leave it be.
    OpenInMemory(why);
    return;
  }
  fs::path aside;
  if (!SetDamagedFileAside(mPath, "TPrefsDB", why, aside)) {
    OpenInMemory("cannot move the damaged file aside");
    return;
  }
  mRepair.setAside = true;
  mRepair.movedTo = aside.filename().string();
  if (!OpenFile(mPath, why)) OpenInMemory(why);
  if (mDb) Salvage(aside);
}

// Copies every row the damaged file still gives into the fresh store, the
// players numbered again from 0 in their order and "curuser" following its player.
void TPrefsDB::Salvage(const fs::path& damaged) {
  sqlite3* old = nullptr;
  TReadableRows rows;
  bool read = sqlite3_open_v2(damaged.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              rows.Read(old, "SELECT user, key, value FROM prefs", {"user", "key"});
  sqlite3_close(old);
  if (!read) {
    Log("TPrefsDB: nothing could be read back from '%s'", damaged.c_str());
    return;
  }
  auto userOf = [&](size_t r) -> sqlite3_int64 {
    const sqlite3_value* u = rows.Value(r, 0);
    return sqlite3_value_type(const_cast<sqlite3_value*>(u)) == SQLITE_INTEGER
               ? sqlite3_value_int64(const_cast<sqlite3_value*>(u))
               : kGlobal - 1;
  };
  std::map<sqlite3_int64, int> renumber;  // old player -> new
  sqlite3_int64 highest = -1;
  for (size_t r = 0; r < rows.Count(); ++r)
    if (sqlite3_int64 u = userOf(r); u >= 0) {
      renumber[u] = 0;
      highest = std::max(highest, u);
    }
  if (renumber.size() >= static_cast<size_t>(INT_MAX)) return;
  int next = 0;
  for (auto& [u, n] : renumber) n = next++;
  auto newGroup = [&](sqlite3_int64 u) { return u < 0 ? kGlobal : renumber[u]; };

  bool ok = Exec("BEGIN IMMEDIATE");
  sqlite3_stmt* put = nullptr;
  ok = ok && sqlite3_prepare_v2(mDb, "INSERT OR REPLACE INTO prefs(user, key, value) VALUES(?1, ?2, ?3)", -1, &put,
                                nullptr) == SQLITE_OK;
  int kept = 0;
  for (size_t r = 0; ok && r < rows.Count(); ++r) {
    const sqlite3_int64 u = userOf(r);
    const sqlite3_value* key = rows.Value(r, 1);
    if (u < kGlobal || sqlite3_value_type(const_cast<sqlite3_value*>(key)) == SQLITE_NULL) continue;
    int value = 0;
    sqlite3_bind_int(put, 1, newGroup(u));
    sqlite3_bind_value(put, 2, key);
    if (u == kGlobal && sqlite3_value_type(const_cast<sqlite3_value*>(rows.Value(r, 2))) == SQLITE_INTEGER &&
        std::string(reinterpret_cast<const char*>(sqlite3_value_text(const_cast<sqlite3_value*>(key)))) ==
            "curuser") {
      const sqlite3_int64 cur = sqlite3_value_int64(const_cast<sqlite3_value*>(rows.Value(r, 2)));
      value = renumber.count(cur) ? renumber[cur] : -1;
      sqlite3_bind_int(put, 3, value);
    } else {
      sqlite3_bind_value(put, 3, rows.Value(r, 2));
    }
    // A row the fresh store refuses is left out; the others still go in.
    if (sqlite3_step(put) == SQLITE_DONE) ++kept;
    sqlite3_reset(put);
    sqlite3_clear_bindings(put);
  }
  sqlite3_finalize(put);
  std::string why;
  if (ok) {
    sqlite3_bind_int(mSetCount, 1, next);
    ok = sqlite3_step(mSetCount) == SQLITE_DONE;
    sqlite3_reset(mSetCount);
  }
  ok = ok && Exec("COMMIT", &why);
  if (!ok) {
    if (!sqlite3_get_autocommit(mDb)) Exec("ROLLBACK");
    Log("TPrefsDB: what '%s' still holds cannot be copied into the fresh store: %s", damaged.c_str(),
        why.empty() ? sqlite3_errmsg(mDb) : why.c_str());
    ReloadUserCount();
    return;
  }
  ReloadUserCount();
  mRepair.whole = rows.Whole();
  mRepair.rowsKept = kept;
  mRepair.playersKept = next;
  if (!rows.Whole()) {
    // The groups on either side of the damage were read in part; the numbers
    // between them (or after the first, when nothing lies beyond) are players lost whole.
    const sqlite3_int64 before = rows.GapAt() > 0 ? userOf(rows.GapAt() - 1) : kGlobal;
    const sqlite3_int64 after = rows.Count() > rows.GapAt() ? userOf(rows.Count() - 1) : highest + 1;
    const sqlite3_int64 between = after - std::max<sqlite3_int64>(before, kGlobal) - 1;
    mRepair.playersLost = static_cast<int>(std::clamp<sqlite3_int64>(between, 0, INT_MAX));
    if (rows.GapAt() > 0) mRepair.cutGroups.push_back(newGroup(before));
    if (rows.Count() > rows.GapAt() && (mRepair.cutGroups.empty() || mRepair.cutGroups[0] != newGroup(after)))
      mRepair.cutGroups.push_back(newGroup(after));
  }
  Log("TPrefsDB: %d rows (%d players) read back from '%s' into the fresh store%s", kept, next, damaged.c_str(),
      rows.Whole() ? "; nothing is lost" : "; the rest cannot be read");
}

TPrefsDB::~TPrefsDB() {
  if (mInTransaction) Commit("TPrefsDB::~TPrefsDB");
  CloseDb();
}

void TPrefsDB::CloseDb() {
  for (sqlite3_stmt** s : {&mGet, &mPut, &mSetCount, &mDeleteUser, &mShiftOut, &mShiftBack}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (mDb) sqlite3_close(mDb);
  mDb = nullptr;
  mInTransaction = false;
  mUserCount = 0;
}

bool TPrefsDB::Exec(const char* sql, std::string* why) {
  char* err = nullptr;
  int rc = sqlite3_exec(mDb, sql, nullptr, nullptr, &err);
  mLastRc = rc;
  if (rc != SQLITE_OK && why) *why = err ? err : sqlite3_errstr(rc);
  sqlite3_free(err);
  return rc == SQLITE_OK;
}

// Opens path and checks it; on failure the handle is closed and why says what was wrong
// ("locked: ..." when another process holds the file).
bool TPrefsDB::OpenFile(const fs::path& path, std::string& why) {
  int rc = sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc);
    CloseDb();
    return false;
  }
  sqlite3_busy_timeout(mDb, kBusyTimeoutMs);
  sqlite3_extended_result_codes(mDb, 1);

  // The check also rolls back a journal that a killed process left behind.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(mDb, "PRAGMA integrity_check", -1, &check, nullptr);
  std::string verdict;
  int rows = 0;
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
      if (rows++ == 0) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) verdict = sqlite3_errmsg(mDb);
  sqlite3_finalize(check);
  if (rc != SQLITE_OK || rows != 1 || verdict != "ok") {
    why = (IsLockError(rc) ? "locked: " : "integrity check failed: ") + verdict;
    CloseDb();
    return false;
  }
  if (!PrepareSchema(why)) {
    if (IsLockError(mLastRc)) why = "locked: " + why;
    else if (IsDiskError(mLastRc)) why = "disk: " + why;
    CloseDb();
    return false;
  }
  return true;
}

bool TPrefsDB::PrepareSchema(std::string& why) {
  if (!Exec("PRAGMA journal_mode=DELETE", &why) || !Exec("PRAGMA synchronous=FULL", &why)) return false;
  if (!Exec("BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS prefs(user INTEGER NOT NULL, key TEXT NOT NULL, value,"
            " PRIMARY KEY(user, key)) WITHOUT ROWID;"
            "INSERT OR IGNORE INTO meta(name, value) VALUES('schema', 1);"
            "INSERT OR IGNORE INTO meta(name, value) VALUES('users', 0);"
            "COMMIT;",
            &why)) {
    if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&mGet, "SELECT value FROM prefs WHERE user = ?1 AND key = ?2"},
      {&mPut, "INSERT OR REPLACE INTO prefs(user, key, value) VALUES(?1, ?2, ?3)"},
      {&mSetCount, "UPDATE meta SET value = ?1 WHERE name = 'users'"},
      {&mDeleteUser, "DELETE FROM prefs WHERE user = ?1"},
      // Two steps, so that no row ever lands on a key another row still holds.
      {&mShiftOut, "UPDATE prefs SET user = -user + ?2 WHERE user > ?1"},
      {&mShiftBack, "UPDATE prefs SET user = -user + ?1 - 1 WHERE user <= ?1 - 1"},
  };
  for (auto& s : statements) {
    if ((mLastRc = sqlite3_prepare_v2(mDb, s.sql, -1, s.stmt, nullptr)) != SQLITE_OK) {
      why = std::string("not a preferences store: ") + sqlite3_errmsg(mDb);
      return false;
    }
  }
  return NumberPlayersPresent(why);
}

// The players are the groups that hold rows: a stored count is never taken on
// trust (a damaged one would offer players that are not there, or hide some).
// Groups with gaps between them are numbered again from 0 in their order, and
// "curuser" follows its player (or names nobody when its player is gone).
bool TPrefsDB::NumberPlayersPresent(std::string& why) {
  std::vector<sqlite3_int64> present;
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(mDb, "SELECT DISTINCT user FROM prefs WHERE user >= 0 ORDER BY user", -1, &s, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) present.push_back(sqlite3_column_int64(s, 0));
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE || present.size() >= static_cast<size_t>(INT_MAX)) {
    why = std::string("cannot count the players: ") + sqlite3_errmsg(mDb);
    mLastRc = rc;
    return false;
  }
  const int count = static_cast<int>(present.size());
  sqlite3_int64 stored = -1;
  if (sqlite3_prepare_v2(mDb, "SELECT value FROM meta WHERE name = 'users'", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    stored = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  bool dense = true;
  for (int i = 0; i < count; ++i) dense = dense && present[static_cast<size_t>(i)] == i;
  if (dense && stored == count) {
    mUserCount = count;
    return true;
  }
  Log("TPrefsDB: '%s' counts %lld players and holds %d; counting the players present%s", mPath.c_str(),
      static_cast<long long>(stored), count, dense ? "" : " and numbering them again");
  mUserCount = count;
  auto run = [&](const char* sql, sqlite3_int64 a, sqlite3_int64 b) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(mDb, sql, -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_bind_int64(st, 1, a);
      sqlite3_bind_int64(st, 2, b);
      ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    return ok;
  };
  bool ok = Exec("BEGIN IMMEDIATE", &why);
  if (ok && !dense) {
    const int cur = GetInt("curuser", -1, kGlobal);
    int curNow = -1;
    for (int i = 0; i < count && ok; ++i) {
      if (present[static_cast<size_t>(i)] == cur) curNow = i;
      // Ascending, so the new number is always free.
      if (present[static_cast<size_t>(i)] != i)
        ok = run("UPDATE prefs SET user = ?1 WHERE user = ?2", i, present[static_cast<size_t>(i)]);
    }
    ok = ok && run("INSERT OR REPLACE INTO prefs(user, key, value) VALUES(-1, 'curuser', ?1)", curNow, 0);
  }
  ok = ok && run("INSERT OR REPLACE INTO meta(name, value) VALUES('users', ?1)", count, 0);
  if (ok) ok = Exec("COMMIT", &why);
  if (!ok) {
    if (why.empty()) why = sqlite3_errmsg(mDb);
    why = "cannot mend the player count: " + why;
    if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return ok;
}

void TPrefsDB::ReloadUserCount() {
  sqlite3_stmt* s = nullptr;
  mUserCount = 0;
  // The groups stay numbered 0..n-1 from the open on.
  if (sqlite3_prepare_v2(mDb, "SELECT MAX(user) FROM prefs WHERE user >= 0", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) {
    sqlite3_int64 n = sqlite3_column_int64(s, 0) + 1;
    mUserCount = n > INT_MAX ? INT_MAX : static_cast<int>(n);
  }
  sqlite3_finalize(s);
}

bool TPrefsDB::UserHasString(const std::string& key, const std::string& value) const {
  if (!mDb || mUserCount == 0) return false;
  sqlite3_stmt* s = nullptr;
  // As GetString reads it: any stored value as text, a missing or NULL one as "".
  const char* sql = value.empty()
                        ? "SELECT count(*) < ?3 FROM prefs WHERE key = ?1 AND user >= 0 AND user < ?3"
                          " AND value IS NOT NULL AND CAST(value AS TEXT) <> ?2"
                        : "SELECT EXISTS(SELECT 1 FROM prefs WHERE key = ?1 AND user >= 0 AND user < ?3"
                          " AND value IS NOT NULL AND CAST(value AS TEXT) = ?2)";
  bool found = false;
  if (sqlite3_prepare_v2(mDb, sql, -1, &s, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 3, mUserCount);
    found = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) != 0;
  }
  sqlite3_finalize(s);
  return found;
}

void TPrefsDB::OpenInMemory(const std::string& why) {
  Log("TPrefsDB: cannot use '%s' (%s); preferences are kept in memory and lost when the game ends",
      mPath.c_str(), why.c_str());
  mPath.clear();
  std::string err;
  if (sqlite3_open_v2(":memory:", &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      !PrepareSchema(err)) {
    Log("TPrefsDB: cannot even open a store in memory: %s", err.c_str());
    CloseDb();
  }
}

int TPrefsDB::ResolveUser(int user) const {
  if (user != kCurrentUser) return user;
  int cur = GetInt("curuser", -1, kGlobal);
  return cur >= 0 && cur < mUserCount ? cur : kGlobal;
}

sqlite3_stmt* TPrefsDB::Find(const std::string& key, int user) const {
  if (!mDb) return nullptr;
  user = ResolveUser(user);
  if (user < kGlobal || user >= mUserCount) return nullptr;
  sqlite3_bind_int(mGet, 1, user);
  sqlite3_bind_text(mGet, 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(mGet);
  if (rc == SQLITE_ROW && sqlite3_column_type(mGet, 0) != SQLITE_NULL) return mGet;
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    Log("TPrefsDB: cannot read '%s' (user %d): %s", key.c_str(), user, sqlite3_errmsg(mDb));
  sqlite3_reset(mGet);
  sqlite3_clear_bindings(mGet);
  return nullptr;
}

int TPrefsDB::GetInt(const std::string& key, int def, int user) const {
  Stepped row{Find(key, user)};
  if (!row.s) return def;
  sqlite3_int64 v = sqlite3_column_int64(row.s, 0);
  if (v < INT_MIN || v > INT_MAX) return def;
  return static_cast<int>(v);
}

std::string TPrefsDB::GetString(const std::string& key, const std::string& def, int user) const {
  Stepped row{Find(key, user)};
  if (!row.s) return def;
  const unsigned char* text = sqlite3_column_text(row.s, 0);
  int n = sqlite3_column_bytes(row.s, 0);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n)) : def;
}

std::vector<uint8_t> TPrefsDB::GetBinary(const std::string& key, const std::vector<uint8_t>& def, int user) const {
  Stepped row{Find(key, user)};
  if (!row.s) return def;
  const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(row.s, 0));
  int n = sqlite3_column_bytes(row.s, 0);
  return p ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>{};
}

bool TPrefsDB::GetBinary(const std::string& key, void* out, size_t size, int user) const {
  Stepped row{Find(key, user)};
  if (!row.s || !out) return false;
  const void* p = sqlite3_column_blob(row.s, 0);
  if (!p || static_cast<size_t>(sqlite3_column_bytes(row.s, 0)) != size) return false;
  std::memcpy(out, p, size);
  return true;
}

bool TPrefsDB::Holds(const std::string& key, int user, Value kind, int64_t i, const void* data, size_t size) const {
  Stepped row{Find(key, user)};
  if (!row.s) return false;
  switch (kind) {
    case Value::Int:
      return sqlite3_column_type(row.s, 0) == SQLITE_INTEGER && sqlite3_column_int64(row.s, 0) == i;
    case Value::Text:
    case Value::Blob: {
      if (sqlite3_column_type(row.s, 0) != (kind == Value::Text ? SQLITE_TEXT : SQLITE_BLOB)) return false;
      const void* stored = kind == Value::Text ? static_cast<const void*>(sqlite3_column_text(row.s, 0))
                                               : sqlite3_column_blob(row.s, 0);
      size_t n = static_cast<size_t>(sqlite3_column_bytes(row.s, 0));
      return n == size && (n == 0 || (stored && data && std::memcmp(stored, data, n) == 0));
    }
  }
  return false;
}

bool TPrefsDB::SetInt(const std::string& key, int value, int user, bool commitNow) {
  return Write("TPrefsDB::SetInt", key, user, commitNow, Value::Int, value, nullptr, 0);
}
bool TPrefsDB::SetString(const std::string& key, const std::string& value, int user, bool commitNow) {
  return Write("TPrefsDB::SetString", key, user, commitNow, Value::Text, 0, value.data(), value.size());
}
bool TPrefsDB::SetBinary(const std::string& key, const void* data, size_t size, int user, bool commitNow) {
  return Write("TPrefsDB::SetBinary", key, user, commitNow, Value::Blob, 0, data, size);
}
bool TPrefsDB::SetBinary(const std::string& key, const std::vector<uint8_t>& value, int user, bool commitNow) {
  return SetBinary(key, value.data(), value.size(), user, commitNow);
}

bool TPrefsDB::Begin() {
  if (mInTransaction) return true;
  std::string why;
  if (!Exec("BEGIN IMMEDIATE", &why)) {
    Log("TPrefsDB: cannot start a transaction in '%s': %s", mName.c_str(), why.c_str());
    return false;
  }
  mInTransaction = true;
  return true;
}

void TPrefsDB::DropHeld() {
  if (mDb && !sqlite3_get_autocommit(mDb)) Exec("ROLLBACK");
  mInTransaction = false;
  ReloadUserCount();  // players created in the dropped writes are gone again
}

void TPrefsDB::Rollback() {
  if (mInTransaction) DropHeld();
  mHeldFailed = false;
}

bool TPrefsDB::Commit(const char* func) {
  if (mHeldFailed) {
    Log("%s: '%s' keeps its last saved state: a held write failed before this commit", func, mName.c_str());
    Rollback();
    return false;
  }
  if (!mInTransaction) return true;
  std::string why;
  bool ok = false;
  if (g_failCommits) {
    why = "commit refused for testing";
  } else {
    ok = Exec("COMMIT", &why);
  }
  if (!ok) {
    Log("%s: commit of '%s' failed (%s); the held writes are dropped and the last saved state stays", func,
        mName.c_str(), why.c_str());
    DropHeld();
  }
  mInTransaction = false;
  return ok;
}

bool TPrefsDB::Write(const char* func, const std::string& key, int user, bool commitNow, Value kind, int64_t i,
                     const void* data, size_t size) {
  if (!mDb) {
    if (!mToldClosed) Log("%s: the store '%s' is not open; '%s' is not kept", func, mName.c_str(), key.c_str());
    mToldClosed = true;
    return false;
  }
  if (mHeldFailed) {
    // The batch this write belongs to is lost already: storing the rest would store it in part.
    if (commitNow) Rollback();
    return false;
  }
  user = ResolveUser(user);
  if (user < kGlobal || user > mUserCount) {
    Log("%s: no player %d for '%s' (there are %d; a write to player %d creates it)", func, user, key.c_str(),
        mUserCount, mUserCount);
    return false;
  }
  if (size > static_cast<size_t>(INT_MAX)) {
    Log("%s: value of '%s' is too large", func, key.c_str());
    return false;
  }
  // Writing back what is stored changes nothing on disk: no transaction, no sync
  // (the start-up writes "curuser" back every run). Held writes still commit.
  if (user < mUserCount && Holds(key, user, kind, i, data, size)) return commitNow ? Commit(func) : true;
  if (!Begin()) {
    mHeldFailed = !commitNow;
    return false;
  }
  bool ok = true;
  if (user == mUserCount) {
    sqlite3_bind_int(mSetCount, 1, mUserCount + 1);
    ok = sqlite3_step(mSetCount) == SQLITE_DONE;
    sqlite3_reset(mSetCount);
    if (ok) ++mUserCount;
  }
  if (ok) {
    sqlite3_bind_int(mPut, 1, user);
    sqlite3_bind_text(mPut, 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int n = static_cast<int>(size);
    static const char kEmpty = 0;  // a zero-length blob or text is still a value, not NULL
    const void* bytes = data ? data : &kEmpty;
    switch (kind) {
      case Value::Int:
        sqlite3_bind_int64(mPut, 3, i);
        break;
      case Value::Text:
        sqlite3_bind_text(mPut, 3, static_cast<const char*>(bytes), n, SQLITE_TRANSIENT);
        break;
      case Value::Blob:
        sqlite3_bind_blob(mPut, 3, bytes, n, SQLITE_TRANSIENT);
        break;
    }
    ok = sqlite3_step(mPut) == SQLITE_DONE;
    sqlite3_reset(mPut);
    sqlite3_clear_bindings(mPut);
  }
  if (!ok) {
    Log("%s: cannot write '%s' (user %d): %s; the writes held with it are dropped", func, key.c_str(), user,
        sqlite3_errmsg(mDb));
    // SQLite may have rolled back the whole transaction by itself (a full disk):
    // either way the writes held with this one are gone, all of them.
    DropHeld();
    mHeldFailed = !commitNow;
    return false;
  }
  return commitNow ? Commit(func) : true;
}

bool TPrefsDB::DeleteUser(int index) {
  if (!mDb) return false;
  if (index < 0 || index >= mUserCount) {
    Log("TPrefsDB::DeleteUser: no player %d (there are %d)", index, mUserCount);
    return false;
  }
  if (!Begin()) return false;
  auto run = [](sqlite3_stmt* s) {
    bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return ok;
  };
  sqlite3_bind_int(mDeleteUser, 1, index);
  bool ok = run(mDeleteUser);
  if (ok) {
    sqlite3_bind_int(mShiftOut, 1, index);
    sqlite3_bind_int(mShiftOut, 2, kShiftBase);  // u -> -u - 10
    ok = run(mShiftOut);
  }
  if (ok) {
    sqlite3_bind_int(mShiftBack, 1, kShiftBase);  // v -> -v - 11 = u - 1
    ok = run(mShiftBack);
  }
  if (ok) {
    sqlite3_bind_int(mSetCount, 1, mUserCount - 1);
    ok = run(mSetCount);
  }
  if (!ok) {
    Log("TPrefsDB::DeleteUser: cannot delete player %d: %s", index, sqlite3_errmsg(mDb));
    Exec("ROLLBACK");
    mInTransaction = false;
    ReloadUserCount();
    return false;
  }
  --mUserCount;
  return Commit("TPrefsDB::DeleteUser");
}

bool TPrefsDB::Save() {
  if (!mDb) return false;
  return Commit("TPrefsDB::Save");
}

}  // namespace engine
