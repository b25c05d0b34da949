// Actor party effects: the effect follows its actor (offset scaled like the
// actor, "dLocus" and "dScale" set for each actor in turn), ON_PARTY waits for
// it to end, and it is drawn in the scene's pass or among the actor's sprites.
#include <string>

#include "framework/vocabulary.h"
#include "platform/fx/particle_system.h"
#include "platform/render/animated_sprite.h"
#include "runtime/draw_fixture.h"
#include "runtime/fx/fx_sprite.h"
#include "runtime/fx/party_sprite.h"
#include "runtime/scene_fixture.h"

namespace {

using garvo_test::Near;
using garvo_test::Rgba;
using garvo_test::SceneDrawTest;
using garvo_test::SceneTest;

// Reads a number from the Lua state of the actor's own effect, not from the game's. The actor must
// have a party loaded. A global that is missing reads as 0, and the pop leaves the stack as it
// was.
double PartyGlobal(const tGirl& a, const char* name) {
  lua_State* L = a.party->GetLuaState();
  lua_getglobal(L, name);
  double v = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return v;
}

// update() copies what dLocus and dScale answer at that moment into globals for PartyGlobal to
// read. The vocabulary line runs once, at load, and turns its check into 1 or 0, since only
// numbers are read back.
const char* kRecorder = "function update() lx, ly = dLocus() sx, sy = dScale() end\n"
                        "vocabulary = RESUME ~= nil and RESUME.ON_PARTY == 10 and 1 or 0\n";

class PartyThreadTest : public SceneTest {
 protected:
  tGirl* Actor(const char* name) { return scene->FindActor(name); }
  // Steps until the hero logged its resume (or n steps); answers "result@step".
  std::string RunUntilResumed(int n) {
    for (int s = 1; s <= n; ++s) {
      // The number is set before the step, so the hero's script notes the step in which it was
      // resumed.
      Eval("stepno = " + std::to_string(s));
      Step();
      std::string got = Eval("return got");
      if (got != "nil") return got;
    }
    return "not resumed";
  }
};

TEST_F(PartyThreadTest, OnPartyResumesOnceTheEffectEnds) {
  // The effect adds up its milliseconds and ends itself at 80, which it reaches in step 5. The
  // hero resumes in step 6, because a waiting thread is looked at before the effects advance in
  // the same step.
  content.Write("fx/short.lua", "t = 0 function update(ms) t = t + ms if t >= 80 then Done() end end");
  content.Write("fx/broken.lua", "Emitter{");
  const struct {
    const char* load;  // Lua run by the hero before it yields
    const char* expected;
  } cases[] = {
      {"a:LoadParty('fx/short.lua')", "10@6"},  // done in the party step of step 5
      {"", "10@1"},                             // no effect: nothing to wait for
      {"a:LoadParty('fx/broken.lua')", "10@1"}, // an effect that never loaded is done
      {"a:LoadParty('fx/short.lua') a:DumpParty()", "10@1"},
  };
  // Gives each case a scene file of its own, room0 to room3.
  int room = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.load);
    const std::string name = "room" + std::to_string(room++);
    // The load call of the case is pasted into the hero's command before the yield. What the yield
    // returns is the resume code, 10 for ON_PARTY, and it is logged with the step as "10@6". The
    // last yield parks the thread.
    WriteScene(name, std::string("stepno = 0 got = nil\n"
                                   "scene_spec = { actorlist = { { name = 'hero', command = function(a)\n  ") +
                           c.load +
                           "\n  local r = coroutine.yield(RESUME.ON_PARTY)\n"
                           "  got = r .. '@' .. stepno\n"
                           "  coroutine.yield()\n"
                           "end } } }\n");
    ASSERT_TRUE(Load(name));
    EXPECT_EQ(RunUntilResumed(12), c.expected);
  }
}

