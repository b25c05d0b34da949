/*
 * Follows a sprite animation from its XML description to pixels on the screen. The fixture writes
 * one small sheet, one extra image and the XML that cuts them into frames. The tests then check
 * the parsed numbers, the errors for bad files, the frame chosen at a given clock time, and where
 * that frame is drawn. Time comes from a paused clock that the timing and drawing tests set by
 * hand, so results do not depend on how fast they run.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/animated_texture.h"
#include "platform/render/asset_map.h"
#include "platform/render/texture.h"
#include "platform/render_fixture.h"

using namespace engine;
using garvo_test::Near;

namespace {
// x, y, w and h cut a frame out of its image; ox and oy place it relative to the sprite. The third
// frame names its own image in place of the sheet. "DoTalkPreS" lists its frames backwards, so a
// frame's number and its place in the animation cannot be confused.
const char* kHero = R"(<animation image="quest/hero_sheet">
  <frame name="s0.png" x="0" y="0" w="4" h="8" ox="-2" oy="-8"/>
  <frame name="s1.png" x="4" y="0" w="4" h="8" ox="-2" oy="-8"/>
  <frame name="dot.png" image="quest/dot" x="0" y="0" w="2" h="2" ox="100" oy="50"/>
  <anim name="DoStandS" ms="100" loop="1" frames="s0.png s1.png"/>
  <anim name="DoTalkPreS" ms="50" loop="0" frames="s1.png s0.png"/>
</animation>)";

struct AnimationTest : garvo_test::RenderTest {
  void SetUp() override {
    RenderTest::SetUp();
    // Sheet: a red frame then a green one; the dot is blue.
    WritePng("quest/hero_sheet.png", 8, 8, [](int x, int) { return x < 4 ? 0xffff0000u : 0xff00ff00u; });
    WritePng("quest/dot.png", 2, 2, [](int, int) { return 0xff0000ffu; });
    content.Write("quest/hero.xml", kHero);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without a
    // renderer.
    ASSERT_TRUE(StartRender());
  }
};
}  // namespace

TEST_F(AnimationTest, ParsesFramesAnimationsAndPlacements) {
  auto a = TAnimatedTexture::Load("quest/hero");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->EnsureLoaded());
  EXPECT_EQ(a->GetFrameCount(), 3);
  EXPECT_EQ(a->FindFrame("s1.png"), 1);
  // Frames are found by their full name; the ending is not optional here, unlike that of the XML
  // file below.
  EXPECT_EQ(a->FindFrame("s1"), -1);
  // Left and top are the offsets, right and bottom add the size: -2 + 4 = 2 and -8 + 8 = 0. The
  // rectangle is the placement, not the cut from the sheet.
  EXPECT_EQ(a->GetFrameRect(0), (TIntRect{-2, -8, 2, 0}));
  EXPECT_EQ(a->GetFrameRect(2), (TIntRect{100, 50, 102, 52}));
  // An index past the last frame gives an empty rectangle.
  EXPECT_EQ(a->GetFrameRect(7), TIntRect{});
  ASSERT_EQ(a->GetAnimationCount(), 2);
  EXPECT_EQ(a->GetAnimation(0)->name, "DoStandS");  // file order
  EXPECT_TRUE(a->GetAnimation(0)->loop);
  // The names in the XML are turned into frame numbers at load: "s1.png s0.png" becomes 1, 0.
  EXPECT_EQ(a->GetAnimation(1)->frames, (std::vector<int>{1, 0}));
  EXPECT_EQ(a->FindAnimation("DoWalkS"), -1);
  EXPECT_NE(a->GetFrame(2)->texture, a->GetFrame(0)->texture);
  EXPECT_EQ(a->GetFrame(0)->texture, a->GetFrame(1)->texture);  // one sheet, loaded once
  EXPECT_TRUE(TAnimatedTexture::Load("quest/hero.xml"));
  EXPECT_EQ(TAnimatedTexture::Get("quest/hero"), TAnimatedTexture::Get("quest/hero"));
}

// One mistake rejects the whole file, and the log gets a single line that names the file and the
// reason.
TEST_F(AnimationTest, BadFilesFailAsAWholeWithOneClearLine) {
  // Numbers sit just past a limit: with x = 1 and w = 2 the right edge is 3, one beyond the
  // 2-pixel image. In the wrapping case x + w would overflow to a negative int and seem to fit.
  struct Case {
    const char* file;
    const char* text;
    const char* reason;
  } cases[] = {
      {"bad/xml", "<animation image='quest/dot'><frame name='a' x='0' y='0' w='2' h='2'>", "malformed XML at line 1"},
      {"bad/ref", "<animation image='quest/dot'><frame name='a' x='0' y='0' w='2' h='2'/>"
                  "<anim name='A' frames='a b'/></animation>", "animation 'A' names unknown frame 'b'"},
      {"bad/image", "<animation image='quest/none'><frame name='a' x='0' y='0' w='2' h='2'/></animation>",
       "cannot load image quest/none"},
      {"bad/outside", "<animation image='quest/dot'><frame name='a' x='1' y='0' w='2' h='2'/></animation>",
       "frame 'a' lies outside its image quest/dot"},
      // Sums that would pass the largest int: a rectangle that wraps round, a placement nothing reaches.
      {"bad/wrap", "<animation image='quest/dot'><frame name='a' x='2147483647' y='0' w='2' h='2'/></animation>",
       "frame 'a' lies outside its image quest/dot"},
      {"bad/far", "<animation image='quest/dot'><frame name='a' x='0' y='0' w='2' h='2' ox='2147483647'/></animation>",
       "frame 'a' is placed more than 32768 pixels away"},
      {"bad/root", "<anim/>", "no <animation> element"},
      {"bad/empty", "<animation image='quest/dot'/>", "no frames"},
  };
  for (const Case& c : cases) content.Write(std::string(c.file) + ".xml", c.text);
  for (const Case& c : cases) {
    ClearRecentLog();
    EXPECT_EQ(TAnimatedTexture::Load(c.file), nullptr) << c.file;
    std::string want = std::string("TAnimatedTexture: ") + c.file + ".xml: " + c.reason;
    // Exactly one line: a second message about the same mistake would fail here, as would silence.
    ASSERT_EQ(RecentLog().size(), 1u) << c.file;
    // rfind with position 0 tests only whether the line begins with the wanted text, so more
    // detail may follow the reason.
    EXPECT_EQ(RecentLog()[0].rfind(want, 0), 0u) << RecentLog()[0];
    // Through an asset map the asset is simply not there, with the map's own line.
    TAssetMap map;
    ClearRecentLog();
    EXPECT_FALSE(map.AddAsset(c.file));
    EXPECT_FALSE(map.HasAsset(c.file));
    EXPECT_EQ(map.GetAnimatedTexture(c.file), nullptr);
    EXPECT_TRUE(RecentLogContains(std::string("TAssetMap::AddAsset: Error loading ") + c.file)) << c.file;
  }
}

TEST_F(AnimationTest, PlayRunsOnTheSpritesClockAndRestarts) {
  auto sprite = TAnimatedSprite::Create(1);
  auto clock = TClock::Create();
  clock->SetTime(0);
  // While paused, the clock moves only through SetTime, which makes the exact limits below
  // testable.
  clock->Pause();
  sprite->SetClock(clock);
  EXPECT_FALSE(sprite->Play("DoStandS"));  // no animation yet
  sprite->SetAnimation(TAnimatedTexture::Load("quest/hero"));
  EXPECT_FALSE(sprite->Play("Nope"));
  ASSERT_TRUE(sprite->Play("DoTalkPreS"));
  // Two frames of 50 ms, in the order 1, 0. Frame 1 shows up to 49 ms and frame 0 from 50. At 100
  // the animation is over, and the sprite stays on its last frame.
  struct Step {
    int ms;
    int frame;
    bool animating;
  } steps[] = {{0, 1, true}, {49, 1, true}, {50, 0, true}, {99, 0, true}, {100, 0, false}, {1000, 0, false}};
  for (const Step& s : steps) {
    clock->SetTime(s.ms);
    EXPECT_EQ(sprite->GetFrame(), s.frame) << s.ms;
    EXPECT_EQ(sprite->IsAnimating(-1), s.animating) << s.ms;
  }
  // The clock stands at 1000, long past the end. Play counts from the present time, so the same
  // animation begins anew at frame 1.
  ASSERT_TRUE(sprite->Play("DoTalkPreS"));  // again from its start
  EXPECT_EQ(sprite->GetFrame(), 1);
  EXPECT_TRUE(sprite->IsAnimating());
  ASSERT_TRUE(sprite->Play("DoStandS"));
  clock->SetTime(1000 + 250);
  EXPECT_EQ(sprite->GetFrame(), 0);  // looping: 250 ms in is the third frame time, frame 0 again
  EXPECT_TRUE(sprite->IsAnimating());
  // Choosing a frame by hand ends the running animation, even a looping one; otherwise the clock
  // would replace the frame at once.
  sprite->SetFrame(2);
  EXPECT_FALSE(sprite->IsAnimating());
  EXPECT_EQ(sprite->GetFrame(), 2);
}

// The argument says how many levels of children to ask as well. 0 asks the sprite alone, 1
// includes its direct children, and -1 also reaches the child here.
TEST_F(AnimationTest, IsAnimatingWithDepthAsksTheChildren) {
  auto anim = TAnimatedTexture::Load("quest/hero");
  auto parent = TAnimatedSprite::Create(0), child = TAnimatedSprite::Create(0);
  parent->SetAnimation(anim);
  child->SetAnimation(anim);
  parent->AddChild(child);
  child->Play("DoStandS");
  // The parent has an animation set but was not told to play it, so by itself it is not animating.
  EXPECT_FALSE(parent->IsAnimating(0));
  EXPECT_TRUE(parent->IsAnimating(-1));
  EXPECT_TRUE(parent->IsAnimating(1));
}

TEST_F(AnimationTest, FramesDrawAtTheirPlacement) {
  auto sprite = TAnimatedSprite::Create(0);
  auto clock = TClock::Create();
  clock->Pause();
  clock->SetTime(0);
  sprite->SetClock(clock);
  sprite->SetAnimation(TAnimatedTexture::Load("quest/hero"));
  sprite->GetDrawParams().SetPosition(50, 50);
  sprite->Play("DoStandS");
  DrawFrame([&] { sprite->Draw(TDrawParams{}); });
  EXPECT_TRUE(Near(Pixel(48, 42), {255, 0, 0, 255}));   // (50 - 2, 50 - 8)
  // The opposite corner. The 4 by 8 frame at (48, 42) covers x 48 to 51 and y 42 to 49, so x = 52
  // in the next check is the first column outside and shows the background.
  EXPECT_TRUE(Near(Pixel(51, 49), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(52, 45), {0, 0, 0, 255}));
  // 100 ms is the first moment of the second frame, the green half of the sheet.
  clock->SetTime(100);
  DrawFrame([&] { sprite->Draw(TDrawParams{}); });
  EXPECT_TRUE(Near(Pixel(48, 42), {0, 255, 0, 255}));
  // An atlas frame: placed where the atlas says, from its own image.
  sprite->SetFrame(2);
  // With the sprite at the origin, only the frame's own offset of (100, 50) places it. The 2 by 2
  // dot then ends at (101, 51), the pixel checked below.
  sprite->GetDrawParams().SetPosition(0, 0);
  DrawFrame([&] { sprite->Draw(TDrawParams{}); });
  EXPECT_TRUE(Near(Pixel(101, 51), {0, 0, 255, 255}));
}
