// Script objects: table lifetimes, "Factory", class tables, and table handles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/base_obj.h"
#include "framework/lua_binding.h"
#include "framework/lua_obj.h"
#include "framework/script_class.h"
#include "platform/log.h"
#include "support/lua_fixture.h"

namespace {

// A small script class whose count shows whether a call from Lua really reached the object. The
// constructor names its class through SetClass(), and Bind() later uses that class to choose the
// method tables.
class Counter : public baseObj {
 public:
  Counter() { SetClass(&Descriptor()); }
  static ScriptClassDescriptor& Descriptor();
  static void BindMethods(zuLuaState& L) {
    LuaRegisterMethod(L, "Bump", &Counter::Bump);
    LuaRegisterMethod(L, "Get", &Counter::Get);
  }
  // The caller gets a bare pointer while the made list keeps ownership, so objects from "Factory"
  // live until the list is cleared, however long Lua keeps their tables.
  static baseObj* Create() {
    made.push_back(std::make_unique<Counter>());
    return made.back().get();
  }
  void Bump() { ++count; }
  int Get() { return count; }
  int count = 0;
  static std::vector<std::unique_ptr<Counter>> made;
};
std::vector<std::unique_ptr<Counter>> Counter::made;

// Derives in Lua only: its method table falls through to Counter's.
class Loud : public Counter {
 public:
  // Runs after Counter's constructor, so this call replaces the class set there and a Loud binds
  // with its own tables.
  Loud() { SetClass(&Descriptor()); }
  static ScriptClassDescriptor& Descriptor();
  static void BindMethods(zuLuaState& L) { LuaRegisterMethod(L, "Shout", &Loud::Shout); }
  void Shout() { count += 100; }
};

// The descriptor is a static inside the function, so it is built on first use. Asking for a
// derived class builds its parent first, whatever the order of registration.
ScriptClassDescriptor& Counter::Descriptor() {
  static ScriptClassDescriptor d{"Counter", 0, &Counter::Create, &Counter::BindMethods, &baseObj::Descriptor()};
  return d;
}
ScriptClassDescriptor& Loud::Descriptor() {
  static ScriptClassDescriptor d{"Loud", 0, nullptr, &Loud::BindMethods, &Counter::Descriptor()};
  return d;
}
ScriptClassDescriptor& Singleton() {
  // It is registered but has no create function, which makes it a name that "Factory" can find and
  // still cannot make.
  static ScriptClassDescriptor d{"Singleton", 0, nullptr, nullptr, &baseObj::Descriptor()};
  return d;
}

class ScriptObjectTest : public garvo_test::LuaFixture {
 protected:
  void SetUp() override {
    LuaFixture::SetUp();
    ClearScriptClassList();
    // Loud first: its parent's tables are made on the spot and reused later.
    AddScriptClass(&Loud::Descriptor());
    AddScriptClass(&Counter::Descriptor());
    AddScriptClass(&Singleton());
    AddScriptClass(&baseObj::Descriptor());
    RegisterScriptClasses(S);
  }
  // The objects hold handles to tables in the Lua state, so they are destroyed before the base
  // fixture takes the state down. The class list is shared between tests and is emptied as well.
  void TearDown() override {
    Counter::made.clear();
    ClearScriptClassList();
    LuaFixture::TearDown();
  }
  void SetGlobalTo(baseObj& obj, const char* name) {
    obj.GetTable()->Push();
    lua_setglobal(L, name);
  }
  // Counts only the reports that begin with this text, so other reports do not disturb the tests
  // that use it.
  size_t MissingReports() {
    size_t n = 0;
    for (const auto& r : Reports())
      if (r.rfind("Missing base object in Lua function call", 0) == 0) ++n;
    return n;
  }
};

TEST_F(ScriptObjectTest, ReleasedTableReportsMissingObject) {
  Counter c;
  c.Bind(S);
  SetGlobalTo(c, "c");
  Run("c:Bump()");
  EXPECT_EQ(c.count, 1);
  // Lua still holds the table and its metatable, so c:Bump() goes on finding the method. What is
  // gone is the "this" field, and the call ends in a report, not in a Lua error.
  c.ReleaseTable();
  EXPECT_EQ(c.GetTable(), nullptr);
  std::string err;
  EXPECT_TRUE(Run("c:Bump() assert(c.this == nil)", &err)) << err;
  EXPECT_EQ(c.count, 1);
  EXPECT_EQ(MissingReports(), 1u);
}

TEST_F(ScriptObjectTest, DeletedObjectAndCopiedPointerReport) {
  auto c = std::make_unique<Counter>();
  c->Bind(S);
  SetGlobalTo(*c, "c");
  // Copies both the pointer field and the metatable into a second table that the object knows
  // nothing about. Destroying the object clears "this" only in its own table; the copy keeps the
  // old value, so the call has to recognise a dead object without reading through the pointer.
  // Hence two reports.
  Run("forged = setmetatable({this = c.this}, getmetatable(c))");
  Run("forged:Bump()");
  EXPECT_EQ(c->count, 1);  // while the object lives, a copy of its pointer reaches it
  c.reset();
  EXPECT_TRUE(Run("c:Bump() forged:Bump()"));
  EXPECT_EQ(MissingReports(), 2u);
}

TEST_F(ScriptObjectTest, RebindingReleasesTheOldTable) {
  Counter c;
  c.Bind(S);
  SetGlobalTo(c, "old");
  // An object has one table at a time. Binding again makes a new one and cuts the old one off, so
  // of the two calls one counts and the other is reported.
  c.Bind(S);
  SetGlobalTo(c, "new");
  Run("old:Bump() new:Bump()");
  EXPECT_EQ(c.count, 1);
  EXPECT_EQ(MissingReports(), 1u);
}

TEST_F(ScriptObjectTest, ClassWithoutTablesGivesPlainTable) {
  // This class is never added to the list, so no tables exist for it and binding yields a table
  // without metatable or "this". The method then has to be fetched from Counter's table to be
  // called on it at all.
  static ScriptClassDescriptor ghost{"Ghost", 0, nullptr, nullptr, nullptr};
  Counter c;
  c.SetClass(&ghost);
  c.Bind(S);
  SetGlobalTo(c, "g");
  EXPECT_EQ(Eval("return getmetatable(g) == nil and g.this == nil"), "true");
  Run("vtable.Counter.__index.Bump(g)");
  EXPECT_EQ(c.count, 0);
  EXPECT_EQ(MissingReports(), 1u);
}

TEST_F(ScriptObjectTest, FactoryAnswersNothingForBadNames) {
  const char* calls[] = {"Factory('Nope')", "Factory('')",        "Factory({})",     "Factory()",
                         "Factory(nil)",    "Factory('Singleton')", "Factory('counter')", "Factory(12)"};
  // select('#', ...) counts the returned values, so "0" means that nothing came back, which is
  // different from a single nil. The names include one in the wrong case and one registered
  // without a create function.
  for (const char* call : calls) EXPECT_EQ(Eval(std::string("return select('#', ") + call + ")"), "0") << call;
  EXPECT_TRUE(Counter::made.empty());
  EXPECT_TRUE(Reports().empty());  // the stack walk shows nothing
}

TEST_F(ScriptObjectTest, FactoryMakesBoundObjects) {
  EXPECT_EQ(Eval("local c = Factory('Counter') c:Bump() c:Bump() return c:Get()"), "2");
  ASSERT_EQ(Counter::made.size(), 1u);
  EXPECT_EQ(Counter::made[0]->count, 2);
  // The class table in vtable is itself the metatable of the objects, and its __index holds the
  // methods.
  EXPECT_EQ(Eval("return getmetatable(Factory('Counter')) == vtable.Counter"), "true");
  EXPECT_EQ(Eval("local b = Factory('baseObj') return getmetatable(b) == vtable.baseObj and b.this ~= nil"), "true");
}

TEST_F(ScriptObjectTest, InheritedMethodsAndParentMadeOnTheSpot) {
  Loud l;
  l.Bind(S);
  SetGlobalTo(l, "l");
  // Bump is not in Loud's methods, so the lookup goes on through their metatable to Counter's: 1
  // from Bump and 100 from Shout make 101.
  Run("l:Bump() l:Shout()");
  EXPECT_EQ(l.count, 101);
  EXPECT_EQ(Eval("return getmetatable(vtable.Loud.__index) == vtable.Counter"), "true");
  EXPECT_EQ(Eval("return getmetatable(vtable.Counter.__index) == vtable.baseObj"), "true");
  // A Counter is no Loud: the derived method refuses it.
  Counter c;
  c.Bind(S);
  SetGlobalTo(c, "c");
  Run("vtable.Loud.__index.Shout(c)");
  EXPECT_EQ(c.count, 0);
  EXPECT_EQ(MissingReports(), 1u);
}

TEST_F(ScriptObjectTest, RegisteringAgainKeepsTheTables) {
  Run("ct, mt = vtable.Counter, vtable.Counter.__index");
  // Objects already bound use these tables as their metatables, so a second registration must
  // reuse them. New tables would split objects of one class between two sets.
  RegisterScriptClasses(S);
  EXPECT_EQ(Eval("return ct == vtable.Counter and mt == vtable.Counter.__index"), "true");
  EXPECT_EQ(lua_gettop(L), 0);
}

// An object bound from a coroutine outlives it: its table handle must not keep
// a pointer to the collected coroutine.
TEST_F(ScriptObjectTest, ObjectMadeInCoroutineOutlivesIt) {
  // The table w has weak values, so it can show whether the coroutine still exists without keeping
  // it alive.
  Run("w = setmetatable({}, {__mode = 'v'})"
      "local co = coroutine.create(function() made = Factory('Counter') end) w[1] = co coroutine.resume(co)");
  Run("collectgarbage('collect') collectgarbage('collect')");
  EXPECT_EQ(Eval("return w[1] == nil"), "true");  // the coroutine is gone
  ASSERT_EQ(Counter::made.size(), 1u);
  EXPECT_EQ(Counter::made[0]->GetTable()->GetLua().GetState(), L);  // the handle lives on the main thread
  // Destroying the object clears "this" through its table handle. That needs a living Lua state,
  // which is why the handle must refer to the main thread once the coroutine has been collected.
  Counter::made.clear();
  EXPECT_EQ(Eval("return made.this == nil"), "true");
}

// A state whose main thread was never seen: the coroutine is kept alive instead.
TEST_F(ScriptObjectTest, HandleFromUnknownCoroutineAnchorsIt) {
  lua_State* fresh = luaL_newstate();
  luaL_openlibs(fresh);
  luaL_dostring(fresh, "w = setmetatable({}, {__mode = 'v'})");
  lua_State* co = lua_newthread(fresh);
  lua_getglobal(fresh, "w");
  // The thread lies below w on the stack; a copy is stored as w[1], and the pop further down then
  // removes both w and the thread, leaving only the weak reference and the handle.
  lua_pushvalue(fresh, -2);
  lua_rawseti(fresh, -2, 1);
  lua_pop(fresh, 2);  // only the handle keeps the coroutine now
  lua_createtable(co, 0, 0);
  auto t = std::make_unique<zuLuaTable>(co, "t");
  lua_gc(fresh, LUA_GCCOLLECT, 0);
  luaL_dostring(fresh, "alive = w[1] ~= nil");
  lua_getglobal(fresh, "alive");
  EXPECT_TRUE(lua_toboolean(fresh, -1));
  lua_pop(fresh, 1);
  t->SetInt("k", 7);
  EXPECT_EQ(t->GetInt("k"), 7);
  // The handle goes before lua_close(), while the state it refers to still exists.
  t.reset();
  lua_close(fresh);
}

// Table handles: typed accessors with defaults, stack left as found.
TEST_F(ScriptObjectTest, TableAccessors) {
  Run("t = { s = 'txt', n = 2.5, ns = '4', b = true, f = false, sub = { x = 3, y = '4' }, list = { 'a', 7 },"
      "     col = { r = 0.5, b = 1 }, rect = { x = 1, y = 2, w = 3, h = 4 }, lr = { left = 5, right = 9 } }");
  lua_getglobal(L, "t");
  // The constructor takes the table from the top of the stack and pops it, as the check for an
  // empty stack confirms.
  zuLuaTable t(L, "t");
  ASSERT_EQ(lua_gettop(L), 0);
  EXPECT_EQ(t.GetString("s"), "txt");
  EXPECT_EQ(t.GetString("n"), "2.5");
  EXPECT_EQ(t.GetString("sub"), "");
  EXPECT_EQ(t.GetString("missing"), "");
  EXPECT_FLOAT_EQ(t.GetNumber("n"), 2.5f);
  EXPECT_FLOAT_EQ(t.GetNumber("ns"), 4.f);
  EXPECT_FLOAT_EQ(t.GetNumber("s"), 0.f);
  EXPECT_EQ(t.GetInt("b"), 1);
  EXPECT_EQ(t.GetInt("f"), 0);
  // A field holding false counts as present; only a nil field is missing.
  EXPECT_TRUE(t.HasField("f"));
  EXPECT_FALSE(t.HasField("missing"));
  EXPECT_EQ(t.GetTable("s"), nullptr);
  auto sub = t.GetTable("sub");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetInt("x"), 3);
  auto list = t.GetTable("list");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetStringAt(1), "a");
  EXPECT_FLOAT_EQ(list->GetNumberAt(2), 7.f);
  EXPECT_EQ(list->GetStringAt(3), "");
  EXPECT_EQ(list->GetLength(), 2u);
  auto p = t.GetPointField("sub");
  EXPECT_FLOAT_EQ(p.x, 3.f);
  EXPECT_FLOAT_EQ(p.y, 4.f);
  p = t.GetPointField("s");
  EXPECT_FLOAT_EQ(p.x + p.y, 0.f);
  auto c = t.GetColorField("col");  // missing channels read 0 here, not 1
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.f);
  EXPECT_FLOAT_EQ(c.b, 1.f);
  EXPECT_FLOAT_EQ(c.a, 0.f);
  // Width and height are added to the origin: 1 + 3 = 4 for the right edge and 2 + 4 = 6 for the
  // bottom. A table with left and right is read as edges directly, and edges it lacks become 0.
  EXPECT_EQ(t.GetRectField("rect"), (engine::TIntRect{1, 2, 4, 6}));
  EXPECT_EQ(t.GetRectField("lr"), (engine::TIntRect{5, 0, 9, 0}));
  EXPECT_EQ(t.GetRectField("missing"), (engine::TIntRect{}));
  auto obj = t.GetObj("n");
  EXPECT_FALSE(obj->IsTable());
  t.SetInt("i", 3);
  t.ClearField("s");
  EXPECT_EQ(Eval("return t.i .. tostring(t.s)"), "3nil");
  EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptObjectTest, ValuesMoveAcrossStatesOnlyAsTheyMay) {
  Run("t = {} src = { n = 5, s = 'str', tab = { 1 } }");
  lua_getglobal(L, "t");
  zuLuaTable t(L, "t");
  lua_getglobal(L, "src");
  zuLuaTable src(L, "src");

  // A coroutine of the same global state: any value moves.
  lua_State* co = lua_newthread(L);
  lua_getglobal(co, "src");
  lua_getfield(co, -1, "tab");
  // The handle pops the value it takes, so one pop on the coroutine removes src and one on the
  // main stack removes the coroutine itself. The handle remains usable afterwards.
  zuLuaObj tab(co, "tab");
  lua_pop(co, 1);
  lua_pop(L, 1);
  t.SetField("tab", tab);
  EXPECT_EQ(Eval("return t.tab == src.tab"), "true");

  // Another global state: plain values copy, a table is refused with a report.
  lua_State* other = luaL_newstate();
  lua_pushnumber(other, 9);
  auto num = std::make_unique<zuLuaObj>(other, "num");
  lua_createtable(other, 0, 0);
  auto otherTable = std::make_unique<zuLuaObj>(other, "otherTable");
  t.SetField("num", *num);
  // The refused table leaves the field unset and adds one report, while the number before it was
  // copied without any.
  t.SetField("bad", *otherTable);
  EXPECT_EQ(Eval("return t.num .. tostring(t.bad)"), "9nil");
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(Reports()[0].find("zuLuaTable::SetField"), std::string::npos);

  zuLuaState to(other);
  // Even when refused, the call pushes one value, a nil, so the receiving stack has the height the
  // caller counts on.
  src.PushTo(to);  // a table into another global state
  EXPECT_TRUE(lua_isnil(other, -1));
  lua_pop(other, 1);
  EXPECT_EQ(Reports().size(), 2u);

  lua_pushinteger(L, 5);
  lua_createtable(L, 0, 0);
  // Both values leave the source stack and keep their places on the other one, with nil standing
  // where the table would have been.
  S.XMove(to, 2);  // the number copies, the table arrives as nil
  ASSERT_EQ(lua_gettop(other), 2);
  EXPECT_EQ(lua_tointeger(other, 1), 5);
  EXPECT_TRUE(lua_isnil(other, 2));
  lua_pop(other, 2);
  EXPECT_EQ(Reports().size(), 3u);
  EXPECT_EQ(lua_gettop(L), 0);
  EXPECT_EQ(lua_gettop(other), 0);
  num.reset();  // handles go before their state closes
  otherTable.reset();
  lua_close(other);
}

}  // namespace
