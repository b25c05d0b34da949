// Conversations on the running game: the choice box filled from an offer, a
// click that stores "conv" and resumes the waiting thread, lines that close
// the box, voice lines and subtitles, and the background-conversation abort.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/vocabulary.h"
#include "runtime/state/player_profile.h"
#include "runtime/state/scene_list.h"
#include "frontend/transition_window.h"
#include "platform/config.h"
#include "platform/prefs_db.h"
#include "platform/render/text_sprite.h"
#include "platform/sound/sound_manager.h"
#include "platform/window/slider.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "runtime/actor/actor.h"
#include "runtime/speech/choice_handler.h"
#include "runtime/game_screen_fixture.h"
#include "runtime/state/gamestate.h"
#include "runtime/scene/scene.h"
#include "support/lua_eval.h"

namespace {

// Runs whole conversations on an opened game screen whose layout, strings and script the fixture
// writes itself. A test starts a Lua thread on the actor "keeper", which offers answers or speaks;
// the main scene's choices hold what is offered, and the window CHOICEBOX shows it. A click, or a
// direct call of ChoiceClicked, empties the choices and lets the waiting thread go on. Threads
// leave their findings in Lua globals, so a test runs some frames after the event before it reads
// them back with SceneEval.
constexpr uint32_t kTalking = static_cast<uint32_t>(AFLAG::AFLAG_TALKING);

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(GARVO_TEST_DATA) + "/sound/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Eight answer buttons in a list area five rows (5 x 40) high.
std::string ChoiceBoxLayout() {
  // Button i stands at y = 40 * i and passes its own number to ChoiceClicked, so button 1 covers
  // rows 40 to 80 and picks entry 1. The eight fill the 320 rows of SCROLLINNER, of which
  // SCROLLOUTER shows 200.
  std::string buttons;
  for (int i = 0; i < 8; ++i)
    buttons += "Button{ name = 'button" + std::to_string(i) + "', x = 0, y = " + std::to_string(i * 40) +
               ", w = 560, h = 40, command = function() ChoiceClicked(" + std::to_string(i) +
               ") end, Text{ name = 'label', x = 0, y = 0, w = 560, h = 40, label = '#old' } },\n";
  return "tTransitionWindow{ name = 'CHOICEBOX', x = 100, y = 340, w = 600, h = 200, transition_now = false,\n"
         "  target = { 100, 340 }, start = { 100, 700 },\n"
         "  TScrolledWindow{ name = 'SCROLLOUTER', x = 0, y = 0, w = 600, h = 200,\n"
         "    Window{ name = 'SCROLLINNER', x = 0, y = 0, w = 560, h = 320,\n" +
         buttons + "    },\n  },\n},\n";
}

class Conversation : public garvo_test::GameScreenTest {
 protected:
  void WriteContent() override {
    GameScreenTest::WriteContent();
    content.Write("quest/shared.lua", "");
    content.Write("audio/vox/hello.ogg", Fixture("voice.ogg"));  // 1.56 s
    content.Write("layouts/game.lua", "return ModalWindow{ name = 'gamescreen',\n"
                                      "  TGame{ name = 'game', x = 0, y = 0, w = 800, h = 600,\n"
                                      "    Window{ name = 'HUDBG', x = 0, y = 0, w = 800, h = 600 },\n" +
                                          ChoiceBoxLayout() + "  },\n}\n");
    content.Write("quest/strings_room.xml",
                  "<Row><Cell><Data>hello</Data></Cell><Cell><Data>Hello there, sailor!</Data></Cell></Row>\n");
    content.Write("quest/room.lua",
                  "scene_spec = { actorlist = {\n"
                  "  { name = 'hero' },\n"
                  "  { name = 'keeper', command = function(a) coroutine.yield() end },\n"
                  "} }\n");
  }
  // The list entry goes in before the load by name, and keeper is looked up after it, since the
  // script that lists the actor has to be loaded first. A failed ASSERT here makes gtest skip the
  // test body, so tests use main and keeper without checking them.
  void SetUp() override {
    GameScreenTest::SetUp();
    ASSERT_NE(OpenGame(), nullptr);
    ASSERT_TRUE(Frames(2));
    main = GetMainScene();
    ASSERT_NE(main, nullptr);
    GetSceneList().push_back({"room", "room", "quest/"});
    ASSERT_TRUE(main->LoadSceneByName("room"));
    keeper = main->FindActor("keeper");
    ASSERT_NE(keeper, nullptr);
  }
  void TearDown() override {
    // One test switches voice-overs off in the configuration. Putting the value back here works
    // even when that test stops early at a failed ASSERT.
    engine::SetConfig("voiceoveractive", "1");
    GameScreenTest::TearDown();
  }
  // Uses the scene's own Lua state, where the threads leave their globals. Answers come back as
  // text: an unset global reads "nil", the number 12 reads "12".
  std::string SceneEval(const std::string& text) { return garvo_test::EvalLua(main->GetLua().GetState(), text); }
  tTransitionWindow* Box() { return CastToTransitionWindow(Find("CHOICEBOX")); }
  // Both bits of 768 (256 and 512) must be set; one alone is not enough. A window that does not
  // exist gives false as well, so false does not tell hidden from missing.
  bool Shown(const std::string& name) {
    engine::TWindow* w = Find(name);
    return w && (w->GetFlags() & 768) == 768;
  }
  std::string Label(int button) {
    engine::TWindow* b = Find("button" + std::to_string(button));
    auto* t = b ? engine::WindowCast<engine::TText>(b->FindChildWindow("label")) : nullptr;
    return t ? t->GetText() : "<none>";
  }
  // Frames until the box stops sliding.
  void Settle() {
    // The limit of 100 frames keeps a box that never settles from hanging the run. Reaching it is
    // no failure here, so a caller that needs a certain state checks it afterwards.
    for (int i = 0; i < 100 && (Box()->GetTransitionState() == tTransitionWindow::kSlidingIn ||
                                Box()->GetTransitionState() == tTransitionWindow::kSlidingOut);
         ++i)
      ASSERT_TRUE(Frames(1));
  }
  void ClickWindow(const std::string& name) {
    engine::TWindow* w = Find(name);
    ASSERT_NE(w, nullptr) << name;
    const engine::TIntRect r = w->GetScreenRect();
    // The middle of the window where it stands now: with three answers in the resting box, button1
    // spans (100, 420) to (660, 460) and the click lands on (380, 440). The box should be at rest,
    // or the button slides away from the point between press and release.
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    Inject(engine::kEventMouseMove, 0, x, y);
    Inject(engine::kEventLeftDown, 0, x, y);
    ASSERT_TRUE(Frames(1));
    Inject(engine::kEventLeftUp, 0, x, y);
    ASSERT_TRUE(Frames(2));
  }
  std::vector<std::string> VoicePlayed() {
    std::vector<std::string> out;
    for (const auto& e : engine::TSoundManager::GetInstance()->Log())
      if (e.group == 3) out.push_back(e.name);
    return out;
  }

