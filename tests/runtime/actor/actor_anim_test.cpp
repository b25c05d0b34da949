// Choosing and playing actor animations: the fallback order, mirroring, the
// talk cycle and the clocks that time the animations.
#include "framework/vocabulary.h"
#include "platform/render/animated_sprite.h"
#include "runtime/draw_fixture.h"
#include "framework/game_clocks.h"
#include "runtime/game/pause.h"

namespace {

using garvo_test::SceneDrawTest;
constexpr int N = 1, NE = 2, S = 5, SW = 6;
constexpr int kStand = 0, kWalk = 1;
constexpr uint32_t kTalking = static_cast<uint32_t>(AFLAG::AFLAG_TALKING);
// Lets an actor facing one way use the picture for the opposite side, mirrored. Without it the
// mirrored names are passed over.
constexpr uint32_t kFlippable = static_cast<uint32_t>(AFLAG::AFLAG_X_FLIPPABLE);
constexpr uint32_t kFlipY = static_cast<uint32_t>(AFLAG::AFLAG_FLIP_Y_ANIM);

class ActorAnimTest : public SceneDrawTest {
 protected:
  // An actor whose animation map holds exactly these names (in one file).
  tGirl* ActorWith(const std::vector<std::string>& names) {
    std::vector<Anim> anims;
    for (const auto& n : names) anims.push_back({n});
    // The counter gives each actor a file of its own, so a test that builds many actors never
    // reuses a file name with different contents.
    const std::string file = "anims" + std::to_string(++files);
    WriteAnims(file, anims);
    tGirl* a = AddActor(zuVec2(100, 100));
    a->RegisterAnimFile("quest/" + file + ".xml");
    // Catches a file that failed to load or a name that was lost, which would otherwise look like
    // a wrong choice of animation later.
    EXPECT_EQ(a->animEntries.size(), names.size());
    // The sprite must exist before an animation is chosen, because ChooseAnim does nothing for an
    // actor without one.
    a->SetupAnimSprite();
    return a;
  }
  static std::string Playing(const tGirl* a) { return a->animSprite ? a->animSprite->GetPlayingName() : "<none>"; }
  int files = 0;
};

TEST_F(ActorAnimTest, FallbackOrderMirroringAndEmotion) {
  // For a sad SW walker the order is SW, mirrored SE, W, mirrored E and the bare name, all with
  // the emotion, then the same five without it. Each "before" case offers just two neighbours from
  // that list and puts the expected one second, so taking the first registered name would fail.
  const struct {
    const char* what;
    std::vector<std::string> names;
    int facing, motion;
    uint32_t flags;
    const char* emotion;
    const char* plays;
    // Is 1 only when a mirrored name was picked. The FLIP_Y case swaps N for S and still expects
    // 0, as that picture is not mirrored sideways.
    int flipped;
  } cases[] = {
      // Mirrored names come before the four-way name.
      {"NE flippable", {"DoStandNW", "DoStandE"}, NE, kStand, kFlippable, "", "DoStandNW", 1},
      {"NE not flippable", {"DoStandNW", "DoStandE"}, NE, kStand, 0, "", "DoStandE", 0},
      {"N with FLIP_Y", {"DoStandN", "DoStandS"}, N, kStand, kFlipY, "", "DoStandS", 0},
      {"S never mirrors", {"DoStandN", "DoStand"}, S, kStand, kFlippable, "", "DoStand", 0},
      // The ten names of a SW walker with emotion "sad", pairwise.
      {"1 before 2", {"DoWalkSE_sad", "DoWalkSW_sad"}, SW, kWalk, kFlippable, "sad", "DoWalkSW_sad", 0},
      {"2 before 3", {"DoWalkW_sad", "DoWalkSE_sad"}, SW, kWalk, kFlippable, "sad", "DoWalkSE_sad", 1},
      {"3 before 4", {"DoWalkE_sad", "DoWalkW_sad"}, SW, kWalk, kFlippable, "sad", "DoWalkW_sad", 0},
      {"4 before 5", {"DoWalk_sad", "DoWalkE_sad"}, SW, kWalk, kFlippable, "sad", "DoWalkE_sad", 1},
      {"5 before 6", {"DoWalkSW", "DoWalk_sad"}, SW, kWalk, kFlippable, "sad", "DoWalk_sad", 0},
      {"6 before 7", {"DoWalkSE", "DoWalkSW"}, SW, kWalk, kFlippable, "sad", "DoWalkSW", 0},
      {"7 before 8", {"DoWalkW", "DoWalkSE"}, SW, kWalk, kFlippable, "sad", "DoWalkSE", 1},
      {"8 before 9", {"DoWalkE", "DoWalkW"}, SW, kWalk, kFlippable, "sad", "DoWalkW", 0},
      {"9 before 10", {"DoWalk", "DoWalkE"}, SW, kWalk, kFlippable, "sad", "DoWalkE", 1},
      {"10 last", {"DoWalk", "DoStandSW"}, SW, kWalk, kFlippable, "sad", "DoWalk", 0},
      {"no emotion skips emotion names", {"DoWalk_sad", "DoWalk"}, SW, kWalk, kFlippable, "", "DoWalk", 0},
      {"emotion without mirror", {"DoWalkSE_sad", "DoWalkW_sad"}, SW, kWalk, 0, "sad", "DoWalkW_sad", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tGirl* a = ActorWith(c.names);
    a->flags = c.flags;
    // The fields are set directly because SetMotion would choose an animation at once, before the
    // other fields of the case are in place.
    a->currentFacing = c.facing;
    a->motion = c.motion;
    a->emotion = c.emotion;
    a->ChooseAnim();
    EXPECT_EQ(Playing(a), c.plays);
    EXPECT_EQ(a->flipped, c.flipped);
  }
}

TEST_F(ActorAnimTest, SpecialAnimAndSpecialMotionPlayNothing) {
  tGirl* a = ActorWith({"DoStandS", "DoWalkS"});
  a->motion = 2;  // SPECIAL
  a->ChooseAnim();
  EXPECT_EQ(Playing(a), "");
  a->motion = kStand;
  // The special flag wins over talking. The talk marker is set by hand first, to show that
  // ChooseAnim clears it rather than leaving a talk cycle half active.
  a->flags = static_cast<uint32_t>(AFLAG::AFLAG_SPECIAL_ANIM) | kTalking;
  a->talkAnimActive = true;
  a->ChooseAnim();
  EXPECT_EQ(Playing(a), "");
  EXPECT_FALSE(a->talkAnimActive);
  // Without an animated sprite there is nothing to choose for.
  tGirl bare;
  // The call must return quietly and must not create a sprite of its own.
  bare.ChooseAnim();
  EXPECT_EQ(bare.animSprite, nullptr);
}

TEST_F(ActorAnimTest, TalkCyclePreLoopPostStand) {
  // The false on the opening and closing parts makes them play once. The middle part loops, so
  // only the end of talking can finish it.
  std::vector<Anim> anims = {
      {"DoTalkPreS", 0xffff0000u, false}, {"DoTalkS"}, {"DoTalkPostS", 0xff0000ffu, false}, {"DoStandS"}};
  WriteAnims("talker", anims);
  tGirl* a = AddActor(zuVec2(100, 100));
  a->RegisterAnimFile("quest/talker.xml");
  a->SetupAnimSprite();
  // The animations are timed by the game clock, so it has to run before frames can carry the
  // one-shot parts to their end.
  StartGameClock();
  a->SetMotion(kStand);
  EXPECT_EQ(Playing(a), "DoStandS");

  a->AddFlag(static_cast<int>(kTalking));
  a->ChooseAnim();
  EXPECT_EQ(Playing(a), "DoTalkPreS");
  // The actor's step moves on once the one-shot part has run out (100 ms).
  ASSERT_TRUE(Frames(2));
  // Two frames are too few to finish the opening part, so this step must leave it playing. After
  // six more it has run out and the step moves on to the loop.
  a->Step();
  EXPECT_EQ(Playing(a), "DoTalkPreS");
  ASSERT_TRUE(Frames(6));
  a->Step();
  EXPECT_EQ(Playing(a), "DoTalkS");
  ASSERT_TRUE(Frames(10));
  a->Step();
  EXPECT_EQ(Playing(a), "DoTalkS");  // the loop keeps playing

  // Stopping clears the flag and starts the closing part straight away. The pending marker stays
  // set until a later step finds that part finished, and then the actor goes back to standing.
  a->StopMouth();
  EXPECT_FALSE(a->HasFlag(kTalking));
  EXPECT_EQ(Playing(a), "DoTalkPostS");
  EXPECT_TRUE(a->postAnimPending);
  ASSERT_TRUE(Frames(7));
  a->Step();
  EXPECT_EQ(Playing(a), "DoStandS");
  EXPECT_FALSE(a->postAnimPending);
  EXPECT_FALSE(a->talkAnimActive);
}

TEST_F(ActorAnimTest, TalkingWithoutPreOrWithoutAnyTalkAnimation) {
  tGirl* a = ActorWith({"DoTalkS", "DoStandS"});
  a->motion = kStand;
  a->flags = kTalking;
  a->ChooseAnim();
  // With no opening part in the file the cycle starts directly in the loop, and still counts as an
  // active talk animation.
  EXPECT_EQ(Playing(a), "DoTalkS");
  EXPECT_TRUE(a->talkAnimActive);

  tGirl* b = ActorWith({"DoStandS"});
  // Standing is started first, so there is something on the sprite to keep when no talk animation
  // is found.
  b->SetMotion(kStand);
  b->flags = kTalking;
  b->ChooseAnim();
  EXPECT_EQ(Playing(b), "DoStandS");  // nothing new plays: the sprite keeps what it had
}

TEST_F(ActorAnimTest, ConversationModeShowsStandingUnlessBackgroundLine) {
  tGirl* a = ActorWith({"DoTalkS", "DoStandS"});
  scene->conversationMode = true;
  a->motion = kStand;
  a->flags = kTalking;
  a->ChooseAnim();
  EXPECT_EQ(Playing(a), "DoStandS");
  // A background line lifts the rule of conversation mode: the same actor with the same flags now
  // shows its talk animation.
  a->backgroundLine = true;
  a->ChooseAnim();
  EXPECT_EQ(Playing(a), "DoTalkS");
}

TEST_F(ActorAnimTest, DoWalkNamesRunOnTheWalkClock) {
  tGirl* a = ActorWith({"DoWalkS_hurry", "WalkDoS", "DoStandS"});
  // PlayAnim_LL only plays from what is already loaded. All three names are in one file, so the
  // first entry's file name serves for each of them.
  a->LoadAnimIntoSprite(a->animEntries[0].fileName);
  const struct {
    const char* name;
    // The start of the name decides, not the motion: "DoWalkS_hurry" runs on the walk clock, while
    // "WalkDoS" contains the word but does not begin with DoWalk and stays on the game clock.
    bool walk;
  } cases[] = {{"DoWalkS_hurry", true}, {"WalkDoS", false}, {"DoStandS", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(a->PlayAnim_LL(c.name));
    EXPECT_EQ(a->animSprite->GetClock(), c.walk ? GetWalkClock() : GetGameClock());
  }
  EXPECT_FALSE(a->PlayAnim_LL("DoTalkS"));
  // A name that is not found returns false and leaves the previous animation playing.
  EXPECT_EQ(Playing(a), "DoStandS");
}

TEST_F(ActorAnimTest, PlayAnimLoadsTheFileThatHoldsTheName) {
  WriteAnims("one", {{"DoStandS"}});
  WriteAnims("two", {{"DoWaveS"}});
  tGirl* a = AddActor();
  a->RegisterAnimFile("quest/one.xml");
  a->RegisterAnimFile("quest/two.xml");
  EXPECT_FALSE(a->PlayAnim_LL("DoWaveS"));  // no animation loaded yet
  // PlayAnim looks the name up among the registered files and loads the right one first. Asking
  // for the standing name afterwards swaps the first file back in.
  ASSERT_TRUE(a->PlayAnim("DoWaveS"));
  EXPECT_EQ(a->animFile, "quest/two.xml");
  ASSERT_TRUE(a->PlayAnim("DoStandS"));
  EXPECT_EQ(a->animFile, "quest/one.xml");
  // After the file has been swapped the sprite must still hang under the scene's world sprite, at
  // the layer given by the actor's depth.
  EXPECT_EQ(a->animSprite->GetParent(), scene->worldSprite.get());
  EXPECT_EQ(a->animSprite->GetLayer(), a->depthValue);
  EXPECT_FALSE(a->PlayAnim("DoNothing"));
}

TEST_F(ActorAnimTest, MissingAnimationFileLeavesAnEmptySprite) {
  tGirl* a = AddActor();
  a->LoadAnimIntoSprite("quest/nothere.xml");
  // A failed load still leaves a sprite, so callers may use the pointer. The empty file name and
  // HasGraphics tell that there is nothing to show.
  ASSERT_NE(a->animSprite, nullptr);
  EXPECT_EQ(a->animSprite->GetAnimation(), nullptr);
  EXPECT_EQ(a->animFile, "");
  EXPECT_FALSE(a->HasGraphics());
  EXPECT_FALSE(a->PlayAnim("DoStandS"));
}

}  // namespace
