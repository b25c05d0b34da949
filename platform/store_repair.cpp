/*
 * Moves a damaged database out of the way and salvages its readable rows. SetDamagedFileAside
 * renames the file and its companions to the first free numbered name. TReadableRows::Read then
 * walks a table from both ends and keeps its own copies of the values, which last as long as the
 * object.
 */
#include "platform/store_repair.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace engine {

bool SetDamagedFileAside(const fs::path& path, const char* who, const std::string& why, fs::path& target) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    target = path;
    target += ".damaged-" + std::to_string(n);
    if (!fs::exists(target, ec)) break;
  }
  // The database moves first: if that fails, its journals stay beside it and nothing has changed.
  fs::rename(path, target, ec);
  if (ec) {
    Log("%s: '%s' is damaged (%s) and cannot be moved to '%s': %s", who, path.c_str(), why.c_str(), target.c_str(),
        ec.message().c_str());
    return false;
  }
  // A journal belongs with its database: keep them together.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path from = path, to = target;
    from += suffix;
    to += suffix;
    if (fs::exists(from, ec)) fs::rename(from, to, ec);
  }
  Log("%s: '%s' is damaged (%s); moved it to '%s' and started a fresh store", who, path.c_str(), why.c_str(),
      target.c_str());
  return true;
}

TReadableRows::~TReadableRows() {
  for (auto& row : mRows)
    for (sqlite3_value* v : row) sqlite3_value_free(v);
}

bool TReadableRows::Read(sqlite3* db, const std::string& select, const std::vector<std::string>& order) {
  // One pass each way; each ends at the first row that cannot be read.
  auto pass = [&](bool descending, bool& reachedEnd) {
    std::string sql = select + " ORDER BY ";
    // DESC applies to one column only, so each key needs its own: user and key give "user DESC,
    // key DESC".
    for (size_t i = 0; i < order.size(); ++i) sql += (i ? ", " : "") + order[i] + (descending ? " DESC" : "");
    sqlite3_stmt* s = nullptr;
    reachedEnd = false;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      sqlite3_finalize(s);
      return false;
    }
    int rc;
    const int columns = sqlite3_column_count(s);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      std::vector<sqlite3_value*> row;
      for (int c = 0; c < columns; ++c) {
        // A column value is valid only until the next step, so an owned copy is kept; the
        // destructor frees it.
        sqlite3_value* v = sqlite3_value_dup(sqlite3_column_value(s, c));
        if (!v) break;  // out of memory: the row is not kept
        row.push_back(v);
      }
      if (static_cast<int>(row.size()) != columns) {
        for (sqlite3_value* v : row) sqlite3_value_free(v);
        // Replaces SQLITE_ROW so that the pass counts as cut short.
        rc = SQLITE_NOMEM;
        break;
      }
      mRows.push_back(std::move(row));
    }
    reachedEnd = rc == SQLITE_DONE;
    sqlite3_finalize(s);
    return true;
  };
  bool forwardWhole = false, backwardWhole = false;
  if (!pass(false, forwardWhole)) return false;
  // With keys 1 to 10 and damage at 6, the first pass keeps 1 to 5 and the gap is at 5; the second
  // appends 10 down to 7, in descending order.
  mGapAt = mRows.size();
  mWhole = forwardWhole;
  if (!mWhole) pass(true, backwardWhole);
  return true;
}

}  // namespace engine