  tScene* main = nullptr;
  tGirl* keeper = nullptr;
};

TEST_F(Conversation, OfferFillsTheBoxAndTheClickedAnswerResumesTheThread) {
  // The empty fourth string ends the list, so 'd' is not offered although it is well formed.
  // Without "local", result is a global that later SceneEval calls can read.
  ASSERT_EQ(SceneEval("scene.keeper:StartProc(function(a)\n"
                      "  a:OfferChoices({ 'a|Yes', 'b|No', 'c|Maybe', '' , 'd|never offered' })\n"
                      "  local r = coroutine.yield(RESUME.ON_CHOICE)\n"
                      "  result = r .. ':' .. game:GetString('conv')\n"
                      "end) return 'ok'"),
            "ok");
  ASSERT_EQ(main->choices.GetEntries().size(), 3u);
  EXPECT_EQ(main->choices.GetEntries()[1].id, "b");
  Settle();
  EXPECT_EQ(Box()->GetTransitionState(), tTransitionWindow::kShown);
  EXPECT_TRUE(Shown("CHOICEBOX"));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Shown("button" + std::to_string(i)), i < 3) << i;
  EXPECT_EQ(Label(0), "Yes");
  EXPECT_EQ(Label(2), "Maybe");
  // Three rows of 40 centred in five: one row down; no slider for three.
  engine::TWindow* inner = Find("SCROLLINNER");
  EXPECT_EQ(inner->GetHeight(), 120);
  EXPECT_EQ(inner->GetScreenRect().top - Find("SCROLLOUTER")->GetScreenRect().top, 40);
  EXPECT_FALSE(Shown("slider"));

