/*
 * Checks how TAssetMap loads textures, animations and sounds, files them under a cleaned name and
 * gives them back by kind. The fixture writes two pictures and an animation into the content
 * folder and then starts the engine; tests that need other files write them before adding them.
 * Failures are counted from the recent log, which keeps growing within a test, so a count covers
 * everything since the last clear.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/render/animated_texture.h"
#include "platform/render/asset_map.h"
#include "platform/render/texture.h"
#include "platform/sound/sound.h"
#include "platform/render_fixture.h"

using namespace engine;

namespace {
struct AssetMapTest : garvo_test::RenderTest {
  void SetUp() override {
    RenderTest::SetUp();
    WritePng("ui/btn.png", 2, 2, [](int, int) { return 0xffffffffu; });
    WriteJpg("ui/photo.jpg", 2, 2, 0xff808080u);
    content.Write("ui/anim.xml", "<animation image='ui/btn'><frame name='f' x='0' y='0' w='2' h='2'/></animation>");
    // A fatal failure here makes gtest skip the test body, so no test runs against an engine that
    // did not start.
    ASSERT_TRUE(StartRender());
  }
};

int ErrorLines() {
  int n = 0;
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix test; each match adds 1.
  for (const auto& l : RecentLog()) n += l.rfind("TAssetMap::AddAsset: Error loading ", 0) == 0;
  return n;
}
}  // namespace

TEST_F(AssetMapTest, NamesResolveWithoutExtensionOptionsOrBackslashes) {
  TAssetMap map;
  ASSERT_TRUE(map.AddAsset("ui/btn?simple"));
  EXPECT_TRUE(map.HasAsset("ui/btn"));
  EXPECT_TRUE(map.HasAsset("ui\\btn"));
  // The options are cut off the name in lookups too, so they need not match those used when
  // adding.
  EXPECT_TRUE(map.HasAsset("ui/btn?other"));
  ASSERT_TRUE(map.GetTexture("ui\\btn"));
  EXPECT_EQ(map.GetTexture("ui/btn")->GetWidth(), 2);
  EXPECT_EQ(map.GetAnimatedTexture("ui/btn"), nullptr);
  ASSERT_TRUE(map.AddAsset("ui/photo"));
  EXPECT_FALSE(map.GetTexture("ui/photo")->HasAlpha());
  ASSERT_TRUE(map.AddAsset("ui/anim"));
  EXPECT_TRUE(map.GetAnimatedTexture("ui/anim"));
  EXPECT_EQ(map.GetTexture("ui/anim"), nullptr);
  // One entry each for btn, photo and anim: the other spellings add none, nor does the sheet the
  // animation cuts, which is ui/btn itself.
  EXPECT_EQ(map.Size(), 3u);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(AssetMapTest, MissingAssetLogsOnceAndNothingElseChanges) {
  TAssetMap map;
  map.AddAsset("ui/btn");
  ClearRecentLog();
  EXPECT_FALSE(map.AddAsset("ui/missing"));
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(RecentLogContains("TAssetMap::AddAsset: Error loading ui/missing"));
  EXPECT_FALSE(map.HasAsset("ui/missing"));
  EXPECT_EQ(map.GetTexture("ui/missing"), nullptr);
  EXPECT_EQ(map.GetSound("ui/missing"), nullptr);
  EXPECT_TRUE(map.HasAsset("ui/btn"));
  // The name already in the map counts as the one success. The two that fail add to the line
  // logged above, giving 3.
  EXPECT_EQ(map.AddAssets({"ui/btn", "nope/a", "nope/b"}), 1);
  EXPECT_EQ(ErrorLines(), 3);
}

TEST_F(AssetMapTest, FilingSharesTheAssetAndClearReleasesIt) {
  TAssetMap a, b;
  ASSERT_TRUE(a.AddAsset("ui/btn"));
  // A weak pointer does not keep the texture alive, so it shows when the last map lets go.
  std::weak_ptr<TTexture> weak = a.GetTexture("ui/btn");
  // This form files the texture it is handed instead of loading one, hence the equal pointers
  // below.
  ASSERT_TRUE(b.AddAsset("ui/btn", a.GetTexture("ui/btn")));
  EXPECT_EQ(a.GetTexture("ui/btn"), b.GetTexture("ui/btn"));
  a.Clear();
  EXPECT_FALSE(a.HasAsset("ui/btn"));
  EXPECT_FALSE(weak.expired());  // b still holds it
  b.Clear();
  EXPECT_TRUE(weak.expired());
}

TEST_F(AssetMapTest, SoundsLoadWithTheirOptionsAndAreFiledWithoutThem) {
  // A tenth of a second of 8-bit mono silence.
  std::string wav = "RIFF";
  // WAV numbers are little-endian: 836 is 0x344 and goes out as 44 03 00 00.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>(v >> (8 * i) & 255); };
  auto u16 = [&](uint16_t v) { wav += static_cast<char>(v & 255); wav += static_cast<char>(v >> 8); };
  // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
  // then the 800 samples.
  u32(36 + 800);
  wav += "WAVEfmt ";
  // PCM, one channel, 8000 samples and 8000 bytes a second, 1 byte a sample, 8 bits: 800 samples
  // last 0.1 s.
  u32(16); u16(1); u16(1); u32(8000); u32(8000); u16(1); u16(8);
  wav += "data";
  u32(800);
  // 8-bit WAV samples are unsigned, so silence is 0x80, not 0.
  wav += std::string(800, '\x80');
  content.Write("audio/sfx/type.wav", wav);
  TAssetMap map;
  ASSERT_TRUE(map.AddAsset("audio/sfx/type.wav?group=3"));
  auto s = map.GetSound("audio/sfx/type.wav");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetGroup(), 3);
  EXPECT_NEAR(s->GetLength(), 0.1f, 0.01f);
  EXPECT_EQ(map.GetTexture("audio/sfx/type.wav"), nullptr);
  ClearRecentLog();
  EXPECT_FALSE(map.AddAsset("audio/missing.ogg"));
  EXPECT_EQ(ErrorLines(), 1);
}

// An atlas beside its sheet of the same name ("x/pieces.xml" cutting "x/pieces.png"):
// one entry holds both, and the frames are cut from the picture the entry holds,
// so the sheet is decoded once. A frame from another sheet is its own picture.
TEST_F(AssetMapTest, AtlasBesideItsSheetDecodesTheSheetOnce) {
  WritePng("x/pieces.png", 4, 2, [](int x, int) { return x < 2 ? 0xffff0000u : 0xff00ff00u; });
  WritePng("x/other.png", 2, 2, [](int, int) { return 0xff0000ffu; });
  content.Write("x/pieces.xml",
                "<animation image='x/pieces'><frame name='a' x='0' y='0' w='2' h='2'/>"
                "<frame name='b' x='2' y='0' w='2' h='2'/>"
                "<frame name='c' image='x/other' x='0' y='0' w='2' h='2'/></animation>");
  TAssetMap map;
  ASSERT_TRUE(map.AddAsset("x/pieces"));
  auto sheet = map.GetTexture("x/pieces");
  auto atlas = map.GetAnimatedTexture("x/pieces");
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->GetFrameCount(), 3);
  EXPECT_EQ(atlas->GetFrame(0)->texture, sheet);
  EXPECT_EQ(atlas->GetFrame(1)->texture, sheet);
  ASSERT_TRUE(atlas->GetFrame(2)->texture);
  EXPECT_NE(atlas->GetFrame(2)->texture, sheet);
  EXPECT_EQ(atlas->GetFrame(2)->texture->GetWidth(), 2);
  // Loaded on its own, an animation still decodes its sheet itself.
  auto alone = TAnimatedTexture::Load("x/pieces");
  ASSERT_TRUE(alone);
  EXPECT_NE(alone->GetFrame(0)->texture, sheet);
}
