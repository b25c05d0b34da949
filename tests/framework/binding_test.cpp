// Member binding: every shape, the lenient conversions, and receivers that
// are not live objects of the method's class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base_obj.h"
#include "framework/lua_binding.h"
#include "framework/lua_obj.h"
#include "framework/script_class.h"
#include "framework/vocabulary.h"
#include "platform/log.h"
#include "support/lua_fixture.h"

namespace {

// %g drops trailing zeros, so the expected strings can say 1.5 and 0. Its longest result is far
// shorter than the 32 bytes.
std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// A script class whose methods record what reached them.
class Probe : public baseObj {
 public:
  Probe() { SetClass(&Descriptor()); }
  static ScriptClassDescriptor& Descriptor();
  static void BindMethods(zuLuaState& L);

  std::vector<std::string> calls;

  void Np() { calls.push_back("np"); }
  void One(std::string s) { calls.push_back("1p " + s); }
  void Two(int a, bool b) { calls.push_back("2p " + std::to_string(a) + " " + (b ? "true" : "false")); }
  void Three(float a, float b, std::string c) { calls.push_back("3p " + Num(a) + " " + Num(b) + " " + c); }
  // The sum shows that all four values arrived but not their order; Five covers order by writing
  // its digits side by side.
  void Four(int a, int b, int c, int d) { calls.push_back("4p " + std::to_string(a + b + c + d)); }
  void Five(int a, int b, int c, int d, int e) {
    calls.push_back("5p " + std::to_string(a) + std::to_string(b) + std::to_string(c) + std::to_string(d) +
                    std::to_string(e));
  }
  std::string Name() const { return "probe"; }
  // The const and noexcept qualifiers are part of the member's type, so binding this method shows
  // that such a signature is accepted.
  int Twice(int v) const noexcept { return 2 * v; }
  float Add(float a, float b) { return a + b; }
  engine::TVec2 Swap(engine::TVec2 v) { return {v.y, v.x}; }
  // Takes its argument by const reference and uses zuVec2, where Swap takes engine::TVec2 by
  // value.
  zuVec2 Half(const zuVec2& v) { return v * 0.5f; }
  engine::TFloatColor Color(engine::TFloatColor c) { return c; }
  std::string Rect(engine::TIntRect r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  }
  int Dir(DIR d) { return static_cast<int>(d) * 10; }
  MODE Mode() { return MODE::CHOICE; }
  LuaResultCode Try(int code) { return {code}; }
  // A raw method reads the stack itself and returns how many results it pushed. In obj:Raw(1, 2,
  // 3) the stack holds four values with the receiver, so it pushes 3.
  int Raw(zuLuaState& L) {
    L.PushInteger(L.GetTop() - 1);  // arguments after the receiver
    return 1;
  }
  int RawLS(lua_State* L) {
    lua_pushstring(L, "ls");
    lua_pushinteger(L, 7);
    return 2;
  }
  int Greedy(zuLuaState&) { return 50; }  // claims more results than exist
};

void Probe::BindMethods(zuLuaState& L) {
  LuaRegisterMethod(L, "Np", &Probe::Np);
  LuaRegisterMethod(L, "One", &Probe::One);
  LuaRegisterMethod(L, "Two", &Probe::Two);
  LuaRegisterMethod(L, "Three", &Probe::Three);
  LuaRegisterMethod(L, "Four", &Probe::Four);
  LuaRegisterMethod(L, "Five", &Probe::Five);
  LuaRegisterMethod(L, "Name", &Probe::Name);
  LuaRegisterMethod(L, "Twice", &Probe::Twice);
  LuaRegisterMethod(L, "Add", &Probe::Add);
  LuaRegisterMethod(L, "Swap", &Probe::Swap);
  LuaRegisterMethod(L, "Half", &Probe::Half);
  LuaRegisterMethod(L, "Color", &Probe::Color);
  LuaRegisterMethod(L, "Rect", &Probe::Rect);
  LuaRegisterMethod(L, "Dir", &Probe::Dir);
  LuaRegisterMethod(L, "Mode", &Probe::Mode);
  LuaRegisterMethod(L, "Try", &Probe::Try);
  LuaRegisterMethod(L, "Raw", &Probe::Raw);
  LuaRegisterMethod(L, "RawLS", &Probe::RawLS);
  LuaRegisterMethod(L, "Greedy", &Probe::Greedy);
}

// The function-local static gives every Probe the same descriptor, which names baseObj's as its
// parent.
ScriptClassDescriptor& Probe::Descriptor() {
  static ScriptClassDescriptor d{"Probe", 0, nullptr, &Probe::BindMethods, &baseObj::Descriptor()};
  return d;
}

class BindingTest : public garvo_test::LuaFixture {
 protected:
  // The base fixture comes first, because the registrations need its Lua state. The class list
  // outlives a single test, so it is cleared before Probe and baseObj go in. The probe's table is
  // then published as the global obj that the scripts use.
  void SetUp() override {
    LuaFixture::SetUp();
    ClearScriptClassList();
    AddScriptClass(&Probe::Descriptor());
    AddScriptClass(&baseObj::Descriptor());
    RegisterScriptClasses(S);
    RegisterSceneVocabulary(S);
    probe = std::make_unique<Probe>();
    probe->Bind(S);
    probe->GetTable()->Push();
    lua_setglobal(L, "obj");
  }
  // The probe goes while the Lua state it is bound to still stands, so the fixture's own teardown
  // comes last.
  void TearDown() override {
    probe.reset();
    ClearScriptClassList();
    LuaFixture::TearDown();
  }
  std::unique_ptr<Probe> probe;
};

// Void shapes: what the member received.
TEST_F(BindingTest, VoidShapesConvertArgumentsLeniently) {
  // Missing or unsuitable arguments turn into zero, false or an empty string and the call still
  // happens. Five(1) therefore records 1 followed by four zeros.
  struct Case {
    const char* call;
    const char* received;
  } cases[] = {
      {"obj:Np()", "np"},
      {"obj:Np(1, 2, 3)", "np"},
      {"obj:One('hello')", "1p hello"},
      {"obj:One(42)", "1p 42"},
      {"obj:One({})", "1p "},  // a table where a string is expected: empty, and it still runs
      {"obj:One()", "1p "},
      {"obj:Two(3, true)", "2p 3 true"},
      {"obj:Two(3.9, 0)", "2p 3 true"},  // Lua's own integer conversion; 0 is true in Lua
      {"obj:Two('12', nil)", "2p 12 false"},
      {"obj:Two({}, false)", "2p 0 false"},
      {"obj:Two(true)", "2p 1 false"},  // integers read booleans as 0 or 1
      {"obj:Two(1e300, 0)", "2p 2147483647 true"},  // numbers that do not fit saturate
      {"obj:Two(-1e300, 0)", "2p -2147483648 true"},
      {"obj:Two(0/0, 0)", "2p 0 true"},
      {"obj:Three(1.5, 'x', 'y')", "3p 1.5 0 y"},
      {"obj:Four(1, 2, 3, 4)", "4p 10"},
      {"obj:Five(1, 2, 3, 4, 5)", "5p 12345"},
      {"obj:Five(1)", "5p 10000"},
  };
  for (const auto& c : cases) {
    // Clearing the record each time lets the size check below prove that the member ran exactly
    // once.
    probe->calls.clear();
    std::string err;
    ASSERT_TRUE(Run(c.call, &err)) << c.call << ": " << err;
    ASSERT_EQ(probe->calls.size(), 1u) << c.call;
    EXPECT_EQ(probe->calls[0], c.received) << c.call;
  }
  // Lenient conversions are silent: none of the calls above may leave a report.
  EXPECT_TRUE(Reports().empty());
}

// Result shapes and the structure conversions: what Lua gets back.
TEST_F(BindingTest, ResultShapesAndStructures) {
  // A colour channel that is absent or not a number becomes 1, so {r = 0.5, a = 0} has g = 1. For
  // rectangles, x replaces left, and w replaces right by left + w: left 1, right 10 and w 3 end at
  // 4. For Try, code 0 reads as true and 3 as false.
  struct Case {
    const char* expr;
    const char* result;
  } cases[] = {
      {"return obj:Name()", "probe"},
      {"return obj:Twice(21)", "42"},
      {"return obj:Twice('x')", "0"},
      {"return obj:Add(2, '3.5')", "5.5"},
      {"local v = obj:Swap({x = 1, y = 2}) return v.x .. ',' .. v.y", "2,1"},
      {"local v = obj:Swap(7) return v.x .. ',' .. v.y", "0,0"},
      {"local v = obj:Half({x = 3, y = '4'}) return v.x .. ',' .. v.y", "1.5,2"},
      {"local c = obj:Color(5) return c.r .. c.g .. c.b .. c.a", "1111"},
      {"local c = obj:Color({r = 0.5, a = 0}) return c.r .. ',' .. c.g .. ',' .. c.a", "0.5,1,0"},
      {"local c = obj:Color({r = 'red'}) return c.r", "1"},
      {"return obj:Rect({x = 1, y = 2, w = 3, h = 4})", "1,2,4,6"},
      {"return obj:Rect({left = 1, top = 2, right = 5, bottom = 9})", "1,2,5,9"},
      {"return obj:Rect({left = 1, x = 7})", "7,0,0,0"},
      {"return obj:Rect({x = 1, w = 3})", "1,0,4,0"},
      {"return obj:Rect({left = 1, right = 10, w = 3})", "1,0,4,0"},
      {"return obj:Rect('nope')", "0,0,0,0"},
      {"return obj:Dir(DIR.NW)", "80"},
      {"return obj:Dir(99)", "990"},  // no range check on vocabulary conversions
      {"return obj:Mode()", "5"},
      {"return obj:Try(0)", "true"},
      {"return obj:Try(3)", "false"},
      {"return obj:Raw(1, 2, 3)", "3"},
      {"return select('#', obj:RawLS())", "2"},
      {"local a, b = obj:RawLS() return a .. b", "ls7"},
      {"return select('#', obj:Greedy())", "1"},  // clamped to the stack: only the receiver
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.expr), c.result) << c.expr;
  EXPECT_TRUE(Reports().empty());
}

