// The scene update on the running game: requests carried out at the next
// update, dialogs through the front-end script, chaining with its autosave,
// the sub-scene and its window, and the actors' pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "framework/global_flash.h"
#include "framework/window_helpers.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"
#include "platform/engine_main.h"
#include "platform/sound/sound_manager.h"
#include "platform/window/window_manager.h"
#include "runtime/actor/actor.h"
#include "runtime/game/game_hud.h"
#include "runtime/game/game_screen.h"
#include "runtime/game_screen_fixture.h"
#include "runtime/state/gamestate.h"
#include "runtime/game/pause.h"
#include "runtime/scene/scene.h"
#include "runtime/game/sub_game.h"
#include "support/full_disk_vfs.h"
#include "tools/meshc/dcombo_json.h"

namespace {

namespace fs = std::filesystem;

// "ticker" counts its resumes in `ticks` (one per step).
const char* const kTicker =
    "  { name = 'ticker', command = function(a)\n"
    "      while true do ticks = (ticks or 0) + 1; coroutine.yield(RESUME.ON_DELAY, 0) end\n"
    "    end },\n";

// Tests step the scene in two ways. A direct main->Update() is exactly one scene update, while
// Frames(n) runs the engine's loop, where the scene is stepped by an open game screen. Counts
// compared across the two depend on which one was used.
class SceneUpdate : public garvo_test::GameScreenTest {
 protected:
  void WriteContent() override {
    GameScreenTest::WriteContent();
    content.Write("quest/shared.lua", "");
    // The dialogs run through the scripts the game ships with, so a change to those scripts can
    // fail these tests.
    for (const char* f : {"scripts/yesno.lua", "scripts/popup.lua", "scripts/survey.lua"})
      fs::copy_file(fs::path(GARVO_DEFAULT_ASSETS) / f, content.path() / f, fs::copy_options::overwrite_existing);
    // The 10 by 10 size is deliberately unlike the sizes the sub-scenes ask for, so a test can
    // tell whether the window took the scene's rectangle or kept the layout's.
    content.Write("layouts/closeup.lua",
                  "return ModalWindow{ name = 'closeup', tSubGame{ name = 'subgame', x = 0, y = 0, w = 10, h = 10 } }\n");
    // The bundled game screen's way: the close-up's window inside the game screen's layer.
    content.Write("layouts/gamewithcloseup.lua",
                  "return ModalWindow{ name = 'gamescreen',\n"
                  "  TGame{ name = 'game', x = 0, y = 0, w = 800, h = 600,\n"
                  "    tSubGame{ name = 'subgame', x = 0, y = 0, w = 800, h = 600 } } }\n");
    // Two triangles form a square of 40 by 40 units around the origin. The gem actor below uses it
    // as its halo, the area where it can be pointed at and clicked.
    meshc::Source zone;
    std::string error;
    ASSERT_TRUE(meshc::FromJson("{ \"version\": 2, \"vertices\": [[-20,-20],[20,-20],[20,20],[-20,20]],"
                                "  \"triangles\": [{\"v\":[0,1,2]}, {\"v\":[0,2,3]}] }",
                                zone, error))
        << error;
    content.Write("quest/zone.dcombo", meshc::Encode(zone));
  }
  // The pointer is fetched anew for each test, after the base class has started the game, and is
  // not owned here.
  void SetUp() override {
    GameScreenTest::SetUp();
    main = GetMainScene();
    ASSERT_NE(main, nullptr) << "start-up makes the main scene";
  }
  // Needed before a test sets a movie, since the other content does not include the movie files.
  void CopyMovies() {
    fs::create_directories(content.path() / "movies");
    for (const auto& e : fs::directory_iterator(fs::path(GARVO_DEFAULT_ASSETS) / "movies"))
      fs::copy_file(e.path(), content.path() / "movies" / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  // Writes the script and also adds the scene to the list under the same name. It appends without
  // looking for an earlier entry, so use each name once in a test.
  void WriteScene(const std::string& name, const std::string& script) {
    content.Write("quest/" + name + ".lua", script);
    GetSceneList().push_back({name, name, "quest/"});
  }
  // Runs Lua text in a scene's state; answers its first result through tostring.
  static std::string SceneEval(tScene& s, const std::string& text) {
    lua_State* L = s.GetLua().GetState();
    int top = lua_gettop(L);
    // The text becomes the body of an inner function, so it may hold several statements, with or
    // without a return. The extra parentheses cut the result to exactly one value:
    // "scene:GameOver()" returns nothing and therefore answers "nil", which is how tests check
    // that a call ran without an error.
    std::string chunk = "return tostring(((function() " + text + " end)()))";
    // On failure the Lua message is added to this marker, so a broken chunk shows its reason in
    // the failed comparison.
    std::string out = "<error>";
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") == 0 && lua_pcall(L, 0, 1, 0) == 0)
      out = lua_tostring(L, -1);
    else
      out += lua_tostring(L, -1);
    // Drops the result or the error message alike. The text has been copied into out by then,
    // since a Lua string may be collected once it is off the stack.
    lua_settop(L, top);
    return out;
  }
  std::string MainEval(const std::string& text) { return SceneEval(*main, text); }
  // Before the first resume the Lua global is nil and counts as 0. An error text also reads as 0,
  // because atoi finds no digits at its start.
  int Ticks(tScene& s) { return std::atoi(SceneEval(s, "return ticks or 0").c_str()); }
  // Clicks the middle of the window. The move comes first so that the pointer is there before the
  // press, and press and release fall in separate frames. A missing window ends this helper, not
  // the calling test.
  void ClickWindow(const std::string& name) {
    engine::TWindow* w = Find(name);
    ASSERT_NE(w, nullptr) << name;
    engine::TIntRect r = w->GetScreenRect();
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    Inject(engine::kEventMouseMove, 0, x, y);
    Inject(engine::kEventLeftDown, 0, x, y);
    ASSERT_TRUE(Frames(1));
    Inject(engine::kEventLeftUp, 0, x, y);
    ASSERT_TRUE(Frames(2));
  }
  // "waiter" opens the close-up "closeup" at its first step; "ticker" counts the close-up's steps.
  void WriteCloseUp(const std::string& closeUpActors) {
    WriteScene("room",
               "scene_spec = { actorlist = {\n"
               "  { name = 'waiter', command = function(a)\n"
               "      coroutine.yield(RESUME.ON_DELAY, 0)\n"
               "      scene:ChainToSubScene('closeup')\n"
               "      coroutine.yield(RESUME.ON_SUBSCENE_OVER)\n"
               "    end },\n"
               "} }\n");
    // The extra actors are pasted straight after the ticker's entry, so the argument must be empty
    // or hold whole table entries.
    WriteScene("closeup", "scene_spec = { actorlist = {\n" + std::string(kTicker) + closeUpActors + "} }\n");
  }
  tScene* main = nullptr;
};

// GameOver uses up the update that carries it out. Whatever was asked for along with it has to
// survive until the next one.
TEST_F(SceneUpdate, GameOverClosesTheTopWindowAndSkipsOneUpdate) {
  WriteScene("room", std::string("scene_spec = { actorlist = {\n") + kTicker + "} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  RunThread("DoModal('layouts/cover.lua')");
  ASSERT_EQ(TopModalName(), "cover");
  main->Update();
  const int ticks = Ticks(*main);
  // With a speed of 0.1 an ordinary update would take the slide to 0.6, so an unchanged 0.5 shows
  // that the update was cut short.
  const float slide = main->slide.value = 0.5f;
  main->slide.speed = 0.1f;

  ASSERT_EQ(MainEval("scene:GameOver(); scene:DoPopup('', 'T', 'B', false)"), "nil");
  main->Update();
  EXPECT_EQ(CountModals("cover"), 0) << "the top window closed";
  EXPECT_EQ(Ticks(*main), ticks) << "no actor stepped in that update";
  EXPECT_FLOAT_EQ(main->slide.value, slide) << "nor did the slide move";
  EXPECT_TRUE(main->popupPending) << "the popup waits for the next update";
  // No game screen is open, so this frame does not step the scene. That is why the tick count is
  // just one higher after the Update below.
  ASSERT_TRUE(Frames(1));
  const size_t dialogs = wm->GetDialogLog().size();

  main->Update();
  EXPECT_EQ(Ticks(*main), ticks + 1);
  EXPECT_FALSE(main->popupPending);
  ASSERT_EQ(wm->GetDialogLog().size(), dialogs + 1);
  EXPECT_EQ(wm->GetDialogLog().back().file, "scripts/popup.lua");
  EXPECT_EQ(TopModalName(), "popup");
}

// The music goes 0.2, 0.5, 0.8 and then lands on 1.0, as the last gap of 0.2 is less than 0.3. The
// slide reaches 1.0 in its third update and loses its speed in the fourth.
TEST_F(SceneUpdate, MusicFadeAndSlide) {
  main->SetMusicVolumeCurrent(0.2f);
  main->SetMusicVolumeTarget(1.0f);
  main->SetMusicVolumeSpeed(0.3f);
  main->slide.value = 0.0f;
  main->slide.speed = 0.4f;
  const float fade[] = {0.5f, 0.8f, 1.0f, 1.0f};
  const float slide[] = {0.4f, 0.8f, 1.0f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    main->Update();
    EXPECT_NEAR(main->musicVolume.current, fade[i], 1e-6) << i;
    EXPECT_NEAR(main->slide.value, slide[i], 1e-6) << i;
  }
  EXPECT_TRUE(main->IsMusicVolumeFadeDone());
  EXPECT_EQ(main->slide.speed, 0.0f) << "the slide stops once it no longer moves";
  // Down, and a step larger than the gap snaps.
  main->SetMusicVolumeTarget(0.0f);
  main->SetMusicVolumeSpeed(0.75f);
  main->Update();
  // From 1.0 down by 0.75 leaves 0.25, and the next step is larger than that gap.
  EXPECT_NEAR(main->musicVolume.current, 0.25f, 1e-6);
  main->Update();
  EXPECT_EQ(main->musicVolume.current, 0.0f);
}

// Scripts can compute such numbers, and one NaN would stick in the ramp, since arithmetic on it
// gives NaN again. The setters therefore turn NaN into 0 and an infinity into the largest finite
// value of the same sign.
TEST_F(SceneUpdate, MusicRampTakesNoNaNOrInfinity) {
  WriteScene("room", "scene_spec = { actorlist = {} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  engine::TSoundManager* sm = engine::TSoundManager::GetInstance();
  ASSERT_NE(sm, nullptr);
  // With the ramp resting at 1 the group volume is the unscaled level, which the cases below
  // multiply by their own scale.
  main->SetMusicVolumeCurrent(1);
  main->SetMusicVolumeTarget(1);
  main->Update();
  const float level = sm->GetGroupVolume(1);
  ASSERT_GT(level, 0.0f);
  // At this size a step of 0.25 is lost in rounding, so a ramp set to either limit is still there
  // after five updates and is not done.
  constexpr float kMax = std::numeric_limits<float>::max();
  constexpr float kLowest = std::numeric_limits<float>::lowest();
  // From 0.5 toward 0.5 by 0.25: the scale after one step, the ramp after five.
  const struct {
    const char* script;
    float afterOne, afterFive;
    bool done;
  } cases[] = {
      {"scene:SetMusicVolumeCurrent(0/0)", 0.25f, 0.5f, true},
      {"scene:SetMusicVolumeCurrent(math.huge)", kMax, kMax, false},
      {"scene:SetMusicVolumeCurrent(-math.huge)", kLowest, kLowest, false},
      {"scene:SetMusicVolumeTarget(0/0)", 0.25f, 0.0f, true},
      {"scene:SetMusicVolumeTarget(-math.huge)", 0.25f, -0.75f, false},
      {"scene:SetMusicVolumeTarget(1) scene:SetMusicVolumeSpeed(0/0)", 0.5f, 0.5f, false},
      {"scene:SetMusicVolumeTarget(1) scene:SetMusicVolumeSpeed(math.huge)", 1.0f, 1.0f, true},
  };
  // The rows start from the same state. A NaN target becomes 0, so the scale falls from 0.5 to
  // 0.25 and then 0. A target of minus infinity becomes kLowest, and five steps give 0.5 - 5 *
  // 0.25 = -0.75. A NaN speed becomes 0 and holds the value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    main->SetMusicVolumeCurrent(0.5f);
    main->SetMusicVolumeTarget(0.5f);
    main->SetMusicVolumeSpeed(0.25f);
    ASSERT_EQ(MainEval(c.script), "nil");
    main->Update();
    EXPECT_EQ(main->musicVolume.current, c.afterOne);
    // The ramp's own value may leave the range 0 to 1, but the volume handed to the sound manager
    // may not. Groups 1 and 2 both follow the ramp.
    for (int group : {1, 2}) EXPECT_EQ(sm->GetGroupVolume(group), std::clamp(level * c.afterOne, 0.0f, 1.0f)) << group;
    // Four more updates make five, the number afterFive stands for.
    for (int i = 0; i < 4; ++i) main->Update();
    EXPECT_EQ(main->musicVolume.current, c.afterFive);
    EXPECT_EQ(main->IsMusicVolumeFadeDone(), c.done);
  }
}

// Covers changes to the actor list made while it is being walked: one actor leaves in its own step
// and another is added behind the last.
TEST_F(SceneUpdate, ExpiredActorsGoInTheirStepAndSpawnedOnesStepAtOnce) {
  WriteScene("room",
             "scene_spec = { actorlist = {\n"
             "  { name = 'mayfly', command = function(a)\n"
             "      coroutine.yield(RESUME.ON_DELAY, 0); a:Expire(); coroutine.yield()\n"
             "    end },\n"
             "  { name = 'spawner', command = function(a)\n"
             "      coroutine.yield(RESUME.ON_DELAY, 0)\n"
             "      scene:Spawn{ name = 'late' }\n"
             "      coroutine.yield()\n"
             "    end },\n"
             "} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  ASSERT_NE(main->FindActor("mayfly"), nullptr);
  // The scene keeps plain pointers to the followed and the pointed-at actor. They must be cleared
  // when it is deleted, or they would point to freed memory.
  main->SetFollowActor(main->FindActor("mayfly"));
  main->pointedAtActor = main->FindActor("mayfly");
  ASSERT_EQ(MainEval("return scene.mayfly ~= nil"), "true");

  // One update is enough for the mayfly to get past its zero delay, expire and be deleted.
  main->Update();
  EXPECT_EQ(main->FindActor("mayfly"), nullptr) << "deleted in the update its step ran in";
  EXPECT_EQ(MainEval("return scene.mayfly == nil"), "true");
  EXPECT_EQ(main->GetFollowActor(), nullptr);
  EXPECT_EQ(main->pointedAtActor, nullptr);
  // The three slots are the mayfly's, now null, the spawner's and the new actor's. Code that walks
  // actors has to skip null entries.
  ASSERT_EQ(main->actors.size(), 3u) << "the slot stays until the scene is dumped";
  EXPECT_EQ(main->actors[0], nullptr);
  tGirl* late = main->FindActor("late");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->stepCount, 1) << "an actor spawned during the pass is stepped in it";
}

// An expiring actor takes its name out of the scene table only while the name
// holds its own table: the scene's own fields and a later twin keep theirs.
TEST_F(SceneUpdate, AnExpiringActorUnbindsOnlyItsOwnTable) {
  // Shared by the three actors that expire in the same update, so their names are given up in one
  // pass.
  const char* mayfly = "command = function(a) coroutine.yield(RESUME.ON_DELAY, 0); a:Expire(); coroutine.yield() end";
  // Two names match fields the scene table has of its own, and one is used twice. The second twin
  // stores its table in twin2, so the script can later check which of the two the name holds.
  WriteScene("room", std::string("scene_spec = { actorlist = {\n") +
                         "  { name = 'this', " + mayfly + " },\n"
                         "  { name = 'mesh', " + mayfly + " },\n"
                         "  { name = 'twin', " + mayfly + " },\n"
                         "  { name = 'twin', command = function(a) twin2 = a; coroutine.yield() end },\n"
                         "} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  ASSERT_TRUE(Frames(1));
  // Counted after one frame, so anything reported during loading is not blamed on the expiry
  // below.
  const size_t reports = wm->GetDialogLog().size();
  ASSERT_EQ(MainEval("return scene.twin == twin2"), "true");
  main->Update();
  ASSERT_EQ(main->FindActor("mesh"), nullptr);
  // A method call on the scene works only if the table still leads to the C++ scene, so an answer
  // here means that "this" was not cleared along with the actor.
  EXPECT_EQ(MainEval("return scene:IsMusicVolumeFadeDone()"), "true") << "the scene keeps its \"this\"";
  EXPECT_EQ(MainEval("return type(scene.mesh) .. ',' .. tostring(scene.mesh:VertExists('none'))"), "table,false") << "and its mesh";
  EXPECT_EQ(MainEval("return scene.twin == twin2"), "true") << "the later twin keeps the name";
  ASSERT_TRUE(Frames(1));
  EXPECT_EQ(wm->GetDialogLog().size(), reports) << "nothing was reported";
}

// A big room takes the actors' pass with its memory hints; the pass is the same.
TEST_F(SceneUpdate, ABigRoomStepsEveryActorInOrderAndDropsTheExpired) {
  // Actors append their number each time they are resumed, which makes order a record of the pass.
  // Twelve of the ninety expire, 7 to 84 in steps of 7. Number 90 is not among them, and spawns
  // the late actor once.
  WriteScene("crowd",
             "order = {}\n"
             "local list = {}\n"
             "for i = 1, 90 do list[i] = { name = 'a' .. i, command = function(a)\n"
             "  while true do\n"
             "    coroutine.yield(RESUME.NOW)\n"
             "    order[#order + 1] = i\n"
             "    if i % 7 == 0 then a:Expire() end\n"
             "    if i == 90 and not scene.late then scene:Spawn{ name = 'late' } end\n"
             "  end end } end\n"
             "scene_spec = { actorlist = list }\n");
  ASSERT_TRUE(main->LoadSceneByName("crowd"));
  ASSERT_EQ(main->actors.size(), 90u);
  // survivors starts with a comma, so it can be joined directly to the first pass's list when the
  // second pass is checked.
  std::string all, survivors;
  for (int i = 1; i <= 90; ++i) {
    all += (all.empty() ? "" : ",") + std::to_string(i);
    if (i % 7) survivors += "," + std::to_string(i);
  }
  main->Update();
  EXPECT_EQ(MainEval("return table.concat(order, ',')"), all);
  ASSERT_EQ(main->actors.size(), 91u);
  // Slot i holds actor i + 1, so slot 6, that of a7, is the first empty one.
  for (size_t i = 0; i < 90; ++i) EXPECT_EQ(main->actors[i] == nullptr, (i + 1) % 7 == 0) << i;
  ASSERT_NE(main->FindActor("late"), nullptr);
  EXPECT_EQ(main->FindActor("late")->stepCount, 1);
  main->Update();
  EXPECT_EQ(MainEval("return table.concat(order, ',')"), all + survivors);
  EXPECT_EQ(main->FindActor("a89")->stepCount, 2);
}

// A chain is a request that the next update carries out. It loads the new scene, makes the old one
// the last scene in the game state and leaves a saved game behind.
TEST_F(SceneUpdate, ChainReplacesTheActorsAndSavesFirst) {
  WriteScene("room", std::string("scene_spec = { actorlist = {\n") + kTicker + "} }\n");
  WriteScene("hall",
             "saved_scene = game:GetString('none')\n"
             "scene:ChainTo('room')\n"  // asked for while the chain loads: dropped
             "scene_spec = { actorlist = { { name = 'guard' } } }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  GetGamestate().SetScene("room", false);
  // There must be no save yet, or the check after the chain would prove nothing.
  EXPECT_FALSE(tGamestate::HasSavedGame());

  ASSERT_EQ(MainEval("scene:ChainTo('hall')"), "nil");
  main->Update();
  EXPECT_EQ(main->GetName(), "hall");
  EXPECT_EQ(main->FindActor("ticker"), nullptr);
  EXPECT_NE(main->FindActor("guard"), nullptr);
  EXPECT_TRUE(main->chainToName.empty()) << "a chain asked for during the load is dropped";
  EXPECT_EQ(GetGamestate().GetCurrentScene(), "hall");
  EXPECT_EQ(GetGamestate().GetLastScene(), "room");
  EXPECT_TRUE(tGamestate::HasSavedGame()) << "the chain saved the game";
  // One more update would carry out a chain that was still stored, so the name is checked again
  // after it.
  main->Update();
  EXPECT_EQ(main->GetName(), "hall");
}

// With no sub-scene to leave, the call takes the scene name from the game state's
// "returnfromscene" string and stores it as an ordinary chain request, so the scene changes at the
// next update and not inside the call.
TEST_F(SceneUpdate, ReturnFromSceneWithoutASubSceneChainsToTheStoredScene) {
  WriteScene("room", "scene_spec = { actorlist = {} }\n");
  WriteScene("hall", "scene_spec = { actorlist = {} }\n");
  ASSERT_TRUE(main->LoadSceneByName("hall"));
  GetGamestate().SetString("returnfromscene", "room");
  ASSERT_EQ(MainEval("scene:ReturnFromScene()"), "nil");
  EXPECT_EQ(main->chainToName, "room");
  main->Update();
  EXPECT_EQ(main->GetName(), "room");
}

// A running movie holds back part of the update: actors and chains wait, while the slide, the
// music ramp and the dialogs carry on.
TEST_F(SceneUpdate, WhileTheMovieRunsActorsStandAndChainsWait) {
  CopyMovies();
  WriteScene("room", std::string("scene_spec = { actorlist = {\n") + kTicker + "} }\n");
  WriteScene("hall", "scene_spec = { actorlist = {} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  main->Update();
  const int ticks = Ticks(*main);

  GetGlobalFlash().SetMovie("ending");
  // SetMovie only names the movie; this update starts it.
  GetGlobalFlash().Update();
  ASSERT_TRUE(GetGlobalFlash().IsPlaying());
  main->ChainTo("hall");
  main->slide.value = 0.0f;
  main->slide.speed = 0.25f;
  // The target is not set here. The expected 0.5 relies on the scene's present target being no
  // lower than that.
  main->SetMusicVolumeCurrent(0.0f);
  main->SetMusicVolumeSpeed(0.5f);
  main->DoPopup("", "T", "B", false);
  main->Update();
  EXPECT_EQ(Ticks(*main), ticks) << "actors stood still";
  EXPECT_EQ(main->GetName(), "room") << "the chain waits";
  EXPECT_FLOAT_EQ(main->slide.value, 0.25f);
  EXPECT_FLOAT_EQ(main->musicVolume.current, 0.5f);
  EXPECT_FALSE(main->popupPending) << "dialogs still open";

  // The chain asked for during the movie was kept, not dropped, and the first update after the
  // movie carries it out.
  GetGlobalFlash().Close();
  main->Update();
  EXPECT_EQ(main->GetName(), "hall");
}

// Here the movie is started from a script with the game screen open, so a window of its own covers
// the game and pauses it. The test above drives the movie directly, without a game screen.
TEST_F(SceneUpdate, TheMovieWindowPausesTheGameWhileTheOverlayPlays) {
  CopyMovies();
  WriteScene("room", "exits = 0\nfunction on_exit_pause() exits = exits + 1 end\nscene_spec = { actorlist = {} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  ASSERT_NE(OpenGame(), nullptr);
  ASSERT_TRUE(Frames(2));
  ASSERT_EQ(Eval("(GlobalFlash('ending'))"), "nil");
  Inject(engine::kEventMouseMove, 0, 5, 5);  // the movie starts at the next event
  ASSERT_TRUE(Frames(1));
  ASSERT_TRUE(GetGlobalFlash().IsPlaying());
  EXPECT_EQ(TopModalName(), "flashwindow");
  EXPECT_TRUE(IsPaused());
  // The step counter belongs to the game, so it shows that the game screen itself stood still and
  // not just the actors.
  const int steps = GetGameStepCounter();
  ASSERT_TRUE(Frames(5));
  EXPECT_EQ(GetGameStepCounter(), steps) << "no game steps under the movie window";

  GetGlobalFlash().Close();
  ASSERT_TRUE(Frames(2));
  EXPECT_EQ(TopModalName(), "gamescreen");
  EXPECT_FALSE(IsPaused());
  // Closing pops the window and ends the pause, and the opener's own
  // ExitPause follows: the pause is a flag, so twice does no harm.
  EXPECT_EQ(MainEval("return exits"), "2");
}

// The handler must run when the pause ends, not when it begins: the count is still 0 with the
// pause window up. The extra frames after closing would show a second call.
TEST_F(SceneUpdate, ExitPauseCallsTheScenesHandlerOnce) {
  WriteScene("room", "exits = 0\nfunction on_exit_pause() exits = exits + 1 end\nscene_spec = { actorlist = {} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  ASSERT_NE(OpenGame(), nullptr);
  ASSERT_TRUE(Frames(2));
  Inject(engine::kEventKeyDown, engine::kKeyEscape);
  ASSERT_TRUE(Frames(1));
  ASSERT_EQ(TopModalName(), "pause");
  EXPECT_EQ(MainEval("return exits"), "0");
  ASSERT_TRUE(wm->DoPopModal("pause"));
  ASSERT_TRUE(Frames(3));
  EXPECT_EQ(MainEval("return exits"), "1");
}

// The script sees the engine's arrow keys as 2, 3, 4 and 5 for up, down, left and right. Scripts
// compare them with the ZUKEY names, so both sides must agree; joining the first and the last
// gives "25".
TEST_F(SceneUpdate, ArrowKeysReachTheScenesKeyHandler) {
  WriteScene("room", "keys = ''\nfunction on_key(k) keys = keys .. k .. ',' end\nscene_spec = { actorlist = {} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  TGame* game = OpenGame();
  ASSERT_NE(game, nullptr);
  for (int key : {engine::kKeyUp, engine::kKeyDown, engine::kKeyLeft, engine::kKeyRight}) game->OnKeyDown(key);
  EXPECT_EQ(MainEval("return keys"), "2,3,4,5,");
  EXPECT_EQ(MainEval("return ZUKEY.ARROW_UP .. ZUKEY.ARROW_RIGHT"), "25");
}

// The last argument of DoYesNo decides whether the dialog pauses the game. The answer does not
// come back from the call but is left in the game state as Result_DoYesNo, 1 for yes and 2 for no.
TEST_F(SceneUpdate, YesNoDialogPausesAndTheNoButtonAnswersTwo) {
  WriteScene("room", "scene_spec = { actorlist = {} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  ASSERT_NE(OpenGame(), nullptr);
  ASSERT_TRUE(Frames(2));
  // The quotes, the apostrophe and the line break would end or break a Lua string if the text were
  // pasted into script code unescaped. The dialog has to receive them unchanged.
  const std::string body = "It's \"here\"\nor there";
  main->DoYesNo("T", body, "Y", "N", true);
  EXPECT_EQ(TopModalName(), "gamescreen") << "nothing opens before the next update";
  ASSERT_TRUE(Frames(1));
  ASSERT_EQ(TopModalName(), "yesno");
  EXPECT_TRUE(IsPaused());
  ASSERT_FALSE(wm->GetDialogLog().empty());
  EXPECT_EQ(wm->GetDialogLog().back().file, "scripts/yesno.lua");
  EXPECT_EQ(wm->GetDialogLog().back().body, body);
  EXPECT_EQ(wm->GetDialogLog().back().title, "T");

  ClickWindow("no");
  EXPECT_EQ(TopModalName(), "gamescreen");
  EXPECT_EQ(GetGamestate().Get("Result_DoYesNo"), 2);
  EXPECT_FALSE(IsPaused());

  // The second round runs without a pause and takes the other button, so the stored 2 must be
  // overwritten by 1.
  main->DoYesNo("T", "B", "Y", "N", false);
  ASSERT_TRUE(Frames(1));
  ASSERT_EQ(TopModalName(), "yesno");
  EXPECT_FALSE(IsPaused());
  ClickWindow("yes");
  EXPECT_EQ(GetGamestate().Get("Result_DoYesNo"), 1);
}

// Each request has its own pending flag, but the texts lie in one place. Two requests before the
// same update therefore open two dialogs, both with the texts of the later call.
TEST_F(SceneUpdate, PopupAndSurveyShareOneRecord) {
  WriteScene("room", "scene_spec = { actorlist = {} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  RunThread("DoModal('layouts/cover.lua')");
  // Taken after the cover window is up, so the two entries counted below are the dialogs of this
  // update.
  const size_t before = wm->GetDialogLog().size();
  main->DoPopup("", "first", "one", false);
  main->DoSurvey("", "second", "two", false);
  main->Update();
  ASSERT_EQ(wm->GetDialogLog().size(), before + 2);
  EXPECT_EQ(wm->GetDialogLog()[before].file, "scripts/popup.lua");
  EXPECT_EQ(wm->GetDialogLog()[before].title, "second") << "the later call's texts";
  EXPECT_EQ(wm->GetDialogLog()[before + 1].file, "scripts/survey.lua");
}

// Each dialog asks for a pause, yet there is one pause to leave. If the first to close ended it,
// the game would run on behind the others.
TEST_F(SceneUpdate, PausedDialogsOfOneStepHoldThePauseUntilTheLastCloses) {
  WriteScene("room", "exits = 0\nfunction on_exit_pause() exits = exits + 1 end\nscene_spec = { actorlist = {} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  ASSERT_NE(OpenGame(), nullptr);
  ASSERT_TRUE(Frames(2));
  main->DoPopup("", "T", "B", true);
  main->DoSurvey("", "T", "B", true);
  main->DoYesNo("T", "B", "Y", "N", true);
  ASSERT_TRUE(Frames(1));
  ASSERT_EQ(TopModalName(), "yesno");
  ASSERT_EQ(CountModals("survey") + CountModals("popup"), 2);
  EXPECT_TRUE(IsPaused());
  // Each closes the one on top; the pause lasts until the last is gone, and is left once.
  for (const char* button : {"yes", "surveyok", "popupok"}) {
    SCOPED_TRACE(button);
    EXPECT_TRUE(IsPaused());
    EXPECT_EQ(MainEval("return exits"), "0");
    ClickWindow(button);
  }
  EXPECT_EQ(TopModalName(), "gamescreen");
  EXPECT_FALSE(IsPaused());
  EXPECT_EQ(MainEval("return exits"), "1");

  // Closing the lowest closes those above it with it: the pause goes with them.
  main->DoPopup("", "T", "B", true);
  main->DoSurvey("", "T", "B", true);
  ASSERT_TRUE(Frames(1));
  ASSERT_EQ(TopModalName(), "survey");
  EXPECT_TRUE(IsPaused());
  // Here the lower of the two dialogs is closed by name, without its button. The pause still has
  // to end, and the handler has to run exactly once more, taking exits from 1 to 2.
  RunThread("PopModal('popup')");
  ASSERT_TRUE(Frames(2));
  EXPECT_EQ(TopModalName(), "gamescreen");
  EXPECT_FALSE(IsPaused());
  EXPECT_EQ(MainEval("return exits"), "2");
}

// The request comes from inside an actor's coroutine. Dumping the scene within the call would
// destroy the Lua state that is still running it, so the end has to wait until the actor has
// yielded.
TEST_F(SceneUpdate, QuitGameFromTheScenesOwnThread) {
  WriteScene("room",
             "scene_spec = { actorlist = {\n"
             "  { name = 'quitter', command = function(a)\n"
             "      coroutine.yield(RESUME.ON_DELAY, 0); scene:QuitGame(); quit_asked = true; coroutine.yield()\n"
             "    end },\n"
             "} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  ASSERT_NE(OpenGame(), nullptr);
  ASSERT_TRUE(Frames(3));
  EXPECT_EQ(GetGameScreen(), nullptr) << "the game screen went";
  EXPECT_EQ(CountModals("gamescreen"), 0);
  EXPECT_TRUE(main->actors.empty()) << "its end dumped the main scene";
  // Further frames have to run with neither a game screen nor actors left.
  EXPECT_TRUE(Frames(2));
}

// Follows a sub-scene through its whole life: opened by an actor, stepped by the game screen,
// shown in a window of its own, ended by its own script and reported back to the waiting actor.
TEST_F(SceneUpdate, SubSceneInItsWindowWhileTheMainSceneStandsStill) {
  WriteScene("room",
             "scene_spec = { actorlist = {\n"
             "  { name = 'waiter', command = function(a)\n"
             "      coroutine.yield(RESUME.ON_DELAY, 0)\n"
             "      scene:ChainToSubScene('closeup')\n"
             "      local r = coroutine.yield(RESUME.ON_SUBSCENE_OVER)\n"
             "      over = r\n"
             "      coroutine.yield()\n"
             "    end },\n" +
                 std::string(kTicker) + "} }\n");
  // The lens checks the global done in each step, so the test can end the close-up from outside by
  // setting it. It clears the flag after asking, which keeps the request from being repeated.
  WriteScene("closeup",
             "scene_spec = { actorlist = {\n"
             "  { name = 'lens', command = function(a)\n"
             "      while true do\n"
             "        ticks = (ticks or 0) + 1\n"
             "        if done then scene:GameOver(); scene:ReturnFromScene(); done = false end\n"
             "        coroutine.yield(RESUME.ON_DELAY, 0)\n"
             "      end\n"
             "    end },\n"
             "} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  ASSERT_NE(OpenGame(), nullptr);
  // The opening is a request carried out over some frames, so the test waits for it, but for no
  // more than ten frames.
  for (int i = 0; i < 10 && !GetSubScene(); ++i) ASSERT_TRUE(Frames(1));
  tScene* sub = GetSubScene();
  ASSERT_NE(sub, nullptr) << "the sub-scene opened";
  EXPECT_EQ(sub->GetName(), "closeup");
  EXPECT_EQ(GetActiveScene(), sub);
  EXPECT_EQ(SceneEval(*sub, "return scene:IsSubScene()"), "true");

  // The game screen steps the sub-scene; the main scene stands.
  int mainTicks = Ticks(*main);
  int subTicks = Ticks(*sub);
  ASSERT_TRUE(Frames(5));
  EXPECT_EQ(Ticks(*main), mainTicks);
  EXPECT_EQ(Ticks(*sub), subTicks + 5);

  // In its own window above the game screen: one update per timer call.
  sub->screenPosition = zuVec2(100, 50);
  sub->screenSize = zuVec2(400, 300);
  RunThread("DoModal('layouts/closeup.lua')");
  ASSERT_EQ(TopModalName(), "closeup");
  ASSERT_TRUE(Frames(1));
  engine::TWindow* window = Find("subgame");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetScreenRect().left, 100);
  EXPECT_EQ(window->GetScreenRect().top, 50);
  EXPECT_EQ(window->GetWidth(), 400);
  EXPECT_EQ(window->GetHeight(), 300);
  // A pointer move it takes makes it the window under the pointer, which the
  // sub-scene's pointing text needs; the sub-scene hears it in screen points.
  ClearHoverWindow(GetHoverWindow());
  // The point lies 7 right of and 8 below the window's corner. A cursor of (107, 58) shows that
  // the scene gets screen coordinates and not (7, 8).
  Inject(engine::kEventMouseMove, 0, 107, 58);
  ASSERT_TRUE(Frames(1));
  EXPECT_EQ(GetHoverWindow(), window);
  EXPECT_EQ(sub->cursorPosition.x, 107);
  EXPECT_EQ(sub->cursorPosition.y, 58);
  subTicks = Ticks(*sub);
  // The 80 ms added here and the frame's own 20 ms make a frame of 100 ms.
  engine::AdvanceClockInFrame(80);
  ASSERT_TRUE(Frames(1));
  EXPECT_EQ(Ticks(*sub), subTicks + 1) << "a 100 ms frame: one update, not six";
  ASSERT_TRUE(Frames(4));
  EXPECT_EQ(Ticks(*sub), subTicks + 5);
  EXPECT_EQ(Ticks(*main), mainTicks);

  // The close-up ends itself: its window closes, the game screen's next step
  // hands the pointer back and deletes it, and the waiting actor resumes.
  SceneEval(*sub, "done = true");
  for (int i = 0; i < 10 && GetSubScene(); ++i) ASSERT_TRUE(Frames(1));
  EXPECT_EQ(GetSubScene(), nullptr);
  EXPECT_EQ(CountModals("closeup"), 0);
  // The main scene saw no pointer moves while it stood still. Without the hand-over it would go on
  // with an outdated cursor position.
  EXPECT_EQ(main->cursorPosition.x, 107);
  EXPECT_EQ(main->cursorPosition.y, 58);
  ASSERT_TRUE(Frames(2));
  // The value the yield returns is the reason for the resume, which the waiter stored in over.
  EXPECT_EQ(MainEval("return over == RESUME.ON_SUBSCENE_OVER"), "true") << MainEval("return over");
  EXPECT_GT(Ticks(*main), mainTicks);
}

// With the close-up's window inside the game screen's layer, both could step the sub-scene. An
// extra tick per frame would mean that the window does so too.
TEST_F(SceneUpdate, SubSceneInTheGameScreensLayerIsSteppedByTheGameScreenAlone) {
  WriteCloseUp("");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  RunThread("DoModal('layouts/gamewithcloseup.lua')");
  ASSERT_NE(GetGameScreen(), nullptr);
  for (int i = 0; i < 10 && !GetSubScene(); ++i) ASSERT_TRUE(Frames(1));
  tScene* sub = GetSubScene();
  ASSERT_NE(sub, nullptr);
  ASSERT_TRUE(Frames(1));
  int ticks = Ticks(*sub);
  ASSERT_TRUE(Frames(5));
  EXPECT_EQ(Ticks(*sub), ticks + 5) << "one game step per 20 ms frame, and nothing from the close-up's window";
  ticks = Ticks(*sub);
  // A long frame makes the game screen catch up with several steps. The sub-scene has to follow it
  // exactly, unlike in a window of its own, where it gets one update.
  engine::AdvanceClockInFrame(80);
  ASSERT_TRUE(Frames(1));
  EXPECT_EQ(Ticks(*sub), ticks + 6) << "a 100 ms frame: the game screen's six steps, not seven";
}

// Drawing, pointing and clicking have to agree on one coordinate system when the close-up does not
// start at the screen's origin.
TEST_F(SceneUpdate, ACloseUpAwayFromTheCornerTakesClicksAndPointingWhereItDraws) {
  // The close-up covers x from 200 to 600 and y from 100 to 400. The gem's position is given in
  // screen points, 25 from the right edge and 20 from the top one, so text set beside it has to be
  // moved to fit.
  WriteCloseUp("  { name = 'hand', command = function(a)\n"
               "      scene:SetScreenPosition({ x = 200, y = 100 }) scene:SetScreenSize({ x = 400, y = 300 })\n"
               "      scene:SetTextBoundsLTRB(10, 10, 10, 10)\n"
               "      a:SetMode(MODE.FOLLOWCLICKS)\n"
               "    end },\n"
               "  { name = 'gem', halo = 'zone', point_at_name = 'gem_label',\n"
               "    command = function(a) a:SetPositionXY(575, 120) end,\n"
               "    on_click = function() clicks = (clicks or 0) + 1 return RESPONSE.IGNORE end },\n");
  // The string table of the scene, which turns the gem's point_at_name into the text expected
  // below.
  content.Write("quest/strings_closeup.xml",
                "<Row><Cell><Data>gem_label</Data></Cell><Cell><Data>a gem in the corner</Data></Cell></Row>");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  RunThread("DoModal('layouts/gamewithcloseup.lua')");
  for (int i = 0; i < 10 && !GetSubScene(); ++i) ASSERT_TRUE(Frames(1));
  tScene* sub = GetSubScene();
  ASSERT_NE(sub, nullptr);
  ASSERT_TRUE(Frames(2));
  const engine::TIntRect closeUp = Find("subgame")->GetScreenRect();
  ASSERT_EQ(closeUp.left, 200);
  ASSERT_EQ(closeUp.top, 100);

  // The gem in the close-up's top right corner is named where it is drawn, and
  // its text is kept inside the close-up's margins.
  Inject(engine::kEventMouseMove, 0, 575, 120);
  ASSERT_TRUE(Frames(1));
  EXPECT_EQ(sub->GetFloatTextString(), "a gem in the corner");
  // The margins of 10 leave x from 210 to 590 for the text, and its highest allowed top is 100 +
  // 10 = 110.
  const engine::TIntRect text = sub->floatTextRect;
  EXPECT_GT(text.Width(), 0);
  EXPECT_GE(text.left, 210);
  EXPECT_LE(text.right, 590);
  EXPECT_EQ(text.top, 110) << "pushed down from above the close-up";

  // A click on it reaches it.
  Inject(engine::kEventLeftDown, 0, 575, 120);
  ASSERT_TRUE(Frames(1));
  Inject(engine::kEventLeftUp, 0, 575, 120);
  ASSERT_TRUE(Frames(1));
  // Exactly one press and release gives one call of the handler; a second delivery would make it
  // "2".
  EXPECT_EQ(SceneEval(*sub, "return clicks"), "1");
}

// The layout gives neither position nor size, so the sub-scene's rectangle is the only source for
// both.
TEST_F(SceneUpdate, ASubGameLaidOutWithoutASizeTakesTheSubScenesRectangle) {
  content.Write("layouts/sizeless.lua", "return ModalWindow{ name = 'sizeless', tSubGame{ name = 'subgame' } }\n");
  WriteCloseUp("  { name = 'placer', command = function(a)\n"
               "      scene:SetScreenPosition({ x = 100, y = 50 }) scene:SetScreenSize({ x = 400, y = 300 })\n"
               "    end },\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  ASSERT_NE(OpenGame(), nullptr);
  for (int i = 0; i < 10 && !GetSubScene(); ++i) ASSERT_TRUE(Frames(1));
  ASSERT_NE(GetSubScene(), nullptr);
  // Gives the placer a chance to run before the window opens, so the rectangle is already set by
  // then.
  ASSERT_TRUE(Frames(1));
  RunThread("DoModal('layouts/sizeless.lua')");
  ASSERT_TRUE(Frames(2));
  const engine::TIntRect r = Find("subgame")->GetScreenRect();
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.Width(), 400);
  EXPECT_EQ(r.Height(), 300);
}

// The layout can be opened while no sub-scene exists. The window must then leave clicks and moves
// unhandled by answering false, so the windows below can have them.
TEST_F(SceneUpdate, SubGameWithoutASubSceneDoesNothing) {
  RunThread("DoModal('layouts/closeup.lua')");
  ASSERT_TRUE(Frames(2));
  engine::TWindow* window = Find("subgame");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetWidth(), 10) << "it keeps its last rectangle";
  EXPECT_FALSE(window->OnMouseDown({1, 1}));
  EXPECT_FALSE(window->OnMouseMove({1, 1}));
  EXPECT_NE(GetHoverWindow(), window) << "with nothing to show it leaves the hover to the window below";
}

}  // namespace

// A failed autosave must not stop the scene change. It is told to the player once, and again only
// after a save has worked in between.
TEST_F(SceneUpdate, AnAutosaveOnAFullDiskIsToldOnceAndPlayGoesOn) {
  garvo_test::InstallFullDiskVfs();
  CreatePlayerProfile();  // its store opened on the small disk
  // The report is shown through this script, which the fixture does not copy for the other tests.
  fs::copy_file(fs::path(GARVO_DEFAULT_ASSETS) / "scripts/error.lua", content.path() / "scripts/error.lua",
                fs::copy_options::overwrite_existing);
  for (const char* name : {"room", "hall", "cellar"}) WriteScene(name, "scene_spec = { actorlist = {} }\n");
  ASSERT_TRUE(main->LoadSceneByName("room"));
  GetGamestate().SetScene("room", false);
  // Counts the entries by title in the whole dialog log, so it gives the total since the test
  // began and not since the last chain.
  auto told = [&] {
    int n = 0;
    for (const auto& d : wm->GetDialogLog()) n += d.title == "#The game could not be saved";
    return n;
  };
  garvo_test::SetFreeDiskSpace(0);
  main->ChainTo("hall");
  main->Update();
  EXPECT_EQ(main->GetName(), "hall") << "the chain goes on";
  EXPECT_EQ(told(), 1);
  EXPECT_EQ(TopModalName(), "error") << "told on screen";
  // The failed save must not leave something behind that passes for a saved game.
  EXPECT_FALSE(tGamestate::HasSavedGame());
  main->ChainTo("cellar");
  main->Update();
  EXPECT_EQ(main->GetName(), "cellar");
  EXPECT_EQ(told(), 1) << "told once, not at every chain";

  // Room again: the save works, and a later failure is worth telling again.
  garvo_test::SetFreeDiskSpace(-1);
  main->ChainTo("room");
  main->Update();
  EXPECT_TRUE(tGamestate::HasSavedGame());
  EXPECT_EQ(GetGamestate().GetCurrentScene(), "room");
  // This chain reaches the hall in memory but cannot store it, so the store and the running game
  // now differ.
  garvo_test::SetFreeDiskSpace(0);
  main->ChainTo("hall");
  main->Update();
  garvo_test::SetFreeDiskSpace(-1);
  EXPECT_EQ(told(), 2);
  // The profile is closed and opened again so that LoadGame reads what was stored. It must give
  // the room and not the hall: the failed save left the earlier one whole.
  DestroyPlayerProfile(false);
  CreatePlayerProfile();
  ASSERT_TRUE(GetGamestate().LoadGame());
  EXPECT_EQ(GetGamestate().GetCurrentScene(), "room") << "the last save that worked";
}
