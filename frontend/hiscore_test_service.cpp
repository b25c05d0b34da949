// A score service for test scripts: it answers what the script told it and
// keeps a record of each request without its secret. Only a running test
// script can reach it (the functions are harness functions).
#include <string>
#include <vector>

#include "runtime/state/player_profile.h"
#include "frontend/server_submit.h"
#include "platform/harness.h"
#include "platform/hiscores.h"
#include "platform/lua_values.h"

namespace {

// What the script wants answered and what the screen asked for, in one place. The Lua functions
// write status and reply, the service's Poll hands them out, and its Begin adds to requests.
struct Script {
  int status = engine::THiscoreService::kDone;
  engine::THiscoreReply reply;
  struct Seen {
    std::string kind, account;
    bool usedToken = false;
    bool remember = false;
    int score = 0;
    int medals = 0;
  };
  std::vector<Seen> requests;
};

// One instance, made on first use and kept until the program ends. It lives outside TestService,
// so the records don't depend on the lifetime of a service object.
Script& TheScript() {
  static Script s;
  return s;
}

class TestService : public engine::THiscoreService {
 public:
  void Begin(const engine::THiscoreRequest& r) override {
    // Indexed by the request's kind, so the order must match that enum's values.
    static const char* kKinds[] = {"categories", "scores", "score", "medals"};
    Script::Seen seen;
    seen.kind = kKinds[r.kind];
    seen.account = r.account;
    // Only whether the secret was a token is recorded, along with the number of medals rather than
    // the medals themselves.
    seen.usedToken = r.secretIsToken;
    seen.remember = r.remember;
    seen.score = r.score;
    seen.medals = static_cast<int>(r.medals.size());
    TheScript().requests.push_back(seen);
  }
  int Poll(engine::THiscoreReply& reply) override {
    // While running, the caller's reply is left untouched. The scripted reply is copied and not
    // used up, so later polls and requests get the same answer.
    if (TheScript().status != kRunning) reply = TheScript().reply;
    return TheScript().status;
  }
};

// Reads a field of the table on top of the Lua stack and leaves the stack as it was. The text is
// copied before the pop, because Lua's pointer is only good while the value is on the stack.
// Numbers pass lua_isstring and arrive as text; other types give the default.
std::string Field(lua_State* L, const char* key, const std::string& def = "") {
  lua_getfield(L, -1, key);
  std::string v = lua_isstring(L, -1) ? lua_tostring(L, -1) : def;
  lua_pop(L, 1);
  return v;
}

int NumField(lua_State* L, const char* key, int def) {
  lua_getfield(L, -1, key);
  int v = lua_isnumber(L, -1) ? engine::LuaToInt(L, -1) : def;
  lua_pop(L, 1);
  return v;
}

bool BoolField(lua_State* L, const char* key) {
  lua_getfield(L, -1, key);
  // Lua truth applies: a missing field is false, but the number 0 is true.
  bool v = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return v;
}

// UseTestScoreService{ status = "done" | "fail" | "running", qualified, token, error,  (starts over)
//                      categories = { ... }, rows = { { name, score, rank, flag }, ... } }
int StatusOf(const std::string& status) {
  // An unknown word counts as done.
  return status == "fail"      ? engine::THiscoreService::kFailed
         : status == "running" ? engine::THiscoreService::kRunning
                               : engine::THiscoreService::kDone;
}

int LuaUseTestScoreService(lua_State* L) {
  Script& s = TheScript();
  // Drops the recorded requests along with the old answer.
  s = Script{};
  if (lua_istable(L, 1)) {
    // The field helpers read from the top of the stack, so the argument is copied there whatever
    // else was passed.
    lua_pushvalue(L, 1);
    s.status = StatusOf(Field(L, "status", "done"));
    s.reply.qualified = BoolField(L, "qualified");
    s.reply.token = Field(L, "token");
    s.reply.error = Field(L, "error");
    lua_getfield(L, -1, "categories");
    // Stops at the first entry that isn't a string; if categories is not a table the loop never
    // starts. Each pass pops its entry, so the list is on top again for the next.
    for (int i = 1; lua_istable(L, -1); ++i) {
      lua_rawgeti(L, -1, i);
      bool more = lua_isstring(L, -1);
      if (more) s.reply.categories.push_back(lua_tostring(L, -1));
      lua_pop(L, 1);
      if (!more) break;
    }
    lua_pop(L, 1);
    lua_getfield(L, -1, "rows");
    for (int i = 1; lua_istable(L, -1); ++i) {
      lua_rawgeti(L, -1, i);
      bool more = lua_istable(L, -1);
      if (more) {
        engine::THiscoreRow row;
        row.name = Field(L, "name");
        row.score = NumField(L, "score", 0);
        // A row without a rank gets its position: the third row is ranked 3.
        row.rank = NumField(L, "rank", i);
        row.flag = BoolField(L, "flag");
        s.reply.rows.push_back(row);
      }
      lua_pop(L, 1);
      if (!more) break;
    }
    // Takes off both the rows value and the copy of the argument.
    lua_pop(L, 2);
  }
  engine::TPfHiscores* scores = GetProfileHiscores();
  if (scores) scores->SetService(std::make_unique<TestService>());
  // False tells the script that there was no client to take the service; the answer is stored all
  // the same.
  lua_pushboolean(L, scores != nullptr);
  return 1;
}

// SetTestScoreStatus(status): how the request under way ends, without starting over.
int LuaSetTestScoreStatus(lua_State* L) {
  // Leaves the reply and the records alone, so a script can start with "running", look at the
  // waiting screen and then let the request finish.
  TheScript().status = StatusOf(lua_isstring(L, 1) ? lua_tostring(L, 1) : "done");
  return 0;
}

// TestScoreRequests() -> { { kind, account, usedToken, remember, score, medals }, ... }
int LuaTestScoreRequests(lua_State* L) {
  // Builds a fresh list, oldest request first. Each lua_setfield pops its value, so the record is
  // back on top for the next field, and lua_rawseti then moves it into the list at 1, 2 and so on.
  lua_newtable(L);
  int i = 0;
  for (const Script::Seen& r : TheScript().requests) {
    lua_newtable(L);
    lua_pushstring(L, r.kind.c_str());
    lua_setfield(L, -2, "kind");
    lua_pushstring(L, r.account.c_str());
    lua_setfield(L, -2, "account");
    lua_pushboolean(L, r.usedToken);
    lua_setfield(L, -2, "usedToken");
    lua_pushboolean(L, r.remember);
    lua_setfield(L, -2, "remember");
    lua_pushnumber(L, r.score);
    lua_setfield(L, -2, "score");
    lua_pushnumber(L, r.medals);
    lua_setfield(L, -2, "medals");
    lua_rawseti(L, -2, ++i);
  }
  return 1;
}

}  // namespace

void RegisterHiscoreTestService() {
  static bool registered = false;
  // Later calls do nothing, so the functions are added once.
  if (registered) return;
  registered = true;
  static const engine::LuaFunction kHarness[] = {
      {"UseTestScoreService", LuaUseTestScoreService},
      {"SetTestScoreStatus", LuaSetTestScoreStatus},
      {"TestScoreRequests", LuaTestScoreRequests},
  };
  engine::AddHarnessFunctions(kHarness);
}
