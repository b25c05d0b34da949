// The high-score client. Schema (PRAGMA user_version 2):
//   scores(id, mode, player, score, extra, sent, playerkey)     local scores
//   medals(id, mode, player, name, type, extra, sent, playerkey) local medals, in the order earned
//   logins(mode, playerkey, account, token)                     remembered logins (a token, never a password)
// Rows belong to a player by playerkey; "player" is only the name shown in
// the local list. Rows of a store of version 1 were keyed by name: they carry
// the key "~" + name until the profile gives them to the player of that name.
// Every statement binds its parameters; every write commits at once.
#include "platform/hiscores.h"

#include <sqlite3.h>

#include <utility>
#include <vector>

#include <filesystem>

#include "platform/config.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/store_repair.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// A prepared statement that finalizes itself.
class Stmt {
 public:
  // A null db or a failed prepare leaves mS null. Bind, Row and Run then do nothing or return
  // false, so the methods below work without a database and simply report failure.
  Stmt(sqlite3* db, const char* sql) {
    if (db && sqlite3_prepare_v2(db, sql, -1, &mS, nullptr) != SQLITE_OK) {
      Log("TPfHiscores: cannot prepare a statement: %s", sqlite3_errmsg(db));
      mS = nullptr;
    }
  }
  ~Stmt() { sqlite3_finalize(mS); }
  // A copy would finalize the same statement twice.
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  explicit operator bool() const { return mS != nullptr; }
  sqlite3_stmt* Get() const { return mS; }
  Stmt& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be bound. The explicit
    // length keeps embedded zero bytes, and an empty string is bound as '' rather than NULL, which
    // the NOT NULL columns need.
    if (mS) sqlite3_bind_text(mS, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Stmt& Bind(int i, int v) {
    if (mS) sqlite3_bind_int(mS, i, v);
    return *this;
  }
  bool Row() { return mS && sqlite3_step(mS) == SQLITE_ROW; }
  // True only when the statement ran to its end, so it suits statements that return no rows. A
  // DELETE that matches nothing still counts as success.
  bool Run() { return mS && sqlite3_step(mS) == SQLITE_DONE; }
  int Int(int col) const { return sqlite3_column_int(mS, col); }
  bool Null(int col) const { return sqlite3_column_type(mS, col) == SQLITE_NULL; }
  std::string Text(int col) const {
    // The text is fetched before its length, because sqlite3_column_text may convert the value and
    // change the byte count. NULL reads as an empty string.
    const unsigned char* t = sqlite3_column_text(mS, col);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(mS, col)))
             : std::string();
  }

 private:
  sqlite3_stmt* mS = nullptr;
};

// How long SQLite keeps retrying a lock held by another connection before it gives up with
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;

// Errors that say the file's content is wrong, rather than the disk, the memory
// or another program holding the file.
bool IsFaultOfTheFile(int rc) {
  // The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT. OK,
  // ROW and DONE count as the file's fault too, since integrity_check reports damage as ordinary
  // result rows without any error code.
  rc &= 0xff;
  return rc == SQLITE_OK || rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_ERROR ||
         rc == SQLITE_CONSTRAINT || rc == SQLITE_MISMATCH || rc == SQLITE_DONE || rc == SQLITE_ROW;
}

}  // namespace

TPfHiscores::TPfHiscores(const std::string& file) : mFile(file), mService(MakeHiscoreService()) {
  std::string path, why;
  // Either refusal leaves path empty, which makes OpenOrMemory go straight to the table in memory
  // without touching a file.
  if (GetConfig("encryptionkey").empty()) {
    why = "the setting \"encryptionkey\" is not set yet";
  } else {
    path = UserFilePath(file).string();
    if (path.empty()) why = "not a name inside the user folder";
  }
  OpenOrMemory(path, why);
}

// path empty: refused for the reason given. A file that fails its check is
// set aside and what it still gives is copied into a fresh one.
void TPfHiscores::OpenOrMemory(const std::string& path, const std::string& refusal) {
  std::string why = refusal;
  fs::path aside;
  if (!path.empty()) {
    bool damaged = false;
    // There are three outcomes: the file opens; it is damaged, gets moved away and a fresh one
    // takes its name; or it cannot be used for another reason, such as a lock, and stays where it
    // is while scores go to memory.
    if (Open(path, why, &damaged)) return;
    // SQLite can hand out a handle even when opening fails. It has to be closed before the file is
    // moved and before the next Open overwrites mDb.
    CloseDb();
    if (damaged && SetDamagedFileAside(path, "TPfHiscores", why, aside)) {
      mRepair.setAside = true;
      mRepair.movedTo = aside.filename().string();
      if (Open(path, why, nullptr)) {
        Salvage(aside);
        return;
      }
      CloseDb();
    }
  }
  Log("TPfHiscores: cannot use '%s' (%s); local scores are kept in memory and lost when the game ends",
      mFile.c_str(), why.c_str());
  if (!Open(":memory:", why, nullptr)) {
    Log("TPfHiscores: cannot even open a score table in memory: %s", why.c_str());
    // With mDb null the object stays usable: reads find nothing and writes return false.
    CloseDb();
  } else if (!aside.empty()) {
    // The damaged file was moved but no fresh one could be opened in its place, so its rows are at
    // least shown for this run.
    Salvage(aside);
  }
}

