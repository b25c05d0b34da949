// Speech styles read from Lua, the outline tag, the bubble choice, and the
// lines an actor speaks: talking flag, timed end, placement of text and bubble.
#include <functional>
#include <limits>

#include "framework/lua_obj.h"
#include "framework/vocabulary.h"
#include "platform/lua.h"
#include "platform/render/sprite.h"
#include "platform/render/text_sprite.h"
#include "runtime/draw_fixture.h"
#include "runtime/speech/speech_style.h"
#include "runtime/scene/sub_scene.h"
#include "runtime/game/game_hud.h"
#include "platform/config.h"

namespace {

using garvo_test::SceneDrawTest;
// Checks the speech style record and the lines that actors speak with it, mostly against positions
// worked out by hand. The first tests read a style from a Lua table in a state of its own and need
// no scene. The later ones work on actors in a scene: SayRaw lays out the text, picks the bubble
// and sets the timed end, Step counts towards that end, PlaceSpeech works out where text and
// bubble go, and DrawScene puts them on the screen. PlaceSpeech therefore follows SayRaw, and a
// change of style meant for the layout has to come before it.
constexpr uint32_t kTalking = static_cast<uint32_t>(AFLAG::AFLAG_TALKING);

// Compares edges, not sizes: a box given as x = 10, y = 20, w = 30, h = 40 has to be expected as
// {10, 20, 40, 60}.
bool SameRect(const engine::TIntRect& a, const engine::TIntRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The style a Lua expression describes, read over `start` (or the record defaults).
tSpeechSpec ReadFrom(const char* expr, const tSpeechSpec* start = nullptr) {
  // No libraries or game constants are put into this state, so a name such as CLAMP_SCREEN is nil
  // in it and "CLAMP_SCREEN or 1" reads 1.
  lua_State* L = luaL_newstate();
  const std::string chunk = std::string("return ") + expr;
  tSpeechSpec spec;
  if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=spec") == 0 && lua_pcall(L, 0, 1, 0) == 0) {
    if (start) {
      // The copy comes first because ReadTable changes only the fields whose keys it finds; the
      // rest must already hold the starting style. A value that is not a table leaves the copy as
      // it was.
      spec = *start;
      if (lua_type(L, -1) == LUA_TTABLE) {
        zuLuaTable t(L, "sayspec");
        spec.ReadTable(t);
      }
    } else {
      spec = ReadSpeechSpecArg(L, -1);
    }
  } else {
    // On a failed load or call Lua leaves its message on top of the stack. ADD_FAILURE does not
    // return, so the state is still closed and the defaults go back to the caller.
    ADD_FAILURE() << lua_tostring(L, -1);
  }
  lua_close(L);
  return spec;
}

TEST(SpeechSpecReader, KeysAndBadValues) {
  const struct {
    const char* table;
    std::function<bool(const tSpeechSpec&)> holds;
  } cases[] = {
      {"{}", [](const tSpeechSpec& s) {
         return SameRect(s.box, {0, 0, 0, 0}) && s.flags == 0 && s.font.empty() && s.bubble == 0 && s.anchor == 1 &&
                s.halign == 1 && s.mouth_in_actor == zuVec2(0, -120) && s.color.a == 0 &&
                s.bubbles[0].file == "quest/shared/bubble_a_small" && SameRect(s.bubbles[1].box, {35, 27, 300, 115});
       }},
      {"7", [](const tSpeechSpec& s) { return SameRect(s.box, {0, 0, 0, 0}) && s.lineheight == 0; }},
      // "x" alone keeps the (empty) size of the record defaults.
      {"{ x = 10 }", [](const tSpeechSpec& s) { return SameRect(s.box, {10, 0, 10, 0}); }},
      {"{ x = 10, y = 20, w = 30, h = 40 }", [](const tSpeechSpec& s) { return SameRect(s.box, {10, 20, 40, 60}); }},
      // "box" comes after the four keys and replaces them.
      {"{ x = 10, box = { x = 1, y = 2, w = 3, h = 4 } }",
       [](const tSpeechSpec& s) { return SameRect(s.box, {1, 2, 4, 6}); }},
      {"{ w = 'wide', h = {} }", [](const tSpeechSpec& s) { return SameRect(s.box, {0, 0, 0, 0}); }},
      {"{ fixed = true, subtitle = 2 }", [](const tSpeechSpec& s) { return s.fixed && s.subtitle; }},
      {"{ fixed = 'yes', subtitle = false }", [](const tSpeechSpec& s) { return !s.fixed && !s.subtitle; }},
      {"{ bubble = true }", [](const tSpeechSpec& s) { return s.bubble == 1; }},
      {"{ bubble = 19.7 }", [](const tSpeechSpec& s) { return s.bubble == 19; }},
      {"{ bubble = '2' }", [](const tSpeechSpec& s) { return s.bubble == 0; }},
      {"{ font = 'fonts/x.mvec', lineheight = 30.9, linepadding = 'x', flags = 9 }",
       [](const tSpeechSpec& s) {
         // A fraction is cut off, not rounded: 30.9 gives 30. A string where a number belongs
         // gives 0.
         return s.font == "fonts/x.mvec" && s.lineheight == 30 && s.linepadding == 0 && s.flags == 9;
       }},
      // A slot's keys replace its fields one by one.
      {"{ bubble_1 = { bubble_file = 'big', bubble_box = { left = 1, top = 2, right = 11, bottom = 22 } } }",
       [](const tSpeechSpec& s) {
         // With left, top, right and bottom the numbers are the edges themselves, and no width is
         // added. The slot's mouth is not in the table and keeps its default, as does the whole of
         // slot 0.
         return s.bubbles[1].file == "big" && SameRect(s.bubbles[1].box, {1, 2, 11, 22}) &&
                s.bubbles[1].mouth == zuVec2(170, 180) && s.bubbles[0].file == "quest/shared/bubble_a_small";
       }},
      {"{ bubble_0 = { bubble_mouth = { x = 5, y = 6 } }, bubble_2 = { bubble_file = 'x' } }",
       [](const tSpeechSpec& s) {
         // Only slots 0 and 1 are read: the key bubble_2 changes neither, and slot 1 keeps its
         // default image.
         return s.bubbles[0].mouth == zuVec2(5, 6) && s.bubbles[0].file == "quest/shared/bubble_a_small" &&
                s.bubbles[1].file == "quest/shared/bubble_a";
       }},
      {"{ bubble_0 = 'nope' }", [](const tSpeechSpec& s) { return s.bubbles[0].mouth == zuVec2(170, 168); }},
      // Missing colour parts read 0.
      {"{ outline_color = { r = 1 }, outline_size = 3, color = { g = 0.5, a = 1 } }",
       [](const tSpeechSpec& s) {
         return s.outline_color.r == 1 && s.outline_color.g == 0 && s.outline_color.a == 0 && s.outline_size == 3 &&
                s.color.r == 0 && s.color.g == 0.5f && s.color.a == 1;
       }},
      {"{ color = 'red' }", [](const tSpeechSpec& s) { return s.color.r == 0 && s.color.a == 0; }},
      {"{ mouth_in_actor = { x = 3, y = -50 }, clamp = CLAMP_SCREEN or 1, anchor = 2, halign = 0, angle = 12.5 }",
       [](const tSpeechSpec& s) {
         return s.mouth_in_actor == zuVec2(3, -50) && s.clamp == 1 && s.anchor == 2 && s.halign == 0 &&
                s.angle == 12.5f;
       }},
      {"{ mouth_in_actor = 4 }", [](const tSpeechSpec& s) { return s.mouth_in_actor == zuVec2(0, 0); }},
      // Places and sizes past a million pixels stop there: the clamp onto the screen adds to them.
      {"{ x = -2^31, y = -2^31, w = 2^31, h = 2^31, lineheight = 1e300 }",
       [](const tSpeechSpec& s) {
         // Each number is limited to 1 << 20 = 1048576 before it is added up, so the right edge is
         // -1048576 + 1048576 = 0 and the sum cannot overflow an int.
         return SameRect(s.box, {-(1 << 20), -(1 << 20), 0, 0}) && s.lineheight == 1 << 20;
       }},
      {"{ box = { left = -2^31, right = 2^31 }, bubble_0 = { bubble_box = { x = 2^31, w = 2^31 } } }",
       [](const tSpeechSpec& s) {
         // Edges given directly are limited one by one. With x and w the sum is limited again:
         // 1048576 + 1048576 would be 2097152, yet the right edge stops at 1048576.
         return s.box.left == -(1 << 20) && s.box.right == 1 << 20 && s.bubbles[0].box.left == 1 << 20 &&
                s.bubbles[0].box.right == 1 << 20;
       }},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.holds(ReadFrom(c.table))) << c.table;
}

TEST(SpeechSpecReader, EditingKeepsWhatTheTableLeavesOut) {
  const tSpeechSpec actor = ActorSpeechSpec();
  const tSpeechSpec moved = ReadFrom("{ x = 10 }", &actor);
  // The actor's box is (-200, -200, 200, -40), 400 wide. A new x moves it and keeps that width, so
  // the right edge becomes 10 + 400 = 410.
  EXPECT_TRUE(SameRect(moved.box, {10, -200, 410, -40}));
  EXPECT_EQ(moved.lineheight, 20);
  EXPECT_EQ(moved.bubble, 1);
  const tSpeechSpec resized = ReadFrom("{ h = 50, lineheight = 24 }", &actor);
  // A new height keeps the top and moves the bottom: -200 + 50 = -150.
  EXPECT_TRUE(SameRect(resized.box, {-200, -200, 200, -150}));
  EXPECT_EQ(resized.lineheight, 24);
  EXPECT_EQ(resized.font, "fonts/arial.mvec");
}

TEST(SpeechSpec, OutlineTagAndAnchorBits) {
  tSpeechSpec s;
  EXPECT_EQ(s.GetOutlineTag(), "");
  s.outline_size = 3;
  s.outline_color = engine::TFloatColor{1, 0.5f, 0, 1};
  // Colour parts are cut down to whole numbers: 0.5 * 255 = 127.5 gives 127, which is 7f. A colour
  // passed to the call, as below, replaces the style's colour but not its size.
  EXPECT_EQ(s.GetOutlineTag(), "<outline color=\"ff7f00\" size=3\\>");
  const engine::TFloatColor blue{0, 0, 1, 1};
  EXPECT_EQ(s.GetOutlineTag(&blue), "<outline color=\"0000ff\" size=3\\>");
  s.outline_size = -1;
  EXPECT_EQ(s.GetOutlineTag(), "");

  const struct {
    int anchor, halign, before, after;
  } cases[] = {
      {0, 0, 0xff, 0xf0}, {1, 1, 0, 5}, {2, 2, 0x15, 0x1a}, {7, 9, 0x3e, 0x3e}, {2, 9, 0x37, 0x3b},
  };
  // halign goes into bits 0 and 1, anchor into bits 2 and 3, and the higher bits stay. For 2/2,
  // 0x15 keeps its 0x10 and gains 2 + 8, giving 0x1a. A value out of range leaves its own two bits
  // alone: for 2/9, 0x37 keeps the low 3 and only the anchor bits change, giving 0x3b.
  for (const auto& c : cases) {
    s.anchor = c.anchor;
    s.halign = c.halign;
    s.flags = c.before;
    s.ApplyAnchorToFlags();
    EXPECT_EQ(s.flags, c.after) << c.anchor << "/" << c.halign;
  }
}

class SpeechTest : public SceneDrawTest {
 protected:
  // Adds a new actor on every call, so the cases of a loop do not pass flags, step counts or old
  // text on to each other.
  tGirl* Speaker(const zuVec2& at = zuVec2(400, 300)) {
    tGirl* a = AddActor(at);
    a->saySpec.bubble = 0;  // plain text unless a case asks for a bubble
    return a;
  }
  static std::string Text(const tGirl* a) { return a->speechText ? a->speechText->GetText() : "<none>"; }
};

TEST_F(SpeechTest, BubbleIsTheFirstSlotThatHoldsTheText) {
  tSpeechSpec s = ActorSpeechSpec();
  s.bubbles[0].box = {0, 0, 60, 30};
  s.bubbles[1].box = {0, 0, 400, 200};
  const std::string medium = "Ahoy there, you scurvy sailor";
  std::string huge;
  for (int i = 0; i < 80; ++i) huge += "words and more words ";
  EXPECT_EQ(s.ChooseBubble("Hi"), 0);
  EXPECT_EQ(s.ChooseBubble(medium), 1);
  EXPECT_EQ(s.ChooseBubble(huge), 0) << "nothing fits: the small bubble";
  s.bubbles[0].file.clear();
  EXPECT_EQ(s.ChooseBubble("Hi"), 1) << "a slot without an image is skipped";
  // With no image in either slot the answer is still 0, so the result is a slot number and no
  // promise that the slot has an image.
  s.bubbles[1].file.clear();
  EXPECT_EQ(s.ChooseBubble("Hi"), 0) << "and is still the fallback";
}

TEST_F(SpeechTest, TalkingFlagAndTimedEndByDuration) {
  const struct {
    const char* text;
    int outline, duration;
    bool talking;
    int endAfter;  // speechEndStep minus the step count; 0 or -1 as set
  } cases[] = {
      {"...", 0, 5, false, 5},
      {"\xE2\x80\xA6", 0, 5, false, 5},
      {". . .", 0, 5, true, 5},
      {"...", 3, 5, false, 5},  // the test sees the bare text, not the outline tag
      {"Ahoy", 0, 0, true, 0},
      {"Ahoy", 0, -1, true, -1},
      {"Ahoy", 0, -5, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.duration));
    tGirl* a = Speaker();
    a->stepCount = 7;
    a->saySpec.outline_size = c.outline;
    a->saySpec.outline_color = engine::TFloatColor{1, 0, 0, 1};
    a->SayRaw(c.text, c.duration);
    EXPECT_EQ((a->flags & kTalking) != 0, c.talking);
    // A positive duration is stored as a step to end on, 7 + 5 = 12. 0 and -1 are stored as they
    // are, and another negative value such as -5 becomes 0; none of these ends the line.
    EXPECT_EQ(a->speechEndStep, c.endAfter > 0 ? 7 + c.endAfter : c.endAfter);
    const std::string tag = c.outline ? "<outline color=\"ff0000\" size=3\\>" : "";
    EXPECT_EQ(Text(a), tag + c.text);
  }
}

