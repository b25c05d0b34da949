// The one rule by which a script's values reach native code, checked through
// every way a function is bound: a native function forwarded by its parameter types,
// a script class's member, and a function that reads the stack itself.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/base_obj.h"
#include "framework/lua_binding.h"
#include "framework/lua_obj.h"
#include "framework/script_class.h"
#include "platform/lua_register.h"
#include "support/lua_fixture.h"

namespace {

std::string g_seen;

std::string Describe(int i, float f, bool b, const std::string& s) {
  char num[32];
  std::snprintf(num, sizeof num, "%g", f);
  std::string text;
  for (char c : s) text += c == '\0' ? std::string("\\0") : std::string(1, c);
  return "i=" + std::to_string(i) + " f=" + num + " b=" + (b ? "1" : "0") + " s=" + text;
}

void SeenByEngine(int i, float f, bool b, std::string s) { g_seen = Describe(i, f, b, s); }

int SeenByHand(lua_State* S) {
  zuLuaState L(S);
  g_seen = Describe(LuaGet<int>(L, 1), LuaGet<float>(L, 2), LuaGet<bool>(L, 3), LuaGet<std::string>(L, 4));
  return 0;
}

uint64_t Big() { return UINT64_MAX; }
int Negative() { return -5; }
bool Yes() { return true; }
std::string WithNul() { return std::string("a\0b", 3); }
engine::TVec2 Point() { return {1.5f, -2}; }
zuVec2 GamePoint() { return {3, 4}; }
engine::TFloatColor Colour() { return {0.25f, 0.5f, 0.75f, 1}; }

class Recorder : public baseObj {
 public:
  Recorder() { SetClass(&Descriptor()); }
  static ScriptClassDescriptor& Descriptor() {
    static ScriptClassDescriptor d{"Recorder", 0, nullptr, &BindMethods, &baseObj::Descriptor()};
    return d;
  }
  static void BindMethods(zuLuaState& L) {
    LuaRegisterMethod(L, "Seen", &Recorder::Seen);
    LuaRegisterMethod(L, "WithNul", &Recorder::WithNul);
    LuaRegisterMethod(L, "GamePoint", &Recorder::GamePoint);
  }
  std::string WithNul() { return ::WithNul(); }
  zuVec2 GamePoint() { return ::GamePoint(); }
  void Seen(int i, float f, bool b, std::string s) { g_seen = Describe(i, f, b, s); }
};

class LuaRuleTest : public garvo_test::LuaFixture {
 protected:
  void SetUp() override {
    LuaFixture::SetUp();
    ClearScriptClassList();
    AddScriptClass(&Recorder::Descriptor());
    AddScriptClass(&baseObj::Descriptor());
    RegisterScriptClasses(S);
    recorder = std::make_unique<Recorder>();
    recorder->Bind(S);
    recorder->GetTable()->Push();
    lua_setglobal(L, "obj");
    const engine::LuaFunction functions[] = {
        {"ByEngine", engine::LuaForward<&SeenByEngine>}, {"ByHand", &SeenByHand},
        {"Big", engine::LuaForward<&Big>},               {"Negative", engine::LuaForward<&Negative>},
        {"Yes", engine::LuaForward<&Yes>},               {"WithNul", engine::LuaForward<&WithNul>},
        {"Point", engine::LuaForward<&Point>},           {"GamePoint", engine::LuaForward<&GamePoint>},
        {"Colour", engine::LuaForward<&Colour>}};
    engine::RegisterLuaFunctions(L, functions);
  }
  void TearDown() override {
    recorder.reset();
    ClearScriptClassList();
    LuaFixture::TearDown();
  }
  std::unique_ptr<Recorder> recorder;
};

// One Lua value handed as every argument: what each parameter type reads.
TEST_F(LuaRuleTest, EveryBindingReadsAValueTheSameWay) {
  struct Case {
    const char* value;  // a Lua expression, or "" for no argument at all
    const char* seen;
  };
  const Case cases[] = {
      {"7", "i=7 f=7 b=1 s=7"},
      {"3.9", "i=3 f=3.9 b=1 s=3.9"},  // integers truncate toward zero
      {"-2.5", "i=-2 f=-2.5 b=1 s=-2.5"},
      {"'12'", "i=12 f=12 b=1 s=12"},  // a numeric string reads as its number
      {"'abc'", "i=0 f=0 b=1 s=abc"},
      {"'a\\0b'", "i=0 f=0 b=1 s=a\\0b"},  // a string keeps every byte
      {"true", "i=1 f=0 b=1 s="},          // an integer reads a boolean as 0 or 1
      {"false", "i=0 f=0 b=0 s="},
      {"nil", "i=0 f=0 b=0 s="},
      {"", "i=0 f=0 b=0 s="},
      {"{}", "i=0 f=0 b=1 s="},
      {"1e300", "i=2147483647 f=inf b=1 s=1e+300"},  // integers saturate
      {"-1e300", "i=-2147483648 f=-inf b=1 s=-1e+300"},
  };
  const char* const forms[] = {"ByEngine(%s)", "ByHand(%s)", "obj:Seen(%s)"};
  for (const Case& c : cases) {
    std::string v = *c.value ? c.value : "";
    std::string args = *c.value ? "v, v, v, v" : "";
    for (const char* form : forms) {
      char call[64];
      std::snprintf(call, sizeof call, form, args.c_str());
      SCOPED_TRACE(std::string(call) + " with v = " + v);
      g_seen.clear();
      ASSERT_TRUE(Run("local v = " + (v.empty() ? std::string("nil") : v) + "; " + call));
      EXPECT_EQ(g_seen, c.seen);
    }
  }
  EXPECT_TRUE(Reports().empty());
}

// What a native result becomes, by a forwarded function and by a member alike.
TEST_F(LuaRuleTest, ResultsArePushedTheSameWay) {
  const struct {
    const char* expr;
    const char* result;
  } cases[] = {
      {"Big() > 1.8e19", "true"},  // an unsigned 64-bit value stays positive
      {"Negative()", "-5"},
      {"Yes()", "true"},
      {"#WithNul()", "3"},
      {"#obj:WithNul()", "3"},
      {"Point().x .. ',' .. Point().y", "1.5,-2"},
      {"GamePoint().x .. ',' .. GamePoint().y", "3,4"},
      {"obj:GamePoint().x .. ',' .. obj:GamePoint().y", "3,4"},
      {"Colour().r .. Colour().g .. Colour().b .. Colour().a", "0.250.50.751"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval("return " + std::string(c.expr)), c.result) << c.expr;
}

}  // namespace
