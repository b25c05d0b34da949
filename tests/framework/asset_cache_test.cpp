// The image cache's generations, atlas frame lookup, tiled backgrounds (with
// their seams checked on screen) and the atlas image window.
#include <gtest/gtest.h>

#include <string>

#include "framework/asset_cache.h"
#include "framework/atlas_image.h"
#include "framework/game_window_fixture.h"
#include "framework/tiled_image.h"
#include "platform/log.h"
#include "platform/render/animated_sprite.h"
#include "platform/render/animated_texture.h"
#include "platform/render/render_scopes.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace {

using garvo_test::Near;
using garvo_test::Rgba;

class AssetCacheTest : public garvo_test::GameWindowTest {
 protected:
  tAssetCache& cache = tAssetCache::GetInstance();
};

// Counting the start as generation 0, both images enter there. The lookup in generation 2 renews a
// but not b, so b is gone in generation 3, while a lasts through 4 and goes in 5.
TEST_F(AssetCacheTest, ImagesLiveForThreeGenerationsUnlessLookedUpAgain) {
  WritePng("img/a.png", 2, 2, [](int, int) { return 0xffffffffu; });
  WritePng("img/b.png", 2, 2, [](int, int) { return 0xff000000u; });
  ASSERT_TRUE(StartGame());
  auto a = cache.GetImage("img/a");
  auto b = cache.GetImage("img/b", "?simple");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The pointers are compared, so both spellings must reach the same cached image and not load it
  // twice.
  EXPECT_EQ(cache.GetImage("img\\a"), a);  // backslashes count as slashes
  cache.NextGeneration();
  cache.NextGeneration();
  EXPECT_TRUE(cache.Holds("img/a"));
  EXPECT_EQ(cache.GetImage("img/a"), a);  // found in an older generation, copied into this one
  // This asks the current generation's map alone, whereas Holds would also be satisfied by an
  // older one.
  EXPECT_TRUE(cache.GetMap(cache.GetCurrentGeneration()).HasAsset("img/a"));
  cache.NextGeneration();
  EXPECT_FALSE(cache.Holds("img/b"));  // three loads on without a lookup
  EXPECT_TRUE(cache.Holds("img/a"));
  cache.NextGeneration();
  EXPECT_TRUE(cache.Holds("img/a"));
  cache.NextGeneration();
  EXPECT_FALSE(cache.Holds("img/a"));
  // The image is loaded again first, so that ClearAll has something to drop; the check after it
  // would otherwise pass on an empty cache.
  cache.GetImage("img/a");
  cache.ClearAll();
  EXPECT_FALSE(cache.Holds("img/a"));
}

