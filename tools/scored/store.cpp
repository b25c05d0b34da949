// Schema:
//   accounts(id, name UNIQUE NOCASE, pwhash, fails, wait_until, created)
//   tokens(hash, account, expires)                 the BLAKE2b digest of each token handed out
//   scores(id, mode, who, name, score, at)         every accepted submission
//   bests(mode, who, name, best, at)               each player's best, for the top list
//   medals(mode, who, name, medal, type, extra, at) each medal once per player
// "who" is "a:<account id>" or "n:<anonymous name>".
#include "tools/scored/store.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <unordered_map>

namespace scored {

namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr int64_t kRememberedTokenSeconds = 180LL * 24 * 3600;
constexpr int64_t kSessionTokenSeconds = 3600;
constexpr int kFreeFailures = 3;          // failed sign-ins before each try must wait
constexpr int64_t kMaxWaitSeconds = 900;  // the longest wait between tries
constexpr int64_t kWeekSeconds = 7LL * 24 * 3600;

// One SQLite handle with its cache of prepared statements, both owned here. With
// SQLITE_OPEN_NOMUTEX SQLite does not lock the handle, so two threads must not use it at once;
// Store::Lease sees to that by giving it to one call at a time.
class Connection {
 public:
  explicit Connection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      std::string why = db ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close(db);
      throw std::runtime_error("cannot open the store '" + path + "': " + why);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // synchronous and foreign_keys belong to the connection and have to be set on each new one.
    // WAL mode stays with the file and lets reads go on during a write.
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  }
  ~Connection() {
    // sqlite3_close refuses to close while prepared statements remain, so they are finalized
    // first.
    for (auto& [sql, stmt] : cache) sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  // Each statement is prepared once per connection and reset after each use.
  sqlite3_stmt* Prepare(const char* sql) {
    // The key is a copy of the SQL text, so a query put together at run time, as in Top, is found
    // again too. Two live Stmt objects with the same text on one connection would share one
    // statement and disturb each other's position.
    auto it = cache.find(sql);
    if (it != cache.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db));
    cache.emplace(sql, stmt);
    return stmt;
  }
  void Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::string why = err ? err : sqlite3_errmsg(db);
      sqlite3_free(err);
      throw std::runtime_error("store: " + why);
    }
  }
  sqlite3* db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> cache;
};

// Borrows a cached statement for one scope. The cache keeps owning it; the destructor resets it
// and clears its values, which ends its read of the database and leaves nothing bound for the next
// user.
class Stmt {
 public:
  Stmt(Connection& c, const char* sql) : mDb(c.db), mS(c.Prepare(sql)) {}
  ~Stmt() {
    sqlite3_reset(mS);
    sqlite3_clear_bindings(mS);
  }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  // A name that the SQL does not contain is skipped silently. Top relies on this when it binds
  // :since to tables that have no such parameter. A misspelt name goes unnoticed as well, and its
  // parameter stays NULL.
  Stmt& Bind(const char* name, const std::string& v) {
    if (int i = sqlite3_bind_parameter_index(mS, name))
      sqlite3_bind_text(mS, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Stmt& Bind(const char* name, int64_t v) {
    if (int i = sqlite3_bind_parameter_index(mS, name)) sqlite3_bind_int64(mS, i, v);
    return *this;
  }
  Stmt& BindBlob(const char* name, const unsigned char* p, size_t n) {
    if (int i = sqlite3_bind_parameter_index(mS, name)) sqlite3_bind_blob(mS, i, p, static_cast<int>(n), SQLITE_TRANSIENT);
    return *this;
  }
  // True with a row ready to read, false at the end. Any other result, such as a lock still held
  // after the busy timeout or a broken constraint, is thrown.
  bool Row() {
    int rc = sqlite3_step(mS);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(mDb));
    return false;
  }
  void Run() { Row(); }
  // Needed before new values are bound, because SQLite refuses to bind to a statement that has
  // been stepped and not reset. Bound values stay.
  void Reset() { sqlite3_reset(mS); }
  int64_t Int(int c) const { return sqlite3_column_int64(mS, c); }
  bool Null(int c) const { return sqlite3_column_type(mS, c) == SQLITE_NULL; }
  std::string Text(int c) const {
    const unsigned char* t = sqlite3_column_text(mS, c);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(mS, c))) : "";
  }

 private:
  sqlite3* mDb;
  sqlite3_stmt* mS;
};

