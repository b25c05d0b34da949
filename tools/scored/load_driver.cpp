/*
 * Plays a fixed set of score submissions against a running service and then checks its database
 * for them. LoadName and LoadScore compute a row from client and index alone, so DriveLoad,
 * CheckRows and PlainInsertLoop agree on the rows without passing any data between them. CheckRows
 * has to get the same plan as the DriveLoad before it. PlainInsertLoop writes the same rows
 * straight into SQLite for comparison.
 */
#include "tools/scored/load_driver.h"

#include <httplib.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

namespace scored {

namespace {

void Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string why = err ? err : "?";
    sqlite3_free(err);
    throw std::runtime_error("load: " + why);
  }
}

}  // namespace

std::string LoadName(int client, int i) { return "c" + std::to_string(client) + "n" + std::to_string(i); }

// The client is widened to 64 bits before its multiplication. LoadScore(2, 3) is 200006 + 23757 =
// 223763.
int LoadScore(int client, int i) { return static_cast<int>((static_cast<int64_t>(client) * 100003 + i * 7919) % 1000000); }

LoadResult DriveLoad(int port, const std::string& caFile, const LoadPlan& plan) {
  std::atomic<int64_t> submitted{0}, reads{0}, failures{0};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> clients;
  for (int c = 0; c < plan.clients; ++c) {
    // c is captured by value because the loop goes on changing it while the thread runs; the
    // counters are shared by reference, hence atomic.
    clients.emplace_back([&, c] {
      httplib::SSLClient http("127.0.0.1", port);
      http.set_ca_cert_path(caFile.c_str());
      http.enable_server_certificate_verification(true);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      const std::string top = "/v1/scores?mode=" + plan.mode + "&category=best&limit=10&player=" + LoadName(c, 0);
      for (int i = plan.first; i < plan.first + plan.perClient; ++i) {
        const std::string body = "{\"mode\":\"" + plan.mode + "\",\"score\":" + std::to_string(LoadScore(c, i)) +
                                 ",\"name\":\"" + LoadName(c, i) + "\"}";
        // The result is empty when no answer came. That counts as a failure like any status but
        // 200, and this loop does not send the row again.
        auto r = http.Post("/v1/scores", body, "application/json");
        (r && r->status == 200 ? submitted : failures)++;
        // Counted from plan.first: with first 100 and readEvery 4, the first read follows
        // submission 103.
        if (plan.readEvery > 0 && (i - plan.first + 1) % plan.readEvery == 0) {
          auto g = http.Get(top.c_str());
          (g && g->status == 200 ? reads : failures)++;
        }
      }
    });
  }
  for (std::thread& t : clients) t.join();
  LoadResult out;
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out.submitted = submitted;
  out.reads = reads;
  out.failures = failures;
  return out;
}

// Counts the stored (name, score) pairs and ticks them off against the plan. The mode should hold
// no rows from outside the plan, since whatever is left over counts as doubled.
RowCheck CheckRows(const std::string& dbPath, const LoadPlan& plan) {
  std::map<std::pair<std::string, int64_t>, int64_t> seen;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, so it is closed here too.
    sqlite3_close(db);
    throw std::runtime_error("load: cannot read " + dbPath);
  }
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT name, score FROM scores WHERE mode = ?1", -1, &s, nullptr);
  sqlite3_bind_text(s, 1, plan.mode.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(s) == SQLITE_ROW)
    ++seen[{reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int64(s, 1)}];
  sqlite3_finalize(s);
  sqlite3_close(db);
  RowCheck out;
  for (int c = 0; c < plan.clients; ++c) {
    for (int i = plan.first; i < plan.first + plan.perClient; ++i) {
      auto it = seen.find({LoadName(c, i), LoadScore(c, i)});
      if (it == seen.end()) {
        ++out.lost;
        continue;
      }
      // A row stored three times adds 2. Erasing it leaves in seen just the rows that the plan
      // does not account for.
      out.doubled += it->second - 1;
      seen.erase(it);
    }
  }
  for (const auto& [row, n] : seen) out.doubled += n;
  return out;
}

double PlainInsertLoop(const std::string& dbPath, const LoadPlan& plan) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("load: cannot make " + dbPath);
  }
  Exec(db,
       "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
       "CREATE TABLE IF NOT EXISTS scores(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, who TEXT NOT NULL,"
       " name TEXT NOT NULL, score INTEGER NOT NULL, at INTEGER NOT NULL);");
  sqlite3_stmt* add = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO scores(mode, who, name, score, at) VALUES(?1, ?2, ?3, ?4, ?5)", -1, &add,
                     nullptr);
  const auto start = std::chrono::steady_clock::now();
  // No BEGIN is issued, so each insert commits a transaction of its own, and that cost is what the
  // clock measures.
  for (int c = 0; c < plan.clients; ++c) {
    for (int i = plan.first; i < plan.first + plan.perClient; ++i) {
      const std::string name = LoadName(c, i), who = "n:" + name;
      sqlite3_bind_text(add, 1, plan.mode.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(add, 2, who.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(add, 3, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(add, 4, LoadScore(c, i));
      sqlite3_bind_int64(add, 5, 0);
      if (sqlite3_step(add) != SQLITE_DONE) throw std::runtime_error("load: an insert failed");
      sqlite3_reset(add);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sqlite3_finalize(add);
  sqlite3_close(db);
  return seconds;
}

}  // namespace scored