TEST_F(AssetCacheTest, MissingImageGivesNothingAndOneLogLine) {
  ASSERT_TRUE(StartGame());
  // The log is emptied after the start, so a match can only come from the lookup below.
  engine::ClearRecentLog();
  EXPECT_EQ(cache.GetImage("img/nothing"), nullptr);
  bool logged = false;
  for (const std::string& l : engine::RecentLog()) logged |= l.find("TAssetMap::AddAsset: Error loading img/nothing") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(AssetCacheTest, AnimationNamesLoseXmlAndAtlasFramesTrySuffixesInOrder) {
  WritePng("atlas/sheet.png", 64, 16, [](int x, int) { return 0xff000000u | static_cast<uint32_t>(x * 4); });
  content.Write("atlas/hud.xml",
                "<animation image=\"atlas/sheet\">"
                "<frame name=\"door\" x=\"0\" y=\"0\" w=\"8\" h=\"8\"/>"
                "<frame name=\"door.jpg\" x=\"8\" y=\"0\" w=\"8\" h=\"8\"/>"
                "<frame name=\"win.jp2\" x=\"16\" y=\"0\" w=\"8\" h=\"8\"/>"
                "<frame name=\"win.png\" x=\"24\" y=\"0\" w=\"8\" h=\"8\"/>"
                "<frame name=\"win.jpg\" x=\"32\" y=\"0\" w=\"8\" h=\"8\"/>"
                "<frame name=\"flag.jp2\" x=\"40\" y=\"0\" w=\"8\" h=\"8\"/>"
                "<frame name=\"bare\" x=\"48\" y=\"0\" w=\"8\" h=\"8\"/>"
                "</animation>");
  ASSERT_TRUE(StartGame());
  auto anim = cache.GetAnimation("atlas/hud.xml");
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(cache.GetAnimation("atlas/hud"), anim);
  // The frames are laid out so that file order cannot explain the answers. For "door" the .jpg
  // frame 1 beats the plain frame 0, and for "win" the .png frame 3 beats .jp2 at 2 and .jpg at 4.
  // "flag" reaches .jp2, "bare" falls back to the plain name, and "door.jpg" is found as it
  // stands.
  struct Case {
    const char* name;
    int index;
  } cases[] = {{"door", 1}, {"win", 3}, {"flag", 5}, {"bare", 6}, {"door.jpg", 1}, {"none", -1}};
  for (const Case& c : cases) EXPECT_EQ(FindAtlasFrame(anim, c.name), c.index) << c.name;
  EXPECT_EQ(FindAtlasFrame(nullptr, "door"), -1);
}

// A tile's place in the whole image and its size, in pixels.
struct TileWant {
  int x, y, w, h;
};

// The limit is 2048 on either side. An image that reaches it counts as split even when one tile
// holds it all; 2049 leaves a second tile one pixel wide.
TEST_F(AssetCacheTest, TilingTable) {
  struct Case {
    int w, h;
    bool split;
    std::vector<TileWant> tiles;
  } cases[] = {
      {2047, 2047, false, {{0, 0, 2047, 2047}}},
      {2048, 100, true, {{0, 0, 2048, 100}}},
      {100, 2048, true, {{0, 0, 100, 2048}}},
      {2049, 10, true, {{0, 0, 2048, 10}, {2048, 0, 1, 10}}},
  };
  for (const Case& c : cases) WritePng("bg/" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png", c.w, c.h,
                                       [](int, int) { return 0xff336699u; });
  ASSERT_TRUE(StartGame());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    tTiledImage img;
    // Blend mode and layer are set on the image but checked on each tile below, since the tiles
    // are what gets drawn.
    img.SetBlendMode(2);
    ASSERT_TRUE(img.Load("bg/" + std::to_string(c.w) + "x" + std::to_string(c.h), 7));
    EXPECT_EQ(img.IsSplit(), c.split);
    EXPECT_EQ(img.GetRect().Width(), c.w);
    ASSERT_EQ(img.GetTiles().size(), c.tiles.size());
    for (size_t i = 0; i < c.tiles.size(); ++i) {
      const engine::TSprite& s = *img.GetTiles()[i];
      EXPECT_EQ(s.GetLayer(), 7);
      EXPECT_EQ(s.GetTexture()->GetWidth(), c.tiles[i].w);
      EXPECT_EQ(s.GetTexture()->GetHeight(), c.tiles[i].h);
      // The origin is the tile's position negated, so tiles drawn at one common position fall into
      // their own places: an origin of -2048 moves the second tile 2048 pixels to the right.
      EXPECT_EQ(s.GetDrawParams().origin.x, -static_cast<float>(c.tiles[i].x));
      EXPECT_EQ(s.GetDrawParams().origin.y, -static_cast<float>(c.tiles[i].y));
      EXPECT_TRUE(s.GetDrawParams().flags & engine::kDrawExplicit);
      EXPECT_EQ(s.GetDrawParams().blendMode, 2);
    }
  }
  tTiledImage missing;
  EXPECT_FALSE(missing.Load("bg/none", 0));
  EXPECT_TRUE(missing.GetTiles().empty());
}

// A colour that differs on each side of every seam.
uint32_t Pattern(int x, int y) {
  // Neighbouring columns differ by 7 in red and rows by 5 in green, well over the tolerance of 1.
  // Both repeat every 256 pixels, so blue carries the block number: it is 7 * 16 + 7 = 119 at
  // (2047, 2047) and 8 * 16 + 8 = 136 at (2048, 2048). A tile misplaced by a multiple of 256 would
  // otherwise go unnoticed.
  return 0xff000000u | static_cast<uint32_t>((x * 7) & 255) << 16 | static_cast<uint32_t>((y * 5) & 255) << 8 |
         static_cast<uint32_t>(((x / 256) * 16 + y / 256) & 255);
}
Rgba PatternRgba(int x, int y) {
  uint32_t c = Pattern(x, y);
  return {static_cast<int>((c >> 16) & 255), static_cast<int>((c >> 8) & 255), static_cast<int>(c & 255), 255};
}