  ASSERT_TRUE(Frames(5));
  EXPECT_EQ(SceneEval("return result"), "nil") << "the thread waits while answers are offered";
  ClickWindow("button1");
  EXPECT_TRUE(main->choices.IsEmpty());
  EXPECT_EQ(GetGamestate().GetString("conv"), "b");
  EXPECT_EQ(Box()->GetTransitionState(), tTransitionWindow::kSlidingOut);
  ASSERT_TRUE(Frames(3));
  // The 12 is what the yield on ON_CHOICE gave back. The "b" behind it shows that "conv" was
  // stored before the thread went on; a script that reads the answer straight after its yield
  // depends on that order.
  EXPECT_EQ(SceneEval("return result"), "12:b");
  Settle();
  EXPECT_EQ(Box()->GetTransitionState(), tTransitionWindow::kOut);
  EXPECT_EQ(TopModalName(), "gamescreen") << "the box sliding out closes nothing";
}

TEST_F(Conversation, SixAnswersScrollAndEdgeFormsOfAnswers) {
  ASSERT_EQ(SceneEval("scene.keeper:OfferChoices({ 'a|', '|empty id', 'c|3', 'd|4', 'e|5', 'f|6' }) return 'ok'"),
            "ok");
  // A reference to the scene's own list, not a copy: the checks after the second offer see the new
  // entries through it.
  const auto& e = main->choices.GetEntries();
  ASSERT_EQ(e.size(), 6u);
  // Each answer splits at the bar, and either side may be empty. Such an answer still counts and
  // takes up a row.
  EXPECT_EQ(e[0].id, "a");
  EXPECT_EQ(e[0].text, "");
  EXPECT_EQ(e[1].id, "");
  EXPECT_EQ(e[1].text, "empty id");
  engine::TWindow* inner = Find("SCROLLINNER");
  // 6 * 40 = 240 rows are more than the 200 in view, so nothing is centred: the tops line up and
  // the slider appears.
  EXPECT_EQ(inner->GetHeight(), 240);
  EXPECT_EQ(inner->GetScreenRect().top, Find("SCROLLOUTER")->GetScreenRect().top);
  EXPECT_TRUE(Shown("slider"));
  EXPECT_EQ(engine::WindowCast<engine::TSlider>(Find("slider"))->GetValue(), 0.0f);

  // An answer without "|" ends the set-up: the answers before it are offered,
  // its button is shown with its old text and the list area stays as it was.
  ASSERT_EQ(SceneEval("scene.keeper:OfferChoices({ 'x|One', 'broken', 'z|Three' }) return 'ok'"), "ok");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].id, "x");
  EXPECT_TRUE(Shown("button1"));
  EXPECT_EQ(Label(1), "empty id");
  // Button 5 is left from the six answers before, because the broken answer ends the set-up ahead
  // of hiding the unused buttons.
  EXPECT_TRUE(Shown("button5"));
  EXPECT_EQ(inner->GetHeight(), 240);
}

TEST_F(Conversation, ClickOutOfRangeStoresNothingButClosesAndSignals) {
  GetGamestate().SetString("conv", "before");
  // The thread waits for ON_SIGNAL, not ON_CHOICE, so its waking shows that the signal went to the
  // actor named in ConversationMode.
  ASSERT_EQ(SceneEval("scene:ConversationMode(scene.keeper)\n"
                      "scene.keeper:StartProc(function(a)\n"
                      "  a:OfferChoices({ 'a|Yes', 'b|No' })\n"
                      "  woke = coroutine.yield(RESUME.ON_SIGNAL)\n"
                      "end) return 'ok'"),
            "ok");
  ASSERT_TRUE(main->choices.HasChoices());
  // Two answers have the numbers 0 and 1, so 2 is the first one too high; -1 below tries the other
  // end. The brackets round the call cut it to one value in Lua, which makes a function that
  // returns nothing read as nil.
  ASSERT_EQ(Eval("(ChoiceClicked(2))"), "nil");
  EXPECT_TRUE(main->choices.IsEmpty());
  EXPECT_EQ(GetGamestate().GetString("conv"), "before");
  ASSERT_TRUE(Frames(3));
  EXPECT_EQ(SceneEval("return woke"), "3") << "the conversation actor was signalled";
  ASSERT_EQ(SceneEval("scene.keeper:OfferChoices({ 'a|Yes', 'b|No' }) return 'ok'"), "ok");
  ASSERT_EQ(Eval("(ChoiceClicked(-1))"), "nil");
  EXPECT_TRUE(main->choices.IsEmpty());
  EXPECT_EQ(GetGamestate().GetString("conv"), "before");
}

