/*
 * Turns HTTPS requests into calls on the store and the results into JSON answers. Handlers share
 * one pattern: small helpers parse and check the input, and a helper that refuses it has already
 * written the error answer, so the handler just returns. An exception from the store ends in the
 * handler set by the constructor and becomes a 500. The constructor registers the routes; after
 * that Bind has to succeed before Run, and Stop comes from another thread while Run blocks. The
 * store must outlive the server, which keeps a reference to it.
 */
#include "tools/scored/server.h"

#include <httplib.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/scored/store.h"

namespace scored {

namespace {

using nlohmann::json;

constexpr size_t kMaxBodyBytes = 16 * 1024;
constexpr size_t kKeepAliveRequests = 1000;
constexpr time_t kKeepAliveSeconds = 2;
constexpr const char* kNameTaken = "That name belongs to an account: sign in with its password to use it.";

void Send(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  // dump throws on a string that is not valid UTF-8. Names sent back from a request have passed
  // CheckName, which refuses such text.
  res.set_content(body.dump(), "application/json");
}

// "code" is a short fixed word that a client can test, "error" the sentence to show.
void Fail(httplib::Response& res, int status, const char* code, const std::string& text) {
  Send(res, status, json{{"error", text}, {"code", code}});
}

// The body as a JSON object, or nothing after answering 400.
std::optional<json> Body(const httplib::Request& req, httplib::Response& res) {
  // With a null callback and exceptions off, malformed text yields a discarded value instead of a
  // throw.
  json j = json::parse(req.body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Fail(res, 400, "bad_request", "The request is not a JSON object.");
    return std::nullopt;
  }
  return j;
}

// A string member, or "" when absent; false when present with another type.
bool Str(const json& j, const char* key, std::string& out) {
  // A null member counts as absent, and out is then left as it was, so callers pass in an empty
  // string.
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

std::string BearerToken(const httplib::Request& req) {
  const std::string h = req.get_header_value("Authorization");
  static const std::string kPrefix = "Bearer ";
  // Another scheme gives "", which Authenticate refuses, so it ends in 401 and not in an anonymous
  // submission.
  return h.compare(0, kPrefix.size(), kPrefix) == 0 ? h.substr(kPrefix.size()) : std::string();
}

// Who a submission is from: the token's account, else the anonymous name.
// Answers false after replying with the reason.
bool Identify(Store& store, const httplib::Request& req, const json& body, httplib::Response& res, Author& who) {
  // A header that is present decides: a rejected token is never replaced by the body's name, or a
  // signed-in player's score would land under an anonymous entry.
  if (req.has_header("Authorization")) {
    auto a = store.Authenticate(BearerToken(req));
    if (!a) {
      Fail(res, 401, "token_rejected", "The saved sign-in was not accepted. Please sign in with your password.");
      return false;
    }
    who = *a;
    return true;
  }
  std::string name;
  if (!Str(body, "name", name)) {
    Fail(res, 400, "bad_request", "The name is not text.");
    return false;
  }
  if (std::string why = CheckName(name); !why.empty()) {
    Fail(res, 400, "bad_name", why);
    return false;
  }
  // Account 0 marks an anonymous author. Whether the name belongs to an account is tested in the
  // store, inside the write transaction.
  who = Author{0, name};
  return true;
}

bool Mode(const std::string& mode, httplib::Response& res) {
  if (std::string why = CheckMode(mode); !why.empty()) {
    Fail(res, 400, "bad_mode", why);
    return false;
  }
  return true;
}

// The "mode" of a request body, checked; false once the answer says what is wrong.
bool BodyMode(const json& body, httplib::Response& res, std::string& mode) {
  if (!Str(body, "mode", mode)) {
    Fail(res, 400, "bad_mode", "Unknown game mode.");
    return false;
  }
  return Mode(mode, res);
}

}  // namespace

Server::Server(Store& store, const std::string& certFile, const std::string& keyFile)
    : mStore(store), mHttp(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())) {
  if (!mHttp->is_valid())
    throw std::runtime_error("cannot use the certificate '" + certFile + "' with the key '" + keyFile + "'");
  mHttp->set_payload_max_length(kMaxBodyBytes);
  mHttp->set_keep_alive_max_count(kKeepAliveRequests);
  // A kept connection holds one of the pool's threads: a game's next request
  // comes within a second or two (categories, then a list), or not for long.
  mHttp->set_keep_alive_timeout(kKeepAliveSeconds);
  // Small answers go out at once rather than waiting on the next packet.
  mHttp->set_tcp_nodelay(true);
  // The exception's text goes to stderr with the method and path; the client gets a general
  // sentence.
  mHttp->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
    try {
      std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "garvo_scored: %s %s: %s\n", req.method.c_str(), req.path.c_str(), e.what());
    } catch (...) {
    }
    Fail(res, 500, "store_failed", "The score service could not do this just now. Please try again later.");
  });
  Routes();
}