// Receivers that are not object tables: one report each, no Lua error, no call.
TEST_F(BindingTest, MissingReceiverReportsAndNeverRaises) {
  // A global keeps this object reachable, so its case below fails on class and not because the
  // object was collected.
  Run("released = Factory('baseObj')");  // a live object of another class
  struct Case {
    const char* call;
    const char* body;  // the body up to the location
  } cases[] = {
      {"obj.Np()", "Called Function Np"},
      {"obj.One('x')", "Called Function One"},
      {"obj.Np(5)", "Called Function Np"},
      {"obj.Np(nil)", "Called Function Np"},
      {"obj.Np({})", "Called Function Np"},
      {"obj.Np(vtable.Probe)", "Called Function Np"},
      {"obj.Np({this = 12})", "Called Function Np"},
      {"obj.Np(released)", "Called Function Np"},  // baseObj is no Probe
      {"obj.Twice(3)", "Called Function Twice"},
      {"obj.Two()", "Called Function Two"},
      {"obj.Raw()", "Called Function Raw"},
  };
  for (const auto& c : cases) {
    // Log and record are emptied for each case, so the single report and the absence of calls
    // belong to this call alone.
    engine::ClearRecentLog();
    probe->calls.clear();
    std::string err;
    // The leading newline puts the call on the script's second line, which is the line the report
    // must name. Run must also succeed, as a bad receiver is reported without raising an error.
    EXPECT_TRUE(Run(std::string("\n") + c.call, &err)) << c.call << ": " << err;
    EXPECT_TRUE(probe->calls.empty()) << c.call;
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << c.call;
    EXPECT_EQ(reports[0], std::string("Missing base object in Lua function call: ") + c.body + "\nFile test\nLine 2")
        << c.call;
  }
}

