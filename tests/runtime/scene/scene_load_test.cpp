// Loading scenes by name: scripts, strings, the spec's forms, spawning and
// what a broken scene reports.
#include <fstream>
#include <iterator>

#include "framework/asset_cache.h"
#include "framework/lua_obj.h"
#include "platform/string_table.h"
#include "runtime/state/gamestate.h"
#include "runtime/state/inventory.h"
#include "runtime/scene/lua_environment.h"
#include "runtime/scene_fixture.h"
#include "tools/meshc/dcombo_json.h"

namespace {

using garvo_test::SceneTest;

// Builds the rows of a string table file. Labels and texts are inserted without escaping, so they
// must not contain characters that XML reserves, such as & or <.
std::string Rows(std::initializer_list<std::pair<const char*, const char*>> rows) {
  std::string out;
  for (const auto& [label, text] : rows)
    out += std::string("<Row><Cell><Data ss:Type=\"String\">") + label + "</Data></Cell><Cell><Data ss:Type=\"String\">" +
           text + "</Data></Cell></Row>\n";
  return out;
}

// Runs Lua text that leaves one value on top, and reads it with `read`.
template <class Read>
auto ReadSpecValue(const std::string& expr, Read read) {
  // The state has no libraries opened, so expressions must be plain Lua values. The state is
  // closed before the result is returned, so whatever `read` returns must own its strings and not
  // point into Lua.
  lua_State* L = luaL_newstate();
  std::string chunk = "return " + expr;
  luaL_loadbuffer(L, chunk.data(), chunk.size(), "=spec");
  lua_pcall(L, 0, 1, 0);
  auto out = read(L, -1);
  EXPECT_EQ(lua_gettop(L), 1);  // the reader leaves the stack as it was
  lua_close(L);
  return out;
}

// Writes each layer as (path,layer,blend), so that a whole list compares as one string and its
// order is checked too.
std::string Layers(const std::string& expr) {
  std::string out;
  for (const tLayerSpec& l : ReadSpecValue(expr, ReadBgImageSpec))
    out += "(" + l.path + "," + std::to_string(l.layer) + "," + std::to_string(l.blend) + ")";
  return out;
}

std::string Atlases(const std::string& expr) {
  std::string out;
  for (const std::string& a : ReadSpecValue(expr, ReadAtlasSpec)) out += a + ";";
  return out;
}

TEST(SceneSpecForms, BackgroundImages) {
  EXPECT_EQ(Layers("'P'"), "(P,1,0)");
  // A plain string takes its place in the list as its layer, so 'S' in third place gets 3, while a
  // table names its layer itself. Blend is 0 unless given.
  EXPECT_EQ(Layers("{ 'Q', { 'R', 3, blend = 2 }, 'S' }"), "(Q,1,0)(R,3,2)(S,3,0)");
  EXPECT_EQ(Layers("{ 'Q', { '', 2 }, 'S' }"), "(Q,1,0)");       // an empty path ends the list
  EXPECT_EQ(Layers("{ 'Q', 5, 'S' }"), "(Q,1,0)");               // so does anything but a string or table
  EXPECT_EQ(Layers("{ { 'far', -2 }, { 'near', -1, blend = 1 } }"), "(far,-2,0)(near,-1,1)");
  EXPECT_EQ(Layers("42"), "");
  EXPECT_EQ(Atlases("'a'"), "a;");
  // Unlike in the image list, an empty atlas name is skipped and the names after it are still
  // read.
  EXPECT_EQ(Atlases("{ 'a', '', 'b' }"), "a;b;");
  EXPECT_EQ(Atlases("''"), "");
}

TEST_F(SceneTest, ListedSceneUsesItsFolderAndAnUnlistedNameRunsAsGiven) {
  content.Write("quest/beach/beach.lua", "where = 'beach' scene_spec = {}\n");
  content.Write("quest/loose.lua", "where = 'loose' scene_spec = {}\n");
  // Load finds the entry by its second field and runs the script of that name from the entry's
  // folder, here quest/beach/beach.lua.
  GetSceneList().push_back({"Beach", "beach", "quest/beach/"});
  ASSERT_TRUE(Load("beach"));
  EXPECT_EQ(Eval("return where"), "beach");
  EXPECT_EQ(scene->GetName(), "beach");
  EXPECT_EQ(scene->GetFolder(), "quest/beach/");
  ASSERT_TRUE(Load("quest/loose.lua"));
  EXPECT_EQ(Eval("return where"), "loose");
  EXPECT_EQ(scene->GetFolder(), "quest/beach/");  // kept from the scene before
  // A bare name is put under the scene's folder, a leading "./" is dropped first, and a path that
  // already starts at quest/ is left alone.
  EXPECT_EQ(scene->ResolvePath("crab.png"), "quest/beach/crab.png");
  EXPECT_EQ(scene->ResolvePath("./sub/crab.png"), "quest/beach/sub/crab.png");
  EXPECT_EQ(scene->ResolvePath("quest/other/crab.png"), "quest/other/crab.png");
  // Two scenes have been loaded by now. A count of 1 shows that the second load began with a new
  // Lua state and did not run the shared script again in the old one.
  EXPECT_EQ(Eval("return shared_ran"), "1");  // every state runs the shared script once
}

TEST_F(SceneTest, SharedStringsAreReadOnceAndSceneLabelsOverrideThem) {
  content.Write("quest/strings_shared.xml", Rows({{"greeting", "shared hello"}, {"farewell", "shared bye"}}));
  content.Write("quest/strings_cove.xml", Rows({{"farewell", "cove bye"}}));
  WriteScene("cove", "scene_spec = {}\n");
  WriteScene("reef", "scene_spec = {}\n");
  ASSERT_TRUE(Load("cove"));
  EXPECT_TRUE(SharedStringsLoaded());
  EXPECT_EQ(scene->GetStrings().GetString("greeting"), "shared hello");
  EXPECT_EQ(scene->GetStrings().GetString("farewell"), "cove bye");
  EXPECT_TRUE(scene->GetStrings().IsQuiet());

  // The file changes on disk between the loads. The old greeting coming back proves that the
  // second load used the shared strings already in memory.
  content.Write("quest/strings_shared.xml", Rows({{"greeting", "changed"}}));
  ASSERT_TRUE(Load("reef"));
  EXPECT_EQ(scene->GetStrings().GetString("greeting"), "shared hello");
  EXPECT_EQ(scene->GetStrings().GetString("farewell"), "shared bye");  // the cove's label went with it
}

// An item's text is the main scene's text for its label; a label the scene
// does not know gives the table's missing-string text, as every lookup does.
TEST_F(SceneTest, ItemsTakeTheirTextFromTheMainScenesStrings) {
  // The rope's label is in the shared file and the key's in the scene's own file, so both sources
  // are tried. The item's text field holds the text found, not the label.
  content.Write("quest/strings_shared.xml", Rows({{"item_rope", "rope"}}));
  content.Write("quest/strings_cove.xml", Rows({{"item_key", "rusty key"}}));
  WriteScene("cove", "scene_spec = {}\n"
                     "BAG_INV:AddInventory{ key = 'rope', text = 'item_rope' }\n"
                     "BAG_INV:AddInventory{ key = 'key', text = 'item_key' }\n"
                     "BAG_INV:AddInventory{ key = 'odd', text = 'item_odd' }\n");
  ASSERT_TRUE(Load("cove"));
  tInventory& bag = *GetGamestate().GetBag(0);
  ASSERT_NE(bag.FindItem("rope"), nullptr);
  EXPECT_EQ(bag.FindItem("rope")->text, "rope");
  EXPECT_EQ(bag.FindItem("key")->text, "rusty key");
  EXPECT_NE(bag.FindItem("odd")->text.find("Missing string for label 'item_odd'"), std::string::npos);
  // The bag belongs to the game state and not to the scene, so without the reset these items would
  // still be there for the next test that uses it.
  GetGamestate().Reset();
}

TEST_F(SceneTest, FirstActorOfTheListIsFollowedAndTheSceneTableNamesActors) {
  WriteScene("deck",
             "scene_spec = { actorlist = {\n"
             "  { name = 'mate', command = function(a) a.ready = true; coroutine.yield() end },\n"
             "  { name = 'parrot', on_click = function() end },\n"
             "} }\n");
  // Load runs each command as a coroutine up to its first yield, which is why the mate's ready
  // flag is already set when Load returns.
  ASSERT_TRUE(Load("deck"));
  ASSERT_EQ(scene->GetActors().size(), 2u);
  EXPECT_EQ(scene->GetFollowActor(), scene->FindActor("mate"));
  EXPECT_EQ(Eval("return scene.mate.ready"), "true");
  EXPECT_EQ(Eval("return scene.parrot.name .. tostring(scene.parrot.on_click ~= nil)"), "parrottrue");
  EXPECT_EQ(Eval("return scene.parrot.actorspec.name"), "parrot");
  EXPECT_EQ(Eval("return type(scene.mate.thread)"), "thread");
  EXPECT_EQ(Eval("return type(scene.mesh)"), "table");
  // Spawn hands the new actor's table back to the script, so its fields can be read at once.
  EXPECT_EQ(Eval("return scene:Spawn({ name = 'gull' }).name"), "gull");
  EXPECT_EQ(scene->GetFollowActor(), scene->FindActor("mate"));  // a later spawn never takes over
  EXPECT_TRUE(Reports().empty());
}

TEST_F(SceneTest, NamelessAndDuplicateActorsAreReportedAndStillMade) {
  WriteScene("hold",
             "scene_spec = { actorlist = {\n"
             "  { name = 'rat', command = function(a) a.which = 1 coroutine.yield() end },\n"
             "  { image = 'nothing' },\n"
             "  { name = 'rat', command = function(a) a.which = 2 coroutine.yield() end },\n"
             "} }\n");
  ASSERT_TRUE(Load("hold"));
  EXPECT_EQ(scene->GetActors().size(), 3u);
  // The number in the report is the actor's place in the list counted from 1, so the nameless
  // second entry is #2.
  EXPECT_EQ(CountReports("Spawn: No name provided for actor #2"), 1);
  EXPECT_EQ(CountReports("Attempt to spawn duplicate actor: rat"), 1);
  // After a duplicate the two lookups part ways: the script's scene.rat is the later actor, while
  // FindActor walks the list and returns the earlier one.
  EXPECT_EQ(Eval("return scene.rat.which"), "2");
  EXPECT_EQ(scene->FindActor("rat"), scene->GetActors()[0].get());  // the first match
}

TEST_F(SceneTest, ActorsNamedLikeTheScenesOwnFieldsLeaveTheSceneWorking) {
  // "Spawn" and "this" are keys the scene's own table needs. Such actors are made and can be found
  // from C++, but they do not replace those entries; otherwise the scene:Spawn call below would
  // index an actor's table.
  WriteScene("hut",
             "scene_spec = { actorlist = { { name = 'Spawn' }, { name = 'this' }, { name = 'ok' } } }\n");
  ASSERT_TRUE(Load("hut"));
  EXPECT_EQ(scene->GetActors().size(), 3u);
  EXPECT_EQ(CountReports("is taken by the scene itself"), 2);
  EXPECT_EQ(Eval("return scene:Spawn({ name = 'late' }).name"), "late");
  EXPECT_NE(scene->FindActor("Spawn"), nullptr);
}

TEST_F(SceneTest, OnlyThisScenesActorsAreAcceptedFromScripts) {
  WriteScene("pier", "scene_spec = { actorlist = { { name = 'boat' } } }\n");
  ASSERT_TRUE(Load("pier"));
  tGirl* boat = scene->FindActor("boat");
  // The stranger is a real actor that was never added to this scene, so a check of its type alone
  // would let it through.
  tGirl stranger;
  lua_State* L = scene->GetLua().GetState();
  boat->GetTable()->Push();
  EXPECT_EQ(scene->ActorFromScript(L, -1), boat);
  // Light userdata keeps a bare address without its type. The cast to baseObj* comes first so that
  // the address is the one a baseObj* has, which may differ from that of the derived object.
  lua_pushlightuserdata(L, static_cast<baseObj*>(boat));
  EXPECT_EQ(scene->ActorFromScript(L, -1), boat);
  lua_pushlightuserdata(L, static_cast<baseObj*>(&stranger));
  EXPECT_EQ(scene->ActorFromScript(L, -1), nullptr);
  // A table whose "this" holds a foreign actor must be refused too: the pointer has to match one
  // of the scene's actors, whatever form it arrives in.
  lua_createtable(L, 0, 1);
  lua_pushlightuserdata(L, static_cast<baseObj*>(&stranger));
  lua_setfield(L, -2, "this");
  EXPECT_EQ(scene->ActorFromScript(L, -1), nullptr);
  lua_pushnumber(L, 7);
  EXPECT_EQ(scene->ActorFromScript(L, -1), nullptr);
  // The values pushed above were left on the stack, each test reading the top one; this clears
  // them all before Eval uses the same state.
  lua_settop(L, 0);
  // FaceActor with a foreign table does nothing.
  boat->FaceNow(3);
  // Here "this" is a number and not a pointer. The facing set just before must stay at 3.
  Eval("scene.boat:FaceActor({ this = 1 })");
  EXPECT_EQ(boat->desiredFacing, 3);
}

TEST_F(SceneTest, BrokenScriptsReportWithFileAndLineAndTheLoadFails) {
  WriteScene("syntax", "scene_spec = {\n  actorlist = { { name = 'x' }\n");
  // Reading a field of nil fails on the third line of the script, so the report must carry ":3:".
  // Errors while running are reported as "script execute", those found while parsing as "script
  // load".
  WriteScene("runtime", "scene_spec = {}\nlocal t = nil\nprint(t.x)\n");
  WriteScene("nospec", "scene_spec = 5\n");
  EXPECT_FALSE(Load("syntax"));
  EXPECT_EQ(CountReports("script load: quest/syntax.lua:"), 1);
  EXPECT_FALSE(Load("runtime"));
  EXPECT_EQ(CountReports("script execute: quest/runtime.lua:3:"), 1);
  // This script parses and runs without error, yet the load fails because scene_spec is a number
  // and not a table.
  EXPECT_FALSE(Load("nospec"));
  EXPECT_EQ(CountReports("script load: quest/nospec.lua: the script sets no scene_spec table"), 1);
  // The same scene object loads a good room afterwards.
  WriteScene("good", "scene_spec = { actorlist = { { name = 'g' } } }\n");
  EXPECT_TRUE(Load("good"));
  EXPECT_NE(scene->FindActor("g"), nullptr);
}

TEST_F(SceneTest, AMissingAtlasIsLoggedEvenBesideASheetOfItsName) {
  // "sheet" has its picture but not its frame list: the picture alone must not pass for the atlas.
  std::ifstream png(std::string(GARVO_TEST_DATA) + "/images/gray.png", std::ios::binary);
  content.Write("quest/sheet.png", std::string(std::istreambuf_iterator<char>(png), {}));
  // Both atlases are named without an extension and looked up as .xml files. A missing one is only
  // logged; the load itself still succeeds.
  WriteScene("cove", "scene_spec = { atlas = { 'sheet', 'gone' } }\n");
  EXPECT_TRUE(Load("cove"));
  for (const char* file : {"quest/sheet.xml", "quest/gone.xml"})
    EXPECT_TRUE(engine::RecentLogContains(std::string("tScene::LoadAtlas: no atlas ") + file + " in scene cove")) << file;
  ClearAssetCache();  // the sheet's picture must not outlive the texture list at exit
}

TEST_F(SceneTest, BrokenSharedScriptStopsTheLoad) {
  content.Write("quest/shared.lua", "this is not lua\n");
  // The scene's own script is valid, so the failure can come only from the shared one.
  WriteScene("cove", "scene_spec = {}\n");
  EXPECT_FALSE(Load("cove"));
  EXPECT_EQ(CountReports("script load: quest/shared.lua:"), 1);
}

TEST_F(SceneTest, DumpEmptiesTheSceneAndClearsRequests) {
  WriteScene("cove", "scene_spec = { actorlist = { { name = 'a' } } }\n");
  ASSERT_TRUE(Load("cove"));
  // These three requests are set by hand, so that the checks below show the dump clearing them
  // along with the actors and the Lua state.
  scene->chainToName = "reef";
  scene->closeTopModalPending = true;
  scene->AbortBGConversation(true);
  scene->DumpScene();
  EXPECT_TRUE(scene->GetActors().empty());
  EXPECT_EQ(scene->GetFollowActor(), nullptr);
  EXPECT_FALSE(scene->GetLua().IsValid());
  EXPECT_EQ(scene->GetName(), "");
  EXPECT_EQ(scene->chainToName, "");
  EXPECT_FALSE(scene->closeTopModalPending);
  EXPECT_FALSE(scene->IsBGConversationAborted());
}

TEST(SceneActors, SortIsStableByDescendingDepth) {
  tScene s;
  // With the null put in at index 2 the list is 0, 1, null, 2, 3, 4 with depths 10, 600, 0, 10, 0,
  // 600. Sorted, the 600s come first as 1, 4, then the 10s as 0, 2, then the zeros as null, 3.
  // Equal depths keep their earlier order, which gives "1402-3".
  const int depths[] = {10, 600, 10, 0, 600};
  for (int i = 0; i < 5; ++i) {
    auto a = std::make_unique<tGirl>();
    a->depthValue = depths[i];
    a->SetName(std::to_string(i));
    s.actors.push_back(std::move(a));
  }
  s.actors.insert(s.actors.begin() + 2, nullptr);  // a deleted actor counts 0
  s.SortActors();
  std::string order;
  for (const auto& a : s.actors) order += a ? a->GetName() : "-";
  EXPECT_EQ(order, "1402-3");
  EXPECT_FALSE(s.actorOrderDirty);
  s.DumpActors();
}

}  // namespace