Server::~Server() = default;

int Server::Bind(const std::string& host, int port) {
  // bind_to_any_port answers the chosen port or -1 itself, while bind_to_port answers a bool that
  // is mapped to the same form.
  if (port == 0) return mHttp->bind_to_any_port(host);
  return mHttp->bind_to_port(host, port) ? port : -1;
}

bool Server::Run() { return mHttp->listen_after_bind(); }

void Server::Stop() { mHttp->stop(); }

void Server::Routes() {
  Store& store = mStore;

  mHttp->Get("/v1/categories", [](const httplib::Request& req, httplib::Response& res) {
    if (!Mode(req.get_param_value("mode"), res)) return;
    json list = json::array();
    for (const Category& c : Categories()) list.push_back({{"id", c.id}, {"name", c.name}});
    Send(res, 200, json{{"categories", list}});
  });

  mHttp->Get("/v1/scores", [&store](const httplib::Request& req, httplib::Response& res) {
    const std::string mode = req.get_param_value("mode");
    if (!Mode(mode, res)) return;
    int limit = kMaxListRows;
    if (req.has_param("limit")) {
      // stoi throws both for text without a leading number and for a number too large for int. A
      // number outside the list's range passes and is clamped by Top, so 0 gives one row.
      try {
        limit = std::stoi(req.get_param_value("limit"));
      } catch (const std::exception&) {
        return Fail(res, 400, "bad_request", "The limit is not a number.");
      }
    }
    const std::string player = req.get_param_value("player");
    // A player name that fails the check is treated as none given: the list is still sent, without
    // an own row. An absent category arrives as "" and ends in the 404 below.
    auto top = store.Top(mode, req.get_param_value("category"), CheckName(player).empty() ? player : "", limit);
    if (!top) return Fail(res, 404, "bad_category", "There is no such score table.");
    json rows = json::array();
    for (const Row& r : top->rows)
      rows.push_back({{"rank", r.rank}, {"name", r.name}, {"score", r.value}, {"you", r.you}});
    // Stays JSON null when no player was named or the player has no row in this table.
    json you = nullptr;
    if (top->you) you = {{"rank", top->you->rank}, {"name", top->you->name}, {"score", top->you->value}};
    Send(res, 200, json{{"rows", rows}, {"you", you}});
  });

  mHttp->Post("/v1/login", [&store](const httplib::Request& req, httplib::Response& res) {
    auto body = Body(req, res);
    if (!body) return;
    std::string account, password;
    if (!Str(*body, "account", account) || !Str(*body, "password", password))
      return Fail(res, 400, "bad_request", "The account and password must be text.");
    // Login creates an account for a name it does not know, so the name rules have to hold before
    // it is called.
    if (std::string why = CheckName(account); !why.empty()) return Fail(res, 400, "bad_name", why);
    if (password.size() < kMinPasswordBytes || password.size() > kMaxPasswordBytes)
      return Fail(res, 400, "bad_password", "A password has 8 to 256 characters.");
    auto it = body->find("remember");
    // Just a JSON true counts; 1 or "true" gives the short-lived token.
    const bool remember = it != body->end() && it->is_boolean() && it->get<bool>();
    LoginResult r = store.Login(account, password, remember);
    switch (r.outcome) {
      case LoginResult::kOk:
        return Send(res, 200, json{{"token", r.token}, {"account", account}, {"created", r.created}});
      case LoginResult::kWrongPassword:
        return Fail(res, 401, "wrong_password", "The account exists and the password does not match it.");
      case LoginResult::kSlowDown:
        res.set_header("Retry-After", std::to_string(r.retryAfter));
        return Fail(res, 429, "slow_down",
                    "Too many wrong passwords for this account. Try again in " + std::to_string(r.retryAfter) +
                        (r.retryAfter == 1 ? " second." : " seconds."));
      case LoginResult::kFailed:
        break;
    }
    Fail(res, 500, "store_failed", "The score service could not sign you in just now.");
  });

  mHttp->Post("/v1/scores", [&store](const httplib::Request& req, httplib::Response& res) {
    auto body = Body(req, res);
    if (!body) return;
    std::string mode;
    if (!BodyMode(*body, res, mode)) return;
    auto it = body->find("score");
    // The type test comes first, so 5.0 is refused as a float. A value above the signed 64-bit
    // range turns negative in the conversion and is refused too. Past this check the narrowing to
    // int keeps the value.
    if (it == body->end() || !it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > kMaxScore)
      return Fail(res, 400, "bad_score", "The score is not a whole number from 0 to 1000000000.");
    Author who;
    if (!Identify(store, req, *body, res, who)) return;
    auto done = store.SubmitScore(mode, who, static_cast<int>(it->get<int64_t>()));
    if (!done) return Fail(res, 403, "name_taken", kNameTaken);
    Send(res, 200, json{{"qualified", done->qualified}, {"rank", done->rank}, {"name", who.name}});
  });

  mHttp->Post("/v1/medals", [&store](const httplib::Request& req, httplib::Response& res) {
    auto body = Body(req, res);
    if (!body) return;
    std::string mode;
    if (!BodyMode(*body, res, mode)) return;
    auto list = body->find("medals");
    if (list == body->end() || !list->is_array() || list->empty() || list->size() > kMaxMedalsPerRequest)
      return Fail(res, 400, "bad_medals", "The request holds no awards, or too many.");
    // Awards are gathered and checked in full before the store is called, so one bad entry refuses
    // the request with nothing stored.
    std::vector<Store::Medal> medals;
    for (const json& m : *list) {
      Store::Medal one;
      // end() stands both for a missing type and for an entry that is no object; the object test
      // below runs before any member is read.
      auto type = m.is_object() ? m.find("type") : m.end();
      if (!m.is_object() || !Str(m, "name", one.name) || !Str(m, "extra", one.extra) ||
          (type != m.end() && !type->is_number_integer()))
        return Fail(res, 400, "bad_medals", "An award is not in the expected form.");
      if (type != m.end()) {
        const int64_t t = type->get<int64_t>();
        if (t < -1000000 || t > 1000000) return Fail(res, 400, "bad_medals", "An award's type is out of range.");
        one.type = static_cast<int>(t);
      }
      if (std::string why = CheckMedalName(one.name); !why.empty()) return Fail(res, 400, "bad_medals", why);
      if (std::string why = CheckExtra(one.extra); !why.empty()) return Fail(res, 400, "bad_medals", why);
      medals.push_back(std::move(one));
    }
    Author who;
    if (!Identify(store, req, *body, res, who)) return;
    auto added = store.SubmitMedals(mode, who, medals);
    if (!added) return Fail(res, 403, "name_taken", kNameTaken);
    // "stored" counts new awards, so sending the same request again answers 0.
    Send(res, 200, json{{"stored", *added}, {"name", who.name}});
  });
}

}  // namespace scored