// Decodes one UTF-8 character at i; false for a malformed or overlong sequence.
bool NextChar(const std::string& s, size_t& i, uint32_t& cp) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  // The lead byte gives the length: 0xC3 starts with the bits 110, so two bytes; a continuation
  // byte such as 0xA9 cannot lead and gives 0. C3 A9 decodes to (3 << 6) | 0x29 = 0xE9.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return false;
  cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // The smallest code point for a sequence of n bytes. C0 AF would decode to 0x2F, below 0x80, and
  // is refused, so that a character has one spelling in bytes. Surrogates and values above
  // 0x10FFFF are refused too.
  static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += n;
  return true;
}

std::string Hex(const unsigned char* p, size_t n) {
  // sodium_bin2hex also writes a terminating zero, which lands on the string's own terminator;
  // hence size() + 1.
  std::string out(n * 2, '0');
  sodium_bin2hex(out.data(), out.size() + 1, p, n);
  return out;
}

struct TokenHash {
  unsigned char bytes[crypto_generichash_BYTES];
};

TokenHash HashToken(const std::string& token) {
  TokenHash h;
  crypto_generichash(h.bytes, sizeof h.bytes, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                     nullptr, 0);
  return h;
}

// fails includes the try being made. 1 and 2 give no wait, 3 gives 1 second, 4 gives 2, 12 gives
// 512, and 13 would give 1024 but is cut to 900. The shift stops at 20 so that a long run of
// failures cannot overflow it.
int64_t WaitAfter(int64_t fails) {
  if (fails < kFreeFailures) return 0;
  int64_t shift = std::min<int64_t>(fails - kFreeFailures, 20);
  return std::min<int64_t>(int64_t{1} << shift, kMaxWaitSeconds);
}

// The prefix keeps the two kinds apart: an anonymous player called "a:7" gets "n:a:7", not the key
// of account 7.
std::string Who(const Author& a) { return a.account ? "a:" + std::to_string(a.account) : "n:" + a.name; }

}  // namespace

std::string CheckName(const std::string& name) {
  if (name.empty()) return "A name is needed.";
  size_t chars = 0;
  for (size_t i = 0; i < name.size();) {
    uint32_t cp = 0;
    if (!NextChar(name, i, cp)) return "The name is not valid text.";
    // Control characters, line and paragraph separators, zero-width characters, direction marks
    // and the byte order mark: with these, two names could look alike and yet differ.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x200B && cp <= 0x200F) ||
        (cp >= 0x202A && cp <= 0x202E) || cp == 0xFEFF)
      return "The name holds a character that cannot be shown.";
    if (cp == '<' || cp == '>' || cp == '&' || cp == '"' || cp == '\\')
      return "Names may not hold < > & \" or \\.";
    // Counts code points, not bytes: 24 two-byte letters take 48 bytes and pass.
    if (++chars > kMaxNameChars) return "The name is longer than 24 characters.";
  }
  if (name.front() == ' ' || name.back() == ' ') return "A name may not start or end with a space.";
  return "";
}

std::string CheckMode(const std::string& mode) {
  if (mode.empty() || mode.size() > kMaxModeBytes) return "Unknown game mode.";
  for (unsigned char c : mode)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return "Unknown game mode.";
  return "";
}

std::string CheckMedalName(const std::string& name) {
  if (name.empty() || name.size() > kMaxMedalNameBytes) return "An award name is empty or too long.";
  for (unsigned char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
          c == '.' || c == ' '))
      return "An award name holds a character that is not allowed.";
  return "";
}

std::string CheckExtra(const std::string& extra) {
  if (extra.size() > kMaxMedalExtraBytes) return "An award's extra data is too long.";
  for (size_t i = 0; i < extra.size();) {
    uint32_t cp = 0;
    if (!NextChar(extra, i, cp) || cp < 0x20 || cp == 0x7F) return "An award's extra data is not plain text.";
  }
  return "";
}