namespace {

using garvo_test::SceneTest;

// The front-end state sees the main scene as "scene", but a spec table cannot
// move into the scene's own state from there: the spawn is refused.
TEST_F(SceneTest, SpawnFromAnotherLuaStateIsRefused) {
  WriteScene("dock", "scene_spec = { actorlist = { { name = 'boat' } } }\n");
  ASSERT_TRUE(Load("dock"));
  lua_State* front = luaL_newstate();
  luaL_openlibs(front);
  {
    // The inner block destroys the wrapper F before the state it wraps is closed below.
    zuLuaState F(front);
    PrepareLuaEnvironment(F);
    // The extra parentheses around the Spawn call cut its results to exactly one value, so
    // tostring gets a nil even if Spawn returns nothing; without them it would raise an error for
    // the missing argument.
    std::string chunk = "return tostring((scene:Spawn({ name = 'intruder' }))), scene:IsSubScene()";
    ASSERT_EQ(luaL_loadstring(front, chunk.c_str()), 0);
    ASSERT_EQ(lua_pcall(front, 0, 2, 0), 0) << lua_tostring(front, -1);
    // Both results are on the stack, the last on top: -2 is the text of Spawn's result and -1 the
    // answer of IsSubScene.
    EXPECT_STREQ(lua_tostring(front, -2), "nil");
    EXPECT_FALSE(lua_toboolean(front, -1));  // the front-end's "scene" is the main scene
  }
  lua_close(front);
  EXPECT_EQ(scene->GetActors().size(), 1u);
  EXPECT_EQ(scene->FindActor("intruder"), nullptr);
  EXPECT_EQ(CountReports("Spawn: Actors can only be spawned from their scene's own scripts"), 1);
}

}  // namespace

