// Pictures decoded ahead on the workers: a load that takes a prefetched result
// gives the very texture (or the very error) a plain load gives, whether the
// worker has finished, is still on it or has not started; what nobody takes
// is dropped, and the workers stop and start again cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/job_pool.h"
#include "platform/render/image_prefetch.h"
#include "platform/render/texture.h"
#include "platform/sound/sound_prefetch.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(fs::path(GARVO_TEST_DATA) / "images" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Everything a load answers, for comparing two loads.
struct Loaded {
  bool ok = false;
  std::string why;
  int width = 0, height = 0, flags = 0;
  std::string name;
  std::vector<uint32_t> pixels;
  std::vector<std::string> log;  // what the load logged
  bool operator==(const Loaded&) const = default;
};

Loaded LoadNow(const std::string& name) {
  Loaded out;
  ClearRecentLog();
  struct LogTaker {
    Loaded& out;
    ~LogTaker() { out.log = RecentLog(); }
  } taker{out};
  std::shared_ptr<TTexture> t = TTexture::Load(name, &out.why);
  if (!t) return out;
  out.ok = true;
  out.width = t->GetWidth();
  out.height = t->GetHeight();
  out.flags = t->GetFormatFlags();
  out.name = t->GetName();
  int pitch = 0;
  const uint32_t* p = t->Lock(kLockRead, &pitch);
  if (p)
    for (int y = 0; y < out.height; ++y) out.pixels.insert(out.pixels.end(), p + y * pitch, p + y * pitch + out.width);
  t->Unlock();
  return out;
}

class PrefetchTest : public garvo_test::FileSystemTest {
 protected:
  void SetUp() override {
    FileSystemTest::SetUp();
    SetLogToStderr(false);  // damaged files are logged on purpose
    TJobPool::Get().Start();
  }
  void TearDown() override {
    TJobPool::Get().Stop();
    DropPrefetchedImages();
    SetLogToStderr(true);
    FileSystemTest::TearDown();
  }
};

TEST_F(PrefetchTest, PrefetchedLoadGivesThePlainLoadsTextureOrError) {
  const std::string png = Fixture("rgba.png"), jpg = Fixture("photo.jpg");
  std::string flippedPng = png;
  flippedPng[png.size() / 2] ^= 0x5a;
  const std::pair<const char*, std::string> cases[] = {
      {"img/rgba.png", png},
      {"img/interlaced.png", Fixture("rgba_interlaced.png")},
      {"img/rgb.png", Fixture("rgb.png")},
      {"img/photo.jpg", jpg},
      {"img/progressive.jpg", Fixture("progressive.jpg")},
      // Not the direct decoder's: the job says so and the load goes on to SDL_image.
      {"img/palette.png", Fixture("palette.png")},
      {"img/gray.jpg", Fixture("gray.jpg")},
      // Damaged: the same message, reported by the load.
      {"img/half.png", png.substr(0, png.size() / 2)},
      {"img/flipped.png", flippedPng},
      {"img/signature.png", png.substr(0, 8)},
      {"img/markers.jpg", jpg.substr(0, 4)},
      // Drawn grey where the data stops, with a line in the log.
      {"img/short.jpg", jpg.substr(0, jpg.size() * 7 / 8)},
  };
  for (const auto& [file, bytes] : cases) {
    ASSERT_FALSE(bytes.empty()) << file;
    content.Write(file, bytes);
  }
  int damaged = 0;
  for (bool poolFinishes : {false, true}) {
    for (const auto& [file, bytes] : cases) {
      SCOPED_TRACE(std::string(file) + (poolFinishes ? ", taken finished" : ", taken at once"));
      // The bare name, as scenes ask for it.
      const std::string name = fs::path(file).replace_extension().string();
      ASSERT_FALSE(IsImagePrefetched(file));
      const Loaded plain = LoadNow(name);
      ASSERT_TRUE(PrefetchImage(name));
      EXPECT_TRUE(IsImagePrefetched(file));
      if (poolFinishes) FinishPrefetchedImages();
      const Loaded ahead = LoadNow(name);
      EXPECT_EQ(ahead, plain) << "plain: " << plain.why << "; prefetched: " << ahead.why;
      EXPECT_FALSE(IsImagePrefetched(file)) << "a taken result must not be taken twice";
      if (!plain.ok) {
        ++damaged;
        EXPECT_NE(plain.why.find("cannot decode " + std::string(file) + ": "), std::string::npos) << plain.why;
      } else {
        EXPECT_GT(plain.pixels.size(), 0u);
      }
      if (std::string(file) == "img/short.jpg") {
        EXPECT_EQ(plain.log.size(), 1u);
      }
    }
  }
  EXPECT_EQ(damaged, 8);
  EXPECT_EQ(PrefetchedImageCount(), 0u);
}