// The ids have to match the branches in Store::Top; one listed here without a branch there would
// be answered as unknown.
const std::vector<Category>& Categories() {
  static const std::vector<Category> kList = {
      {"best", "Best scores"}, {"week", "This week"}, {"awards", "Most awards"}};
  return kList;
}


// One write: the transaction commits at Commit or rolls back when left early.
class Txn {
 public:
  explicit Txn(sqlite3* db) : mDb(db) {
    char* err = nullptr;
    // IMMEDIATE takes SQLite's write lock at the start. A plain BEGIN would take it at the first
    // write, and that step could fail as busy after the method had already read values it depends
    // on.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, &err) != SQLITE_OK) {
      std::string why = err ? err : sqlite3_errmsg(db);
      sqlite3_free(err);
      throw std::runtime_error("store: cannot begin a write: " + why);
    }
  }
  ~Txn() {
    if (mOpen) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    // mOpen stays true when the commit fails, so the destructor still rolls back.
    if (sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("store: cannot commit: ") + sqlite3_errmsg(mDb));
    mOpen = false;
  }

 private:
  sqlite3* mDb;
  bool mOpen = true;
};

class Store::Conn : public Connection {
 public:
  using Connection::Connection;
};

// A pooled connection for one call, given back however the call ends.
class Store::Lease {
 public:
  // Declared before the statements and transactions of a call, so that they are destroyed first
  // and the connection goes back idle; another thread may take it at once.
  explicit Lease(Store& s) : mStore(s), mConn(s.Take()) {}
  ~Lease() { mStore.Give(std::move(mConn)); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  Conn* operator->() const { return mConn.get(); }
  Conn& Get() const { return *mConn; }

 private:
  Store& mStore;
  std::unique_ptr<Conn> mConn;
};

Store::Store(const std::string& path) : mPath(path) {
  // Has to run before the other libsodium calls. A result of 1 means it was already started and is
  // no error.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  auto c = std::make_unique<Conn>(path);
  std::lock_guard<std::mutex> w(mWriteLock);
  // One transaction for the whole schema, and IF NOT EXISTS throughout, so opening an existing
  // file keeps its data and a failure partway does not leave half the tables.
  c->Exec(
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS accounts(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE NOCASE,"
      " pwhash TEXT NOT NULL, fails INTEGER NOT NULL DEFAULT 0, wait_until INTEGER NOT NULL DEFAULT 0,"
      " created INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS tokens(hash BLOB PRIMARY KEY, account INTEGER NOT NULL REFERENCES accounts(id),"
      " expires INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS scores(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, who TEXT NOT NULL,"
      " name TEXT NOT NULL, score INTEGER NOT NULL, at INTEGER NOT NULL);"
      "CREATE INDEX IF NOT EXISTS scores_recent ON scores(mode, at);"
      "CREATE TABLE IF NOT EXISTS bests(mode TEXT NOT NULL, who TEXT NOT NULL, name TEXT NOT NULL,"
      " best INTEGER NOT NULL, at INTEGER NOT NULL, PRIMARY KEY(mode, who));"
      "CREATE INDEX IF NOT EXISTS bests_order ON bests(mode, best DESC, at);"
      "CREATE INDEX IF NOT EXISTS bests_name ON bests(mode, name);"
      "CREATE TABLE IF NOT EXISTS medals(mode TEXT NOT NULL, who TEXT NOT NULL, name TEXT NOT NULL,"
      " medal TEXT NOT NULL, type INTEGER NOT NULL, extra TEXT NOT NULL, at INTEGER NOT NULL,"
      " PRIMARY KEY(mode, who, medal));"
      "COMMIT;");
  Give(std::move(c));
}

Store::~Store() = default;

std::unique_ptr<Store::Conn> Store::Take() {
  {
    std::lock_guard<std::mutex> g(mPoolLock);
    if (!mPool.empty()) {
      auto c = std::move(mPool.back());
      mPool.pop_back();
      return c;
    }
  }
  // Opened outside the pool lock, so a slow open does not hold up other calls. The pool grows to
  // the largest number of calls that ran at once and does not shrink.
  return std::make_unique<Conn>(mPath);
}

void Store::Give(std::unique_ptr<Conn> c) {
  std::lock_guard<std::mutex> g(mPoolLock);
  mPool.push_back(std::move(c));
}

int64_t Store::Now() const {
  if (mFixedNow) return mFixedNow;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}


// Signs in, or creates the account when the name is new. It works in three stages: a short write
// that counts the try, the slow password hash with no lock held, and a second write that stores
// the token. The lock is dropped in between so that one sign-in does not hold up other writers.
LoginResult Store::Login(const std::string& account, const std::string& password, bool remember) {
  LoginResult out;
  Lease c(*this);
  Connection& conn = c.Get();
  sqlite3* db = conn.db;
  const int64_t now = Now();
  int64_t id = 0;
  std::string pwhash;
  {
    // Count the try before the slow check so that tries made side by side
    // wait their turn as well; a good password forgives it.
    std::lock_guard<std::mutex> w(mWriteLock);
    Txn t(db);
    Stmt s(conn, "SELECT id, pwhash, fails, wait_until FROM accounts WHERE name = :name");
    s.Bind(":name", account);
    if (s.Row()) {
      id = s.Int(0);
      pwhash = s.Text(1);
      const int64_t fails = s.Int(2), waitUntil = s.Int(3);
      // A refused try is not counted: leaving here rolls the transaction back. With wait_until
      // 1010 and now 1003 the answer is 7 seconds.
      if (waitUntil > now) {
        out.outcome = LoginResult::kSlowDown;
        out.retryAfter = static_cast<int>(waitUntil - now);
        return out;
      }
      Stmt count(conn, "UPDATE accounts SET fails = fails + 1, wait_until = :until WHERE id = :id");
      // The third failure in a row is the first to set a time in the future. For the first two,
      // wait_until equals now, which the test above lets through.
      count.Bind(":until", now + WaitAfter(fails + 1)).Bind(":id", id).Run();
      t.Commit();
    }
  }
  if (id) {
    // On a mismatch the count from the first write stays. The stored string carries its own salt
    // and cost settings, so changing the limits below does not affect existing accounts.
    if (crypto_pwhash_str_verify(pwhash.c_str(), password.data(), password.size()) != 0) {
      out.outcome = LoginResult::kWrongPassword;
      return out;
    }
  } else {
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
      return out;  // out of memory
    }
    pwhash = hashed;
  }

  unsigned char raw[32];
  randombytes_buf(raw, sizeof raw);
  out.token = Hex(raw, sizeof raw);
  sodium_memzero(raw, sizeof raw);
  const TokenHash th = HashToken(out.token);
  {
    std::lock_guard<std::mutex> w(mWriteLock);
    Txn t(db);
    if (!id) {
      // The name column is unique without regard to ASCII case. Two first sign-ins can both get
      // here with id 0; the second insert is then ignored and changes no row.
      Stmt make(conn, "INSERT OR IGNORE INTO accounts(name, pwhash, created) VALUES(:name, :hash, :now)");
      make.Bind(":name", account).Bind(":hash", pwhash).Bind(":now", now).Run();
      if (sqlite3_changes(db) == 0) {
        // Made by another first login in the meantime: that password holds.
        out.token.clear();
        out.outcome = LoginResult::kWrongPassword;
        return out;
      }
      id = sqlite3_last_insert_rowid(db);
      out.created = true;
    } else {
      Stmt ok(conn, "UPDATE accounts SET fails = 0, wait_until = 0 WHERE id = :id");
      ok.Bind(":id", id).Run();
    }
    // Uses <= where Authenticate asks for >, so a token that still works is never deleted here.
    Stmt drop(conn, "DELETE FROM tokens WHERE account = :id AND expires <= :now");
    drop.Bind(":id", id).Bind(":now", now).Run();
    Stmt keep(conn, "INSERT INTO tokens(hash, account, expires) VALUES(:hash, :id, :expires)");
    keep.BindBlob(":hash", th.bytes, sizeof th.bytes)
        .Bind(":id", id)
        .Bind(":expires", now + (remember ? kRememberedTokenSeconds : kSessionTokenSeconds))
        .Run();
    t.Commit();
  }
  out.outcome = LoginResult::kOk;
  return out;
}

std::optional<Author> Store::Authenticate(const std::string& token) {
  // Tokens handed out have 64 characters, so the limit turns away long input before hashing. An
  // empty token is what BearerToken gives for an unusable header.
  if (token.empty() || token.size() > 128) return std::nullopt;
  const TokenHash th = HashToken(token);
  Lease c(*this);
  std::optional<Author> out;
  {
    Stmt s(c.Get(),
           "SELECT a.id, a.name FROM tokens t JOIN accounts a ON a.id = t.account"
           " WHERE t.hash = :hash AND t.expires > :now");
    s.BindBlob(":hash", th.bytes, sizeof th.bytes).Bind(":now", Now());
    if (s.Row()) out = Author{s.Int(0), s.Text(1)};
  }
  return out;
}

namespace {
// An anonymous name may not pass for an account.
bool NameOfAccount(Connection& conn, const Author& who) {
  // Has to be called inside the caller's write transaction: otherwise an account of that name
  // could appear between this test and the insert. The comparison ignores ASCII case, like the
  // column.
  if (who.account) return false;
  Stmt s(conn, "SELECT 1 FROM accounts WHERE name = :name");
  return s.Bind(":name", who.name).Row();
}
}  // namespace

std::optional<Store::Submitted> Store::SubmitScore(const std::string& mode, const Author& who, int score) {
  Lease c(*this);
  Connection& conn = c.Get();
  sqlite3* db = conn.db;
  const std::string key = Who(who);
  const int64_t now = Now();
  bool best = true;
  {
    std::lock_guard<std::mutex> w(mWriteLock);
    Txn t(db);
    if (NameOfAccount(conn, who)) return std::nullopt;
    Stmt prev(conn, "SELECT best FROM bests WHERE mode = :mode AND who = :who");
    prev.Bind(":mode", mode).Bind(":who", key);
    // An equal score does not count as better, so the entry keeps its earlier time, which decides
    // ties in the best list.
    if (prev.Row()) best = score > prev.Int(0);
    Stmt add(conn, "INSERT INTO scores(mode, who, name, score, at) VALUES(:mode, :who, :name, :score, :now)");
    add.Bind(":mode", mode).Bind(":who", key).Bind(":name", who.name).Bind(":score", score).Bind(":now", now).Run();
    if (best) {
      Stmt up(conn,
              "INSERT INTO bests(mode, who, name, best, at) VALUES(:mode, :who, :name, :score, :now)"
              " ON CONFLICT(mode, who) DO UPDATE SET best = excluded.best, name = excluded.name, at = excluded.at");
      up.Bind(":mode", mode).Bind(":who", key).Bind(":name", who.name).Bind(":score", score).Bind(":now", now).Run();
    }
    t.Commit();
  }
  Submitted out;
  {
    // Bests above the score, plus one: with 900, 700 and 700 stored, 700 ranks second. It is read
    // after the commit and without the write lock, so a submission from another thread may already
    // be counted.
    Stmt rank(conn, "SELECT count(*) FROM bests WHERE mode = :mode AND best > :score");
    rank.Bind(":mode", mode).Bind(":score", score);
    out.rank = rank.Row() ? static_cast<int>(rank.Int(0)) + 1 : 0;
  }
  out.qualified = best && out.rank > 0 && out.rank <= kTableSize;
  return out;
}

std::optional<int> Store::SubmitMedals(const std::string& mode, const Author& who, const std::vector<Medal>& medals) {
  Lease c(*this);
  Connection& conn = c.Get();
  sqlite3* db = conn.db;
  int added = 0;
  {
    std::lock_guard<std::mutex> w(mWriteLock);
    Txn t(db);
    if (NameOfAccount(conn, who)) return std::nullopt;
    // The primary key (mode, who, medal) makes OR IGNORE skip a medal the player already has, and
    // sqlite3_changes is then 0. Of three medals with one known, added becomes 2.
    Stmt add(conn,
             "INSERT OR IGNORE INTO medals(mode, who, name, medal, type, extra, at)"
             " VALUES(:mode, :who, :name, :medal, :type, :extra, :now)");
    for (const Medal& m : medals) {
      add.Reset();
      add.Bind(":mode", mode).Bind(":who", Who(who)).Bind(":name", who.name).Bind(":medal", m.name)
          .Bind(":type", m.type).Bind(":extra", m.extra).Bind(":now", Now());
      add.Run();
      added += sqlite3_changes(db);
    }
    t.Commit();
  }
  return added;
}

std::optional<TopList> Store::Top(const std::string& mode, const std::string& category, const std::string& player,
                                  int limit) {
  // Each category is a table of (who, name, value, at) for the mode.
  std::string table;
  if (category == "best") {
    table = "SELECT who, name, best AS v, at FROM bests WHERE mode = :mode";
  } else if (category == "week") {
    table =
        "SELECT who, max(name) AS name, max(score) AS v, min(at) AS at FROM scores"
        " WHERE mode = :mode AND at >= :since GROUP BY who";
  } else if (category == "awards") {
    table = "SELECT who, max(name) AS name, count(*) AS v, max(at) AS at FROM medals WHERE mode = :mode GROUP BY who";
  } else {
    return std::nullopt;
  }
  limit = std::clamp(limit, 1, kMaxListRows);
  Lease c(*this);
  TopList out;
  {
    Stmt rows(c.Get(), ("WITH t AS (" + table + ") SELECT name, v FROM t ORDER BY v DESC, at ASC LIMIT :limit").c_str());
    rows.Bind(":mode", mode).Bind(":since", Now() - kWeekSeconds).Bind(":limit", static_cast<int64_t>(limit));
    // Counts the rows read, while r.rank repeats on ties: values 50, 40, 40, 30 get ranks 1, 2, 2,
    // 4.
    int pos = 0;
    while (rows.Row()) {
      Row r;
      r.name = rows.Text(0);
      r.value = rows.Int(1);
      ++pos;
      // Equal values share a rank; the next value takes its position.
      r.rank = !out.rows.empty() && out.rows.back().value == r.value ? out.rows.back().rank : pos;
      r.you = !player.empty() && r.name == player;
      out.rows.push_back(std::move(r));
    }
    // The own row is looked up apart from the list, so it is found beyond the limit as well. A
    // name can stand under two keys when it was used anonymously before its account was made; both
    // queries then take the higher value.
    if (!player.empty() && category == "best") {
      // The table everyone reads: its own row through the indexes.
      Stmt own(c.Get(),
               "SELECT name, best, (SELECT count(*) FROM bests AS u WHERE u.mode = b.mode AND u.best > b.best) + 1"
               " FROM bests AS b WHERE mode = :mode AND name = :player ORDER BY best DESC LIMIT 1");
      own.Bind(":mode", mode).Bind(":player", player);
      if (own.Row()) out.you = Row{static_cast<int>(own.Int(2)), own.Text(0), own.Int(1), true};
    } else if (!player.empty()) {
      Stmt own(c.Get(), ("WITH t AS (" + table +
                       ") SELECT name, v, (SELECT count(*) FROM t AS u WHERE u.v > t.v) + 1 FROM t"
                       " WHERE name = :player ORDER BY v DESC LIMIT 1")
                          .c_str());
      own.Bind(":mode", mode).Bind(":since", Now() - kWeekSeconds).Bind(":player", player);
      if (own.Row()) out.you = Row{static_cast<int>(own.Int(2)), own.Text(0), own.Int(1), true};
    }
  }
  return out;
}

// Counts submissions over all modes, not players: one player's repeated scores add up.
int64_t Store::CountScores() {
  Lease c(*this);
  int64_t n = 0;
  {
    Stmt s(c.Get(), "SELECT count(*) FROM scores");
    if (s.Row()) n = s.Int(0);
  }
  return n;
}

}  // namespace scored