TEST_F(PartyThreadTest, EachActorsEffectSeesItsOwnActorScaledOffset) {
  // Both actors load the same file, so differing globals show that each effect has its own Lua
  // state and is given its own actor's values.
  content.Write("fx/recorder.lua", kRecorder);
  WriteScene("room",
             "scene_spec = { actorlist = {\n"
             "  { name = 'hero', command = function(a)\n"
             "      a:SetPositionXY(100, 200) a:SetPartyOffset({ x = 0, y = -50 }) a:SetScale(0.5)\n"
             "      a:LoadParty('fx/recorder.lua') coroutine.yield() end },\n"
             "  { name = 'kid', command = function(a)\n"
             "      a:SetPositionXY(300, 400) a:SetPartyOffset({ x = 10, y = 4 }) a:SetScale(2)\n"
             "      a:LoadPartyDepth('fx/recorder.lua', 0) coroutine.yield() end },\n"
             "} }\n");
  ASSERT_TRUE(Load("room"));
  tGirl* hero = Actor("hero");
  tGirl* kid = Actor("kid");
  ASSERT_TRUE(hero && kid && hero->party && kid->party);
  // The background scale must be 1, or it could be mixed into the expected numbers, which count on
  // the actor's own scale alone.
  ASSERT_EQ(hero->GetBGScale(), 1.0f);
  ASSERT_EQ(kid->GetBGScale(), 1.0f);
  Step();
  const struct {
    tGirl* actor;
    // Position plus offset times scale: the hero's y is 200 - 50 x 0.5 = 175, the kid's point is
    // 300 + 10 x 2 = 320 and 400 + 4 x 2 = 408.
    double lx, ly, scale;
  } want[] = {{hero, 100, 175, 0.5}, {kid, 320, 408, 2}};
  for (const auto& w : want) {
    SCOPED_TRACE(w.actor->GetName());
    EXPECT_EQ(PartyGlobal(*w.actor, "lx"), w.lx);
    EXPECT_EQ(PartyGlobal(*w.actor, "ly"), w.ly);
    EXPECT_EQ(PartyGlobal(*w.actor, "sx"), w.scale);
    EXPECT_EQ(PartyGlobal(*w.actor, "sy"), w.scale);
    EXPECT_EQ(PartyGlobal(*w.actor, "vocabulary"), 1);  // the game's globals are there
  }
  // The hero walks on: its effect follows at the next step.
  hero->SetPositionXY(150, 250);
  Step();
  EXPECT_EQ(PartyGlobal(*hero, "lx"), 150);
  EXPECT_EQ(PartyGlobal(*hero, "ly"), 225);
}

TEST_F(PartyThreadTest, ScriptMethodsKeepOffsetAndContainerAcrossADump) {
  // Both lines are worked out while the file loads and leave 1 or 0: whether any of the game's
  // tables is visible, and whether the effect functions are all there.
  content.Write("quest/sparkle.lua", "game_globals = (RESUME or game or sfx) and 1 or 0\n"
                                      "own = (CreateFx and gParent and dLocus and dUp) and 1 or 0\n");
  content.Write("fx/recorder.lua", kRecorder);
  WriteScene("room", "scene_spec = { actorlist = { { name = 'hero' } } }\n");
  ASSERT_TRUE(Load("room"));
  tGirl* hero = Actor("hero");
  EXPECT_EQ(Eval("return scene.hero:IsPartyDone()"), "true");
  // Writing 99 into the returned table must not reach the actor: the second call still answers 3,
  // so the script gets a copy.
  EXPECT_EQ(Eval("scene.hero:SetPartyOffset({ x = 3, y = -4 }) local p = scene.hero:GetPartyOffset()"
                 " p.x = 99 return scene.hero:GetPartyOffset().x .. ',' .. p.y"),
            "3,-4");
  Eval("scene.hero:LoadPartyContainer('sparkle.lua')");
  ASSERT_NE(hero->partyFx, nullptr);
  EXPECT_EQ(hero->partyFx->spec, "quest/sparkle.lua");  // resolved in the scene's folder
  // A container is an effect like a window's: its own functions, none of the game's tables.
  lua_State* fx = hero->partyFx->GetSystem().GetLuaState();
  for (const auto& [name, want] : {std::pair{"game_globals", 0}, std::pair{"own", 1}}) {
    lua_getglobal(fx, name);
    EXPECT_EQ(lua_tonumber(fx, -1), want) << name;
    lua_pop(fx, 1);
  }
  Eval("scene.hero:LoadParty('fx/recorder.lua')");
  EXPECT_EQ(hero->partyDepth, 0);
  EXPECT_EQ(hero->partySprite, nullptr);
  EXPECT_EQ(Eval("return scene.hero:IsPartyDone()"), "false");
  // Held here to compare identity later: DumpParty ends the party but must leave this very
  // container in place, not a new one like it.
  std::shared_ptr<TFxSprite> container = hero->partyFx;
  Eval("scene.hero:DumpParty()");
  EXPECT_EQ(hero->party, nullptr);
  EXPECT_EQ(hero->partyFx, container);
  EXPECT_EQ(hero->GetPartyOffset(), zuVec2(3, -4));
  EXPECT_EQ(Eval("return scene.hero:IsPartyDone()"), "true");
}

