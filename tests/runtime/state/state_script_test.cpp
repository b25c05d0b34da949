// "game", "BAG_INV" and "BAG_MAGIC" as scripts see them.
#include <gtest/gtest.h>

#include "app/script_classes.h"
#include "framework/lua_state.h"
#include "framework/script_class.h"
#include "framework/script_error.h"
#include "platform/log.h"
#include "runtime/session_fakes.h"
#include "runtime/state_fixture.h"
#include "support/lua_eval.h"

namespace {

// Drives the script classes from Lua text and checks both the text that comes back and the C++
// objects behind it. The session exists from the base constructor on, so SetUp can register the
// classes on a bare Lua state and then publish the game state there. Globals and game state
// persist between the Eval calls of one test, and later lines build on earlier ones. The class
// list is not tied to a Lua state, so it is cleared before registering and again at the end, which
// keeps one test's classes out of the next.
class StateScriptTest : public garvo_test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    L = luaL_newstate();
    luaL_openlibs(L);
    S.Attach(L, false);
    ClearScriptClassList();
    AddGameScriptClasses();
    RegisterScriptClasses(S);
    GetGamestate().Publish(L);
  }
  void TearDown() override {
    S.Release();
    // The fixture closes the state itself, after the wrapper has let go of it. Closing runs the
    // finalizers still pending, so it has to come before StateTest::TearDown ends the session
    // those objects belong to.
    lua_close(L);
    ClearScriptClassList();
    StateTest::TearDown();
  }
  std::string Eval(const std::string& text) {
    return garvo_test::EvalLua(L, text);
  }
  lua_State* L = nullptr;
  zuLuaState S;
};

}  // namespace

TEST_F(StateScriptTest, VariablesScoresAndScenesThroughGame) {
  GetGamestate().SetScene("beach", false);
  GetGamestate().SetScene("cave", true);
  // 5 - 8 leaves the score at -3 in the game state, where the next Eval finds it: the score may go
  // below zero.
  EXPECT_EQ(Eval("game:Set('gold', 7); game:AddScore(5); game:SubScore(8) return game:Get('gold')"), "7");
  EXPECT_EQ(Eval("return game:GetScore()"), "-3");
  // A score pushed past the ends of int stops there instead of wrapping round.
  EXPECT_EQ(Eval("game:AddScore(2^31) game:AddScore(10) return game:GetScore()"), "2147483647");
  // 2^31 is one more than the largest int, so the argument itself does not fit either. From 0 the
  // total must reach -2147483648, and the further step down must leave it there.
  EXPECT_EQ(Eval("game:SetScore(0) game:SubScore(2^31) game:SubScore(1) return game:GetScore()"), "-2147483648");
  EXPECT_EQ(Eval("game:SetString('who', 'Lin') return game:GetString('who')"), "Lin");
  EXPECT_EQ(Eval("game:SetString('who', '') return game:GetString('who')"), "");
  // Setting an empty text removes the entry instead of storing it. The read above still gives an
  // empty text, so the map has to be looked at to tell the two apart.
  EXPECT_EQ(GetGamestate().Strings().count("who"), 0u);
  // The second SetScene call made "cave" current and moved "beach" to last.
  EXPECT_EQ(Eval("return game:GetCurrentScene() .. '<' .. game:GetLastScene()"), "cave<beach");
  // The call is visible to scripts as an ordinary variable set to 1.
  EXPECT_EQ(Eval("game:SetReturnFromScene('hut') return game:Get('canreturnfromscene')"), "1");
  // A variable that was never set reads as 0, not nil, so scripts can do sums with it without a
  // check.
  EXPECT_EQ(Eval("return game:Get('missing')"), "0");
  EXPECT_EQ(Eval("return type(game:GetTime())"), "number");
  // Without a profile, saving still answers true and nothing is written.
  EXPECT_EQ(Eval("return game:SaveGame()"), "true");
}

