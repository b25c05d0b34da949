#include "platform/lua_register.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_seen;

bool Visible(const char* name, bool on) {
  g_seen = std::string(name) + (on ? ":on" : ":off");
  return on;
}
void Choose(int index) { g_seen = "chose " + std::to_string(index); }
std::string Join(std::string a, int n, bool b) { return a + "/" + std::to_string(n) + "/" + (b ? "t" : "f"); }
int Twice(int n) { return 2 * n; }

class LuaRegisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
    engine::RegisterEngineFunction(L, "Visible", &Visible);
    engine::RegisterEngineFunction(L, "Choose", &Choose);
    engine::RegisterEngineFunction(L, "Join", &Join);
    engine::RegisterEngineFunction(L, "Twice", &Twice);
  }
  void TearDown() override { lua_close(L); }
  std::string Eval(const std::string& expr) {
    if (luaL_dostring(L, ("return tostring((" + expr + "))").c_str()) != 0) return "error";
    std::string r = lua_tostring(L, -1);
    lua_pop(L, 1);
    return r;
  }
  lua_State* L = nullptr;
};

TEST_F(LuaRegisterTest, ArgumentsAreReadByTypeWithoutChecks) {
  struct Case {
    const char* expr;
    const char* result;
    const char* seen;
  };
  const Case cases[] = {
      {"Visible('door', true)", "true", "door:on"},
      {"Visible('door', nil)", "false", "door:off"},
      {"Visible(nil, 1)", "true", ":on"},             // nil string reads empty; any value but nil/false is true
      {"Visible(12, false)", "false", "12:off"},      // a number reads as its text
      {"Choose(3.9)", "nil", "chose 3"},              // numbers truncate; no result pushed
      {"Choose(-2.5)", "nil", "chose -2"},
      {"Choose('7')", "nil", "chose 7"},
      {"Choose({})", "nil", "chose 0"},               // not a number: 0
      {"Choose(1e300)", "nil", "chose 2147483647"},   // out of range saturates
      {"Choose(-1e300)", "nil", "chose -2147483648"},
      {"Choose(0/0)", "nil", "chose 0"},
      {"Join('a', 2, true)", "a/2/t", ""},
      {"Join()", "/0/f", ""},                          // missing arguments take their empty values
      {"Twice(21.7)", "42", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expr);
    g_seen.clear();
    EXPECT_EQ(Eval(c.expr), c.result);
    EXPECT_EQ(g_seen, c.seen);
  }
}

}  // namespace
