#pragma once
// Load on a running score service, for the benchmark and the tests: clients
// side by side, each on its own kept connection, submitting scores under
// names of their own and reading the top list between, and the checks that
// afterwards every submission is stored exactly once.
#include <cstdint>
#include <string>

namespace scored {

struct LoadPlan {
  int clients = 16;
  int perClient = 100;  // submissions of each client
  int first = 0;        // index of each client's first submission (its rows are first .. first + perClient - 1)
  int readEvery = 4;    // a top-list read after every this many submissions (0: none)
  std::string mode = "garvo_story_mode";
};

struct LoadResult {
  int64_t submitted = 0;  // answered 200
  int64_t reads = 0;
  int64_t failures = 0;  // any other answer
  double seconds = 0;    // from the first request to the last answer
};

// The name and score of submission i of client c: the same rows for every run.
std::string LoadName(int client, int i);
int LoadScore(int client, int i);

LoadResult DriveLoad(int port, const std::string& caFile, const LoadPlan& plan);

struct RowCheck {
  int64_t lost = 0;     // submitted rows not stored
  int64_t doubled = 0;  // rows stored more than once, or never sent
};
// Reads the service's store file.
RowCheck CheckRows(const std::string& dbPath, const LoadPlan& plan);

// The floor: the same rows inserted one transaction each, in a loop, into a
// fresh SQLite file with the service's settings. Answers the seconds taken.
double PlainInsertLoop(const std::string& dbPath, const LoadPlan& plan);

}  // namespace scored
