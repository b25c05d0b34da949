#pragma once
// TPrefsDB: the preferences store ("user:prefsdb.dat", SQLite). Keys live in
// groups: -1 is the global group, 0..count-1 the players, -2 the current player
// (the global "curuser" when it names a player, else the global group).
// A write to player == count creates that player. Writes without commitNow are
// held in one open transaction until the next commit (Save, or a commit-now
// write); until then a crash leaves the last committed state on disk. Held
// writes stand or fall together: once one fails (a full disk), everything
// held is dropped, later writes are refused and the next commit answers false,
// so a batch is never stored in part.
// The store is not encrypted; it only refuses to open before the setting
// "encryptionkey" exists, as the game's start-up order expects.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store_repair.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class TPrefsDB {
 public:
  static constexpr int kGlobal = -1;
  static constexpr int kCurrentUser = -2;

  // Opens (or creates) the store; a damaged file is moved aside, a fresh one
  // made, and what the damaged one still gives is copied into it.
  explicit TPrefsDB(const std::string& file = "user:prefsdb.dat");
  ~TPrefsDB();  // an orderly close commits what is held
  TPrefsDB(const TPrefsDB&) = delete;
  TPrefsDB& operator=(const TPrefsDB&) = delete;

  bool IsOpen() const { return mDb != nullptr; }
  // What opening did with a damaged file (set aside, what was read back).
  const TStoreRepair& GetRepair() const { return mRepair; }
  // Real path of the file, empty when it was refused or when the store lives only in memory.
  const std::filesystem::path& GetPath() const { return mPath; }

  int GetInt(const std::string& key, int def, int user = kGlobal) const;
  std::string GetString(const std::string& key, const std::string& def, int user = kGlobal) const;
  std::vector<uint8_t> GetBinary(const std::string& key, const std::vector<uint8_t>& def, int user = kGlobal) const;
  // Copies the entry into out when it holds exactly size bytes; false (out untouched) otherwise.
  bool GetBinary(const std::string& key, void* out, size_t size, int user) const;

  bool SetInt(const std::string& key, int value, int user = kGlobal, bool commitNow = true);
  bool SetString(const std::string& key, const std::string& value, int user = kGlobal, bool commitNow = true);
  bool SetBinary(const std::string& key, const void* data, size_t size, int user = kGlobal, bool commitNow = true);
  bool SetBinary(const std::string& key, const std::vector<uint8_t>& value, int user = kGlobal,
                 bool commitNow = true);

  // The players present: the groups 0..n-1 that hold rows.
  int GetUserCount() const { return mUserCount; }
  // Some player's key reads (as GetString reads it) exactly value: one query, whatever the count.
  bool UserHasString(const std::string& key, const std::string& value) const;
  // Removes player index and its keys; later players move down by one. Commits.
  bool DeleteUser(int index);
  // Commits held writes (true when nothing is held; false when a held write failed).
  bool Save();
  // Drops the held writes and ends a failed batch.
  void Rollback();
  bool HasHeldWrites() const { return mInTransaction; }

  // Makes every commit fail (and roll back) until switched off: for tests of callers.
  static void FailCommitsForTesting(bool on);

 private:
  enum class Value { Int, Text, Blob };
  void Open();
  bool OpenFile(const std::filesystem::path& path, std::string& why);
  bool PrepareSchema(std::string& why);
  bool NumberPlayersPresent(std::string& why);
  void Salvage(const std::filesystem::path& damaged);
  void OpenInMemory(const std::string& why);
  void CloseDb();
  int ResolveUser(int user) const;
  bool Write(const char* func, const std::string& key, int user, bool commitNow, Value kind, int64_t i,
             const void* data, size_t size);
  // The stored value of key is exactly this one (same type and bytes).
  bool Holds(const std::string& key, int user, Value kind, int64_t i, const void* data, size_t size) const;
  bool Begin();
  bool Commit(const char* func);
  void DropHeld();
  bool Exec(const char* sql, std::string* why = nullptr);
  sqlite3_stmt* Find(const std::string& key, int user) const;  // stepped to its row, or null
  void ReloadUserCount();

  std::string mName;
  std::filesystem::path mPath;
  sqlite3* mDb = nullptr;
  sqlite3_stmt* mGet = nullptr;
  sqlite3_stmt* mPut = nullptr;
  sqlite3_stmt* mSetCount = nullptr;
  sqlite3_stmt* mDeleteUser = nullptr;
  sqlite3_stmt* mShiftOut = nullptr;
  sqlite3_stmt* mShiftBack = nullptr;
  int mUserCount = 0;
  bool mInTransaction = false;
  bool mHeldFailed = false;  // a held write failed: the batch is lost, its commit answers false
  bool mToldClosed = false;
  int mLastRc = 0;
  TStoreRepair mRepair;
};

}  // namespace engine
