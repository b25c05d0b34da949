/*
 * Turns one step of a score request into a path and JSON body, and turns the HTTP status and body
 * that come back into a THiscoreReply. BuildHiscoreCall only builds strings, with
 * HiscoreQueryValue escaping what goes into a query. ParseHiscoreReply checks size and nesting,
 * parses without exceptions, then hands the object of a 2xx answer to ReadGood, which picks the
 * reader for the step. The small typed readers return false on a wrong type, and in a 2xx answer
 * one false makes the whole answer unreadable. No state is kept between calls.
 */
#include "platform/hiscore_protocol.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

constexpr int kMaxDepth = 8;
constexpr size_t kMaxTokenBytes = 128;
constexpr size_t kMaxIdBytes = 64;
constexpr size_t kMaxStringBytes = 4096;  // any one text before the screens cut it further

const char* const kUnreadable = "The score service sent an answer this game cannot read.";

// Deeper nesting than any answer has is refused before parsing.
bool ShallowEnough(const std::string& body) {
  // Brackets inside strings must not count, so quotes and backslash escapes are tracked. Eight
  // open brackets pass and the ninth is refused; unbalanced closers are left for the parser to
  // reject.
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : body) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

bool Int(const json& j, const char* key, long long lo, long long hi, long long& out, bool required) {
  auto it = j.find(key);
  // A missing key and an explicit null are treated alike: an error only when required, otherwise
  // out keeps the value the caller gave it.
  if (it == j.end() || it->is_null()) return !required;
  if (it->is_number_unsigned()) {
    const auto v = it->get<unsigned long long>();
    // Compared while still unsigned: 2^63 cast to long long first would turn negative and slip
    // under hi. This needs hi to be non-negative.
    if (v > static_cast<unsigned long long>(hi)) return false;
    out = static_cast<long long>(v);
  } else if (it->is_number_integer()) {
    out = it->get<long long>();
  } else {
    return false;
  }
  return out >= lo && out <= hi;
}

bool Str(const json& j, const char* key, std::string& out, bool required, size_t max = kMaxStringBytes) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return !required;
  if (!it->is_string()) return false;
  const std::string& s = it->get_ref<const std::string&>();
  // Overlong text is cut by bytes, not refused, so the last UTF-8 sequence may be split;
  // CleanServiceText later shows such a remnant as '?'.
  out = s.size() > max ? s.substr(0, max) : s;
  return true;
}

bool Bool(const json& j, const char* key, bool& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

// A token goes into a request header: only the characters a bearer token may have.
bool TokenChars(const std::string& t) {
  if (t.empty() || t.size() > kMaxTokenBytes) return false;
  for (unsigned char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' ||
          c == '_' || c == '~' || c == '+' || c == '/' || c == '='))
      return false;
  return true;
}

bool ReadCategories(const json& j, THiscoreReply& reply) {
  auto list = j.find("categories");
  if (list == j.end() || !list->is_array()) return false;
  for (const json& c : *list) {
    // Entries past the limit are dropped without being looked at, while a malformed one before it
    // fails the whole list.
    if (reply.categories.size() >= kMaxHiscoreCategories) break;
    std::string id, name;
    if (!c.is_object() || !Str(c, "id", id, true, kMaxIdBytes) || !Str(c, "name", name, true)) return false;
    // Both vectors grow together, so an index into the names also finds the id.
    reply.categoryIds.push_back(id);
    reply.categories.push_back(name);
  }
  return true;
}

bool ReadRows(const json& j, THiscoreReply& reply) {
  auto list = j.find("rows");
  if (list == j.end() || !list->is_array()) return false;
  constexpr long long kIntMax = std::numeric_limits<int>::max(), kIntMin = std::numeric_limits<int>::min();
  for (const json& r : *list) {
    if (reply.rows.size() >= kMaxHiscoreRows) break;
    THiscoreRow row;
    long long rank = 0, score = 0;
    bool you = false;
    if (!r.is_object() || !Int(r, "rank", 1, kIntMax, rank, true) || !Str(r, "name", row.name, true) ||
        !Int(r, "score", kIntMin, kIntMax, score, true) || !Bool(r, "you", you))
      return false;
    row.rank = static_cast<int>(rank);
    row.score = static_cast<int>(score);
    // The service marks the player's own row, but flag means the opposite, so a row without "you"
    // gets flag true.
    row.flag = !you;
    reply.rows.push_back(std::move(row));
  }
  // The asking player's rank comes apart from the rows, since it may lie below the last one
  // listed. Absent or null leaves ownRank at 0.
  auto you = j.find("you");
  if (you != j.end() && !you->is_null()) {
    long long rank = 0;
    if (!you->is_object() || !Int(*you, "rank", 1, kIntMax, rank, true)) return false;
    reply.ownRank = static_cast<int>(rank);
  }
  return true;
}

