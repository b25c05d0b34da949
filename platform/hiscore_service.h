#pragma once
// The online side of the high-score client: one request at a time, polled.
// The client owns one service; tests hand it a scripted one.
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One row of a score list.
struct THiscoreRow {
  int rank = 0;
  std::string name;
  bool flag = false;  // set: not the current player's row
  int score = 0;
};

struct TMedalEntry {
  std::string name;
  int type = 0;
  std::string gameMode;
  std::string extra;
};

struct THiscoreRequest {
  enum Kind { kCategories, kScores, kSubmitScore, kSubmitMedals };
  Kind kind = kCategories;
  std::string url;
  std::string gameMode;
  std::string player;   // the profile's player
  std::string account;  // the name the submission goes under
  // Password or remembered token. Held only while the request runs; never logged or shown.
  std::string secret;
  bool secretIsToken = false;
  bool remember = false;
  int category = 0;
  int score = 0;
  std::vector<TMedalEntry> medals;
};

struct THiscoreReply {
  std::string error;
  std::vector<std::string> categories;
  std::vector<THiscoreRow> rows;
  bool qualified = false;
  std::string token;  // issued for a login to remember
};

class THiscoreService {
 public:
  enum Status { kDone = 0, kRunning = 1, kFailed = 2 };
  virtual ~THiscoreService() = default;
  // Starts a request; one that was running is abandoned.
  virtual void Begin(const THiscoreRequest& request) = 0;
  // kDone or kFailed fill reply once; kRunning while it goes on.
  virtual int Poll(THiscoreReply& reply) = 0;
};

// The service of this build: it has no network client, so every request fails
// with a message saying why.
std::unique_ptr<THiscoreService> MakeUnavailableHiscoreService();

}  // namespace engine
