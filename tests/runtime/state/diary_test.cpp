// The diary: entries added by key and removed by name, from scripts, with the
// lenient argument rules of its two methods.
#include <string>

#include "framework/script_error.h"
#include "runtime/state/diary.h"
#include "runtime/scene_fixture.h"

namespace {

using garvo_test::SceneTest;

class DiaryTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WriteScene("room", "scene_spec = { actorlist = {} }\n");
    ASSERT_TRUE(Load("room"));
  }
  // The diary held by the script global "d".
  tDiary* Diary() {
    lua_State* L = scene->GetLua().GetState();
    lua_getglobal(L, "d");
    // Stays null when "d" is not a table.
    void* p = nullptr;
    if (lua_istable(L, -1)) {
      lua_getfield(L, -1, "this");
      p = lua_touserdata(L, -1);
      lua_pop(L, 1);
    }
    // Takes "d" itself off again; with the inner pop, the Lua stack is left as it was found.
    lua_pop(L, 1);
    // The cast gives null for an object of another type, which the tests catch with ASSERT_NE
    // before they use the result.
    return dynamic_cast<tDiary*>(baseObj::FromScriptPointer(p));
  }
  // Lists the entries in stored order, so a comparison checks position as well as content. It uses
  // Diary() unchecked: "d" must hold a diary.
  std::string Entries() {
    std::string out;
    for (const tDiaryEntry& e : Diary()->GetEntries()) out += (out.empty() ? "" : ";") + e.key + "," + e.name + "," + e.value;
    return out;
  }
};

// A key added again keeps its place: 'a' stays ahead of 'b' although its new values came last.
// Removal looks at the name field only, so RemoveDiaryEntry('a') leaves the entry whose key is
// 'a'.
TEST_F(DiaryTest, AddReplacesByKeyInPlaceAndRemoveTakesEveryEntryOfAName) {
  const struct {
    const char* calls;
    const char* entries;
  } cases[] = {
      {"d:AddDiaryEntry('a', 'first', 'one') d:AddDiaryEntry('b', 'x', 'y') d:AddDiaryEntry('a', 'second', 'two')",
       "a,second,two;b,x,y"},
      {"d:AddDiaryEntry('a', 'name', 'one') d:AddDiaryEntry('c', 'keep', '') d:AddDiaryEntry('b', 'name', 'two')"
       " d:RemoveDiaryEntry('name')",
       "c,keep,"},
      {"d:AddDiaryEntry('a', 'name', 'one') d:RemoveDiaryEntry('a') d:RemoveDiaryEntry('nobody')", "a,name,one"},
      {"d:AddDiaryEntry('A', 'n', '1') d:AddDiaryEntry('a', 'n', '2')", "A,n,1;a,n,2"},  // byte-wise keys
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.calls);
    // A new diary for each case, since entries would otherwise carry over.
    Eval(std::string("d = Factory('tDiary') ") + c.calls);
    ASSERT_NE(Diary(), nullptr);
    EXPECT_EQ(Entries(), c.entries);
  }
  EXPECT_TRUE(Reports().empty());
}

// AddDiaryEntry reads key, name and value from the top of the stack and does not count from the
// first argument. With two arguments the object falls into the key's slot and reads as empty; with
// four, 'k' drops out and 'n' becomes the key. A number is not turned into a string: 1 gives an
// empty key.
TEST_F(DiaryTest, WrongArgumentsGiveEmptyStringsAndNoReport) {
  const struct {
    const char* call;
    const char* entries;
  } cases[] = {
      // The object itself is the first of the top three slots: not a string.
      {"d:AddDiaryEntry('name', 'value')", ",name,value"},
      {"d:AddDiaryEntry()", ",,"},
      {"d:AddDiaryEntry(1, {}, 'v')", ",,v"},
      {"d:AddDiaryEntry('k', 'n', 'v', 'extra')", "n,v,extra"},  // the top three, top last
      {"d:AddDiaryEntry('k', 'n', 'v') d:RemoveDiaryEntry({})", "k,n,v"},
      {"d:AddDiaryEntry('k', '', 'v') d:RemoveDiaryEntry()", ""},  // no name reads as the empty name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    Eval(std::string("d = Factory('tDiary') ") + c.call);
    ASSERT_NE(Diary(), nullptr);
    EXPECT_EQ(Entries(), c.entries);
  }
  EXPECT_TRUE(Reports().empty());
}

// Called with a dot, the methods get no object. Each such call must add exactly one report, change
// nothing, and let the script run on to its return.
TEST_F(DiaryTest, CallsWithoutTheDiaryAreReportedAndEachDiaryIsItsOwn) {
  for (const char* call : {"d.AddDiaryEntry('a', 'b', 'c')", "d.RemoveDiaryEntry('b')", "d.AddDiaryEntry(5)"}) {
    SCOPED_TRACE(call);
    // Reports pile up over the loop, so each call is measured against the count just before it.
    const int before = CountReports(kMissingThisTitle);
    EXPECT_EQ(Eval(std::string("d = Factory('tDiary') ") + call + " return 'ok'"), "ok");
    EXPECT_EQ(CountReports(kMissingThisTitle), before + 1);
    EXPECT_TRUE(Diary()->GetEntries().empty());
  }
  // "first" keeps the earlier diary and its entry alive while "d" moves to a new one, which must
  // start out empty.
  Eval("d = Factory('tDiary') d:AddDiaryEntry('a', 'b', 'c') first = d d = Factory('tDiary')");
  EXPECT_EQ(Entries(), "");
  EXPECT_EQ(Eval("return getmetatable(d) == vtable.tDiary and d ~= first"), "true");
}

}  // namespace
