// The movement step and the walk methods scripts call: depth, collisions,
// leaving the ground, zero speeds, and WalkTo / WalkToXY / StopWalking.
#include "framework/lua_obj.h"
#include "framework/vocabulary.h"
#include "platform/game_state.h"
#include "runtime/walk_fixture.h"

namespace {

using garvo_test::WalkTest;

// A room with a walker and a rock 200 units to its east, far enough that their overlap starts only
// when a test moves the walker.
class ActorMoveTest : public WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    WriteMesh("ground", garvo_test::kRoomWithHole);
    WriteMesh("zone", garvo_test::kBoxZone);
    // The handler sits on the rock, yet its first argument is the actor that ran into it and its
    // second the rock itself, hence "walker>rock" in the log.
    WriteScene("room",
               "log = {}\n"
               "function note(s) log[#log + 1] = s end\n"
               "scene_spec = { ground = 'ground', actorlist = {\n"
               "  { name = 'walker' },\n"
               "  { name = 'rock', halo = 'zone',\n"
               "    on_collide = function(a, o) note('collide:' .. a.name .. '>' .. o.name) end },\n"
               "} }\n");
    ASSERT_TRUE(Load("room"));
    // The scene owns both actors; these pointers hold for the room loaded here and must be looked
    // up again after another Load.
    walker = scene->FindActor("walker");
    rock = scene->FindActor("rock");
    walker->JumpToPoint(zuVec2(50, 250));
    walker->SetWalkSpeed(5);
    rock->JumpToPoint(zuVec2(250, 250));
  }
  // The log is a global of the scene's script, so it is read back through Lua as one
  // comma-separated string.
  std::string Log() { return Eval("return table.concat(log, ',')"); }
  std::string Pos() { return Eval("local p = scene.walker:GetPosition() return p.x .. ',' .. p.y"); }
  tGirl* walker = nullptr;
  tGirl* rock = nullptr;
};

