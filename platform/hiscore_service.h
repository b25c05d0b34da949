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
  std::string url;     // the service's address (setting "hiscoreurl")
  std::string caFile;  // a CA to trust besides the system's (setting "hiscoreca")
  std::string gameMode;
  std::string player;   // the profile's player
  std::string account;  // the name the submission goes under
  // Password or remembered token. Held only while the request runs; never logged or shown.
  std::string secret;
  bool secretIsToken = false;
  bool remember = false;
  int category = 0;
  std::string categoryId;  // the service's name for the category
  std::string rankFor;     // whose own rank a top list reports
  int score = 0;
  std::vector<TMedalEntry> medals;
};

struct THiscoreReply {
  std::string error;
  std::vector<std::string> categories;
  std::vector<std::string> categoryIds;  // beside categories, when the service names them
  std::vector<THiscoreRow> rows;
  int ownRank = 0;  // the asking player's rank anywhere in the table; 0 when not in it
  bool qualified = false;
  std::string token;           // issued for a login to remember
  bool tokenRejected = false;  // the remembered token is no longer accepted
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

// Time and size limits of every request.
struct THiscoreLimits {
  long connectMs = 5000;
  long totalMs = 10000;
  size_t replyBytes = 256 * 1024;
};

// The service over HTTPS (libcurl's multi interface, driven by Poll: nothing
// waits on the network). Making it touches no network and no setting.
std::unique_ptr<THiscoreService> MakeHiscoreService(const THiscoreLimits& limits = {});

}  // namespace engine
