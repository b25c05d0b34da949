#pragma once
// The score service's store: accounts, sign-in tokens, scores and medals in one
// SQLite file. Every write is one transaction with bound parameters; writers
// take turns on one lock while readers each use a connection of their own
// (WAL), so a long top list never holds up a submission.
// Secrets are kept only as hashes: passwords through crypto_pwhash (salted and
// slow), tokens as an unkeyed BLAKE2b digest (a token is 256 random bits, so
// no salt or slow hash is needed).
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace scored {

// Checks of what a player sends, before anything is stored.
constexpr int kMaxScore = 1000000000;
constexpr size_t kMaxNameChars = 24;      // names and accounts, in characters
constexpr size_t kMinPasswordBytes = 8;
constexpr size_t kMaxPasswordBytes = 256;
constexpr size_t kMaxModeBytes = 64;
constexpr size_t kMaxMedalNameBytes = 64;
constexpr size_t kMaxMedalExtraBytes = 256;
constexpr size_t kMaxMedalsPerRequest = 64;
constexpr int kMaxListRows = 100;
constexpr int kTableSize = 100;  // a score qualifies when its rank is within this

// Empty when fine, else why not (plain text for the player).
std::string CheckName(const std::string& name);
std::string CheckMode(const std::string& mode);
std::string CheckMedalName(const std::string& name);
std::string CheckExtra(const std::string& extra);

struct Category {
  const char* id;
  const char* name;
};
const std::vector<Category>& Categories();

struct Row {
  int rank = 0;
  std::string name;
  int64_t value = 0;
  bool you = false;
};

struct TopList {
  std::vector<Row> rows;
  std::optional<Row> you;  // the asking player's own row, anywhere in the table
};

// Who a submission is from: an account, or an anonymous name.
struct Author {
  int64_t account = 0;  // 0: anonymous
  std::string name;
};

struct LoginResult {
  enum Outcome { kOk, kWrongPassword, kSlowDown, kFailed } outcome = kFailed;
  std::string token;  // kOk: the token to hand back (the store keeps its hash)
  bool created = false;
  int retryAfter = 0;  // kSlowDown: seconds
};

class Store {
 public:
  // Opens or makes the store; throws std::runtime_error with the reason.
  explicit Store(const std::string& path);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // account and password already checked. An unknown account is made by its first login.
  LoginResult Login(const std::string& account, const std::string& password, bool remember);
  // The account a live token belongs to.
  std::optional<Author> Authenticate(const std::string& token);

  struct Submitted {
    int rank = 0;
    bool qualified = false;
  };
  // Both submissions answer nothing when an anonymous name is an account's.
  std::optional<Submitted> SubmitScore(const std::string& mode, const Author& who, int score);
  struct Medal {
    std::string name;
    int type = 0;
    std::string extra;
  };
  // Medals already held are kept once; answers how many were new.
  std::optional<int> SubmitMedals(const std::string& mode, const Author& who, const std::vector<Medal>& medals);
  std::optional<TopList> Top(const std::string& mode, const std::string& category, const std::string& player,
                             int limit);

  int64_t CountScores();  // every score row stored (for checks)

  // Seconds since the epoch; tests move it.
  void SetClockForTest(int64_t now) { mFixedNow = now; }

 private:
  class Conn;
  class Lease;
  std::unique_ptr<Conn> Take();
  void Give(std::unique_ptr<Conn> c);
  int64_t Now() const;

  std::string mPath;
  std::mutex mPoolLock;
  std::vector<std::unique_ptr<Conn>> mPool;
  std::mutex mWriteLock;
  int64_t mFixedNow = 0;
};

}  // namespace scored
