// Clicks, walks and arrival: what the hero does with a left click, how it
// walks its route over the ground, and which handlers run on the way.
#include "framework/vocabulary.h"
#include "runtime/state/gamestate.h"
#include "runtime/walk_fixture.h"

namespace {

using garvo_test::WalkTest;

// The hero follows clicks from (hx, hy); "EDGE" and "door" log their handlers.
std::string Room(float hx, float hy, const std::string& extra = "") {
  return "log = {}\n"
         "function note(s) log[#log + 1] = s end\n"
         "scene_spec = { ground = 'ground', actorlist = {\n"
         "  { name = 'hero', command = function(a)\n"
         "      a:SetMode(MODE.FOLLOWCLICKS) a:SetWalkSpeed(4)\n"
         "      a:JumpToPoint({ x = " + std::to_string(hx) + ", y = " + std::to_string(hy) + " })\n"
         "      while true do coroutine.yield(RESUME.ON_DELAY, 100000) end end },\n"
         "  { name = 'EDGE',\n"
         "    on_click = function(a, t) note('click:' .. t.name) return edge_answer or RESPONSE.WALKTO end,\n"
         "    on_arrive = function(a, t) note('arrive:' .. t.name) end,\n"
         "    on_hit_edge = function() note('hit_edge') end },\n"
         "  { name = 'door', halo = 'zone',\n"
         "    on_click = function(a, t) note('click:' .. t.name) return door_answer or RESPONSE.WALKTO end,\n"
         "    on_arrive = function(a, t) note('arrive:' .. a.name .. '>' .. t.name) end,\n"
         "    on_use_inv = function(k, a, t) note('use:' .. k) return use_answer end },\n" +
         extra + "} }\n";
}

class ActorWalkTest : public WalkTest {
 protected:
  void LoadRoom(const char* groundJson, float hx, float hy, const std::string& extra = "") {
    WriteMesh("ground", groundJson);
    WriteMesh("zone", garvo_test::kBoxZone);
    WriteScene("room", Room(hx, hy, extra));
    ASSERT_TRUE(Load("room"));
    Actor("door").JumpToPoint(zuVec2(250, 50));  // its walk-to point is (250, 80)
    Tick();
  }
  void Click(float x, float y) { scene->OnLeftDown(engine::TPoint{static_cast<int>(x), static_cast<int>(y)}); }
  std::string Log() { return Eval("return table.concat(log, ',')"); }
};

TEST_F(ActorWalkTest, GroundClickWalksAroundTheHoleAndArrivesExactly) {
  LoadRoom(garvo_test::kRoomWithHole, 150, 250);
  tGirl& hero = Actor("hero");
  Click(150, 50);
  EXPECT_EQ(hero.walkTarget, zuVec2(150, 50));
  EXPECT_EQ(hero.walkTargetActor, "");
  bool everInHole = false;
  zuVec2 last = hero.position;
  int steps = 0;
  for (; steps < 400 && !hero.AtTarget(); ++steps) {
    Tick();
    const zuVec2& p = hero.position;
    if (p.x > 100.5f && p.x < 199.5f && p.y > 120.5f && p.y < 179.5f) everInHole = true;
    // The hero never cuts through the hole between two steps either.
    EXPECT_FALSE(scene->GetGround().SegmentHitsBoundary(last, p) && Distance(last, p) > 4.01f);
    last = p;
  }
  EXPECT_FALSE(everInHole);
  EXPECT_EQ(hero.position, zuVec2(150, 50));
  EXPECT_GT(steps, 50);  // the straight line is 200 long at 4 a step; the way round is longer
  Tick(2);
  EXPECT_EQ(hero.motion, static_cast<int>(MOTION::STAND));
  EXPECT_EQ(Log(), "");
}

TEST_F(ActorWalkTest, ClickOutsideTheMeshWalksToTheClampedPointAsEdge) {
  LoadRoom(garvo_test::kRoomWithHole, 150, 250);
  tGirl& hero = Actor("hero");
  Click(150, 350);  // below the room
  EXPECT_EQ(hero.walkTarget, zuVec2(150, 300));
  EXPECT_EQ(hero.walkTargetActor, "EDGE");
  EXPECT_EQ(Log(), "click:EDGE");
  EXPECT_GT(WalkUntilArrived(hero, 100), 0);
  EXPECT_EQ(hero.position, zuVec2(150, 300));
  EXPECT_EQ(Log(), "click:EDGE,arrive:EDGE");
  Tick(5);
  EXPECT_EQ(Log(), "click:EDGE,arrive:EDGE");  // once, and no edge handler
}

TEST_F(ActorWalkTest, ClampedTargetsOnALongDiagonalEdgeAreReachedExactly) {
  LoadRoom(garvo_test::kDiagonalRoom, 40, 40);
  tGirl& hero = Actor("hero");
  const tMesh& ground = scene->GetGround();
  const zuVec2 clicks[] = {{900, 500}, {700, 590}, {640, 333}, {999, 17}, {420, 777}, {523.7f, 611.1f}};
  int offMeshTargets = 0;
  for (const zuVec2& c : clicks) {
    SCOPED_TRACE(testing::Message() << "click " << c.x << "," << c.y);
    hero.JumpToPoint(zuVec2(40, 40));
    Tick();
    Click(c.x, c.y);
    ASSERT_EQ(hero.walkTargetActor, "EDGE");
    const zuVec2 target = hero.walkTarget;
    if (ground.PolyCollide(target) == -1) ++offMeshTargets;
    EXPECT_GT(WalkUntilArrived(hero, 600), 0);
    EXPECT_EQ(hero.position, target);
  }
  // Some clamped points miss the triangle test by a rounding step: those are the ones that matter.
  EXPECT_GT(offMeshTargets, 0);
}

TEST_F(ActorWalkTest, ClickOnAnActorRunsItsClickThenWalksToItsWalkToPointAndArrives) {
  LoadRoom(garvo_test::kRoomWithHole, 150, 250);
  tGirl& hero = Actor("hero");
  Click(250, 50);
  EXPECT_EQ(Log(), "click:door");
  EXPECT_EQ(hero.walkTarget, zuVec2(250, 80));
  EXPECT_EQ(hero.walkTargetActor, "door");
  EXPECT_GT(WalkUntilArrived(hero, 200), 0);
  EXPECT_EQ(Log(), "click:door,arrive:hero>door");
}

TEST_F(ActorWalkTest, ClickHandlerAnsweringIgnoreStopsTheWalk) {
  LoadRoom(garvo_test::kRoomWithHole, 150, 250);
  tGirl& hero = Actor("hero");
  Eval("door_answer = RESPONSE.IGNORE");
  Click(250, 50);
  EXPECT_EQ(Log(), "click:door");
  EXPECT_EQ(hero.walkTarget, zuVec2(150, 250));
  Tick(20);
  EXPECT_EQ(hero.position, zuVec2(150, 250));

  Eval("edge_answer = RESPONSE.IGNORE");
  Click(150, 350);
  EXPECT_EQ(Log(), "click:door,click:EDGE");
  EXPECT_EQ(hero.walkTarget, zuVec2(150, 250));
}

TEST_F(ActorWalkTest, WhoReactsToAClick) {
  LoadRoom(garvo_test::kRoomWithHole, 150, 250,
           "  { name = 'shy', halo = 'zone', on_click = function(a, t) note('shy:' .. a.name) end },\n");
  tGirl& hero = Actor("hero");
  tGirl& shy = Actor("shy");
  shy.JumpToPoint(zuVec2(50, 50));
  shy.AddFlag(static_cast<int>(AFLAG::AFLAG_ALWAYS_ACCEPT_CLICKS));
  shy.SetWalkSpeed(4);
  Tick();

  // In dialog mode the hero only notes the click.
  scene->mode = static_cast<int>(MODE::DIALOG);
  hero.wasClicked = false;
  Click(150, 50);
  EXPECT_TRUE(hero.wasClicked);
  EXPECT_EQ(hero.walkTarget, zuVec2(150, 250));
  scene->mode = 0;

  // The always-accepting actor reacts to clicks on itself only, whatever its mode.
  Click(150, 50);
  EXPECT_EQ(shy.walkTarget, zuVec2(50, 50));
  Click(50, 50);
  EXPECT_EQ(Log(), "shy:hero,shy:shy");  // the hero's click on it, then its own
  EXPECT_EQ(shy.walkTarget, zuVec2(50, 80));
  EXPECT_EQ(shy.walkTargetActor, "shy");
}

TEST_F(ActorWalkTest, NoGroundClicksOnlyPlaysTheSound) {
  LoadRoom(garvo_test::kRoomWithHole, 150, 250);
  tGirl& hero = Actor("hero");
  hero.AddFlag(static_cast<int>(AFLAG::AFLAG_NO_GROUND_CLICKS));
  Click(150, 50);
  EXPECT_EQ(hero.walkTarget, zuVec2(150, 250));
  Click(150, 350);  // off the mesh: the edge actor still hears of it, the flag survives
  EXPECT_EQ(Log(), "click:EDGE");
  EXPECT_TRUE(hero.walkByClick);
  EXPECT_EQ(hero.walkTarget, zuVec2(150, 250));
  Click(250, 50);  // actors are still reached
  EXPECT_EQ(hero.walkTargetActor, "door");
}

// Actors placed by their own script, as scenes do it: one behind a counter
// (off the mesh) and one on the floor. Both must stand still, not head back
// to where a new actor starts, (0, 0).
TEST_F(ActorWalkTest, ActorsPlacedByTheirScriptStayWherePlaced) {
  LoadRoom(garvo_test::kRoomWithHole, 150, 250,
           "  { name = 'keeper', command = function(a) a:SetPositionXY(250, 320) end },\n"
           "  { name = 'mug', command = function(a) a:SetPosition({ x = 60, y = 200 }) end },\n");
  Tick(300);
  EXPECT_EQ(Actor("keeper").position, zuVec2(250, 320));
  EXPECT_EQ(Actor("mug").position, zuVec2(60, 200));
  EXPECT_TRUE(Actor("keeper").AtTarget());
  EXPECT_NE(Actor("keeper").motion, static_cast<int>(MOTION::WALK));
  EXPECT_NE(Actor("mug").motion, static_cast<int>(MOTION::WALK));
}

// Moved by a script in the middle of a walk, the hero walks on to his target.
TEST_F(ActorWalkTest, PlacingAWalkingActorKeepsItsWalk) {
  LoadRoom(garvo_test::kRoomWithHole, 150, 250);
  tGirl& hero = Actor("hero");
  Click(250, 250);
  Tick(5);
  ASSERT_FALSE(hero.AtTarget());
  hero.SetPositionXY(50, 250);
  EXPECT_EQ(hero.walkTarget, zuVec2(250, 250));
  EXPECT_GT(WalkUntilArrived(hero, 200), 0);
  EXPECT_EQ(hero.position, zuVec2(250, 250));
}

class ItemWalkTest : public ActorWalkTest {
 protected:
  void UseRope() {
    tInventoryItem rope;
    rope.text = "Rope";
    GetGamestate().GetBag(0)->StoreItem("rope", rope, false);
    GetGamestate().UseInventory(0, 0);
    ASSERT_EQ(GetGamestate().GetInvUsage(), "rope");
  }
};

TEST_F(ItemWalkTest, ItemInUseOnEmptyGroundOnlyRunsTheMisuseHandler) {
  LoadRoom(garvo_test::kRoomWithHole, 150, 250);
  Eval("function on_misuse_inv(k, a, p) note('misuse:' .. k .. ':' .. a.name .. ':' .. p.x .. ',' .. p.y) end");
  UseRope();
  tGirl& hero = Actor("hero");
  Click(150, 50);
  Click(150, 350);  // off the mesh too: the edge actor is not asked
  EXPECT_EQ(Log(), "misuse:rope:hero:150,50,misuse:rope:hero:150,350");
  EXPECT_EQ(hero.walkTarget, zuVec2(150, 250));
  Tick(5);
  EXPECT_EQ(hero.position, zuVec2(150, 250));
}

struct UseCase {
  const char* name;
  const char* targetAnswer;  // Lua text of what the door's "on_use_inv" answers
  const char* expected;
};

TEST_F(ItemWalkTest, ArrivalWithAnItemOffersItToTheTargetThenTheGlobalHandler) {
  LoadRoom(garvo_test::kRoomWithHole, 150, 250);
  Eval("function on_use_inv(k, a, t) note('generic:' .. k .. ':' .. t.name) end");
  UseRope();
  tGirl& hero = Actor("hero");
  const UseCase cases[] = {{"handled", "RESPONSE.INV_HANDLED", "use:rope"},
                           {"walkto", "RESPONSE.WALKTO", "use:rope"},
                           {"unhandled", "RESPONSE.INV_UNHANDLED", "use:rope,generic:rope:door"},
                           {"not a number reads 0", "'three'", "use:rope"},
                           {"failing handler reads 0", "nil", ""}};
  for (const UseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Eval(std::string("log = {} use_answer = ") + c.targetAnswer);
    if (std::string(c.name) == "failing handler reads 0")
      Eval("scene.door.on_use_inv = function() error('no') end");
    hero.JumpToPoint(zuVec2(250, 120));
    Click(250, 50);
    ASSERT_EQ(Log(), "click:door");
    ASSERT_EQ(hero.walkTargetActor, "door");
    Eval("log = {}");
    ASSERT_GT(WalkUntilArrived(hero, 100), 0);
    EXPECT_EQ(Log(), c.expected);
    EXPECT_EQ(GetGamestate().GetInvUsage(), "rope");  // the item stays in use
  }
  EXPECT_EQ(CountReports("obj on_use_inv"), 1);
}

}  // namespace
