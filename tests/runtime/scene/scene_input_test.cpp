// Scene input: which actors a press reaches, the actor under the pointer with
// its enter and leave notices and pointing text, and the cursor by mode.
#include "framework/cursor_registry.h"
#include "framework/vocabulary.h"
#include "platform/game_state.h"
#include "platform/platform.h"
#include "platform/render/text_layout.h"
#include "runtime/game/game_hud.h"
#include "runtime/state/gamestate.h"
#include "runtime/walk_fixture.h"

namespace {

using garvo_test::WalkTest;

// "hero" follows clicks; "parrot" and "chest" have zones and log their notices.
const char* kPointRoom =
    "log = {}\n"
    "function note(s) log[#log + 1] = s end\n"
    "function notice(t, on) note((on and 'enter:' or 'leave:') .. t.name) end\n"
    "scene_spec = { ground = 'ground', actorlist = {\n"
    "  { name = 'hero', command = function(a) a:SetMode(MODE.FOLLOWCLICKS) a:JumpToPoint({ x = 150, y = 250 })\n"
    "      while true do coroutine.yield(RESUME.ON_CLICK) note('heard') end end },\n"
    "  { name = 'parrot', halo = 'zone', point_at_name = 'parrot_label', point_at_fn = notice,\n"
    "    point_at_color = { r = 1, g = 0, b = 0, a = 1 }, point_at_color_outline = { r = 0, g = 0, b = 1 } },\n"
    "  { name = 'chest', halo = 'zone', point_at_fn = notice, on_click = function() note('chest click') end },\n"
    "} }\n";

class SceneInputTest : public WalkTest {
 protected:
  void SetUp() override {
    WalkTest::SetUp();
    WriteMesh("ground", garvo_test::kRoomWithHole);
    WriteMesh("zone", garvo_test::kBoxZone);
    content.Write("quest/strings_room.xml",
                  "<Row><Cell><Data>parrot_label</Data></Cell><Cell><Data>Polly\\nthe parrot</Data></Cell></Row>");
    WriteScene("room", kPointRoom);
    ASSERT_TRUE(Load("room"));
    Actor("parrot").JumpToPoint(zuVec2(300, 200));
    Actor("chest").JumpToPoint(zuVec2(340, 200));  // zones touch: 280..320 and 320..360
    Tick();
  }
  void Move(int x, int y) { scene->OnMouseMove(engine::TPoint{x, y}); }
  std::string Log() { return Eval("return table.concat(log, ',')"); }
  std::string FloatText() { return scene->floatText ? scene->floatText->GetText() : "<none>"; }
  void UseRope() {
    tInventoryItem rope;
    rope.text = "Rope";
    GetGamestate().GetBag(0)->StoreItem("rope", rope, false);
    GetGamestate().UseInventory(0, 0);
    ASSERT_EQ(GetGamestate().GetInvUsage(), "rope");
  }
};

TEST_F(SceneInputTest, LeaveComesBeforeEnterAndTheTextFollowsThePointer) {
  Move(300, 200);
  EXPECT_EQ(scene->pointedAtActor, &Actor("parrot"));
  // The scene's label, with its line break, behind the outline of the actor's colour.
  EXPECT_EQ(FloatText(), "<outline color=\"0000ff\" size=2\\>Polly\nthe parrot");
  EXPECT_EQ(scene->floatText->GetColor().r, 1.0f);
  EXPECT_EQ(scene->floatText->GetColor().g, 0.0f);
  Move(305, 202);  // still the parrot: no notice, the text moves along
  const engine::TIntRect r = scene->floatTextRect;
  EXPECT_EQ(r.bottom, 202 - 20);
  EXPECT_EQ((r.left + r.right) / 2, 305);
  EXPECT_GT(r.Height(), 0);
  // Near the top-left corner the text is pushed inside the text bounds.
  scene->PositionFloatText(0, 0);
  EXPECT_EQ(scene->floatTextRect.left, 10);
  EXPECT_EQ(scene->floatTextRect.top, 10);
  Move(350, 200);
  EXPECT_EQ(Log(), "enter:parrot,leave:parrot,enter:chest");
  EXPECT_EQ(FloatText(), "<none>");  // no point_at_name: an empty text, no layout
  Move(200, 400);
  EXPECT_EQ(Log(), "enter:parrot,leave:parrot,enter:chest,leave:chest");
  EXPECT_EQ(scene->pointedAtActor, nullptr);
}

TEST_F(SceneInputTest, ADumpTakesThePointingAlong) {
  Move(300, 200);
  ASSERT_NE(scene->floatText, nullptr);
  scene->DumpScene();
  EXPECT_EQ(scene->floatText, nullptr);
  EXPECT_EQ(scene->pointedAtActor, nullptr);
}

// The actor under a still pointer expires (picked up): its name goes at the
// next game step, with an item in use the plain use text takes its place,
// and a neighbour now under the pointer is named.
TEST_F(SceneInputTest, AnExpiredActorUnderTheStillPointerLosesItsText) {
  engine::TStringTable* table = engine::TPlatform::GetInstance()->GetStringTable();
  ASSERT_NE(table, nullptr);
  table->Set("inv_use_string_a", "Use %1%");
  table->Set("inv_use_string_b", "Use %1% on %2%");
  const char* plain = "<outline color=\"000000\" size=2\\>";
  struct Case {
    const char* name;
    bool rope;
    zuVec2 chestAt;  // where the chest stands when the parrot goes
    std::string expected;
  };
  const Case cases[] = {
      {"bare ground left", false, {340, 200}, "<none>"},
      {"an item in use", true, {340, 200}, std::string(plain) + "Use Rope"},
      {"the chest under it now", false, {300, 200}, "<none>"},  // no point_at_name: no text, but pointed at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load("room"));
    Actor("parrot").JumpToPoint(zuVec2(300, 200));
    Actor("chest").JumpToPoint(zuVec2(340, 200));
    Tick();
    GetGamestate().Reset();
    if (c.rope) UseRope();
    Move(300, 200);
    SetPointingRefreshRequested(false);  // the hero's mode change at load asked for one already
    ASSERT_EQ(scene->pointedAtActor, &Actor("parrot"));
    ASSERT_NE(FloatText().find("the parrot"), std::string::npos);
    Eval("scene.parrot:Expire()");
    Actor("chest").JumpToPoint(c.chestAt);
    StepActiveScene();
    EXPECT_EQ(scene->FindActor("parrot"), nullptr);
    EXPECT_EQ(FloatText(), c.expected);
    const bool chestUnder = c.chestAt == zuVec2(300, 200);
    EXPECT_EQ(scene->pointedAtActor, chestUnder ? scene->FindActor("chest") : nullptr);
  }
}

TEST_F(SceneInputTest, PointingRunsOnlyWhileSomeoneFollowsClicks) {
  Actor("hero").SetMode(static_cast<int>(MODE::CUTSCENE));
  Move(300, 200);
  EXPECT_EQ(scene->pointedAtActor, nullptr);
  EXPECT_EQ(Log(), "");
}

TEST_F(SceneInputTest, ItemInUseNamesTheUseInThePointingText) {
  engine::TStringTable* table = engine::TPlatform::GetInstance()->GetStringTable();
  ASSERT_NE(table, nullptr);
  table->Set("inv_use_string_a", "Use %1%");
  table->Set("inv_use_string_b", "Use %1% on %2%");
  UseRope();
  Move(200, 400);
  EXPECT_EQ(FloatText(), "<outline color=\"000000\" size=2\\>Use Rope");
  Move(300, 200);
  EXPECT_EQ(FloatText(), "<outline color=\"0000ff\" size=2\\>Use Rope on Polly\nthe parrot");
  Move(350, 200);
  EXPECT_EQ(FloatText(), "<outline color=\"000000\" size=2\\>Use Rope");
}

TEST_F(SceneInputTest, PressesReachEveryActorUnlessCoveredOrChoosing) {
  engine::TGameState& counts = *engine::TGameState::GetInstance();
  const int before = counts.GetStateInt("TotalClicks");
  tGirl& hero = Actor("hero");
  hero.wasClicked = false;
  scene->OnLeftDown(engine::TPoint{340, 200});
  EXPECT_EQ(counts.GetStateInt("TotalClicks"), before + 1);
  EXPECT_TRUE(hero.wasClicked);
  EXPECT_TRUE(Actor("parrot").wasClicked);  // every actor's latch is set
  EXPECT_EQ(Log(), "chest click");
  Tick();
  EXPECT_EQ(Log(), "chest click,heard");

  // While a sub-scene covers this scene nothing is counted or delivered.
  tScene other;
  GetSubScene() = &other;
  hero.wasClicked = false;
  EXPECT_TRUE(scene->OnLeftDown(engine::TPoint{340, 200}));
  EXPECT_FALSE(scene->OnLeftUp(engine::TPoint{340, 200}));
  Move(300, 200);
  EXPECT_EQ(counts.GetStateInt("TotalClicks"), before + 1);
  EXPECT_FALSE(hero.wasClicked);
  EXPECT_EQ(scene->pointedAtActor, nullptr);
  EXPECT_EQ(Log(), "chest click,heard");
  GetSubScene() = nullptr;
}

struct CursorCase {
  const char* name;
  MODE mode;
  bool follows;
  bool item;
  bool pointing;  // over the parrot, whose cursor is "cursor_parrot"
  const char* expected;
  bool inactive;
};

TEST_F(SceneInputTest, CursorFollowsTheModeTable) {
  const CursorCase cases[] = {
      {"none, hero", MODE::NONE, true, false, false, "cursor", false},
      {"none, nobody follows", MODE::NONE, false, false, false, "cursor_inactive", true},
      {"follow, over an actor", MODE::FOLLOWCLICKS, true, false, true, "cursor_parrot", false},
      {"static, item in use", MODE::STATIC, true, true, true, "rope", false},
      {"cutscene", MODE::CUTSCENE, true, false, false, "cursor_inactive", true},
      {"dialog, nobody follows", MODE::DIALOG, false, false, false, "cursor", false},
      {"choice", MODE::CHOICE, false, true, false, "cursor", false},
  };
  Actor("parrot").SetPointAtCursor("cursor_parrot");
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.name);
    GetGamestate().ClearInvUsage();
    Actor("hero").SetMode(static_cast<int>(MODE::FOLLOWCLICKS));
    if (c.item) UseRope();
    Move(c.pointing ? 300 : 200, c.pointing ? 200 : 400);
    Actor("hero").SetMode(static_cast<int>(c.follows ? MODE::FOLLOWCLICKS : MODE::NONE));
    tCursorRegistry::GetInstance().SetCursor("unset");
    scene->mode = static_cast<int>(c.mode);
    scene->UpdateCursor();
    EXPECT_EQ(tCursorRegistry::GetInstance().GetCurrentName(), c.expected);
    if (c.mode != MODE::CHOICE) {
      EXPECT_EQ(IsCursorInactive(), c.inactive);
    }
  }
  // The pointed-at actor without a cursor of its own shows the object cursor.
  GetGamestate().ClearInvUsage();
  Actor("parrot").SetPointAtCursor("");
  Actor("hero").SetMode(static_cast<int>(MODE::FOLLOWCLICKS));
  Move(300, 200);
  scene->mode = 0;
  scene->UpdateCursor();
  EXPECT_EQ(tCursorRegistry::GetInstance().GetCurrentName(), "cursor_object");
  // Any other mode leaves the cursor alone.
  tCursorRegistry::GetInstance().SetCursor("kept");
  scene->mode = 17;
  scene->UpdateCursor();
  EXPECT_EQ(tCursorRegistry::GetInstance().GetCurrentName(), "kept");
}