TEST_F(Conversation, SpokenLinesCloseTheBoxAndBackgroundLinesDoNot) {
  tGirl* hero = main->FindActor("hero");
  ASSERT_EQ(SceneEval("scene.keeper:OfferChoices({ 'a|Yes', 'b|No' }) return 'ok'"), "ok");
  // With -1 neither line has a timed end, so it is the plain SayRaw that empties the choices,
  // although the hero did not make the offer.
  hero->SayRawBG("psst", -1);
  EXPECT_TRUE(main->choices.HasChoices());
  EXPECT_TRUE(hero->backgroundLine);
  hero->SayRaw("Well?", -1);
  EXPECT_TRUE(main->choices.IsEmpty());
  EXPECT_EQ(Box()->GetTransitionState(), tTransitionWindow::kSlidingOut);
}

// Answers on offer close only by a click or the script: another actor's timed
// line running out leaves them; the conversation actor's own line in the box
// runs out by itself.
TEST_F(Conversation, ATimedLineRunningOutLeavesTheAnswersOnOffer) {
  ASSERT_EQ(SceneEval("scene:ConversationMode(scene.keeper)\n"
                      "scene.hero:SayRawBG('psst', 30)\n"
                      "scene.keeper:StartProc(function(a)\n"
                      "  a:OfferChoices({ 'a|Yes', 'b|No' })\n"
                      "  coroutine.yield(RESUME.ON_CHOICE)\n"
                      "  answered = game:GetString('conv')\n"
                      "end) return 'ok'"),
            "ok");
  tGirl* hero = main->FindActor("hero");
  // Checked first, so that the null after 45 frames means the line of 30 steps ran out, not that
  // it never showed.
  ASSERT_NE(hero->speechText, nullptr);
  ASSERT_TRUE(Frames(45));
  EXPECT_EQ(hero->speechText, nullptr) << "the hero's line ran out";
  EXPECT_EQ(main->choices.GetEntries().size(), 2u);
  EXPECT_EQ(Box()->GetTransitionState(), tTransitionWindow::kShown);
  EXPECT_EQ(SceneEval("return answered"), "nil") << "nobody answered";
  ClickWindow("button0");
  ASSERT_TRUE(Frames(3));
  EXPECT_EQ(SceneEval("return answered"), "a");

  // The conversation actor's own timed line in the box goes when it runs out.
  ASSERT_EQ(SceneEval("scene.keeper:SayRaw('more|Tell me more', 5) return 'ok'"), "ok");
  ASSERT_EQ(main->choices.GetEntries().size(), 1u);
  ASSERT_TRUE(Frames(15));
  EXPECT_TRUE(main->choices.IsEmpty());
  EXPECT_FALSE(keeper->flags & kTalking);
}

TEST_F(Conversation, TheConversationActorSpeaksIntoTheBox) {
  ASSERT_EQ(SceneEval("scene:ConversationMode(scene.keeper) scene.keeper:SayRaw('more|Tell me more', -1) "
                      "return 'ok'"),
            "ok");
  // While keeper is the conversation actor, its line is split at the bar like an answer and
  // becomes the only entry in the box; no text appears over the actor.
  ASSERT_EQ(main->choices.GetEntries().size(), 1u);
  EXPECT_EQ(main->choices.GetEntries()[0].id, "more");
  EXPECT_EQ(Label(0), "Tell me more");
  EXPECT_EQ(keeper->speechText, nullptr);
  EXPECT_TRUE(keeper->flags & kTalking);
  // The scene's style with an outline reaches the answers; editing the scene's style does not.
  ASSERT_EQ(SceneEval("scene:ConversationMode(false) scene:SetSaySpec({ outline_size = 2, "
                      "outline_color = { r = 1, g = 1, b = 1 } }) scene:ModifySaySpec({ outline_size = 5 }) "
                      "scene.keeper:OfferChoices({ 'a|Aye' }) return 'ok'"),
            "ok");
  // Each colour part of 1 becomes ff. The tag says size 2 while the scene's style says 5:
  // SetSaySpec passes the style on to the answers, ModifySaySpec changes the scene's alone.
  EXPECT_EQ(Label(0), "<outline color=\"ffffff\" size=2\\>Aye");
  EXPECT_EQ(main->saySpec.outline_size, 5);
}

