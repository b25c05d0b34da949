// The first menu's pictures decoded ahead: the names read from the start-up
// scripts' text, and a layout built on them shows the same pictures and logs
// the same lines, for a damaged or missing one too, as a layout that decodes
// them itself; nothing is left waiting once the layout took its share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/asset_cache.h"
#include "framework/game_window_fixture.h"
#include "framework/startup_prefetch.h"
#include "platform/log.h"
#include "platform/render/image_prefetch.h"
#include "platform/render/texture.h"
#include "platform/window/draw.h"
#include "platform/window/image_window.h"
#include "platform/window/window_manager.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Reads the file in binary mode so that no bytes are changed on the way. A file that cannot be
// opened gives an empty string, which SetUp checks for before it builds anything on it.
std::string Fixture(const std::string& name) {
  std::ifstream in(fs::path(GARVO_TEST_DATA) / "images" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A sound is a string in either kind of quotes that begins with "audio/", so 'ui/audio/no' is left
// out. A built name is one directly followed by a table, with or without a space between; "= {",
// "({" and "3{" have no name there. Names come in the order first seen and once each, as the two
// TextEdit show.
TEST(StartupNamesIn, TakesSoundsUnderAudioAndWhatIsCalledWithATable) {
  const struct {
    std::string text;
    Names sounds, built;
  } cases[] = {
      {"M = 'audio/music/menu' s = { rollover = \"audio/sfx/over\" } x = 'ui/audio/no'", {"audio/music/menu", "audio/sfx/over"}, {}},
      {"return zuModalWindow{ TextEdit { name = 'e' }, Image{}, TextEdit{} }", {}, {"zuModalWindow", "TextEdit", "Image"}},
      {"t = {} f({ 1 }) x = 3{", {}, {}},
  };
  for (const auto& c : cases) {
    const tStartupNames got = StartupNamesIn(c.text);
    EXPECT_EQ(got.sounds, c.sounds) << c.text;
    EXPECT_EQ(got.built, c.built) << c.text;
  }
}

// A picture is a quoted string given to a plain image or normal key. Comparisons, fields set
// through a dot such as w.image, call arguments, comments and long-bracket strings do not count.
// Layouts are the names passed to DoModal. Both lists keep the order of first appearance and drop
// repeats, so 'ui/x' under two keys is listed once.
TEST(StartupNamesIn, TakesPicturesBuiltWithTheLayoutAndTheLayoutsNamed) {
  const struct {
    std::string text;
    Names pictures, layouts;
  } cases[] = {
      {"Image{ image = 'ui/back' } t = { image=\"ui/b\" }", {"ui/back", "ui/b"}, {}},
      // Only a button's normal picture is decoded when the layout is built.
      {"B = { normal = 'ui/n', rollover = 'ui/r', pressed = 'ui/p', on = 'ui/o' } mask = 'ui/m'", {"ui/n"}, {}},
      {"if image == 'ui/cmp' or image ~= 'ui/cmp2' then end", {}, {}},
      {"w.image = 'ui/later' x = 'ui/plain' f('ui/arg')", {}, {}},
      {"-- image = 'ui/comment'\nimage = [[ui/long]]", {}, {}},
      {"DoModal('scripts/a.lua') DoModal(\"scripts/b.lua\") DoModal('scripts/a.lua')", {}, {"scripts/a.lua", "scripts/b.lua"}},
      {"a = { image = 'ui/x' } b = { normal = 'ui/x' }", {"ui/x"}, {}},
  };
  for (const auto& c : cases) {
    const tStartupNames got = StartupNamesIn(c.text);
    EXPECT_EQ(got.pictures, c.pictures) << c.text;
    EXPECT_EQ(got.layouts, c.layouts) << c.text;
  }
}

// Sets up a small chain of start-up scripts with one picture for each outcome: whole, cut short,
// missing, and not needed yet. OpenFirst opens the first layout and records what came of it, so a
// run with prefetched pictures can be compared with one that decodes them itself.
class StartupPrefetchTest : public garvo_test::GameWindowTest {
 protected:
  void SetUp() override {
    engine::SetLogToStderr(false);  // damaged and missing pictures are logged on purpose
    const std::string png = Fixture("rgba.png"), jpg = Fixture("photo.jpg");
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpg.empty());
    content.Write("ui/back.jpg", jpg);
    content.Write("ui/button.png", png);
    content.Write("ui/button_over.png", png);
    // Half of the bytes gives a file that is found but cannot be decoded in full, unlike
    // 'ui/gone', for which no file is written at all.
    content.Write("ui/cut.png", png.substr(0, png.size() / 2));
    content.Write("cur/arrow.png", png);
    // scripts/none.lua is named first but not written, so the scan has to pass over it, take
    // scripts/first.lua and stop before scripts/later.lua.
    content.Write("scripts/front.lua",
                  "Buttons = { normal = 'ui/button', rollover = 'ui/button_over' }\n"
                  "return function() DoModal('scripts/none.lua') DoModal('scripts/first.lua') DoModal('scripts/later.lua') end\n");
    // This layout has a picture of its own, so a scan that went one layout too far would show up
    // as ui/later.png in the queue.
    content.Write("scripts/later.lua", "return zuModalWindow{ Image{ image = 'ui/later' } }");
    content.Write("ui/later.png", png);
    content.Write("scripts/first.lua",
                  "return zuModalWindow{ name = 'first', w = 800, h = 600,\n"
                  "  Image{ name = 'back', w = 800, h = 600, image = 'ui/back' },\n"
                  "  Image{ name = 'cut', w = 10, h = 10, image = 'ui/cut' },\n"
                  "  Image{ name = 'gone', w = 10, h = 10, image = 'ui/gone' },\n"
                  "  Button{ name = 'ok', w = 10, h = 10, images = Buttons } }\n");
    ASSERT_TRUE(StartGame());
    // OpenFirst opens first.lua directly and front.lua is not run, so the table its button refers
    // to has to be set here. It must match the one in front.lua, or the layout would want other
    // pictures than the scan found.
    ASSERT_TRUE(RunLua("Buttons = { normal = 'ui/button', rollover = 'ui/button_over' }"));
  }
  // The prefetch stops and the cache is emptied while the game still exists; the base class takes
  // that down last. The log switch is shared by the whole process, so it is turned on again for
  // the tests that follow.
  void TearDown() override {
    engine::StopImagePrefetch();
    tAssetCache::GetInstance().ClearAll();
    engine::SetLogToStderr(true);
    GameWindowTest::TearDown();
  }

  // What the layout shows and logs.
  struct Shown {
    std::vector<std::string> log;
    std::vector<std::vector<uint32_t>> pixels;  // per image window, empty when it has no picture
    bool operator==(const Shown&) const = default;
  };
  Shown OpenFirst() {
    // Emptied first, so that the log taken below holds the lines of this opening and two runs can
    // be compared line by line.
    engine::ClearRecentLog();
    Shown out;
    EXPECT_TRUE(OpenLayout("scripts/first.lua"));
    out.log = engine::RecentLog();
    for (const char* name : {"back", "cut", "gone"}) {
      auto* img = engine::WindowCast<engine::TImage>(wm->FindWindow(name));
      EXPECT_TRUE(img) << name;
      std::vector<uint32_t> px;
      if (img && img->GetTexture()) {
        const std::shared_ptr<engine::TTexture>& t = img->GetTexture();
        int pitch = 0;
        const uint32_t* p = t->Lock(engine::kLockRead, &pitch);
        EXPECT_TRUE(p) << name;
        // The pitch counts pixels, not bytes, since it is added to a uint32_t pointer. Copying the
        // width of each row leaves out padding, whose content could differ between two equal
        // pictures: with a width of 6 and a pitch of 8, two values a row are skipped.
        if (p)
          for (int y = 0; y < t->GetHeight(); ++y) px.insert(px.end(), p + y * pitch, p + y * pitch + t->GetWidth());
        t->Unlock();
      }
      // Added even when empty, so the index keeps its meaning: 0 is back, 1 is cut, 2 is gone.
      out.pixels.push_back(std::move(px));
    }
    // The modal is popped and a frame run before the images are cleared, so the layout is off the
    // stack by then.
    wm->DoPopModal(wm->GetTopModal());
    Frames(1);
    engine::ClearWindowImages();  // the next open decodes again
    return out;
  }
};

TEST_F(StartupPrefetchTest, TheFirstLayoutShowsAndReportsWhatItWouldDecodingItself) {
  // Taken before anything is prefetched, so this is the result of the layout decoding its own
  // pictures. Both later rounds are measured against it.
  const Shown plain = OpenFirst();
  ASSERT_EQ(plain.pixels.size(), 3u);
  EXPECT_FALSE(plain.pixels[0].empty());
  EXPECT_TRUE(plain.pixels[2].empty());
  // Equal logs would prove little if neither run had reported anything, so both bad pictures must
  // appear in the plain run first.
  bool cutReported = false, goneReported = false;
  for (const std::string& line : plain.log) {
    cutReported |= line.find("ui/cut") != std::string::npos;
    goneReported |= line.find("ui/gone") != std::string::npos;
  }
  ASSERT_TRUE(cutReported && goneReported) << "the fixture must provoke both reports";

  // The first round opens the layout right after queueing, when pictures may still be decoding;
  // the second waits until they are done. The result has to be the same either way.
  for (bool finished : {false, true}) {
    SCOPED_TRACE(finished ? "taken finished" : "taken at once");
    // The four are the pointer, the button's normal picture, back and cut. The damaged file counts
    // because it exists; ui/gone has no file and is not queued.
    EXPECT_EQ(PrefetchStartupPictures("scripts/front.lua", "cur/arrow"), 4);
    for (const char* file : {"cur/arrow.png", "ui/button.png", "ui/back.jpg", "ui/cut.png"})
      EXPECT_TRUE(engine::IsImagePrefetched(file)) << file;
    EXPECT_FALSE(engine::IsImagePrefetched("ui/button_over.png")) << "decoded when first shown, not with the layout";
    EXPECT_FALSE(engine::IsImagePrefetched("ui/later.png")) << "only the first layout that exists";
    EXPECT_EQ(engine::PrefetchedImageCount(), 4u);
    if (finished) engine::FinishPrefetchedImages();
    EXPECT_EQ(OpenFirst(), plain);
    EXPECT_EQ(engine::PrefetchedImageCount(), 1u) << "only the pointer's picture is left";
    // Drops the pointer's picture, which the layout does not use, so the next round counts from
    // zero again.
    engine::DropPrefetchedImages();
  }
}

TEST_F(StartupPrefetchTest, OnItsThreadItQueuesTheSameAndAnswersBothTextsNames) {
  content.Write("scripts/first.lua", "Music = 'audio/music/menu'\n"
                                     "return zuModalWindow{ TextEdit{ name = 'e' }, Image{ image = 'ui/back' },\n"
                                     "  Image{ image = 'ui/button' } }\n");
  tStartupNames direct;
  // The three are the pointer, ui/button and ui/back. ui/button is named in both scripts but
  // queued once, and it comes first in the list because front.lua is read before first.lua. The
  // pointer's picture counts in the number but is not in the names.
  const int queued = PrefetchStartupPictures("scripts/front.lua", "cur/arrow", &direct);
  EXPECT_EQ(queued, 3);
  EXPECT_EQ(direct.pictures, (Names{"ui/button", "ui/back"}));
  EXPECT_EQ(direct.sounds, Names{"audio/music/menu"});
  EXPECT_EQ(direct.built, (Names{"zuModalWindow", "TextEdit", "Image"}));
  engine::DropPrefetchedImages();

  // What runs before and after the scan on its thread sees none and all of its pictures queued.
  size_t before = 99, after = 0;
  StartStartupPrefetch(
      "scripts/front.lua", "cur/arrow", [&] { before = engine::PrefetchedImageCount(); },
      [&] { after = engine::PrefetchedImageCount(); });
  // The callbacks write to locals of this test, so before and after may be read, and the function
  // left, after this call and not sooner.
  const tStartupNames ahead = FinishStartupPrefetch();
  EXPECT_EQ(before, 0u);
  EXPECT_EQ(after, 3u);
  EXPECT_EQ(ahead.pictures, direct.pictures);
  EXPECT_EQ(ahead.sounds, direct.sounds);
  EXPECT_EQ(ahead.built, direct.built);
  EXPECT_EQ(ahead.layouts, direct.layouts);
  EXPECT_EQ(engine::PrefetchedImageCount(), 3u);
  for (const char* file : {"cur/arrow.png", "ui/button.png", "ui/back.jpg"})
    EXPECT_TRUE(engine::IsImagePrefetched(file)) << file;
  EXPECT_TRUE(FinishStartupPrefetch().pictures.empty()) << "answered once";
}

// With no script to read there are no names to follow, but the pointer's picture is still queued.
// The count stays at 1 after the second call, so that call neither adds to the queue nor drops
// what the first one put there.
TEST_F(StartupPrefetchTest, NoFrontEndScriptQueuesOnlyThePointer) {
  EXPECT_EQ(PrefetchStartupPictures("scripts/missing.lua", "cur/arrow"), 1);
  EXPECT_EQ(PrefetchStartupPictures("scripts/missing.lua", ""), 0);
  EXPECT_EQ(engine::PrefetchedImageCount(), 1u);
}

}  // namespace