TEST_F(StateScriptTest, AddInventoryReadsTheDescriptionAndTheTrailingFlag) {
  // Supplies the texts looked up by id and records the popups, so the test needs no real item
  // scenes. "coin_name" is left out on purpose for the fallback checked below.
  garvo_test::FakeItemScenes scenes;
  std::vector<std::string>& popups = scenes.popups;
  scenes.texts["rope_name"] = "Rope";
  EXPECT_EQ(Eval(R"(
    invdesc = { rope = { key = "rope", text = "rope_name", anim = "inv/rope", cursor = "cur/rope",
                         cursor_hot = { x = 3, y = 4.5 }, overtext_color = { r = 1, g = 0.5, b = 0, a = 1 } },
                coin = { key = "coin", text = "coin_name", cursor_hot = 7 } }
    BAG_INV:AddInventory(invdesc.rope)
    BAG_INV:AddInventory(invdesc.coin, false)
    BAG_INV:AddInventory("not a table")
    BAG_MAGIC:AddInventory(invdesc.coin, true)
    return BAG_INV:GetInventoryKey(0) .. "," .. BAG_INV:GetInventoryIndex("rope") .. "," ..
           tostring(BAG_INV:CheckInventory("coin"))
  )"),
            "coin,1,true");
  // Each entry is the bag number followed by the key. Rope was added without a flag and pops up,
  // so a missing flag counts as true; coin with false stays silent in bag 0, and coin with true
  // pops up for bag 1. The string argument adds nothing. The indices above also show that a new
  // item goes in front: coin, added last, is at 0 and rope has moved to 1.
  EXPECT_EQ(popups, (std::vector<std::string>{"0rope", "1coin"}));
  const tInventoryItem* rope = GetGamestate().GetBag(0)->FindItem("rope");
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->text, "Rope");
  EXPECT_EQ(rope->anim, "inv/rope");
  // 4.5 and 0.5 have exact binary forms, so comparing for equality is sound here; a value such as
  // 0.1 would differ between the script's double and the float field.
  EXPECT_EQ(rope->cursorHot.y, 4.5f);
  EXPECT_EQ(rope->overtextColor.g, 0.5f);
  const tInventoryItem* coin = GetGamestate().GetBag(0)->FindItem("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->text, "coin_name");  // no text: the id itself
  EXPECT_EQ(coin->cursorHot.x, 0.0f);   // not a table: (0, 0)
  EXPECT_EQ(coin->overtextColor.a, 0.0f);  // no colour: (0, 0, 0, 0)
  EXPECT_EQ(Eval("local p = BAG_INV:GetInventoryCursorHot('rope') return p.x .. ',' .. p.y"), "3,4.5");
  // A key the bag does not hold still gives a usable point, the fixed 400,600, so a script can
  // index the result without testing for nil.
  EXPECT_EQ(Eval("local p = BAG_INV:GetInventoryLocation('none') return p.x .. ',' .. p.y"), "400,600");
  EXPECT_EQ(Eval("BAG_INV:ShowInventory('rope', false) return tostring(BAG_INV:IsVisible('rope'))"), "false");
  EXPECT_EQ(Eval("return tostring(game:CanUseInventory(0, 1))"), "false");
  EXPECT_EQ(Eval("BAG_INV:SetInventoryOvertext('coin', 'x2') BAG_INV:SetInventoryOvertextFlags('coin', 4)"
                 " BAG_INV:SetInventoryOvertextColor('coin', {r=0, g=0, b=1, a=1}) return 1"),
            "1");
  // Read through the pointer fetched before the setters ran: they change the item in place rather
  // than replacing it.
  EXPECT_EQ(coin->overtext, "x2");
  EXPECT_EQ(coin->overtextFlags, 4);
  EXPECT_EQ(coin->overtextColor.b, 1.0f);
  // -1 is the answer for a key that is not in the bag. The coin pointer is not read after this,
  // since its item has been removed.
  EXPECT_EQ(Eval("BAG_INV:RemoveInventory('coin') return BAG_INV:GetInventoryIndex('coin')"), "-1");
}

// With a dot instead of a colon no object is passed, so 'x' or 3 arrives where the object belongs.
// The call must log a report and let the rest of the chunk run on.
TEST_F(StateScriptTest, ADotCallReportsAndNeverRaises) {
  // Quiets the expected reports even if PREFS_LOG had turned them on; PrefsTest::TearDown switches
  // stderr output back on. The recent log searched below is still filled.
  engine::SetLogToStderr(false);
  // The inner parentheses cut the call to exactly one value. Without them a call that returns
  // nothing would leave tostring with no argument, which is itself a Lua error and would hide what
  // is tested.
  EXPECT_EQ(Eval("return tostring((game.Get('x')))"), "nil");
  EXPECT_EQ(Eval("BAG_INV.MoveInventory(3) return 'still here'"), "still here");
  EXPECT_TRUE(engine::RecentLogContains(kMissingThisTitle));
}