TEST_F(Conversation, SayPlaysTheVoiceLineAndShowsTheSceneString) {
  ASSERT_EQ(SceneEval("scene.keeper:StartProc(function(a)\n"
                      "  a:Say('hello', -1)\n"
                      "  done = coroutine.yield(RESUME.ON_VOXDONE)\n"
                      "end) return 'ok'"),
            "ok");
  EXPECT_EQ(VoicePlayed(), std::vector<std::string>{"audio/vox/hello.ogg"});
  ASSERT_NE(keeper->speechText, nullptr);
  EXPECT_EQ(keeper->speechText->GetText(), "Hello there, sailor!");
  // The line's timed end is its length on the game clock (1.56 s: about 78 frames of 20 ms).
  ASSERT_TRUE(Frames(60));
  // The checks after 60 and after 60 + 40 = 100 frames lie on either side of the 78, so the thread
  // must still wait at the first and be awake at the second. The voice sets this end even though
  // Say was given -1.
  EXPECT_EQ(SceneEval("return done"), "nil");
  ASSERT_TRUE(Frames(40));
  EXPECT_EQ(SceneEval("return done"), "13");

  // No voice for an actor that has none, or with voice-overs switched off; the text still shows.
  keeper->flags |= static_cast<uint32_t>(AFLAG::AFLAG_NO_VOX);
  keeper->Say("hello", -1);
  keeper->flags &= ~static_cast<uint32_t>(AFLAG::AFLAG_NO_VOX);
  engine::SetConfig("voiceoveractive", "0");
  keeper->Say("hello", -1);
  EXPECT_EQ(VoicePlayed().size(), 1u);
  EXPECT_EQ(keeper->speechText->GetText(), "Hello there, sailor!");
}

TEST_F(Conversation, SubtitlesFollowThePlayersSetting) {
  tPlayerProfile* profile = GetPlayerProfile();
  ASSERT_NE(profile, nullptr);
  profile->CreateNewUser("Ann");
  profile->SetCurrentUser(0);
  keeper->saySpec.subtitle = true;
  keeper->SayRaw("Subtitled", 10);
  EXPECT_NE(keeper->speechText, nullptr) << "subtitles start switched on";

  // The stored value works the other way round: 1 switches subtitles off, and with nothing stored
  // they are on.
  profile->GetPrefsDB()->SetInt("subtitle", 1, profile->GetCurrentUser());
  keeper->stepCount = 4;
  keeper->SayRaw("Subtitled", 10);
  EXPECT_EQ(keeper->speechText, nullptr);
  EXPECT_TRUE(keeper->flags & kTalking);
  // 4 + 10 = 14: a line whose text is held back still talks and still ends on time, so the actor's
  // timing does not depend on the player's setting.
  EXPECT_EQ(keeper->speechEndStep, 14);
  keeper->saySpec.subtitle = false;
  keeper->SayRaw("Not a subtitle", 10);
  EXPECT_NE(keeper->speechText, nullptr);
}

TEST_F(Conversation, BackgroundConversationEndsWhenAborted) {
  // Each round waits for the abort or a delay of 10, whichever comes first, so the muttering
  // repeats until it is aborted. The script then takes its own line away with an empty SayRawBG.
  ASSERT_EQ(SceneEval("scene.keeper:StartProc(function(a)\n"
                      "  while true do\n"
                      "    a:SayRawBG('mutter', -1)\n"
                      "    local r = coroutine.yield(RESUME.ON_BGABORT, RESUME.ON_DELAY, 10)\n"
                      "    if r == RESUME.ON_ABORT then a:SayRawBG('', 0) aborted = true return end\n"
                      "  end\n"
                      "end) return 'ok'"),
            "ok");
  ASSERT_TRUE(Frames(30));
  EXPECT_NE(keeper->speechText, nullptr);
  EXPECT_EQ(SceneEval("return aborted"), "nil");
  main->AbortBGConversation(true);
  ASSERT_TRUE(Frames(3));
  EXPECT_EQ(SceneEval("return aborted"), "true");
  EXPECT_EQ(keeper->speechText, nullptr);
  EXPECT_FALSE(keeper->flags & kTalking);
}

}  // namespace