void TPfHiscores::CloseDb() {
  // sqlite3_close refuses while statements are unfinalized, so no Stmt may outlive the call; they
  // are all locals for that reason.
  if (mDb) sqlite3_close(mDb);
  mDb = nullptr;
}

// Copies what can still be read from the damaged file into the store now open as mDb, and notes
// the outcome in mRepair. Each table is tried with the current columns first, then with the
// version 1 query that builds the key from the name.
void TPfHiscores::Salvage(const fs::path& damaged) {
  struct Table {
    const char* select;
    const char* byName;  // the same from a store whose rows followed the name
    std::vector<std::string> order, orderByName;
    const char* insert;
  } tables[] = {
      {"SELECT id, mode, player, score, extra, sent, playerkey FROM scores",
       "SELECT id, mode, player, score, extra, sent, '~' || player FROM scores", {"id"}, {"id"},
       "INSERT OR REPLACE INTO scores(id, mode, player, score, extra, sent, playerkey) VALUES(?1, ?2, ?3, ?4, ?5, ?6,"
       " ?7)"},
      {"SELECT id, mode, player, name, type, extra, sent, playerkey FROM medals",
       "SELECT id, mode, player, name, type, extra, sent, '~' || player FROM medals", {"id"}, {"id"},
       "INSERT OR REPLACE INTO medals(id, mode, player, name, type, extra, sent, playerkey) VALUES(?1, ?2, ?3, ?4,"
       " ?5, ?6, ?7, ?8)"},
      {"SELECT mode, playerkey, account, token FROM logins", "SELECT mode, '~' || player, account, token FROM logins",
       {"mode", "playerkey"}, {"mode", "player"},
       "INSERT OR REPLACE INTO logins(mode, playerkey, account, token) VALUES(?1, ?2, ?3, ?4)"},
  };
  sqlite3* old = nullptr;
  const bool opened = sqlite3_open_v2(damaged.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  bool whole = opened;
  int kept = 0;
  // One transaction for all tables, so the copied rows are committed together rather than synced
  // one by one.
  if (opened && Exec("BEGIN IMMEDIATE")) {
    for (const Table& t : tables) {
      TReadableRows rows;
      if (!rows.Read(old, t.select, t.order) && !rows.Read(old, t.byName, t.orderByName)) {
        // One unreadable table does not stop the others from being copied.
        whole = false;
        continue;
      }
      whole = whole && rows.Whole();
      Stmt put(mDb, t.insert);
      for (size_t r = 0; put && r < rows.Count(); ++r) {
        sqlite3_stmt* s = put.Get();
        // Column c of the select feeds parameter c + 1 of the insert, so the two lists in the
        // table above must keep the same order. The ids are copied too, which keeps medals in the
        // order earned and ties between scores as they were.
        for (int c = 0; c < sqlite3_bind_parameter_count(s); ++c) sqlite3_bind_value(s, c + 1, rows.Value(r, c));
        // A row the fresh store refuses (a damaged value) is left out; the others still go in.
        if (sqlite3_step(s) == SQLITE_DONE) ++kept;
        // A statement must be reset before it takes new values and runs again, also after a
        // refused row.
        sqlite3_reset(s);
      }
    }
    if (!Exec("COMMIT")) {
      // After a failed commit none of the copied rows are in the store, so the count goes back to
      // zero.
      Exec("ROLLBACK");
      kept = 0;
      whole = false;
    }
  }
  // Closed even when opening failed, as a handle may exist then too; closing null does nothing.
  sqlite3_close(old);
  mRepair.whole = whole;
  mRepair.rowsKept = kept;
  Log("TPfHiscores: %d rows read back from '%s' into the fresh store%s", kept, damaged.c_str(),
      whole ? "; nothing is lost" : "; the rest cannot be read");
}

TPfHiscores::~TPfHiscores() { CloseDb(); }

bool TPfHiscores::Exec(const char* sql, std::string* why) {
  char* err = nullptr;
  // sqlite3_exec stops at the first failing statement in the string. A BEGIN earlier in the same
  // string then stays open, and the caller has to roll it back.
  int rc = sqlite3_exec(mDb, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK && why) *why = err ? err : sqlite3_errstr(rc);
  sqlite3_free(err);
  return rc == SQLITE_OK;
}

bool TPfHiscores::HasColumn(const char* table, const char* column) const {
  Stmt s(mDb, "SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2");
  return s.Bind(1, std::string(table)).Bind(2, std::string(column)).Row() && s.Int(0) > 0;
}

// Opens or creates the store at path and leaves it checked, upgraded and ready in mDb. On failure
// why holds the reason, and *damaged, when given, tells whether the file itself is to blame. mDb
// may still hold a handle then, which the caller closes.
bool TPfHiscores::Open(const std::string& path, std::string& why, bool* damaged) {
  if (sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    why = mDb ? sqlite3_errmsg(mDb) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(mDb, kBusyTimeoutMs);
  // A damaged file is found here, before anything is read from it or written to it.
  {
    Stmt check(mDb, "PRAGMA integrity_check");
    int rows = 0;
    std::string verdict;
    int rc = SQLITE_OK;
    if (check) {
      // A sound file answers with exactly one row, "ok". A damaged one may give many rows, of
      // which the first is kept for the message, or make the step itself fail.
      while ((rc = sqlite3_step(check.Get())) == SQLITE_ROW)
        if (rows++ == 0) verdict = check.Text(0);
    }
    if (!check || rc != SQLITE_DONE) verdict = sqlite3_errmsg(mDb);
    if (!check || rc != SQLITE_DONE || rows != 1 || verdict != "ok") {
      // A lock or a disk error ends up here too, but is not counted as damage, so a good file is
      // not set aside just because another program holds it.
      if (damaged) *damaged = IsFaultOfTheFile(sqlite3_errcode(mDb));
      why = "integrity check failed: " + verdict;
      return false;
    }
  }
  // A file SQLite will only read (its header asks for a newer writer, or it was made
  // read-only) would take no score again: it is set aside too.
  if (sqlite3_db_readonly(mDb, "main") == 1) {
    if (damaged) *damaged = true;
    why = "the file can only be read";
    return false;
  }
  // The tables of a new store in one transaction: made whole or not at all,
  // and synced once rather than once a table.
  if (!Exec("PRAGMA synchronous=FULL;"
            "BEGIN;"
            "CREATE TABLE IF NOT EXISTS scores(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, player TEXT NOT NULL,"
            " score INTEGER NOT NULL, extra TEXT NOT NULL, sent INTEGER NOT NULL DEFAULT 0,"
            " playerkey TEXT NOT NULL DEFAULT '');"
            "CREATE TABLE IF NOT EXISTS medals(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, player TEXT NOT NULL,"
            " name TEXT NOT NULL, type INTEGER NOT NULL, extra TEXT NOT NULL, sent INTEGER NOT NULL DEFAULT 0,"
            " playerkey TEXT NOT NULL DEFAULT '');",
            &why) ||
      !Upgrade(why) ||
      !Exec("CREATE TABLE IF NOT EXISTS logins(mode TEXT NOT NULL, playerkey TEXT NOT NULL, account TEXT NOT NULL,"
            " token TEXT NOT NULL, PRIMARY KEY(mode, playerkey));"
            "COMMIT;",
            &why)) {
    // The error code is read before the rollback, which would replace it with its own.
    if (damaged) *damaged = IsFaultOfTheFile(sqlite3_errcode(mDb));
    // Autocommit is off only while a transaction is open. Some errors make SQLite roll back by
    // itself, and a second ROLLBACK would then fail.
    if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  // A damaged table definition passes the integrity check: a table without a
  // column the store reads or writes is damage as well, or no score would ever be kept.
  static const std::pair<const char*, std::vector<const char*>> kColumns[] = {
      {"scores", {"id", "mode", "player", "score", "extra", "sent", "playerkey"}},
      {"medals", {"id", "mode", "player", "name", "type", "extra", "sent", "playerkey"}},
      {"logins", {"mode", "playerkey", "account", "token"}},
  };
  // CREATE TABLE IF NOT EXISTS accepts any table of the right name, whatever its columns, so each
  // one is looked up here.
  for (const auto& [table, columns] : kColumns)
    for (const char* column : columns)
      if (!HasColumn(table, column)) {
        if (damaged) *damaged = true;
        why = std::string("the table ") + table + " has no column " + column;
        return false;
      }
  return Exec("SELECT count(*) FROM scores; SELECT count(*) FROM medals; SELECT count(*) FROM logins;", &why);
}

// A store of version 1 keyed its rows by the player's name: each keeps the key
// "~" + name until the profile hands it to that player (AdoptNamedRows).
bool TPfHiscores::Upgrade(std::string& why) {
  {
    // The block finalizes this statement before the tables are altered. A new file reports version
    // 0 and goes through the steps below too, where it finds nothing to convert and only gets its
    // version number.
    Stmt version(mDb, "PRAGMA user_version");
    if (version.Row() && version.Int(0) >= 2) return true;
  }
  for (const char* table : {"scores", "medals"}) {
    // Tables that Open has just created have the column already; only those of an older store need
    // it added.
    if (HasColumn(table, "playerkey")) continue;
    const std::string t = table;
    // A table name cannot be bound as a parameter, so it is joined into the text; it comes from
    // the fixed list above. A row of player Ann gets the key "~Ann".
    if (!Exec(("ALTER TABLE " + t + " ADD COLUMN playerkey TEXT NOT NULL DEFAULT '';"
               "UPDATE " + t + " SET playerkey = '~' || player;").c_str(), &why))
      return false;
  }
  // True for a table already keyed by playerkey and for no table at all. In the second case Open
  // creates it right after this returns.
  if (!HasColumn("logins", "player")) return Exec("PRAGMA user_version = 2", &why);
  // The primary key changes from name to playerkey, which ALTER TABLE cannot do, so the table is
  // rebuilt and its rows copied. All of it runs inside the transaction that Open began, version
  // number included, so a failure leaves the old layout in place.
  return Exec("PRAGMA user_version = 2;"
              "ALTER TABLE logins RENAME TO logins_by_name;"
              "CREATE TABLE logins(mode TEXT NOT NULL, playerkey TEXT NOT NULL, account TEXT NOT NULL,"
              " token TEXT NOT NULL, PRIMARY KEY(mode, playerkey));"
              "INSERT INTO logins(mode, playerkey, account, token)"
              " SELECT mode, '~' || player, account, token FROM logins_by_name;"
              "DROP TABLE logins_by_name;",
              &why);
}

// Makes key the owner of rows written and read from now on; name is only stored beside them. A
// call with the same key and a new name keeps the name last sent under.
void TPfHiscores::SetPlayer(const std::string& key, const std::string& name) {
  // The name sent under last was another player's.
  if (key != mKey) mFetchedName.clear();
  mKey = key;
  mPlayer = name;
}

// Runs the steps in order, all or nothing. The arguments of a step are bound as text to ?1, ?2 and
// so on, and a step must not return rows, or Run counts it as failed.
bool TPfHiscores::RunInTransaction(const char* func,
                                   const std::vector<std::pair<const char*, std::vector<std::string>>>& steps) {
  if (!mDb) return false;
  std::string why;
  // IMMEDIATE takes the write lock at the start, so waiting for another program happens here and
  // not halfway through the steps.
  if (!Exec("BEGIN IMMEDIATE", &why)) {
    Log("%s: %s", func, why.c_str());
    return false;
  }
  for (const auto& [sql, args] : steps) {
    Stmt s(mDb, sql);
    for (size_t i = 0; i < args.size(); ++i) s.Bind(static_cast<int>(i + 1), args[i]);
    if (!s.Run()) {
      Log("%s: %s", func, sqlite3_errmsg(mDb));
      if (!sqlite3_get_autocommit(mDb)) Exec("ROLLBACK");
      return false;
    }
  }
  if (!Exec("COMMIT", &why)) {
    Log("%s: %s", func, why.c_str());
    // A COMMIT that fails because the file is busy leaves the transaction open, and the next BEGIN
    // would fail on it.
    if (!sqlite3_get_autocommit(mDb)) Exec("ROLLBACK");
    return false;
  }
  return true;
}

bool TPfHiscores::ForgetPlayer(const std::string& key) {
  const bool ok = RunInTransaction("TPfHiscores::ForgetPlayer",
                                   {{"DELETE FROM scores WHERE playerkey = ?1", {key}},
                                    {"DELETE FROM medals WHERE playerkey = ?1", {key}},
                                    {"DELETE FROM logins WHERE playerkey = ?1", {key}}});
  // Later reads and writes must not go on under the key of a deleted player.
  if (key == mKey) SetPlayer("", "");
  // The request itself keeps running. The mark stops ReceiveScores and ApplyReply from touching
  // the store for this player when the answer comes.
  if (mPending && key == mPendingKey) mPendingOwnerGone = true;
  return ok;
}

bool TPfHiscores::RenamePlayer(const std::string& key, const std::string& name) {
  // The rows stay tied to the same key; only the name shown changes. Remembered logins store no
  // player name and need no update.
  if (key == mKey) mPlayer = name;
  return RunInTransaction("TPfHiscores::RenamePlayer",
                          {{"UPDATE scores SET player = ?2 WHERE playerkey = ?1", {key, name}},
                           {"UPDATE medals SET player = ?2 WHERE playerkey = ?1", {key, name}}});
}

bool TPfHiscores::HasNamedRows() const {
  // A leading '~' marks a row that still follows a name, so a player's real key must not begin
  // with that character.
  Stmt s(mDb, "SELECT EXISTS(SELECT 1 FROM scores WHERE substr(playerkey, 1, 1) = '~')"
              " OR EXISTS(SELECT 1 FROM medals WHERE substr(playerkey, 1, 1) = '~')"
              " OR EXISTS(SELECT 1 FROM logins WHERE substr(playerkey, 1, 1) = '~')");
  return s.Row() && s.Int(0) != 0;
}

// Gives the rows stored under "~" + name to key. OR REPLACE is needed for logins alone, as mode
// and playerkey are unique there: a login the player already has for that mode gives way to the
// adopted one.
bool TPfHiscores::AdoptNamedRows(const std::string& name, const std::string& key) {
  const std::string from = "~" + name;
  return RunInTransaction("TPfHiscores::AdoptNamedRows",
                          {{"UPDATE scores SET playerkey = ?2 WHERE playerkey = ?1", {from, key}},
                           {"UPDATE medals SET playerkey = ?2 WHERE playerkey = ?1", {from, key}},
                           {"UPDATE OR REPLACE logins SET playerkey = ?2 WHERE playerkey = ?1", {from, key}}});
}

bool TPfHiscores::DropNamedRows() {
  return RunInTransaction("TPfHiscores::DropNamedRows",
                          {{"DELETE FROM scores WHERE substr(playerkey, 1, 1) = '~'", {}},
                           {"DELETE FROM medals WHERE substr(playerkey, 1, 1) = '~'", {}},
                           {"DELETE FROM logins WHERE substr(playerkey, 1, 1) = '~'", {}}});
}

void TPfHiscores::SetLogin(int kind, const std::string& text) {
  // There is no separate key on this path, so the text serves as both key and name.
  if (kind == kLoginPlayer) SetPlayer(text, text);
  if (kind == kLoginGameMode) mMode = text;
}

bool TPfHiscores::AddLocalScore(int score, bool bestOnly, const std::string& extra) {
  if (!mDb) return false;
  if (bestOnly) {
    int best = 0;
    // False here means that nothing was recorded, not that writing failed. An equal score is
    // refused too: with a best of 500, another 500 is dropped, while 510 replaces the player's
    // rows for this mode.
    if (GetRequestStatus(kQueryLocalScore, &best) && best >= score) return false;
    Stmt drop(mDb, "DELETE FROM scores WHERE mode = ?1 AND playerkey = ?2");
    drop.Bind(1, mMode).Bind(2, mKey).Run();
  }
  // The sent column is left to its default of 0, so a new score is eligible for submission.
  Stmt add(mDb, "INSERT INTO scores(mode, player, score, extra, playerkey) VALUES(?1, ?2, ?3, ?4, ?5)");
  bool ok = add.Bind(1, mMode).Bind(2, mPlayer).Bind(3, score).Bind(4, extra).Bind(5, mKey).Run();
  if (!ok) Log("TPfHiscores::AddLocalScore: cannot record a score: %s", sqlite3_errmsg(mDb));
  return ok;
}

int TPfHiscores::GetScoreCount(bool local) const {
  if (!local) return static_cast<int>(mFetched.size());
  // Counts the scores of all players in the mode, matching the list that GetScore walks through.
  Stmt s(mDb, "SELECT count(*) FROM scores WHERE mode = ?1");
  return s.Bind(1, mMode).Row() ? s.Int(0) : 0;
}

bool TPfHiscores::GetScore(bool local, int index, THiscoreRow& out) const {
  if (index < 0) return false;
  if (!local) {
    if (index >= static_cast<int>(mFetched.size())) return false;
    out = mFetched[static_cast<size_t>(index)];
    return true;
  }
  // Equal scores are ordered by id, so the earlier one comes first and the order is the same on
  // every call. Ranks are plain positions: 900, 700, 700 get 1, 2 and 3.
  Stmt s(mDb, "SELECT player, score, playerkey FROM scores WHERE mode = ?1 ORDER BY score DESC, id ASC"
              " LIMIT 1 OFFSET ?2");
  if (!s.Bind(1, mMode).Bind(2, index).Row()) return false;
  out.rank = index + 1;
  out.name = s.Text(0);
  out.score = s.Int(1);
  // Compared by key, not by name, so two players who share a name are still told apart.
  out.flag = s.Text(2) != mKey;
  return true;
}

bool TPfHiscores::AddLocalMedal(const std::string& name, int type, const std::string& extra) {
  Stmt add(mDb, "INSERT INTO medals(mode, player, name, type, extra, playerkey) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  bool ok = add.Bind(1, mMode).Bind(2, mPlayer).Bind(3, name).Bind(4, type).Bind(5, extra).Bind(6, mKey).Run();
  // Without a database there is no error text to show, so nothing is logged.
  if (!ok && mDb) Log("TPfHiscores::AddLocalMedal: cannot record medal '%s': %s", name.c_str(), sqlite3_errmsg(mDb));
  return ok;
}

int TPfHiscores::GetLocalMedalCount() const {
  Stmt s(mDb, "SELECT count(*) FROM medals WHERE mode = ?1 AND playerkey = ?2");
  return s.Bind(1, mMode).Bind(2, mKey).Row() ? s.Int(0) : 0;
}

bool TPfHiscores::GetLocalMedal(int index, TMedalEntry& out) const {
  if (index < 0) return false;
  // Index counts from 0 in the order earned, for the current player and mode only.
  Stmt s(mDb, "SELECT name, type, mode, extra FROM medals WHERE mode = ?1 AND playerkey = ?2 ORDER BY id"
              " LIMIT 1 OFFSET ?3");
  if (!s.Bind(1, mMode).Bind(2, mKey).Bind(3, index).Row()) return false;
  out = {s.Text(0), s.Int(1), s.Text(2), s.Text(3)};
  return true;
}

int TPfHiscores::GetUnsentMedalCount() const {
  Stmt s(mDb, "SELECT count(*) FROM medals WHERE mode = ?1 AND playerkey = ?2 AND sent = 0");
  return s.Bind(1, mMode).Bind(2, mKey).Row() ? s.Int(0) : 0;
}

bool TPfHiscores::GetRequestStatus(int query, int* value) const {
  // Cleared first, so a caller that ignores a false result reads 0.
  if (value) *value = 0;
  if (query == kQueryFetchedRank) {
    // The rank sent by the service wins, as it also covers a player below the rows fetched.
    // Otherwise the rows are searched for the name last submitted under, or the player's own name
    // if there was none.
    if (mFetchedOwnRank > 0) {
      if (value) *value = mFetchedOwnRank;
      return true;
    }
    const std::string& who = mFetchedName.empty() ? mPlayer : mFetchedName;
    for (const THiscoreRow& row : mFetched) {
      if (row.name == who) {
        if (value) *value = row.rank;
        return true;
      }
    }
    return false;
  }
  if (query != kQueryEligible && query != kQueryLocalScore) return false;
  // With 300 already sent and 200 not, the eligible score is 200 and the best local score 300.
  Stmt s(mDb, query == kQueryEligible
                  ? "SELECT max(score) FROM scores WHERE mode = ?1 AND playerkey = ?2 AND sent = 0"
                  : "SELECT max(score) FROM scores WHERE mode = ?1 AND playerkey = ?2");
  // max() answers one row, NULL when the player has no score.
  if (!s.Bind(1, mMode).Bind(2, mKey).Row() || s.Null(0)) return false;
  if (value) *value = s.Int(0);
  return true;
}

bool TPfHiscores::Remembered(std::string& account, std::string& token) const {
  Stmt s(mDb, "SELECT account, token FROM logins WHERE mode = ?1 AND playerkey = ?2");
  if (!s.Bind(1, mMode).Bind(2, mKey).Row()) return false;
  account = s.Text(0);
  token = s.Text(1);
  return !account.empty();
}

// Mode and key are passed in rather than taken from the current player, because a token can arrive
// after the player or mode has changed.
bool TPfHiscores::StoreLogin(const std::string& mode, const std::string& key, const std::string& account,
                             const std::string& token) {
  Stmt keep(mDb, "INSERT OR REPLACE INTO logins(mode, playerkey, account, token) VALUES(?1, ?2, ?3, ?4)");
  const bool ok = keep.Bind(1, mode).Bind(2, key).Bind(3, account).Bind(4, token).Run();
  if (!ok && mDb) Log("TPfHiscores: cannot remember the login: %s", sqlite3_errmsg(mDb));
  return ok;
}

bool TPfHiscores::RememberLogin(const std::string& account, const std::string& token) {
  if (account.empty() || token.empty()) return false;
  return StoreLogin(mMode, mKey, account, token);
}

bool TPfHiscores::ForgetLogin() {
  Stmt forget(mDb, "DELETE FROM logins WHERE mode = ?1 AND playerkey = ?2");
  return forget.Bind(1, mMode).Bind(2, mKey).Run();
}

bool TPfHiscores::GetRememberedLogin(std::string& account, std::string& password) const {
  // Only a token is stored, so there is no password to return. The caller gets the account, and an
  // empty password given to SubmitScore together with remember then selects the token.
  password.clear();
  std::string token;
  if (!Remembered(account, token)) {
    account.clear();
    return false;
  }
  return true;
}

void TPfHiscores::StartRequest(THiscoreRequest request) {
  // The player, mode and account are noted now, since the answer comes later and must be credited
  // to them even if SetPlayer or SetLogin is called in between.
  mPending = true;
  mPendingKind = request.kind;
  mPendingAccount = request.account;
  mPendingRemember = request.remember;
  mPendingKey = mKey;
  mPendingMode = mMode;
  mPendingOwnerGone = false;
  mPendingUsedToken = request.secretIsToken;
  mFailNow = false;
  request.url = GetConfig("hiscoreurl");
  request.caFile = GetConfig("hiscoreca");
  request.gameMode = mMode;
  request.player = mPlayer;
  if (request.url.empty()) {
    // The failure is not returned here but handed out by the next ReceiveScores, so callers deal
    // with it like any other failed request.
    mFailNow = true;
    mFailText = "No online score service is set up (setting \"hiscoreurl\"): scores stay on this computer.";
  } else if (mService) {
    mService->Begin(request);
  }
  // The service took its copy; this one goes now rather than whenever the heap reuses it.
  volatile char* secret = request.secret.data();
  // Nothing reads this buffer again, so plain writes could be optimized away; writes through a
  // volatile pointer are kept.
  for (size_t i = 0; i < request.secret.size(); ++i) secret[i] = 0;
}

bool TPfHiscores::RequestCategories() {
  THiscoreRequest r;
  r.kind = THiscoreRequest::kCategories;
  StartRequest(std::move(r));
  return true;
}

bool TPfHiscores::RequestScores(int category) {
  THiscoreRequest r;
  r.kind = THiscoreRequest::kScores;
  r.category = category;
  // Without ids from the service the number itself is sent: category 2 goes out as "2".
  r.categoryId = category >= 0 && category < static_cast<int>(mCategoryIds.size())
                     ? mCategoryIds[static_cast<size_t>(category)]
                     : std::to_string(category);
  // The rank asked for is of the name this player last sent under.
  std::string account, token;
  // Failing a submitted name, the remembered account is used, and the player's own name comes
  // last.
  r.rankFor = !mFetchedName.empty() ? mFetchedName : Remembered(account, token) ? account : mPlayer;
  StartRequest(std::move(r));
  return true;
}

bool TPfHiscores::SubmitScore(const std::string& user, const std::string& password, bool remember, int kind) {
  THiscoreRequest r;
  r.kind = kind == kSubmitMedalsKind ? THiscoreRequest::kSubmitMedals : THiscoreRequest::kSubmitScore;
  r.account = user;
  r.remember = remember;
  r.secret = password;
  std::string account, token;
  if (Remembered(account, token)) {
    // An empty password stands for the saved token only when the player still wants to be
    // remembered and the account is the same. Turning remember off for that account deletes the
    // saved login, and a submission under another account leaves it alone.
    if (password.empty() && remember && user == account) {
      r.secret = token;
      r.secretIsToken = true;
    } else if (!remember && user == account) {
      ForgetLogin();
    }
  }
  if (r.kind == THiscoreRequest::kSubmitMedals) {
    // Only medals not yet sent go out, oldest first.
    Stmt s(mDb, "SELECT name, type, mode, extra FROM medals WHERE mode = ?1 AND playerkey = ?2 AND sent = 0"
                " ORDER BY id");
    s.Bind(1, mMode).Bind(2, mKey);
    while (s.Row()) r.medals.push_back({s.Text(0), s.Int(1), s.Text(2), s.Text(3)});
  } else {
    // Takes the best score not yet sent, which need not be the one just played.
    GetRequestStatus(kQueryEligible, &r.score);
  }
  // Later rank lookups use this name, as the service lists the player under the account and not
  // under the local name.
  mFetchedName = user;
  StartRequest(std::move(r));
  return true;
}

// Meant to be called repeatedly while a request runs. A result is handed out once, after which
// kIdle is returned; error is written only on failure and qualified only on success.
int TPfHiscores::ReceiveScores(std::string& error, bool& qualified) {
  if (!mPending) return kIdle;
  if (mFailNow) {
    mPending = mFailNow = false;
    error = mFailText;
    return kFailed;
  }
  THiscoreReply reply;
  int status = mService ? mService->Poll(reply) : static_cast<int>(THiscoreService::kFailed);
  if (status == THiscoreService::kRunning) return kRunning;
  mPending = false;
  if (status != THiscoreService::kDone) {
    // A rejection counts only if this request was sent with the saved token. After a typed
    // password the saved login is left as it is.
    if (reply.tokenRejected && mPendingUsedToken) {
      // The player is asked for the password again: no saved sign-in is offered.
      if (!mPendingOwnerGone) {
        // ForgetLogin is not used here because it works on the current player and mode, which may
        // no longer be those of the request.
        Stmt forget(mDb, "DELETE FROM logins WHERE mode = ?1 AND playerkey = ?2");
        forget.Bind(1, mPendingMode).Bind(2, mPendingKey).Run();
      }
      error = "Your saved sign-in for " + CleanServiceText(mPendingAccount, kMaxServiceName) +
              " is no longer accepted. Please type your password and send again.";
      return kFailed;
    }
    error = CleanServiceText(reply.error.empty() ? "The score service gave no answer." : reply.error,
                             kMaxServiceError);
    return kFailed;
  }
  qualified = reply.qualified;
  ApplyReply(reply);
  return kDone;
}

void TPfHiscores::ApplyReply(const THiscoreReply& reply) {
  switch (mPendingKind) {
    case THiscoreRequest::kCategories:
      mCategories.clear();
      mCategoryIds.clear();
      for (const std::string& c : reply.categories) mCategories.push_back(CleanServiceText(c, kMaxServiceName));
      // The ids are taken only when there is one for each name. Otherwise the list stays empty and
      // RequestScores falls back to the number.
      if (reply.categoryIds.size() == reply.categories.size()) mCategoryIds = reply.categoryIds;
      break;
    case THiscoreRequest::kScores:
      mFetched = reply.rows;
      mFetchedOwnRank = reply.ownRank;
      // Names are cleaned once on arrival, so GetScore and the rank search both see the cleaned
      // form.
      for (THiscoreRow& row : mFetched) row.name = CleanServiceText(row.name, kMaxServiceName);
      break;
    case THiscoreRequest::kSubmitScore:
    case THiscoreRequest::kSubmitMedals: {
      // What the reply says belongs to the player who submitted, whoever is current now;
      // a player deleted meanwhile gets nothing back.
      if (mPendingOwnerGone) break;
      // Marks all rows of that player and mode, not just the one submitted: once 500 is sent, a
      // lower 300 is no longer eligible either.
      Stmt sent(mDb, mPendingKind == THiscoreRequest::kSubmitScore
                         ? "UPDATE scores SET sent = 1 WHERE mode = ?1 AND playerkey = ?2"
                         : "UPDATE medals SET sent = 1 WHERE mode = ?1 AND playerkey = ?2");
      sent.Bind(1, mPendingMode).Bind(2, mPendingKey).Run();
      if (mPendingRemember && !reply.token.empty() && !mPendingAccount.empty())
        StoreLogin(mPendingMode, mPendingKey, mPendingAccount, reply.token);
      break;
    }
  }
}

bool TPfHiscores::GetCategoryName(int index, std::string& out) const {
  if (index < 0 || index >= static_cast<int>(mCategories.size())) return false;
  out = mCategories[static_cast<size_t>(index)];
  return true;
}

void TPfHiscores::SetService(std::unique_ptr<THiscoreService> service) {
  // A request still running belonged to the old service, so its answer is given up and
  // ReceiveScores returns to kIdle.
  mService = std::move(service);
  mPending = mFailNow = false;
}

// Makes text from the service fit to show: control characters become blanks, broken UTF-8 becomes
// '?', and the result is at most max bytes long without ending inside a character.
std::string TPfHiscores::CleanServiceText(const std::string& text, size_t max) {
  std::string out;
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = byte(i);
    if (c < 0x80) {
      out.push_back(c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c));
      ++i;
      continue;
    }
    // A well-formed UTF-8 sequence is kept whole; a broken one becomes '?'.
    const size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool ok = n != 0 && i + n <= text.size();
    unsigned cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; ok && k < n; ++k) {
      ok = (byte(i + k) & 0xC0) == 0x80;
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The smallest code point allowed for each length, which rules out overlong forms: C0 80
    // decodes to 0, below 0x80. Surrogates and values above 0x10FFFF are refused as well.
    static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && cp >= kMin[n] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    if (!ok) {
      out.push_back('?');
      // Only one byte is skipped, so a valid character right after a broken lead byte is still
      // found.
      ++i;
      continue;
    }
    // C1 controls show as nothing useful: a blank, like the others.
    if (cp < 0xA0) out.push_back(' ');
    else out.append(text, i, n);
    i += n;
  }
  if (out.size() <= max) return out;
  // With max 5, "abcd" followed by C3 A9 has a continuation byte at index 5, so the cut moves back
  // to 4 and "abcd" remains.
  size_t cut = max;
  // Never split a UTF-8 sequence: back up over continuation bytes to the lead byte.
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
  out.resize(cut);
  return out;
}

}  // namespace engine
