// The bundled demo's media, read by the engine's own loaders: every animation
// and atlas file, every image and every sound must load the way the game will
// load them, and the few pixel contracts the game relies on must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fx/particle_function.h"
#include "platform/fx/particle_system.h"
#include "platform/log.h"
#include "platform/render/animated_texture.h"
#include "platform/render/texture.h"
#include "platform/sound/sound_decode.h"
#include "platform/render_fixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = GARVO_DEFAULT_ASSETS;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Content-relative names of the files under the given folders with one of the extensions.
std::vector<std::string> Files(const std::vector<std::string>& tops, const std::vector<std::string>& exts) {
  std::vector<std::string> out;
  for (const auto& top : tops) {
    if (!fs::exists(kAssets / top)) continue;
    for (const auto& e : fs::recursive_directory_iterator(kAssets / top)) {
      if (!e.is_regular_file()) continue;
      for (const auto& x : exts)
        if (e.path().extension() == x) out.push_back(fs::relative(e.path(), kAssets).generic_string());
    }
  }
  return out;
}

class BundledContentTest : public garvo_test::RenderTest {
 protected:
  // The engine reads the content folder of the fixture: give it a copy of the demo.
  void StartOnDemo() {
    fs::copy(kAssets, content.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(StartRender());
  }
};

TEST_F(BundledContentTest, EveryAnimationAndAtlasFileLoads) {
  StartOnDemo();
  auto files = Files({"quest", "ui", "movies"}, {".xml"});
  int loaded = 0;
  for (const auto& f : files) {
    if (ReadAll(kAssets / f).find("<animation") == std::string::npos) continue;  // strings, layouts
    auto a = engine::TAnimatedTexture::Load(f);
    ASSERT_TRUE(a) << f;
    EXPECT_TRUE(a->EnsureLoaded()) << f;
    ++loaded;
  }
  EXPECT_GE(loaded, 9);  // the HUD atlas, three actors and five scene atlases at least

  auto hero = engine::TAnimatedTexture::Load("quest/actors/garvo");
  ASSERT_TRUE(hero);
  for (const char* d : {"S", "SE", "E", "NE", "N"})
    for (const char* state : {"DoStand", "DoWalk", "DoTalkPre", "DoTalk", "DoTalkPost"})
      EXPECT_TRUE(hero->HasAnimation(std::string(state) + d)) << state << d;
}

TEST_F(BundledContentTest, EveryImageLoadsAndPointerImagesCarryAlpha) {
  StartOnDemo();
  for (const auto& f : Files({"quest", "ui", "cursor"}, {".png", ".jpg"})) {
    std::string why;
    auto t = engine::TTexture::Load(f, &why);
    ASSERT_TRUE(t) << f << ": " << why;
    EXPECT_GT(t->GetWidth(), 0) << f;
    // The cursor keys on magenta unless the image has real transparency.
    if (f.rfind("cursor/", 0) == 0) {
      EXPECT_TRUE(t->HasAlpha()) << f;
    }
  }
}

TEST_F(BundledContentTest, ButtonMaskRedChannelAndOpaqueLightmap) {
  StartOnDemo();
  // A button reads its mask from the red byte of the loaded ARGB pixels.
  for (const char* name : {"ui/button_mask", "ui/button_small_mask", "ui/round_mask"}) {
    auto m = engine::TTexture::Load(name);
    ASSERT_TRUE(m) << name;
    int pitch = 0;
    uint32_t* px = m->Lock(engine::kLockRead, &pitch);
    ASSERT_TRUE(px) << name;
    auto red = [&](int x, int y) { return (px[y * pitch + x] >> 16) & 0xff; };
    EXPECT_NE(red(m->GetWidth() / 2, m->GetHeight() / 2), 0u) << name << " centre";
    EXPECT_EQ(red(0, 0), 0u) << name << " corner";
    m->Unlock();
  }
  // The lightmap's alpha multiplies the actors' alpha: it must be opaque everywhere.
  auto lm = engine::TTexture::Load("quest/jungle/lightmap");
  ASSERT_TRUE(lm);
  EXPECT_EQ(lm->GetWidth(), 800);
  EXPECT_EQ(lm->GetHeight(), 600);
  int pitch = 0;
  uint32_t* px = lm->Lock(engine::kLockRead, &pitch);
  ASSERT_TRUE(px);
  int translucent = 0;
  for (int y = 0; y < lm->GetHeight(); ++y)
    for (int x = 0; x < lm->GetWidth(); ++x)
      if ((px[y * pitch + x] >> 24) != 0xff) ++translucent;
  lm->Unlock();
  EXPECT_EQ(translucent, 0);
}

// What the game feeds effect scripts ("dLocus", "dScale", "dUp"): a fixed point.
class FixedPoint : public engine::TParticleFunction {
 public:
  int GetResultWidth() const override { return 2; }
  bool Evaluate(lua_State* L) override {
    lua_pushnumber(L, 400);
    lua_pushnumber(L, 300);
    return true;
  }
};

TEST_F(BundledContentTest, EveryParticleScriptLoadsEmitsAndStaysBounded) {
  StartOnDemo();
  auto files = Files({"quest"}, {".lua"});
  std::erase_if(files, [](const std::string& f) { return f.find("/fx/") == std::string::npos; });
  ASSERT_FALSE(files.empty());
  FixedPoint point;
  for (const auto& f : files) {
    SCOPED_TRACE(f);
    engine::ClearRecentLog();
    engine::TLuaParticleSystem fx;
    for (const char* name : {"dLocus", "dScale", "dUp"}) fx.AddParticleFunction(name, &point);
    ASSERT_TRUE(fx.Load(f));
    int most = 0;
    for (int i = 0; i < 600; ++i) {  // ten seconds of game steps
      fx.Update(16);
      most = std::max(most, fx.GetParticleCount());
    }
    EXPECT_GT(most, 0);
    EXPECT_LT(most, 2000);  // a scene runs several effects at once
    DrawFrame([&] { fx.Draw(0, 0); });
    EXPECT_TRUE(engine::RecentLog().empty()) << engine::RecentLog().front();
  }
}

TEST(BundledSounds, EverySoundDecodesAsShortAudibleMonoAudio) {
  auto files = Files({"audio"}, {".ogg", ".spx", ".wav"});
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    engine::TAudioData data;
    std::string why;
    ASSERT_TRUE(engine::DecodeSound(ReadAll(kAssets / f), true, data, why)) << f << ": " << why;
    EXPECT_EQ(data.channels, 1) << f;
    EXPECT_GT(data.Seconds(), 0.02) << f;
    EXPECT_LT(data.Seconds(), 30.0) << f;
    // A filter chain can leave an effect all but silent; a tenth of full scale is the least we ship.
    int peak = 0;
    for (int16_t v : data.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3276) << f << " is nearly silent";
  }
}

}  // namespace