TEST_F(SpeechTest, OnlyAPositiveDurationEndsTheLineOnTime) {
  tGirl* a = Speaker();
  a->SayRaw("Ahoy", 3);
  for (int i = 0; i < 2; ++i) a->Step();
  EXPECT_EQ(Text(a), "Ahoy");
  EXPECT_TRUE(a->flags & kTalking);
  // The third step is the one that ends a line of 3: text, talking flag and end step are all
  // cleared in it.
  a->Step();
  EXPECT_EQ(a->speechText, nullptr);
  EXPECT_FALSE(a->flags & kTalking);
  EXPECT_EQ(a->speechEndStep, 0);

  // The longest duration keeps the line (it must not wrap round to an end in the past).
  for (int d : {0, -1, std::numeric_limits<int>::max()}) {
    a->SayRaw("Stays", d);
    for (int i = 0; i < 200; ++i) a->Step();
    EXPECT_EQ(Text(a), "Stays") << d;
  }
  a->SayRaw("", 0);
  EXPECT_EQ(a->speechText, nullptr);
  EXPECT_FALSE(a->flags & kTalking);
}

TEST_F(SpeechTest, StopMouthKeepsTheTextAndSayWithoutIdClearsEmotion) {
  tGirl* a = Speaker();
  a->SayRaw("Ahoy", -1);
  a->StopMouth();
  EXPECT_FALSE(a->flags & kTalking);
  EXPECT_EQ(Text(a), "Ahoy");
  a->SetEmotion("angry");
  // An empty id removes the line at once, whatever the duration, and takes the emotion with it.
  a->Say("", 10);
  EXPECT_EQ(a->speechText, nullptr);
  EXPECT_EQ(a->GetEmotion(), "");
}