TEST_F(BindingTest, MissingReceiverResultShapesAnswerNothing) {
  // select('#') counts results, so 0 means that nothing at all came back, not even a nil.
  EXPECT_EQ(Eval("return select('#', obj.Twice(4))"), "0");
  EXPECT_EQ(Eval("return select('#', obj.Raw())"), "0");
}

// Called straight from native code there is no calling Lua function: no location.
TEST_F(BindingTest, ReportWithoutCallingLuaFunctionHasNoLocation) {
  // The stack receives obj, its Np and a nil in the receiver's place. The protected call consumes
  // the last two, leaving obj for the pop.
  lua_getglobal(L, "obj");
  lua_getfield(L, -1, "Np");
  lua_pushnil(L);
  ASSERT_EQ(lua_pcall(L, 1, 0, 0), 0);
  lua_pop(L, 1);
  auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Missing base object in Lua function call: Called Function Np\n");
}

// The object was bound before the second registration, yet its call reaches the new closure with
// all five arguments. The global first holds on to the old closure for the comparison at the end.
TEST_F(BindingTest, MethodsRegisteredTwiceKeepTheLaterClosure) {
  Run("first = obj.Np");
  // RegisterClassTable is called again for a class that SetUp has already registered. It leaves
  // one value on the stack, which the pop below removes once the method is in.
  RegisterClassTable(S, "Probe", "baseObj");
  LuaRegisterMethod(S, "Np", &Probe::Five);  // same name, other shape
  lua_pop(L, 1);
  Run("obj:Np(1, 2, 3, 4, 5)");
  ASSERT_EQ(probe->calls.size(), 1u);
  EXPECT_EQ(probe->calls[0], "5p 12345");
  EXPECT_EQ(Eval("return first ~= obj.Np"), "true");
}

}  // namespace