// Checks the target that each script call leaves, before any step is taken. A text is looked up as
// a label, and an unknown one gives (0, 0); an object is walked to where it stands.
TEST_F(ActorMoveTest, ScriptWalkMethods) {
  struct Case {
    const char* call;
    const char* target;
  } cases[] = {
      {"scene.walker:WalkToXY(60, 200)", "60,200"},
      {"scene.walker:WalkToXY({ x = 70, y = 210 })", "70,210"},
      {"scene.walker:WalkTo(scene.rock)", "250,250"},
      {"scene.walker:WalkTo('door_b')", "300,300"},
      {"scene.walker:WalkTo('no such label')", "0,0"},
      {"scene.walker:WalkTo({ name = 'stranger' })", "50,250"},  // no actor: its own place
      {"scene.walker:StopWalking()", "50,250"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // The last two cases expect the walker's own place, so each case has to start from the same
    // point.
    walker->JumpToPoint(zuVec2(50, 250));
    // A name left here would make the walker arrive at an actor it was not sent to, so each of
    // these calls has to clear it, StopWalking included.
    walker->walkTargetActor = "left over";
    EXPECT_EQ(Eval(std::string(c.call) + " return 'ok'"), "ok");
    EXPECT_EQ(std::to_string(static_cast<int>(walker->walkTarget.x)) + "," +
                  std::to_string(static_cast<int>(walker->walkTarget.y)),
              c.target);
    EXPECT_EQ(walker->walkTargetActor, "");
  }
  // The walk goes on step by step and ends standing on the target.
  Eval("scene.walker:WalkToXY(60, 200)");
  for (int i = 0; i < 40 && !walker->AtTarget(); ++i) Tick();
  EXPECT_EQ(Pos(), "60,200");
  // The motion is looked at one step after the target is reached, when the walker has gone over to
  // standing.
  Tick();
  EXPECT_EQ(walker->motion, static_cast<int>(MOTION::STAND));
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ActorMoveTest, DepthFollowsTheWalk) {
  walker->depthMode = static_cast<int>(DEPTH::DEPTH_BY_Y);
  // The fraction shows how the depth is made from y: 100.75 is cut to 100, not rounded to 101.
  walker->SetWalkTarget(zuVec2(50, 100.75f), "");
  // SetWalkTarget from C++ is followed by PlanRoute here, while the script methods are called
  // without it.
  walker->PlanRoute();
  for (int i = 0; i < 60 && !walker->AtTarget(); ++i) Tick();
  EXPECT_EQ(walker->depthValue, 100);
  // By poly: the depth of the triangle underfoot (the south strip holds 10).
  walker->depthMode = static_cast<int>(DEPTH::DEPTH_BY_POLY);
  // The walker stands on its target by now, so this step shows that a change of depth mode counts
  // without any movement.
  Tick();
  EXPECT_EQ(walker->depthValue, scene->GetGround().GetTriangles()[walker->polyIndex].depth);
  // The fixed number backs up the line above, which would also agree if polyIndex named the wrong
  // triangle.
  EXPECT_EQ(walker->depthValue, 40);  // the west strip
}

TEST_F(ActorMoveTest, CollisionsCallTheCauseWhileTheOverlapLasts) {
  walker->AddFlag(static_cast<int>(AFLAG::AFLAG_OBJECT_COLLIDE_DETECT));
  // Ten units from the rock, inside its zone. The overlap is there from now on; what is missing is
  // the cause flag on the rock.
  walker->JumpToPoint(zuVec2(240, 250));
  Tick(2);
  EXPECT_EQ(Log(), "");  // the rock does not cause collisions yet
  rock->AddFlag(static_cast<int>(AFLAG::AFLAG_OBJECT_COLLIDE_CAUSE));
  // Two steps give two calls: the handler runs once per step while the overlap lasts, not just on
  // entering.
  Tick(2);
  EXPECT_EQ(Log(), "collide:walker>rock,collide:walker>rock");
  walker->JumpToPoint(zuVec2(50, 250));
  Tick(2);
  EXPECT_EQ(Log(), "collide:walker>rock,collide:walker>rock");
}

TEST_F(ActorMoveTest, TheGroundHoldsWalkersUnlessTheyIgnoreIt) {
  // A script target beyond the wall: the walker is held on the floor's edge.
  walker->SetWalkTarget(zuVec2(-40, 250), "");
  walker->PlanRoute();
  Tick(30);
  EXPECT_EQ(walker->position, zuVec2(0, 250));
  EXPECT_NE(walker->polyIndex, -1);
  // Ignoring the ground it walks off the mesh, once noting the change of triangle.
  walker->AddFlag(static_cast<int>(AFLAG::AFLAG_IGNORE_GROUND_MESH));
  // Cleared by hand, so that the true found below can come only from the steps that follow.
  walker->enteredNewPoly = false;
  Tick(30);
  EXPECT_EQ(walker->position, zuVec2(-40, 250));
  EXPECT_EQ(walker->polyIndex, -1);
  EXPECT_TRUE(walker->enteredNewPoly);
}

TEST_F(ActorMoveTest, ZeroWalkSpeedNeverMoves) {
  walker->SetWalkSpeed(0);
  Eval("scene.walker:WalkToXY(60, 200)");
  Tick(20);
  EXPECT_EQ(walker->position, zuVec2(50, 250));
  // The step must be exactly zero, not a tiny or undefined vector from dividing by the speed, or
  // the position would drift.
  EXPECT_EQ(walker->walkStep, zuVec2(0, 0));
}

TEST_F(ActorMoveTest, InactiveClicksOfTheHeroAreCounted) {
  engine::TGameState& counts = *engine::TGameState::GetInstance();
  // The counter lives in a shared instance, so the test compares with the value found here and
  // does not expect to start at 0.
  const int before = counts.GetStateInt("inactiveclick");
  walker->GetTable()->SetString("name", "GARVO");
  scene->OnLeftDown(engine::TPoint{100, 100});  // not following clicks: inactive
  EXPECT_EQ(counts.GetStateInt("inactiveclick"), before + 1);
  // In this mode the same click becomes the walk target and leaves the counter as it was.
  walker->SetMode(static_cast<int>(MODE::FOLLOWCLICKS));
  scene->OnLeftDown(engine::TPoint{100, 100});
  EXPECT_EQ(counts.GetStateInt("inactiveclick"), before + 1);
  EXPECT_EQ(walker->walkTarget, zuVec2(100, 100));
}

// An actor standing still on known ground takes a short way through the
// movement step; everything that makes the step do something must still count.
class ActorAtRestTest : public WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    // A square split along the diagonal from (0, 0) to (300, 300). Where x is greater than y lies
    // triangle 0, "east", so (250, 100) is in it; (50, 250) lies in triangle 1, "west".
    WriteMesh("halves",
              "{ \"version\": 2, \"vertices\": [[0,0],[300,0],[300,300],[0,300]],"
              "  \"triangles\": [{\"v\":[0,1,2], \"depth\":10, \"label\":\"east\"},"
              "                {\"v\":[0,2,3], \"depth\":20, \"label\":\"west\"}] }");
    WriteMesh("zone", garvo_test::kBoxZone);
    // The statue's thread makes it static and then waits for a signal that these tests do not
    // send, so it does not stir by itself.
    WriteScene("rest",
               "log = {}\n"
               "function note(s) log[#log + 1] = s end\n"
               "scene_spec = { ground = 'halves', actorlist = {\n"
               "  { name = 'statue', command = function(a) a:SetMode(MODE.STATIC) coroutine.yield(RESUME.ON_SIGNAL) end },\n"
               "  { name = 'rock', halo = 'zone',\n"
               "    on_arrive = function(a, o) note('arrive:' .. a.name .. '>' .. o.name) end,\n"
               "    on_collide = function(a, o) note('collide:' .. a.name .. '>' .. o.name) end },\n"
               "} }\n");
    Reload();
  }
  // A fresh copy of the room: the statue stands in the east half beside the rock.
  void Reload() {
    ASSERT_TRUE(Load("rest"));
    statue = scene->FindActor("statue");
    rock = scene->FindActor("rock");
    statue->JumpToPoint(zuVec2(250, 100));  // east half
    // Ten units away, so the statue is inside the rock's zone from the start and a collision lacks
    // nothing but the two flags.
    rock->JumpToPoint(zuVec2(240, 100));
  }
  std::string Log() { return Eval("return table.concat(log, ',')"); }
  tGirl* statue = nullptr;
  tGirl* rock = nullptr;
};

