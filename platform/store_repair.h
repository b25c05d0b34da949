#pragma once
// What the stores ("user:prefsdb.dat", "user:hiscores.db") do with a file
// that fails its integrity check: it is set aside under a new name, a fresh
// store is made, and every row the old file still gives is copied into it.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace engine {

// What opening a store found and did; `setAside` false when the file was sound.
struct TStoreRepair {
  bool setAside = false;
  std::string movedTo;  // the damaged file's new name, in the user folder
  bool whole = false;   // every row of it could be read back
  int rowsKept = 0;
  // The preferences store's groups: players kept (numbered 0.. in the fresh
  // store), players known to have been there of whom nothing could be read,
  // and the groups (-1: the global one) read only in part, next to the damage.
  int playersKept = 0;
  int playersLost = 0;
  std::vector<int> cutGroups;
};

// Renames path, and its journal with it, to path.damaged-N (the first N free).
// who names the store in the log; target gets the new path.
bool SetDamagedFileAside(const std::filesystem::path& path, const char* who, const std::string& why,
                         std::filesystem::path& target);

// The rows of one table of a damaged database that can still be read: in key
// order up to the damage, then from the far end back to it. A row may come
// twice (when the damage lies elsewhere): copy with INSERT OR REPLACE.
class TReadableRows {
 public:
  TReadableRows() = default;
  ~TReadableRows();
  TReadableRows(const TReadableRows&) = delete;
  TReadableRows& operator=(const TReadableRows&) = delete;

  // select: "SELECT <columns> FROM <table>"; order: the key columns ("user, key").
  // False when nothing of it could be read at all (no such table).
  bool Read(sqlite3* db, const std::string& select, const std::vector<std::string>& order);
  size_t Count() const { return mRows.size(); }
  // Column col of row r, for sqlite3_bind_value.
  const sqlite3_value* Value(size_t r, size_t col) const { return mRows[r][col]; }
  // Every row could be read.
  bool Whole() const { return mWhole; }
  // Rows [0, GapAt) came before the damage, the rest after it.
  size_t GapAt() const { return mGapAt; }

 private:
  std::vector<std::vector<sqlite3_value*>> mRows;
  bool mWhole = false;
  size_t mGapAt = 0;
};

}  // namespace engine
