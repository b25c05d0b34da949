/*
 * Checks how script arguments reach plain C++ functions, and how a script's number becomes an
 * integer. The fixture binds four small functions into a fresh Lua state; a table of expressions
 * is then evaluated as script text, and both the returned text and what the function recorded are
 * compared. The second test calls the number conversions directly, first on doubles and then on
 * values placed on a bare Lua stack.
 */
#include "platform/lua_register.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/lua_values.h"

namespace {

// What the last call of Visible or Choose received. Choose returns nothing, so this is the only
// proof of the index it got.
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
    const engine::LuaFunction functions[] = {{"Visible", engine::LuaForward<&Visible>},
                                             {"Choose", engine::LuaForward<&Choose>},
                                             {"Join", engine::LuaForward<&Join>},
                                             {"Twice", engine::LuaForward<&Twice>}};
    engine::RegisterLuaFunctions(L, functions);
  }
  void TearDown() override { lua_close(L); }
  // The inner parentheses cut the expression to exactly one value: a call with no result becomes
  // nil, where a bare tostring(Choose(3)) would raise an error for its missing argument. A compile
  // or run error reads "error", which no case expects, so an argument check that raised would show
  // up.
  std::string Eval(const std::string& expr) {
    if (luaL_dostring(L, ("return tostring((" + expr + "))").c_str()) != 0) return "error";
    std::string r = lua_tostring(L, -1);
    lua_pop(L, 1);
    return r;
  }
  lua_State* L = nullptr;
};

// Conversion comes before the call: Twice(21.7) gets 21 and answers 42, not 43.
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
    // Join and Twice never write it, so their cases expect it empty; without the reset they would
    // see the previous case's text.
    g_seen.clear();
    EXPECT_EQ(Eval(c.expr), c.result);
    EXPECT_EQ(g_seen, c.seen);
  }
}

}  // namespace

namespace {

// The one rule for a script's number as an integer, whatever the integer type.
TEST(LuaValues, NumbersTruncateAndSaturateForEveryIntegerType) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double n;
    int asInt;
    uint32_t asU32;
    int64_t asI64;
  };
  // Each type saturates at its own limits: 4294967296 is one past UINT32_MAX, so the two 32-bit
  // results clamp while int64_t holds it exactly. For uint32_t the lower limit is 0, hence -2.5
  // gives 0.
  const Case cases[] = {
      {3.9, 3, 3, 3},
      {-2.5, -2, 0, -2},
      {1e300, INT32_MAX, UINT32_MAX, INT64_MAX},
      {-1e300, INT32_MIN, 0, INT64_MIN},
      {inf, INT32_MAX, UINT32_MAX, INT64_MAX},
      {-inf, INT32_MIN, 0, INT64_MIN},
      {nan, 0, 0, 0},
      {4294967296.0, INT32_MAX, UINT32_MAX, 4294967296LL},
      {9223372036854775807.0, INT32_MAX, UINT32_MAX, INT64_MAX},  // rounds up to 2^63
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(engine::LuaNumberToInt<int>(c.n), c.asInt);
    EXPECT_EQ(engine::LuaNumberToInt<uint32_t>(c.n), c.asU32);
    EXPECT_EQ(engine::LuaNumberToInt<int64_t>(c.n), c.asI64);
  }
  // On the stack: a numeric string by the same rule, anything else 0; check and opt as Lua's own.
  lua_State* L = luaL_newstate();
  lua_pushstring(L, "1e300");
  lua_pushboolean(L, 1);
  lua_pushnil(L);
  EXPECT_EQ(engine::LuaToInt(L, 1), INT32_MAX);
  EXPECT_EQ(engine::LuaToInt(L, 2), 0);
  // Slot 3 is nil, so the default is taken; slot 1 holds a value, so its default of 0 is passed
  // over and the number saturates.
  EXPECT_EQ(engine::LuaOptInt(L, 3, -1), -1);
  EXPECT_EQ(engine::LuaOptInt<size_t>(L, 1, 0), SIZE_MAX);
  lua_close(L);
}

}  // namespace