TEST_F(SceneInputTest, PickingPrefersScreenFixedActorsAndMeasuresOverHudOnesFromTheHud) {
  tGirl& parrot = Actor("parrot");
  tGirl& chest = Actor("chest");
  scene->camera.position = zuVec2(350, 0);  // the world is scrolled; the chest (world 340) is at screen -10
  EXPECT_EQ(scene->PickActor(zuVec2(-10, 200)), &chest);
  parrot.AddFlag(static_cast<int>(AFLAG::AFLAG_FIXED_SCREEN));
  parrot.JumpToPoint(zuVec2(-10, 200));  // a screen point now
  EXPECT_EQ(scene->PickActor(zuVec2(-10, 200)), &parrot);
  // Over the HUD, the zone sits at the HUD offset.
  SetHUDOffset(zuVec2(0, 300));
  parrot.depthMode = static_cast<int>(DEPTH::DEPTH_OVER_HUD);
  EXPECT_EQ(scene->PickActor(zuVec2(-10, 500)), &parrot);
  EXPECT_EQ(scene->PickActor(zuVec2(-10, 200)), &chest);
  SetHUDOffset(zuVec2(0, 0));
  // A zone for item use only is there only while an item is in use.
  parrot.ClearFlag(static_cast<int>(AFLAG::AFLAG_FIXED_SCREEN));
  chest.AddFlag(static_cast<int>(AFLAG::AFLAG_HALO_FOR_USE_ONLY));
  EXPECT_EQ(scene->PickActor(zuVec2(-10, 200)), nullptr);
  UseRope();
  EXPECT_EQ(scene->PickActor(zuVec2(-10, 200)), &chest);
}

struct RectCase {
  const char* name;
  engine::TIntRect rect;
  engine::TIntRect expected;
};

TEST(KeepRectInside, MovesOrCentresIntoTheBounds) {
  const engine::TIntRect bounds{10, 10, 790, 590};
  const RectCase cases[] = {
      {"inside stays", {100, 100, 200, 130}, {100, 100, 200, 130}},
      {"top-left corner pushed right and down", {-40, -25, 60, 5}, {10, 10, 110, 40}},
      {"right edge pulled back", {750, 100, 850, 130}, {690, 100, 790, 130}},
      {"bottom wins over top", {100, 580, 200, 610}, {100, 560, 200, 590}},
      {"too wide is centred", {-100, 100, 901, 130}, {-100, 100, 901, 130}},
      {"too tall is centred, then its bottom kept in", {100, -100, 200, 700}, {100, -210, 200, 590}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TIntRect r = c.rect;
    KeepRectInside(r, bounds);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

}  // namespace