TEST_F(ActorAtRestTest, WhatChangesUnderAStillActorCountsInTheNextStep) {
  const int east = 0, west = 1;
  // Each case makes one change to a resting statue and lists what a single step must make of it. A
  // depth of 600 is the default of a new actor, left alone by the default depth mode.
  struct Case {
    const char* what;
    void (*change)(tScene&, tGirl& statue, tGirl& rock);
    int polyIndex;
    int depthValue;
    bool newPoly;
    const char* log;
  } cases[] = {
      {"nothing", [](tScene&, tGirl&, tGirl&) {}, east, 600, false, ""},
      {"depth by y", [](tScene&, tGirl& s, tGirl&) { s.depthMode = static_cast<int>(DEPTH::DEPTH_BY_Y); }, east, 100, false, ""},
      {"depth by poly", [](tScene&, tGirl& s, tGirl&) { s.depthMode = static_cast<int>(DEPTH::DEPTH_BY_POLY); }, east,
       10, false, ""},
      {"a named target reached",
       [](tScene&, tGirl& s, tGirl&) { s.SetWalkTarget(s.position, "rock"); }, east, 600, false, "arrive:statue>rock"},
      {"a collision watch",
       [](tScene&, tGirl& s, tGirl& r) {
         s.AddFlag(static_cast<int>(AFLAG::AFLAG_OBJECT_COLLIDE_DETECT));
         r.AddFlag(static_cast<int>(AFLAG::AFLAG_OBJECT_COLLIDE_CAUSE));
       },
       east, 600, false, "collide:statue>rock"},
      {"its triangle switched off",
       [](tScene& sc, tGirl& s, tGirl&) {
         // The statue must ignore the ground to lose it: a walker bound to the mesh is held where
         // it stands instead.
         s.AddFlag(static_cast<int>(AFLAG::AFLAG_IGNORE_GROUND_MESH));
         sc.GetGround().SetPolyState("east", false);
       },
       -1, 600, true, ""},
      {"a jump to the other half", [](tScene&, tGirl& s, tGirl&) { s.JumpToPoint(zuVec2(50, 250)); }, west, 600,
       true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reload();
    Tick(3);  // at rest: the ground answered for this point, the thread waits
    ASSERT_EQ(statue->polyIndex, east);
    ASSERT_EQ(Log(), "");
    // Reaching the first triangle may have set this, so it is reset before the change.
    statue->enteredNewPoly = false;
    c.change(*scene, *statue, *rock);
    // Exactly one step, since a second would hide a change noticed too late and would log the
    // collision twice.
    Tick();
    EXPECT_EQ(statue->polyIndex, c.polyIndex);
    EXPECT_EQ(statue->depthValue, c.depthValue);
    EXPECT_EQ(statue->enteredNewPoly, c.newPoly);
    EXPECT_EQ(Log(), c.log);
  }
  EXPECT_TRUE(Reports().empty());
}

// Ground with nothing walkable on it, whether it has no triangles or every one
// is switched off, holds a walker where it stands.
TEST_F(WalkTest, WithNothingWalkableAWalkerStaysWhereItStands) {
  // Both triangles carry the label "floor", so one SetPolyState call switches off the whole
  // ground.
  WriteMesh("floor", "{ \"version\": 2, \"vertices\": [[0,0],[300,0],[300,300],[0,300]],"
                     "  \"triangles\": [{\"v\":[0,1,2], \"label\":\"floor\"}, {\"v\":[0,2,3], \"label\":\"floor\"}] }");
  WriteScene("room", "scene_spec = { ground = 'floor', actorlist = { { name = 'walker' } } }\n");
  struct Case {
    const char* what;
    void (*takeAway)(tMesh&);
  } cases[] = {
      {"no triangles", [](tMesh& g) { g.Clear(); }},
      {"every triangle switched off", [](tMesh& g) { g.SetPolyState("floor", false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Load("room"));
    tGirl& walker = Actor("walker");
    walker.JumpToPoint(zuVec2(50, 250));
    walker.SetWalkSpeed(5);
    ASSERT_EQ(Eval("scene.walker:WalkToXY(250, 50) return 'ok'"), "ok");
    // Waits until the walker has left its starting point, for at most 40 steps. The ground has to
    // vanish in the middle of a walk, otherwise standing still would prove nothing.
    for (int i = 0; i < 40 && walker.position == zuVec2(50, 250); ++i) Tick();
    Tick(2);
    ASSERT_EQ(walker.motion, static_cast<int>(MOTION::WALK));
    c.takeAway(scene->GetGround());
    // Wherever the walk has got to is the place to hold; the ten steps below must not move it,
    // neither on towards (250, 50) nor to the origin.
    const zuVec2 at = walker.position;
    Tick(10);
    EXPECT_EQ(walker.position, at);
  }
  EXPECT_TRUE(Reports().empty());
}

}  // namespace