TEST_F(SpeechTest, TextFollowsTheActorByAnchorOrStaysFixed) {
  const struct {
    const char* what;
    int anchor;
    bool fixed;
    zuVec2 expected;
  } cases[] = {
      // Box (-200, -200, 200, -40): 400 x 160 with its top at 200 above the feet.
      {"top", 0, false, zuVec2(200, 100)},
      {"centre", 1, false, zuVec2(200, 20)},
      {"bottom", 2, false, zuVec2(200, -60)},
      {"fixed at the box", 1, true, zuVec2(-200, -200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tGirl* a = Speaker();
    a->saySpec.anchor = c.anchor;
    a->saySpec.fixed = c.fixed;
    a->SayRaw("Ahoy", -1);
    a->PlaceSpeech();
    // The box's corner lies at (400 - 200, 300 - 200) = (200, 100). The anchor then lifts the text
    // by none, half or all of the box's 160 rows: 100, 20 or -60. A fixed line uses the box's
    // corner as it is and takes neither the actor's place nor the anchor into account.
    EXPECT_EQ(a->speechPosition, c.expected);
  }
}

TEST_F(SpeechTest, ClampedTextStaysInsideTheSceneTextBounds) {
  tGirl* a = Speaker(zuVec2(20, 300));
  a->saySpec.clamp = tSpeechSpec::kClampScreen;
  // The box is 600 wide round an actor at x = 20, so without the clamp it would begin at 20 - 300
  // = -280.
  a->saySpec.box = {-300, -100, 300, -40};
  a->SayRaw("A long line that needs the whole of its box to fit in", -1);
  a->PlaceSpeech();
  const engine::TVec2 o = a->speechText->GetOrigin();
  const int left = a->textBounds.left + static_cast<int>(o.x + a->speechPosition.x);
  EXPECT_EQ(left, 10) << "moved right onto the bounds' left edge";
  a->saySpec.clamp = 0;
  // The clamp is worked out on every placing, so the changed style takes effect without speaking
  // the line again.
  a->PlaceSpeech();
  EXPECT_LT(a->textBounds.left + static_cast<int>(o.x + a->speechPosition.x), 10) << "unclamped it sticks out";
}

TEST_F(SpeechTest, BubbleTailSitsOnTheMouthAndFlips) {
  const struct {
    const char* what;
    zuVec2 at;
    int bubble;
    int facing;
    zuVec2 text;
    uint32_t mirror;
  } cases[] = {
      // Mouth (400, 180); slot 0 box (80, 47)-(275, 119), tail tip (170, 168).
      {"plain", zuVec2(400, 300), 1, 5, zuVec2(310, 59), 0},
      {"forced flip", zuVec2(400, 300), 1 | 4, 5, zuVec2(295, 59), engine::kDrawMirrorX},
      {"auto flip facing W", zuVec2(400, 300), 1 | 2, 7, zuVec2(295, 59), engine::kDrawMirrorX},
      {"auto flip facing E", zuVec2(400, 300), 1 | 2, 3, zuVec2(310, 59), 0},
      {"forced and auto cancel", zuVec2(400, 300), 1 | 2 | 4, 6, zuVec2(310, 59), 0},
      // Mouth (400, -20): the unflipped text would start at -141, above row 6.
      {"auto vflip near the top", zuVec2(400, 100), 1 | 16, 5, zuVec2(310, 29), engine::kDrawMirrorY},
      {"forced vflip", zuVec2(400, 300), 1 | 8, 5, zuVec2(310, 229), engine::kDrawMirrorY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tGirl* a = Speaker(c.at);
    a->saySpec.bubble = c.bubble;
    a->currentFacing = c.facing;
    a->SayRaw("Hi", -1);
    ASSERT_NE(a->bubbleSprite, nullptr);
    EXPECT_EQ(a->bubbleSlot, 0);
    // 275 - 80 = 195, the width of slot 0's box.
    EXPECT_EQ(a->speechText->GetWidth(), 195) << "the text is laid out in the slot's box";
    a->PlaceSpeech();
    EXPECT_EQ(a->mouthPoint, zuVec2(c.at.x, c.at.y - 120));
    // Plain, the text starts at mouth - tail + box corner: 400 - 170 + 80 = 310 and 180 - 168 + 47
    // = 59. Mirrored, the box's far edge counts, measured back from the tail: 400 - (275 - 170) =
    // 295 across, and 180 + (168 - 119) = 229 down. With the mouth at -20 the upright text would
    // start at -20 - 168 + 47 = -141, so it flips to -20 + 49 = 29.
    EXPECT_EQ(a->speechPosition, c.text);
    const engine::TDrawParams& p = a->bubbleSprite->GetDrawParams();
    EXPECT_EQ(p.flags & (engine::kDrawMirrorX | engine::kDrawMirrorY), c.mirror);
    EXPECT_EQ(p.GetPosition().x, c.at.x);
    // The sprite stands on the mouth with the tail tip as its origin. The origin stays 170 when
    // mirrored, so the tail remains on the mouth.
    EXPECT_EQ(p.origin.x, 170);
    EXPECT_TRUE(a->bubbleSprite->IsVisible());
    EXPECT_EQ(a->bubbleSprite->GetLayer(), 1999);
  }
}

TEST_F(SpeechTest, SpeechIsDrawnOverTheScene) {
  tGirl* a = Speaker(zuVec2(400, 500));
  a->saySpec.color = engine::TFloatColor{1, 0, 0, 1};
  a->saySpec.lineheight = 40;
  a->SayRaw("MMMMMMMM", -1);
  DrawScene();
  // The 400 x 160 box sits centred 200 above the feet and 80 up: rows 220 to 380.
  int red = 0;
  // Every second pixel is enough, as the letters are 40 high; the limits on red and green leave
  // room for blended edges.
  for (int y = 220; y < 380; y += 2)
    for (int x = 200; x < 600; x += 2)
      if (Pixel(x, y)[0] > 200 && Pixel(x, y)[1] < 60) ++red;
  EXPECT_GT(red, 20);
  a->SayRaw("", 0);
  // The same count on a new picture without the line must give 0, which shows that the red pixels
  // came from the text.
  DrawScene();
  red = 0;
  for (int y = 220; y < 380; y += 2)
    for (int x = 200; x < 600; x += 2)
      if (Pixel(x, y)[0] > 200 && Pixel(x, y)[1] < 60) ++red;
  EXPECT_EQ(red, 0);
}

}  // namespace

namespace {

TEST_F(SpeechTest, ACloseUpSpeaksInTheStyleOfTheSceneItOpenedFrom) {
  scene->saySpec.lineheight = 33;
  scene->saySpec.outline_size = 4;
  // Set to a value other than the starting 26, so that a choice style copied along with the
  // scene's would show up. All three changes come before MakeSubScene because the close-up takes
  // its style when it is made.
  scene->choices.style.lineheight = 12;
  tScene* sub = MakeSubScene();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->saySpec.lineheight, 33);
  EXPECT_EQ(sub->saySpec.outline_size, 4);
  EXPECT_EQ(sub->choices.style.lineheight, 26) << "its choice box keeps its own starting style";
  DestroySubScene();
}

}  // namespace

namespace {

TEST_F(SpeechTest, CheatViewOutlinesTheTextBoxInMagenta) {
  tGirl* a = Speaker(zuVec2(400, 500));
  a->SayRaw("Ahoy", -1);
  auto magentaAt = [this](int x, int y) {
    const auto p = Pixel(x, y);
    return p[0] > 240 && p[1] < 20 && p[2] > 240;
  };
  // The box's top edge: (200, 220) to (600, 220).
  DrawScene();
  EXPECT_FALSE(magentaAt(300, 220));
  engine::SetConfig("cheatmode", "1");
  GetCheatToggles().actorIndex = 1;
  DrawScene();
  // The edge lies on the border between two pixel rows, so either row is accepted.
  const bool shown = magentaAt(300, 220) || magentaAt(300, 221);
  // The configuration outlives this test, so the cheat mode is put back before the result is
  // checked; the toggle belongs to the session and goes with it.
  engine::SetConfig("cheatmode", "");
  EXPECT_TRUE(shown);
}

}  // namespace
