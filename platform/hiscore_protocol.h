#pragma once
// The score service's protocol (docs/score_protocol.md) as the client speaks
// it: what each step sends, and what it makes of the answer. No network here,
// so the reply parser can be fed anything.
#include <string>

#include "platform/hiscore_service.h"

namespace engine {

// The steps of a request: a submission with a password signs in first.
enum class THiscoreStep { kCategories, kScores, kLogin, kSubmitScore, kSubmitMedals };

struct THiscoreCall {
  bool post = false;
  std::string path;  // with its query, after the service's address
  std::string body;  // JSON; the login's holds the password
};

constexpr size_t kMaxHiscoreReplyBytes = 256 * 1024;
constexpr size_t kMaxHiscoreRows = 100;
constexpr size_t kMaxHiscoreCategories = 32;

// anonymous: the submission goes under request.account as a plain name.
THiscoreCall BuildHiscoreCall(THiscoreStep step, const THiscoreRequest& request, bool anonymous);

// Reads the answer of one step (HTTP status and body) into reply: true for a
// good answer; false with reply.error set (the service's own text when it gave
// one) and reply.tokenRejected for a token the service no longer accepts.
bool ParseHiscoreReply(THiscoreStep step, long httpStatus, const std::string& body, THiscoreReply& reply);

// Percent-encodes a query value.
std::string HiscoreQueryValue(const std::string& value);

}  // namespace engine
