// Actor threads: what a yield waits for, in which order the conditions are
// tested, and what happens when a thread fails, finishes or is replaced.
#include <functional>

#include "platform/render/animated_sprite.h"
#include "runtime/scene_fixture.h"

namespace {

using garvo_test::SceneTest;

// A room with "door" (stands still) and "hero", whose command yields `first`
// once and `then` after every resume, logging "result@step" each time.
std::string HeroRoom(const std::string& first, const std::string& then) {
  // The command runs up to its first yield while the room loads, when stepno is still 0, so the
  // earliest entry in got comes from step 1. The value r is the number of the condition that ended
  // the wait: a delay logs as 2 and a click as 4, giving entries such as "2@10". An empty argument
  // text produces a bare coroutine.yield().
  return "got = {}\nstepno = 0\n"
         "scene_spec = { actorlist = {\n"
         "  { name = 'door' },\n"
         "  { name = 'hero', command = function(a)\n"
         "      local r = coroutine.yield(" + first + ")\n"
         "      while true do\n"
         "        got[#got + 1] = r .. '@' .. stepno\n"
         "        r = coroutine.yield(" + then + ")\n"
         "      end\n"
         "    end },\n"
         "} }\n";
}

// Run drives the loaded scene and reads back the script's global got table, so a room used with it
// must have that table before Run returns.
class ActorThreadTest : public SceneTest {
 protected:
  tGirl* Actor(const char* name) { return scene->FindActor(name); }
  // Steps n times, telling the script the step number first.
  std::string Run(int steps, const std::function<void(int)>& before = {}) {
    // Counting starts at 1 because step 0 stands for what the commands did during loading.
    for (int s = 1; s <= steps; ++s) {
      // The hook acts before the step it is named for, so a click or signal set at s == 3 can be
      // answered in step 3 itself.
      if (before) before(s);
      Eval("stepno = " + std::to_string(s));
      Step();
    }
    // An actor that was not resumed leaves got empty, and the result is then an empty string.
    return Eval("return table.concat(got, ',')");
  }
};

// One row of the table: what the hero yields, what is done to the scene before each step, and the
// "result@step" entries this must produce.
struct ResumeCase {
  const char* name;
  const char* first;
  const char* then;  // nullptr: the same as first
  int steps;
  std::function<void(int step, tScene&, tGirl& hero, tGirl& door)> before;
  const char* expected;
};

TEST_F(ActorThreadTest, ResumeOrderTable) {
  // The loop calls before for each row without testing it, and calling an empty std::function
  // throws, so rows with nothing to do still need this callable.
  auto noop = [](int, tScene&, tGirl&, tGirl&) {};
  const ResumeCase cases[] = {
      // ON_WALKTO is tested before ON_DELAY: standing at the target wins.
      {"walkto before delay", "RESUME.ON_WALKTO, RESUME.ON_DELAY, 60", nullptr, 2, noop, "1@1,1@2"},
      {"delay 0 is the next step", "RESUME.ON_DELAY, 0", nullptr, 2, noop, "2@1,2@2"},
      {"delay 10 counts steps", "RESUME.ON_DELAY, 10", nullptr, 21, noop, "2@10,2@20"},
      {"NOW before a click", "RESUME.NOW, RESUME.ON_CLICK", nullptr, 1,
       [](int, tScene&, tGirl& h, tGirl&) { h.wasClicked = true; }, "3@1"},
      {"signal answers NOW on the next step", "RESUME.ON_SIGNAL", nullptr, 5,
       [](int s, tScene&, tGirl& h, tGirl&) {
         // One signal ends one wait: the hero waits for a signal again after step 3, and steps 4
         // and 5 add no entry.
         if (s == 3) h.Signal();
       },
       "3@3"},
      {"signal without the wait does nothing", "RESUME.ON_DELAY, 100", nullptr, 3,
       [](int, tScene&, tGirl& h, tGirl&) { h.Signal(); }, ""},
      {"ON_ABORT alone never", "RESUME.ON_ABORT", nullptr, 3,
       [](int, tScene& sc, tGirl&, tGirl&) { sc.AbortBGConversation(true); }, ""},
      {"ON_BGABORT answers ON_ABORT", "RESUME.ON_BGABORT", nullptr, 3,
       [](int s, tScene& sc, tGirl&, tGirl&) {
         // The abort is requested once but answers two waits, at steps 2 and 3, so it acts as a
         // lasting state and not as a single event.
         if (s == 2) sc.AbortBGConversation(true);
       },
       "8@2,8@3"},
      {"a click before the yield does not count", "RESUME.NOW", "RESUME.ON_CLICK", 5,
       [](int s, tScene&, tGirl& h, tGirl&) {
         // The click set before step 1 falls in a wait for NOW, which logs 3@1. The click wait
         // that follows is not satisfied by it in steps 2 and 3; only the fresh click before step
         // 4 logs 4@4.
         if (s == 1 || s == 4) h.wasClicked = true;
       },
       "3@1,4@4"},
      {"several conditions: the first to hold", "RESUME.ON_CLICK, RESUME.ON_DELAY, 3", nullptr, 6,
       [](int s, tScene&, tGirl& h, tGirl&) {
         // The click ends the first wait at step 2, and the next yield starts a new delay of 3
         // from there, hence 2@5. The first delay, which would have ended at step 3, is dropped.
         if (s == 2) h.wasClicked = true;
       },
       "4@2,2@5"},
      {"other anim by name", "RESUME.ON_OTHER_ANIM, 'door'", nullptr, 1, noop, "18@1"},
      {"other anim by a table's name", "RESUME.ON_OTHER_ANIM, { name = 'door' }", nullptr, 1, noop, "18@1"},
      {"other anim by the actor table", "RESUME.ON_OTHER_ANIM, scene.door", nullptr, 1, noop, "18@1"},
      {"other anim of a missing actor", "RESUME.ON_OTHER_ANIM, 'nobody'", nullptr, 3, noop, ""},
      {"other anim without a sprite", "RESUME.ON_OTHER_ANIM, 'door'", nullptr, 2,
       [](int, tScene&, tGirl&, tGirl& d) { d.animSprite.reset(); }, ""},
      {"other walkto once the other arrives", "RESUME.ON_OTHER_WALKTO, 'door'", nullptr, 4,
       [](int s, tScene&, tGirl&, tGirl& d) {
         // Sending the door off before step 1 keeps the wait open through steps 1 and 2. The jump
         // at step 3 puts it on its target, and since it stays there the renewed wait holds again
         // at step 4.
         if (s == 1) d.SetWalkTarget(zuVec2(5, 5), "");
         if (s == 3) d.JumpToPoint(zuVec2(5, 5));
       },
       "17@3,17@4"},
      {"an unknown value never holds", "30", nullptr, 3, noop, ""},
      {"yielding nothing waits for nothing", "", nullptr, 3, noop, ""},
  };
  for (const ResumeCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteScene("room", HeroRoom(c.first, c.then ? c.then : c.first));
    // A failed ASSERT returns from the whole test, so the remaining rows are not run; a failed
    // EXPECT lets the loop go on.
    ASSERT_TRUE(Load("room"));
    tGirl* hero = Actor("hero");
    tGirl* door = Actor("door");
    ASSERT_TRUE(hero && door);
    // The door shows a still (not animating) animated sprite.
    door->animSprite = engine::TAnimatedSprite::Create();
    // The lambda adapts the row's hook to Run, which passes only the step number. Capturing by
    // reference is fine because Run finishes with it before returning.
    EXPECT_EQ(Run(c.steps, [&](int s) { c.before(s, *scene, *hero, *door); }), c.expected);
  }
  // Checked once for all rows: even the unknown condition and the missing actor are passed over
  // without a report.
  EXPECT_TRUE(Reports().empty());
}

// Three actors on delays and signals, stepped as the scene's update steps
// them (in list order): the order of what they log.
TEST_F(ActorThreadTest, ThreeActorsInterleaveOnDelaysAndSignals) {
  WriteScene("ship",
             "log = {}\nstepno = 0\n"
             "local function say(s) log[#log + 1] = s .. '@' .. stepno end\n"
             "scene_spec = { actorlist = {\n"
             "  { name = 'captain', command = function(a)\n"
             "      say('c1') coroutine.yield(RESUME.ON_DELAY, 2)\n"
             "      say('c2') scene.parrot:Signal() coroutine.yield(RESUME.ON_DELAY, 3)\n"
             "      say('c3') end },\n"
             "  { name = 'parrot', command = function(a)\n"
             "      say('p1') coroutine.yield(RESUME.ON_SIGNAL)\n"
             "      say('p2') coroutine.yield(RESUME.ON_DELAY, 1)\n"
             "      say('p3') scene.mate:Signal() end },\n"
             "  { name = 'mate', command = function(a)\n"
             "      say('m1') coroutine.yield(RESUME.ON_DELAY, 1)\n"
             "      say('m2') coroutine.yield(RESUME.ON_SIGNAL, RESUME.ON_DELAY, 50)\n"
             "      say('m3') end },\n"
             "} }\n");
  ASSERT_TRUE(Load("ship"));
  // This room keeps its own log table and defines no got, which Run joins at its end.
  Eval("got = {}");
  EXPECT_EQ(Run(8), "");
  // The signal from c2 reaches the parrot within step 2 because the parrot comes later in the
  // list; likewise p3 wakes the mate in step 3, long before its delay of 50. The captain's second
  // delay counts from step 2, so c3 falls on 2 + 3 = 5.
  EXPECT_EQ(Eval("return table.concat(log, ',')"), "c1@0,p1@0,m1@0,m2@1,c2@2,p2@2,p3@3,m3@3,c3@5");
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ActorThreadTest, YieldedDelayAndLatchesSetTheActor) {
  WriteScene("room", HeroRoom("RESUME.ON_DELAY, 7, RESUME.ON_CLICK, RESUME.ON_NEWPOLY", "RESUME.NONE"));
  ASSERT_TRUE(Load("room"));
  tGirl* hero = Actor("hero");
  // The field holds the step at which the delay ends, not the steps left: yielded at step 0 with a
  // delay of 7, it reads 7. No step has run yet, so the yield itself stored it.
  EXPECT_EQ(hero->delayEndStep, 7);
  // Each condition sets the bit of its own number: 2 for the delay, 4 for the click, 7 for
  // ON_NEWPOLY. The 7 after ON_DELAY is taken as its length and is not read as a condition.
  EXPECT_EQ(hero->waitMask, (1u << 2) | (1u << 4) | (1u << 7));
}

TEST_F(ActorThreadTest, ErrorInCommandExpiresTheActorWithOneReport) {
  WriteScene("room",
             "scene_spec = { actorlist = {\n"
             "  { name = 'early', command = function(a) a.touched = true; error('early boom') end },\n"
             "  { name = 'late', command = function(a)\n"
             "      coroutine.yield(RESUME.ON_DELAY, 2)\n"
             "      local x = nil; return x.field\n"
             "    end },\n"
             "  { name = 'fine', command = function(a) while true do coroutine.yield(RESUME.NOW) end end },\n"
             "} }\n");
  ASSERT_TRUE(Load("room"));
  // This command fails during loading, yet Load succeeds and the expired actor can still be found.
  // What it wrote to its table before the error is kept.
  EXPECT_TRUE(scene->FindActor("early")->IsExpired());
  EXPECT_EQ(Eval("return scene.early.touched"), "true");
  EXPECT_FALSE(scene->FindActor("late")->IsExpired());
  // The late actor fails when its delay ends at step 2; the further steps show that a failed
  // thread adds no more reports.
  Step(5);
  EXPECT_TRUE(scene->FindActor("late")->IsExpired());
  EXPECT_FALSE(scene->FindActor("fine")->IsExpired());
  // One report for each of the two failing threads.
  EXPECT_EQ(CountReports("ResumeHelper"), 2);
  EXPECT_EQ(CountReports("early boom"), 1);
  EXPECT_EQ(CountReports("attempt to index"), 1);
}

TEST_F(ActorThreadTest, FinishedThreadIsNeverResumedAgain) {
  // What a returning command gives back is read as conditions, but the
  // finished coroutine must not be resumed (it would call its own results).
  WriteScene("room",
             "runs = 0\n"
             "scene_spec = { actorlist = {\n"
             "  { name = 'once', command = function(a) runs = runs + 1; return RESUME.NOW end },\n"
             "} }\n");
  ASSERT_TRUE(Load("room"));
  Step(4);
  EXPECT_EQ(Eval("return runs"), "1");
  // Returning from the command ends the thread but not the actor, unlike an error, which expires
  // it.
  EXPECT_FALSE(scene->FindActor("once")->IsExpired());
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ActorThreadTest, StartProcFromTheActorsOwnThread) {
  WriteScene("room",
             "log = {}\n"
             "local function say(s) log[#log + 1] = s end\n"
             "scene_spec = { actorlist = {\n"
             "  { name = 'hero', command = function(a)\n"
             "      say('old1')\n"
             "      a:StartProc(function(b)\n"
             "        say(b == a and 'new1' or 'new1-wrong-self')\n"
             "        coroutine.yield(RESUME.NOW)\n"
             "        say('new2')\n"
             "        coroutine.yield(RESUME.ON_DELAY, 1)\n"
             "        say('new3')\n"
             "        coroutine.yield()\n"
             "      end)\n"
             "      say('old2')\n"
             "      coroutine.yield(RESUME.NOW)\n"
             "      say('old3')\n"
             "    end },\n"
             "} }\n");
  ASSERT_TRUE(Load("room"));
  // StartProc runs the new function at once up to its first yield, nested inside the old thread,
  // which then carries on to its own next yield.
  EXPECT_EQ(Eval("return table.concat(log, ',')"), "old1,new1,old2");
  // Collecting before each step would expose a running thread that nothing refers to. Step 1 logs
  // new2 and step 2 logs new3, after which the bare yield waits for good; old3 stays out because
  // the old thread was replaced.
  for (int i = 0; i < 4; ++i) {
    Eval("collectgarbage('collect')");
    Step();
  }
  EXPECT_EQ(Eval("return table.concat(log, ',')"), "old1,new1,old2,new2,new3");
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ActorThreadTest, ClearingTheThreadFieldDoesNotFreeTheThread) {
  WriteScene("room",
             "n = 0 weak = setmetatable({}, { __mode = 'v' })\n"
             "scene_spec = { actorlist = {\n"
             "  { name = 'hero', command = function(a)\n"
             "      a.thread = nil weak.t = coroutine.running()\n"
             "      while true do n = n + 1 coroutine.yield(RESUME.NOW) end\n"
             "    end },\n"
             "} }\n");
  ASSERT_TRUE(Load("room"));
  for (int i = 0; i < 3; ++i) {
    Eval("collectgarbage('collect')");
    Step();
  }
  // One pass during loading and one in each of three steps make 4.
  EXPECT_EQ(Eval("return n"), "4");
  EXPECT_EQ(Eval("return type(weak.t)"), "thread");  // still alive: the actor holds it
}

TEST_F(ActorThreadTest, StartProcFromOutsideAndWithoutAFunction) {
  WriteScene("room",
             "log = {}\n"
             "scene_spec = { actorlist = {\n"
             "  { name = 'hero', command = function(a) coroutine.yield(RESUME.ON_SIGNAL) log[#log+1] = 'old' end },\n"
             "} }\n");
  ASSERT_TRUE(Load("room"));
  EXPECT_EQ(Eval("scene.hero:StartProc(42) return #log"), "0");
  // The call with 42 leaves the old wait in place: bit 6 is ON_SIGNAL.
  EXPECT_EQ(scene->FindActor("hero")->waitMask, 1u << 6);
  Eval("scene.hero:StartProc(function(a) log[#log+1] = 'new'; coroutine.yield(RESUME.ON_DELAY, 2) log[#log+1] = 'later' end)");
  EXPECT_EQ(Eval("return table.concat(log, ',')"), "new");
  scene->FindActor("hero")->Signal();  // the old thread's wait is gone
  // The new thread's delay of 2 ends in the second of these steps, and the signal wakes neither it
  // nor the replaced thread.
  Step(3);
  EXPECT_EQ(Eval("return table.concat(log, ',')"), "new,later");
}

TEST_F(ActorThreadTest, ActorSpawnPlacesTheNewActorAtItsPosition) {
  WriteScene("room",
             "scene_spec = { actorlist = {\n"
             "  { name = 'hero', command = function(a)\n"
             "      a:SetPositionXY(30, 40)\n"
             "      local c = a:Spawn({ name = 'crab', command = function(c) c.started = true; coroutine.yield() end })\n"
             "      spawned = c\n"
             "      coroutine.yield()\n"
             "    end },\n"
             "} }\n");
  ASSERT_TRUE(Load("room"));
  tGirl* crab = scene->FindActor("crab");
  ASSERT_TRUE(crab);
  // The crab's table names no position, so these coordinates can only come from the hero that
  // spawned it.
  EXPECT_EQ(crab->GetPosition(), zuVec2(30, 40));
  // Spawn returns the same table that the scene lists under the name, and the crab's command has
  // already run to its first yield.
  EXPECT_EQ(Eval("return spawned == scene.crab and spawned.started"), "true");
  // Spawning an actor does not take the follow role away from the hero.
  EXPECT_EQ(scene->GetFollowActor(), scene->FindActor("hero"));
}

TEST_F(ActorThreadTest, HandlerRunnersCallTheTargetsHandler) {
  WriteScene("room",
             "scene_spec = { actorlist = {\n"
             "  { name = 'hero' },\n"
             "  { name = 'chest', on_click = function(a, t) clicked = a.name .. '>' .. t.name; return 2 end,\n"
             "    on_release = function() error('lid stuck') end },\n"
             "} }\n");
  ASSERT_TRUE(Load("room"));
  tGirl* hero = scene->FindActor("hero");
  tGirl* chest = scene->FindActor("chest");
  EXPECT_EQ(RunClickHandler(hero, chest), 2);
  EXPECT_EQ(Eval("return clicked"), "hero>chest");
  // A failing handler answers 0, as a missing one does, but it also leaves a report that starts
  // with the handler's name.
  EXPECT_EQ(RunReleaseHandler(hero, chest), 0);
  EXPECT_EQ(CountReports("on_release: "), 1);
  EXPECT_EQ(RunClickHandler(chest, hero), 0);  // no handler
  // The Lua stack must be level again after all three paths: a handler that returned, one that
  // failed and one that does not exist.
  EXPECT_EQ(lua_gettop(scene->GetLua().GetState()), 0);
}

}  // namespace