bool ReadGood(THiscoreStep step, const json& j, THiscoreReply& reply) {
  switch (step) {
    case THiscoreStep::kCategories:
      return ReadCategories(j, reply);
    case THiscoreStep::kScores:
      return ReadRows(j, reply);
    case THiscoreStep::kLogin:
      // Str cuts long text, so it is given one byte more than the limit: a 200-byte token arrives
      // here as 129 bytes and TokenChars refuses it, where a cut to 128 would pass as a wrong
      // token.
      return Str(j, "token", reply.token, true, kMaxTokenBytes + 1) && TokenChars(reply.token);
    case THiscoreStep::kSubmitScore:
      return Bool(j, "qualified", reply.qualified);
    case THiscoreStep::kSubmitMedals:
      return true;
  }
  return false;
}

}  // namespace

std::string HiscoreQueryValue(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7F. A space becomes %20, and
  // the UTF-8 bytes C3 A9 become %C3%A9.
  for (unsigned char c : value) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

THiscoreCall BuildHiscoreCall(THiscoreStep step, const THiscoreRequest& r, bool anonymous) {
  THiscoreCall call;
  // Texts the player typed may be any bytes: replaced, never refused, by the encoder.
  const auto dump = [](const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); };
  switch (step) {
    case THiscoreStep::kCategories:
      call.path = "/v1/categories?mode=" + HiscoreQueryValue(r.gameMode);
      break;
    case THiscoreStep::kScores:
      call.path = "/v1/scores?mode=" + HiscoreQueryValue(r.gameMode) + "&category=" +
                  HiscoreQueryValue(r.categoryId) + "&limit=" + std::to_string(kMaxHiscoreRows);
      if (!r.rankFor.empty()) call.path += "&player=" + HiscoreQueryValue(r.rankFor);
      break;
    case THiscoreStep::kLogin:
      call.post = true;
      call.path = "/v1/login";
      call.body = dump(json{{"account", r.account}, {"password", r.secret}, {"remember", r.remember}});
      break;
    case THiscoreStep::kSubmitScore: {
      call.post = true;
      call.path = "/v1/scores";
      json j{{"mode", r.gameMode}, {"score", r.score}};
      // Only an anonymous submission carries a name in its body; the same holds for medals below.
      if (anonymous) j["name"] = r.account;
      call.body = dump(j);
      break;
    }
    case THiscoreStep::kSubmitMedals: {
      call.post = true;
      call.path = "/v1/medals";
      // Starts as an array so that an empty medal list is sent as [] and not as null.
      json list = json::array();
      for (const TMedalEntry& m : r.medals) list.push_back({{"name", m.name}, {"type", m.type}, {"extra", m.extra}});
      json j{{"mode", r.gameMode}, {"medals", list}};
      if (anonymous) j["name"] = r.account;
      call.body = dump(j);
      break;
    }
  }
  return call;
}

bool ParseHiscoreReply(THiscoreStep step, long httpStatus, const std::string& body, THiscoreReply& reply) {
  json j;
  // A body that is too big or too deep is never parsed: j stays null, which is not an object, and
  // takes the same path as malformed JSON.
  if (body.size() <= kMaxHiscoreReplyBytes && ShallowEnough(body)) j = json::parse(body, nullptr, false);
  const bool object = !j.is_discarded() && j.is_object();
  if (httpStatus >= 200 && httpStatus < 300) {
    if (object && ReadGood(step, j, reply)) return true;
    // A reader may have filled part of reply before it failed, so the whole reply is reset.
    reply = THiscoreReply{};
    reply.error = kUnreadable;
    return false;
  }
  reply = THiscoreReply{};
  std::string code;
  // An absent "error" or "code" still lets the chain go on; a value of the wrong type ends it. The
  // token counts as rejected only when status 401 and the code agree.
  if (object && Str(j, "error", reply.error, false) && Str(j, "code", code, false, kMaxIdBytes))
    reply.tokenRejected = httpStatus == 401 && code == "token_rejected";
  if (reply.error.empty()) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "The score service refused the request (HTTP %ld).", httpStatus);
    reply.error = buf;
  }
  return false;
}

}  // namespace engine