// ---- drawing ----

// One red 8 x 8 particle that stays where it was born.
std::string Dot(const char* locus) {
  // The locus is pasted in as Lua source, so it can be a fixed point or the name of a function
  // such as dLocus. With a rate of 0 and a burst of one, no second particle appears later.
  return std::string("Emitter{ burst = 1, count = 1, rate = 0, life = { 100000, 100000 }, speed = { 0, 0 },"
                     " pixels = 8, color = { 1, 0, 0, 1 }, locus = ") +
         locus + " }";
}
const Rgba kRed{255, 0, 0, 255};

class PartyDrawTest : public SceneDrawTest {
 protected:
  bool RedAt(int x, int y) { return Near(Pixel(x, y), kRed, 40); }
};

// The dot is born at (200, 100), the actor's point plus the offset. After the jump, an effect hung
// on its actor shows it at (300, 100); with AFLAG_NEW_PARTY the particle keeps its place in the
// world.
TEST_F(PartyDrawTest, OldParticlesStayBehindOnlyWithNewParty) {
  content.Write("fx/still.lua", Dot("{ 0, 0 }"));   // emits at the effect's origin
  content.Write("fx/world.lua", Dot("dLocus"));     // emits where the actor is
  const struct {
    const char* file;
    uint32_t flags;
    bool staysBehind;
  } cases[] = {{"fx/still.lua", 0, false}, {"fx/world.lua", static_cast<uint32_t>(AFLAG::AFLAG_NEW_PARTY), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    tGirl* a = AddActor(zuVec2(200, 150));
    a->flags = c.flags;
    a->SetPartyOffset(zuVec2(0, -50));
    a->LoadParty(c.file);
    a->PartyStep(16);  // the particle is born
    DrawScene();
    EXPECT_TRUE(RedAt(200, 100));
    a->JumpToPoint(zuVec2(300, 150));
    // The second step lets the effect take up the new position; it emits nothing more, so the dot
    // is in one place or the other.
    a->PartyStep(16);
    DrawScene();
    EXPECT_EQ(RedAt(200, 100), c.staysBehind);
    EXPECT_EQ(RedAt(300, 100), !c.staysBehind);
    // Removes this case's actor, so that its dot cannot show up in the next case's picture.
    scene->actors.clear();
  }
}

TEST_F(PartyDrawTest, TheCameraMovesTheEffectUnlessTheActorIsFixedToTheScreen) {
  content.Write("fx/still.lua", Dot("{ 0, 0 }"));
  const struct {
    uint32_t flags;
    // The camera at (30, 10) is taken off the actor's point (200, 150), which gives (170, 140). A
    // screen-fixed actor keeps its own numbers.
    int x, y;
  } cases[] = {{0, 170, 140}, {static_cast<uint32_t>(AFLAG::AFLAG_FIXED_SCREEN), 200, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    tGirl* a = AddActor(zuVec2(200, 150));
    a->flags = c.flags;
    a->LoadParty("fx/still.lua");
    a->PartyStep(16);
    scene->camera.position = zuVec2(30, 10);
    DrawFrame([&] { a->DrawParty(); });
    EXPECT_TRUE(RedAt(c.x, c.y));
    scene->actors.clear();
  }
}

TEST_F(PartyDrawTest, TheContainerIsPlacedByTheSameRule) {
  const struct {
    uint32_t flags;
    // Without flags this is 200 - 30 and 150 - 50 - 10. AFLAG_NEW_PARTY replaces the actor's point
    // by the world origin, leaving minus the camera, and AFLAG_FIXED_SCREEN leaves out the camera.
    // With both flags nothing remains.
    engine::TVec2 expected;
  } cases[] = {
      {0, {170, 90}},
      {static_cast<uint32_t>(AFLAG::AFLAG_NEW_PARTY), {-30, -10}},
      {static_cast<uint32_t>(AFLAG::AFLAG_FIXED_SCREEN), {200, 100}},
      {static_cast<uint32_t>(AFLAG::AFLAG_NEW_PARTY) | static_cast<uint32_t>(AFLAG::AFLAG_FIXED_SCREEN), {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    tGirl* a = AddActor(zuVec2(200, 150));
    a->flags = c.flags;
    a->SetPartyOffset(zuVec2(0, -50));
    a->LoadPartyContainer("");
    ASSERT_NE(a->partyFx, nullptr);
    scene->camera.position = zuVec2(30, 10);
    DrawFrame([&] { a->DrawParty(); });
    EXPECT_EQ(a->partyFx->locus.value.x, c.expected.x);
    EXPECT_EQ(a->partyFx->locus.value.y, c.expected.y);
    EXPECT_TRUE(a->partyFx->drawn);
    scene->actors.clear();
  }
}

// The party sprite hangs under the actor's image or animated sprite, whichever it has, and under
// the actor's layer if it has neither.
TEST_F(PartyDrawTest, ADepthHangsThePartyAmongTheActorsSprites) {
  content.Write("fx/still.lua", Dot("{ 0, 0 }"));
  WritePng("quest/crate.png", 4, 4, [](int, int) { return 0xff0000ffu; });
  WriteAnims("walker", {{"stand_S", 0xff00ff00u}});
  const struct {
    const char* graphics;
    const char* expectedParent;
  } cases[] = {{"image", "image"}, {"anim", "anim"}, {"none", "layer"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.graphics);
    tGirl* a = AddActor(zuVec2(400, 300));
    if (std::string(c.graphics) == "image") a->LoadImage("crate");
    if (std::string(c.graphics) == "anim") a->LoadAnimIntoSprite("walker");
    // Moves the dot 40 to the right of the actor's point, clear of the 4 x 4 crate.
    a->SetPartyOffset(zuVec2(40, 0));
    a->LoadPartyDepth("fx/still.lua", 3);
    ASSERT_NE(a->partySprite, nullptr);
    EXPECT_EQ(a->partyDepth, 3);
    EXPECT_EQ(a->partySprite->GetLayer(), 3);
    const std::string want = c.expectedParent;
    // The cast gives the branches one common pointer type, which the conditional needs.
    engine::TSprite* expected = want == "image" ? a->imageSprite.get()
                                : want == "anim" ? static_cast<engine::TSprite*>(a->animSprite.get())
                                                 : a->GetParentLayer().get();
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(a->partySprite->GetParent(), expected);
    // Drawn by the sprite tree, at the actor's party locus, not by the scene's pass.
    a->PartyStep(16);
    DrawScene();
    EXPECT_TRUE(RedAt(440, 300));
    // A weak pointer does not keep the sprite alive. It expires only if DumpParty takes the sprite
    // from its parent as well as from the actor; a parent still holding it would go on drawing it.
    std::weak_ptr<TPartySprite> sprite = a->partySprite;
    a->DumpParty();
    EXPECT_TRUE(sprite.expired());  // its parent let go of it
    scene->actors.clear();
  }
}

TEST_F(PartyDrawTest, APartySpriteOutlivingItsActorDrawsNothing) {
  content.Write("fx/still.lua", Dot("{ 0, 0 }"));
  tGirl* a = AddActor(zuVec2(100, 100));
  a->LoadPartyDepth("fx/still.lua", 2);
  // This shared pointer keeps the sprite alive after the actor is gone, as a parent in the sprite
  // tree could.
  std::shared_ptr<TPartySprite> kept = a->partySprite;
  EXPECT_EQ(kept->GetOwner(), a);
  a->PartyStep(16);
  DrawFrame([&] { kept->Draw(engine::TDrawParams{}, -1); });
  EXPECT_TRUE(RedAt(100, 100));
  // Destroys the actor, so the pointer a must not be used from here on. The sprite has to notice
  // the loss itself: GetOwner answers null and Draw leaves the frame empty.
  scene->actors.clear();
  EXPECT_EQ(kept->GetOwner(), nullptr);
  DrawFrame([&] { kept->Draw(engine::TDrawParams{}, -1); });
  EXPECT_FALSE(RedAt(100, 100));
}

}  // namespace
