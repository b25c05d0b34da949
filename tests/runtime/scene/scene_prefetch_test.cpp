// What a scene load decodes ahead: the names its spec holds, not what the cache
// already has or what names no file; the load ends with no picture left
// waiting, the spec's sounds wait for the scripts until the next load, and a
// damaged sheet is reported exactly as a load that decodes it itself reports it.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/asset_cache.h"
#include "platform/job_pool.h"
#include "platform/lua.h"
#include "platform/render/image_prefetch.h"
#include "platform/render/texture.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_backend.h"
#include "platform/sound/sound_manager.h"
#include "platform/sound/sound_prefetch.h"
#include "runtime/scene_fixture.h"
#include "runtime/scene/scene_prefetch.h"

namespace {

namespace fs = std::filesystem;
using garvo_test::SceneTest;

// A file that cannot be opened gives an empty string here, not an error: nothing is read from the
// stream, so nothing reaches s. Callers that depend on the bytes have to check for that
// themselves, as SetUp does for png.
std::string Fixture(const std::string& name, const char* folder = "images") {
  std::ifstream in(fs::path(GARVO_TEST_DATA) / folder / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs scene loads with a real job pool and a sound manager on a null backend, so pictures and
// sounds are decoded without a sound device.
class ScenePrefetchTest : public SceneTest {
 protected:
  // The fatal check on png keeps a test body from running with an empty picture, which would make
  // the counts below meaningless.
  void SetUp() override {
    SceneTest::SetUp();
    png = Fixture("rgb.png");
    ASSERT_FALSE(png.empty());
    content.Write("audio/sfx/knock.wav", Fixture("click.wav", "sound"));
    engine::TSoundManager::Create(engine::MakeNullSoundBackend());
    engine::TJobPool::Get().Start();
  }
  // The pool stops before the two drops, so decoding does not go on while its results are thrown
  // away. What waits is held outside the fixture, behind free functions, and a leftover would be
  // counted by the next test.
  void TearDown() override {
    tAssetCache::GetInstance().ClearAll();
    engine::TJobPool::Get().Stop();
    engine::DropPrefetchedImages();
    engine::DropPrefetchedSounds();
    engine::TSoundManager::Destroy();
    SceneTest::TearDown();
  }
  std::string png;
};

// Each picture is reachable by a different route: a background name, an atlas description, an
// actor's animation, a gfx table, a plain image field and a lightmap.
TEST_F(ScenePrefetchTest, QueuesWhatTheSpecNamesAndNothingElse) {
  content.Write("quest/room/back.png", png);
  content.Write("quest/room/atlas.xml", "<animation image=\"quest/room/sheet.png\"><frame name=\"f\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></animation>");
  content.Write("quest/room/sheet.png", png);
  // The sheet is named without its extension here and with it in the room's atlas. Both forms have
  // to lead to the .png file.
  content.Write("quest/actors/hero.xml", "<animation image=\"quest/actors/hero_sheet\"><frame name=\"f\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></animation>");
  content.Write("quest/actors/hero_sheet.png", png);
  content.Write("quest/items/box.png", png);
  content.Write("quest/items/held.png", png);
  content.Write("quest/items/made.png", png);
  Remount();
  tAssetCache::GetInstance().GetImage("quest/items/held");  // the cache has it already
  {
    // The inner block ends the life of ahead before the last two checks, because its destructor is
    // what drops the pictures left over while the sound stays.
    tScenePrefetch ahead("quest/room/");
    // The spec's names, read as the loader reads them, also when the scripts made them up.
    lua_State* L = luaL_newstate();
    // No Lua libraries are opened in this state, so the spec uses plain tables and string joining.
    // Short names such as 'back' belong to the folder given to ahead; names with a path, such as p
    // .. 'items/box', stand as they are.
    const char* spec =
        "local p = 'quest/' return { atlas = { 'atlas' }, bg_image = { { 'back', 2 } }, lightmap = p .. 'items/made',"
        " actorlist = { { name = 'h', anim = { p .. 'actors/hero' } }, { name = 'b', gfx = { image = p .. 'items/box' } },"
        " { name = 'k', image = p .. 'items/held' } }, sounds = { 'audio/sfx/knock', 'audio/sfx/none' } }";
    ASSERT_EQ(luaL_loadstring(L, spec), 0);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    // The spec is at the top of the stack and FromSpec must leave the stack as it found it, with
    // that one value.
    ahead.FromSpec(L, -1);
    EXPECT_EQ(lua_gettop(L), 1);
    lua_close(L);
    for (const char* file : {"quest/actors/hero_sheet.png", "quest/items/box.png", "quest/items/made.png"})
      EXPECT_TRUE(engine::IsImagePrefetched(file)) << file;
    EXPECT_FALSE(engine::IsImagePrefetched("quest/items/held.png"));
    // The five are back, sheet, hero_sheet, box and made. The sixth picture, held, is in the
    // cache, so decoding it again would be wasted work.
    EXPECT_EQ(engine::PrefetchedImageCount(), 5u);
    // Two sounds are named, but audio/sfx/none has no file and leaves nothing waiting.
    EXPECT_EQ(engine::PrefetchedSoundCount(), 1u);
  }
  EXPECT_EQ(engine::PrefetchedImageCount(), 0u) << "what the load did not take goes with it";
  EXPECT_EQ(engine::PrefetchedSoundCount(), 1u) << "the scripts play it later";
}

TEST_F(ScenePrefetchTest, ALoadLeavesNothingWaitingAndReportsADamagedSheetAsAPlainLoadDoes) {
  // Half of the file keeps the start of a real PNG and loses the rest, so the sheet is found but
  // cannot be decoded.
  const std::string cut = png.substr(0, png.size() / 2);
  content.Write("quest/room/back.png", png);
  // The script mentions this picture in a local variable and not in scene_spec. No line of the log
  // may name it after the load.
  content.Write("quest/room/unused.png", png);
  content.Write("quest/room/bad_sheet.png", cut);
  content.Write("quest/room/atlas.xml", "<animation image=\"quest/room/bad_sheet.png\"><frame name=\"f\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></animation>");
  content.Write("quest/room/room.lua",
                "local never = 'unused'\n"
                "scene_spec = { atlas = 'atlas', bg_image = 'back', actorlist = {}, sounds = 'audio/sfx/knock' }\n");
  GetSceneList().push_back({"room", "room", "quest/room/"});
  content.Write("quest/hall/hall.lua", "scene_spec = { bg_image = 'quest/room/back' }\n");
  GetSceneList().push_back({"hall", "hall", "quest/hall/"});
  Remount();
  std::string plainWhy;
  // The reason is taken from a plain load first, so the message expected below carries the
  // decoder's own words and does not depend on their wording.
  ASSERT_FALSE(engine::TTexture::Load("quest/room/bad_sheet.png", &plainWhy));
  ASSERT_FALSE(plainWhy.empty());

  // A damaged sheet costs the room its atlas, not the load: the scene still opens and the two
  // errors are in the log.
  ASSERT_TRUE(Load("room"));
  EXPECT_EQ(engine::PrefetchedImageCount(), 0u);
  EXPECT_TRUE(engine::RecentLogContains("TAnimatedTexture: quest/room/atlas.xml: cannot load image quest/room/bad_sheet.png (" +
                                        plainWhy + ")"));
  EXPECT_TRUE(engine::RecentLogContains("TAssetMap::AddAsset: Error loading quest/room/atlas"));
  for (const std::string& line : engine::RecentLog()) EXPECT_EQ(line.find("unused"), std::string::npos) << line;
  // The spec's sound waits for the scripts, and the next load lets go of it.
  ASSERT_EQ(engine::PrefetchedSoundCount(), 1u);
  // The hall's spec names no sounds, so a count of 0 shows that the room's sound was let go and
  // not replaced by another.
  ASSERT_TRUE(Load("hall"));
  EXPECT_EQ(engine::PrefetchedSoundCount(), 0u);
  ASSERT_TRUE(Load("room"));
  EXPECT_EQ(engine::PrefetchedSoundCount(), 1u);
  // The name asked for carries a group suffix that the spec's name lacks, and still has to find
  // the waiting sound. The length shows that real samples came out.
  std::shared_ptr<engine::TSound> knock = engine::TSound::Get("audio/sfx/knock?group=0");
  ASSERT_TRUE(knock);
  EXPECT_NEAR(knock->GetLength(), 0.25f, 0.01f);
  EXPECT_EQ(engine::PrefetchedSoundCount(), 0u) << "taken by the load of the sound";

  // The layer holds the picture a plain load gives.
  std::shared_ptr<engine::TTexture> shown = tAssetCache::GetInstance().GetImage("quest/room/back");
  std::shared_ptr<engine::TTexture> plain = engine::TTexture::Load("quest/room/back");
  ASSERT_TRUE(shown && plain);
  ASSERT_EQ(shown->GetWidth(), plain->GetWidth());
  ASSERT_EQ(shown->GetHeight(), plain->GetHeight());
  int a = 0, b = 0;
  // The first value Lock fills in is used as the row length in 32-bit pixels, so the comparison
  // runs over that length times the height.
  const uint32_t* ps = shown->Lock(engine::kLockRead, &a);
  const uint32_t* pp = plain->Lock(engine::kLockRead, &b);
  ASSERT_TRUE(ps && pp);
  EXPECT_TRUE(std::equal(ps, ps + a * shown->GetHeight(), pp));
  shown->Unlock();
  plain->Unlock();
}

}  // namespace