// 5000 divides into 2048 + 2048 + 904 and 3000 into 2048 + 952. The expected list runs down each
// column before moving right, and the tiles are compared by index, so their order matters too.
TEST_F(AssetCacheTest, LargeImageIsCutColumnByColumnAndShowsNoSeams) {
  WritePng("bg/huge.png", 5000, 3000, Pattern);
  ASSERT_TRUE(StartGame());
  tTiledImage img;
  ASSERT_TRUE(img.Load("bg/huge", 0));
  ASSERT_TRUE(img.IsSplit());
  const TileWant want[] = {{0, 0, 2048, 2048},    {0, 2048, 2048, 952},    {2048, 0, 2048, 2048},
                           {2048, 2048, 2048, 952}, {4096, 0, 904, 2048}, {4096, 2048, 904, 952}};
  ASSERT_EQ(img.GetTiles().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    const engine::TSprite& s = *img.GetTiles()[i];
    EXPECT_EQ(s.GetTexture()->GetWidth(), want[i].w) << i;
    EXPECT_EQ(s.GetTexture()->GetHeight(), want[i].h) << i;
    EXPECT_EQ(s.GetDrawParams().origin.x, -static_cast<float>(want[i].x)) << i;
    EXPECT_EQ(s.GetDrawParams().origin.y, -static_cast<float>(want[i].y)) << i;
  }
  // Show the corner where four tiles meet, and the far column's seam, on screen.
  auto root = engine::TSprite::Create(0);
  img.AttachTo(root);
  EXPECT_EQ(root->GetChildren().size(), 6u);
  // The root sprite carries the offset for all the tiles, so one position scrolls the whole image
  // and brings a chosen seam into view.
  auto drawAt = [&](float ox, float oy) {
    DrawWith([&] {
      engine::TBegin2d begin;
      engine::TDrawParams p;
      p.SetPosition(ox, oy);
      root->Draw(p, -1);
    });
  };
  drawAt(-2000, -1900);  // image point (x, y) lands at screen (x - 2000, y - 1900)
  // Two pixels on each side of both seams, at screen 46 to 49 across and 146 to 149 down, would
  // show a gap, an overlap or blending between tiles.
  for (int x : {2046, 2047, 2048, 2049})
    for (int y : {2046, 2047, 2048, 2049})
      EXPECT_TRUE(Near(Pixel(x - 2000, y - 1900), PatternRgba(x, y), 1)) << "image " << x << "," << y;
  drawAt(-3800, -1900);
  for (int x : {4095, 4096})
    for (int y : {2047, 2048})
      EXPECT_TRUE(Near(Pixel(x - 3800, y - 1900), PatternRgba(x, y), 1)) << "image " << x << "," << y;
  drawAt(-4300, -2500);  // the far corner
  EXPECT_TRUE(Near(Pixel(699, 499), PatternRgba(4999, 2999), 1));
  EXPECT_TRUE(Near(Pixel(700, 500), {0, 0, 0, 255}, 1));  // nothing beyond the image
  img.DetachAll();
  EXPECT_TRUE(root->GetChildren().empty());
}

// The frame name from the layout is kept and a sprite exists, but it has no animation. Animating
// and drawing must both cope with that state.
TEST_F(AssetCacheTest, AtlasImageWithoutAMainSceneStaysEmpty) {
  content.Write("ui/a.lua", "return zuModalWindow{ name='a', tAtlasImage{ name='icon', w=10, h=10, frame='coin' } }");
  ASSERT_TRUE(StartGame());
  engine::TWindow* m = OpenLayout("ui/a.lua");
  ASSERT_NE(m, nullptr);
  auto* icon = engine::WindowCast<tAtlasImage>(m->FindChildWindow("icon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetFrameName(), "coin");
  ASSERT_NE(icon->GetSprite(), nullptr);
  EXPECT_EQ(icon->GetSprite()->GetAnimation(), nullptr);
  EXPECT_TRUE(icon->OnTaskAnimate());
  ASSERT_TRUE(Frames(2));  // draws nothing, and nothing breaks
}

}  // namespace