TEST_F(StateScriptTest, CaptionColoursAndFactory) {
  EXPECT_EQ(Eval("SetCaptionColorIn({r=0.25, g=0.5, b=0.75, a=1}) SetCaptionColorEdge({r=1, g=1, b=0, a=0.5})"
                 " return 1"),
            "1");
  // The setters are checked through the C++ getters, with components that a float holds exactly.
  EXPECT_EQ(GetCaptionColorIn().r, 0.25f);
  EXPECT_EQ(GetCaptionColorEdge().a, 0.5f);
  // A fresh game state from Factory is its own.
  EXPECT_EQ(Eval("local g = Factory('tGamestate') g:Set('n', 3) return g:Get('n') .. ',' .. game:Get('n')"), "3,0");
  // An actor or a scene a script makes is kept for the run (none is lost track of).
  EXPECT_EQ(Eval("local a, s = Factory('tGirl'), Factory('tScene') return type(a) .. type(s)"), "tabletable");
}

// What a script makes with Factory is the script's: a mesh or a bag works like
// the game's own, and each goes when its table is collected, and never outlives
// its Lua state.
TEST_F(StateScriptTest, WhatFactoryMakesLivesAsLongAsItsTable) {
  // Fetches the object address a script table keeps in its "this" field. The global must hold a
  // table, because indexing nil here would raise outside any protected call. Popping two, the
  // table and the field, leaves the stack as it was. The address may outlive its object, so it is
  // meant for FromScriptPointer and not for dereferencing.
  auto objectOf = [](lua_State* state, const char* global) {
    lua_getglobal(state, global);
    lua_getfield(state, -1, "this");
    void* p = lua_touserdata(state, -1);
    lua_pop(state, 2);
    return p;
  };
  // The key goes into the new bag and must not show up in BAG_INV, so the two share no contents.
  // The new mesh answers a query while still empty.
  EXPECT_EQ(Eval("bag = Factory('tInventory') bag:AddInventory({ key = 'k', text = 't' }, false)\n"
                 "mesh = Factory('tMesh')\n"
                 "return tostring(bag:CheckInventory('k')) .. ',' .. tostring(mesh:VertExists('v')) .. ',' .. "
                 "tostring(BAG_INV:CheckInventory('k'))"),
            "true,false,false");
  for (const char* cls : {"tInventory", "tMesh", "tDiary", "tGamestate", "baseObj"}) {
    SCOPED_TRACE(cls);
    // Two objects of each class: one is dropped while the other stays referenced, so a collection
    // that destroyed too much would be noticed as well as one that destroyed too little.
    ASSERT_EQ(Eval(std::string("made = Factory('") + cls + "') kept = Factory('" + cls + "') return type(made)"),
              "table");
    // Both addresses are taken while the tables are still reachable; once a global is nil there is
    // no other way to name its object.
    void* made = objectOf(L, "made");
    void* kept = objectOf(L, "kept");
    ASSERT_NE(baseObj::FromScriptPointer(made), nullptr);
    // Lua runs a finalizer in one cycle and frees the memory behind it in a later one, so two full
    // collections leave nothing half collected.
    Eval("made = nil collectgarbage('collect') collectgarbage('collect')");
    // FromScriptPointer answers null for an address that is no longer a live object. No Factory
    // call comes between the collection and this check, so a new object cannot have taken over the
    // address.
    EXPECT_EQ(baseObj::FromScriptPointer(made), nullptr) << "gone with its table";
    EXPECT_NE(baseObj::FromScriptPointer(kept), nullptr) << "still held by a script";
    Eval("kept = nil collectgarbage('collect') collectgarbage('collect')");
    EXPECT_EQ(baseObj::FromScriptPointer(kept), nullptr);
  }

  // What a state still holds when it closes goes with it.
  lua_State* other = luaL_newstate();
  luaL_openlibs(other);
  {
    // The wrapper lives just for the registration. The class tables stay in the Lua state, so
    // Factory works below after the wrapper has gone, and the state is still open for the test to
    // close.
    zuLuaState O(other);
    RegisterScriptClasses(O);
  }
  ASSERT_EQ(garvo_test::EvalLua(other, "held = Factory('tMesh') diary = Factory('tDiary') return type(held)"),
            "table");
  // Read before closing, since the state cannot be asked for anything afterwards.
  void* held = objectOf(other, "held");
  void* diary = objectOf(other, "diary");
  ASSERT_NE(baseObj::FromScriptPointer(held), nullptr);
  // Both objects are still held by globals here, so it is the closing itself that must destroy
  // them, not an earlier collection.
  lua_close(other);
  EXPECT_EQ(baseObj::FromScriptPointer(held), nullptr);
  EXPECT_EQ(baseObj::FromScriptPointer(diary), nullptr);
}
