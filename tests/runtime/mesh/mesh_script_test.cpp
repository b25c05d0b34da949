// The walk mesh as scripts call it: the reference square published as the global "mesh".
#include <gtest/gtest.h>

#include "app/script_classes.h"
#include "framework/lua_state.h"
#include "framework/script_class.h"
#include "framework/script_error.h"
#include "platform/log.h"
#include "support/mesh_fixture.h"
#include "support/lua_eval.h"

namespace {

// Each test gets a fresh Lua state whose global mesh is the fixture's own tMesh member, so a
// change made from Lua can be checked straight away through the C++ object.
class MeshScriptTest : public garvo_test::MeshTest {
 protected:
  void SetUp() override {
    MeshTest::SetUp();
    L = luaL_newstate();
    luaL_openlibs(L);
    S.Attach(L, false);
    // The class list is not tied to a Lua state, so it is emptied before being filled here and
    // again in TearDown; each test then registers its classes from an empty list.
    ClearScriptClassList();
    AddGameScriptClasses();
    RegisterScriptClasses(S);
    ASSERT_EQ(LoadBytes(mesh, garvo_test::ReferenceSquareBytes()), 0);
    S.PushObject("tMesh", static_cast<baseObj*>(&mesh));
    S.SetGlobal("mesh");
    engine::SetLogToStderr(false);
    // Dropping what was logged so far makes MissingThisReports count from zero for the test body.
    engine::ClearRecentLog();
  }
  void TearDown() override {
    // The mesh member outlives the Lua state closed below, so its table has to be let go while
    // that state is still open.
    mesh.ReleaseTable();
    S.Release();
    lua_close(L);
    ClearScriptClassList();
    engine::SetLogToStderr(true);
    MeshTest::TearDown();
  }
  std::string Eval(const std::string& text) {
    return garvo_test::EvalLua(L, text);
  }
  // Counts matching log lines since SetUp. Nothing clears the log between calls, so callers
  // compare against a running total.
  int MissingThisReports() const {
    int n = 0;
    for (const std::string& line : engine::RecentLog())
      if (line.find(kMissingThisTitle) != std::string::npos) ++n;
    return n;
  }
  tMesh mesh;
  lua_State* L = nullptr;
  zuLuaState S;
};

}  // namespace

TEST_F(MeshScriptTest, QueriesWithTypicalAndWrongArguments) {
  // The reference square: triangle 0 "floor" (lower right half), triangle 1 unlabelled, "walkto" at (100, 100).
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"return mesh:PolyCollide({x = 75, y = 25})", "0"},
      {"return mesh:PolyCollide({x = 25, y = 75})", "1"},
      {"return mesh:PolyCollide({x = 150, y = 50})", "-1"},
      {"return mesh:PolyCollide()", "0"},       // no point reads as (0, 0), a vertex of triangle 0
      {"return mesh:PolyCollide(42)", "0"},     // neither does a number
      {"return mesh:LookupPolyLabelByIndex(0)", "floor"},
      {"return mesh:LookupPolyLabelByIndex(1)", ""},   // no label
      {"return mesh:LookupPolyLabelByIndex(2)", ""},   // past the end
      {"return mesh:LookupPolyLabelByIndex(-1)", ""},
      {"local p = mesh:LookupVertByLabel('walkto') return p.x .. ',' .. p.y", "100,100"},
      {"local p = mesh:LookupVertByLabel('door') return p.x .. ',' .. p.y", "0,0"},
      {"local p = mesh:LookupVertByLabel() return p.x .. ',' .. p.y", "0,0"},
      {"return mesh:VertExists('walkto')", "true"},
      {"return mesh:VertExists('walk')", "false"},
      {"return mesh:VertExists()", "false"},
      {"return mesh:FindVertLabel('wal')", "walkto"},
      {"return mesh:FindVertLabel('walkto')", "walkto"},
      {"return mesh:FindVertLabel('walktoo')", ""},
      {"return mesh:FindVertLabel('')", ""},
      {"return mesh:FindVertLabel()", ""},
  };
  // Eval hands results back as text, so numbers and booleans are compared as strings such as "0"
  // and "true".
  for (const Case& c : cases) EXPECT_EQ(Eval(c.call), c.expected) << c.call;
  // A missing or mistyped argument after a colon call must not be mistaken for a missing receiver.
  EXPECT_EQ(MissingThisReports(), 0);
}

TEST_F(MeshScriptTest, SetPolyStateSwitchesByLabelAndRebuilds) {
  // Two triangles have six sides; the shared diagonal takes up two of them, which leaves the four
  // outer ones.
  EXPECT_EQ(mesh.GetBoundaryEdges().size(), 4u);
  EXPECT_EQ(Eval("mesh:SetPolyState('floor', false) return mesh:PolyCollide({x = 75, y = 25})"), "-1");
  EXPECT_EQ(mesh.GetBoundaryEdges().size(), 3u);  // the diagonal is a boundary now
  // Side 0 of triangle 1 is the diagonal, so its link to triangle 0 has to be cut.
  EXPECT_EQ(mesh.GetTriangles()[1].neighbour[0], -1);
  // The empty label names the unlabelled triangle; "Floor" names nothing.
  EXPECT_EQ(Eval("mesh:SetPolyState('', false) mesh:SetPolyState('Floor', true) return mesh:PolyCollide({x = 25, y = 75})"),
            "-1");
  // This is the check that 'Floor' matched nothing: had it switched triangle 0 back on, three
  // boundary edges would remain.
  EXPECT_TRUE(mesh.GetBoundaryEdges().empty());
  EXPECT_EQ(Eval("mesh:SetPolyState('floor', true) return mesh:PolyCollide({x = 75, y = 25})"), "0");
  // No flag reads as false.
  EXPECT_EQ(Eval("mesh:SetPolyState('floor') return mesh:PolyCollide({x = 75, y = 25})"), "-1");
}

// With a dot, the first argument lands in the receiver's place. The extra parentheses in the Lua
// text cut the call to exactly one value, so a call that returns nothing still evaluates to nil.
TEST_F(MeshScriptTest, ADotCallReportsOnceAndChangesNothing) {
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"return (mesh.PolyCollide({x = 75, y = 25}))", "nil"},
      {"return (mesh.LookupPolyLabelByIndex(0))", "nil"},
      {"return (mesh.VertExists('walkto'))", "nil"},
      {"return (mesh.FindVertLabel('wal'))", "nil"},
      {"return (mesh.LookupVertByLabel('walkto'))", "nil"},
      {"mesh.SetPolyState('floor', false) return mesh:PolyCollide({x = 75, y = 25})", "0"},
  };
  int reports = 0;
  for (const Case& c : cases) {
    // The SetPolyState case asks again with a colon: the answer 0 shows that the floor triangle
    // stayed on.
    EXPECT_EQ(Eval(c.call), c.expected) << c.call;
    // The total must grow by exactly one per case, so both a silent call and a double report fail
    // here.
    EXPECT_EQ(MissingThisReports(), ++reports) << c.call;
  }
  // A table that was never a mesh is no receiver either.
  EXPECT_EQ(Eval("return (mesh.PolyCollide({}))"), "nil");
  EXPECT_EQ(MissingThisReports(), reports + 1);
}