TEST_F(PrefetchTest, NothingIsQueuedForWhatALoadWouldNotRead) {
  content.Write("img/only.jp2", Fixture("photo.jpg"));
  content.Write("img/once.png", Fixture("rgb.png"));
  for (const char* name : {"img/none", "img/only", "../img/once", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(PrefetchImage(name));
    EXPECT_EQ(PrefetchedImageCount(), 0u);
  }
  EXPECT_EQ(LoadNow("img/none").why, "no such image");
  EXPECT_EQ(LoadNow("img/only").why, "only a .jp2 file, which is not supported");
  // Once queued, asking again (by another spelling of the same file) queues nothing more.
  EXPECT_TRUE(PrefetchImage("img/once"));
  EXPECT_FALSE(PrefetchImage("img\\once.png?simple"));
  EXPECT_EQ(PrefetchedImageCount(), 1u);
}

TEST_F(PrefetchTest, AFileGoneBeforeTheLoadIsReportedMissingAndItsResultDropped) {
  content.Write("img/gone.png", Fixture("rgba.png"));
  ASSERT_TRUE(PrefetchImage("img/gone"));
  fs::remove(content.path() / "img/gone.png");
  const Loaded gone = LoadNow("img/gone");
  EXPECT_FALSE(gone.ok);
  EXPECT_EQ(gone.why, "no such image");
  EXPECT_TRUE(IsImagePrefetched("img/gone.png"));  // never taken
  DropPrefetchedImages();
  EXPECT_EQ(PrefetchedImageCount(), 0u);
}

TEST_F(PrefetchTest, DroppedResultsGoAndAStoppedPoolLeavesTheWorkToTheTaker) {
  const std::string jpg = Fixture("photo.jpg");
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) {
    names.push_back("img/p" + std::to_string(i));
    content.Write(names.back() + ".jpg", jpg);
  }
  const Loaded plain = LoadNow(names[0]);
  ASSERT_TRUE(plain.ok);
  for (const auto& n : names) ASSERT_TRUE(PrefetchImage(n));
  DropPrefetchedImages();  // some may be mid-decode: they finish and go
  EXPECT_EQ(PrefetchedImageCount(), 0u);
  EXPECT_FALSE(IsImagePrefetched(names[0] + ".jpg"));
  Loaded again = LoadNow(names[0]);
  EXPECT_EQ(again, plain);

  for (const auto& n : names) ASSERT_TRUE(PrefetchImage(n));
  TJobPool::Get().Stop();  // with work still queued
  content.Write("img/late.jpg", jpg);
  EXPECT_FALSE(PrefetchImage("img/late")) << "no pool, nothing queued";
  FinishPrefetchedImages();  // does not wait for jobs no thread will run
  for (const auto& n : names) EXPECT_EQ(LoadNow(n).pixels, plain.pixels) << n;
  EXPECT_EQ(PrefetchedImageCount(), 0u);

  TJobPool::Get().Start();
  ASSERT_TRUE(PrefetchImage(names[0]));
  FinishPrefetchedImages();
  EXPECT_EQ(LoadNow(names[0]), plain);
  EXPECT_FALSE(IsImagePrefetched(names[0] + ".jpg"));
}

TEST_F(PrefetchTest, AnAnimationsSheetsAreQueued) {
  const std::string png = Fixture("rgb.png");
  content.Write("anim/sheet.png", png);
  content.Write("anim/other.png", png);
  content.Write("anim/hero.xml",
                "<animation image=\"anim/sheet.png\">"
                "<frame name=\"a\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"
                "<frame name=\"b\" image=\"anim/other\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"
                "<frame name=\"c\" image=\"anim/sheet\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"
                "<frame name=\"d\" image=\"anim/missing\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"
                "</animation>");
  content.Write("anim/broken.xml", "<animation image=\"anim/sheet.png\"><frame");
  EXPECT_EQ(PrefetchAnimationImages("anim/broken"), 0);
  EXPECT_EQ(PrefetchAnimationImages("anim/nothing"), 0);
  EXPECT_EQ(PrefetchAnimationImages("anim/hero.xml?x=1"), 2);  // the sheet by two spellings counts once
  EXPECT_TRUE(IsImagePrefetched("anim/sheet.png"));
  EXPECT_TRUE(IsImagePrefetched("anim/other.png"));
  EXPECT_EQ(PrefetchAnimationImages("anim/hero"), 0);  // already waiting
  EXPECT_EQ(PrefetchedImageCount(), 2u);
}

// The first menu's pictures and sounds, as the settings list them, are decoded
// on the pool while the engine starts; init's layout takes them, and what it
// left is dropped once init has run.
class DeclaredPrefetchTest : public garvo_test::EngineTest {};

size_t g_imagesAtInit = 0, g_soundsAtInit = 0;
bool g_menuPrefetched = false;
Loaded g_menuAtInit;

TEST_F(DeclaredPrefetchTest, TheSettingsListsAreDecodedAheadAndTheRestDroppedAfterInit) {
  content.Write("ui/menu.png", Fixture("rgb.png"));
  content.Write("ui/button.jpg", Fixture("photo.jpg"));
  content.Write("audio/music/menu.ogg", "not a sound, but a file");
  content.Write("settings.xml",
                "<settings><setting name=\"preloadimages\" value=\" ui/menu,ui/button , ,ui/missing,\"/>"
                "<setting name=\"preloadsounds\" value=\"audio/music/menu, audio/none\"/></settings>");
  SetLogToStderr(false);
  engine::EngineCallbacks cb;
  cb.init = [](const char*) {
    g_imagesAtInit = PrefetchedImageCount();
    g_soundsAtInit = PrefetchedSoundCount();
    g_menuPrefetched = IsImagePrefetched("ui/menu.png") && IsImagePrefetched("ui/button.jpg");
    g_menuAtInit = LoadNow("ui/menu");
    return true;
  };
  ASSERT_TRUE(Start(cb));
  EXPECT_EQ(g_imagesAtInit, 2u);
  EXPECT_EQ(g_soundsAtInit, 1u);
  EXPECT_TRUE(g_menuPrefetched);
  EXPECT_TRUE(g_menuAtInit.ok);
  EXPECT_EQ(PrefetchedImageCount(), 0u);
  EXPECT_EQ(PrefetchedSoundCount(), 0u);
  const Loaded plain = LoadNow("ui/menu");
  EXPECT_EQ(g_menuAtInit.pixels, plain.pixels);
  SetLogToStderr(true);
}

}  // namespace