// A ground that loads but has nothing to stand on is reported once, when the scene loads it;
// one good triangle among degenerate ones is ground enough.
TEST_F(SceneTest, AGroundWithNothingToStandOnIsReported) {
  // The "flat" mesh has both kinds of empty triangle: three corners on one line, and one vertex
  // used three times. The "good" mesh keeps a flat triangle beside one of real area, 100 by 100
  // halved, and must stay silent.
  struct Case {
    const char* mesh;
    const char* json;
    const char* report;  // nullptr: no report
  } cases[] = {
      {"none", R"({"vertices": [], "triangles": [], "poly_labels": []})", "quest/none.dcombo: the walk mesh has no triangles"},
      {"flat", R"({"vertices": [[0,0],[100,0],[200,0],[300,300]], "triangles": [{"v": [0,1,2]}, {"v": [3,3,3]}],
                   "poly_labels": []})",
       "quest/flat.dcombo: every triangle of the walk mesh has no area"},
      {"good", R"({"vertices": [[0,0],[100,0],[200,0],[0,100]], "triangles": [{"v": [0,1,2]}, {"v": [0,1,3]}],
                   "poly_labels": []})",
       nullptr},
  };
  for (const Case& c : cases) {
    // Each mesh is written as JSON for reading here and encoded to the .dcombo form that the scene
    // loads.
    meshc::Source source;
    std::string error;
    ASSERT_TRUE(meshc::FromJson(c.json, source, error)) << c.mesh << ": " << error;
    content.Write(std::string("quest/") + c.mesh + ".dcombo", meshc::Encode(source));
    WriteScene(std::string("on_") + c.mesh, std::string("scene_spec = { ground = '") + c.mesh + "' }\n");
  }
  Remount();
  for (const Case& c : cases) {
    // Reports pile up over the cases, so each one compares with the count before its own load. A
    // difference of exactly one also rules out a second report about the same mesh.
    const size_t before = Reports().size();
    // Bad ground does not fail the load; the scene comes up and the report is the only sign.
    EXPECT_TRUE(Load(std::string("on_") + c.mesh)) << c.mesh;
    if (c.report) {
      EXPECT_EQ(CountReports(std::string("LoadGround: ") + c.report), 1) << c.mesh;
      EXPECT_EQ(Reports().size(), before + 1) << c.mesh;
    } else {
      EXPECT_EQ(Reports().size(), before) << c.mesh;
    }
  }
}
