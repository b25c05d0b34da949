// Movies: a film that plays to its end, one ended by the player, one missing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/fx/flash_host.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/sound/sound_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::TFlashHost;

// Reads the whole file in binary mode, so the sound bytes reach the content folder unchanged. A
// file that cannot be opened gives an empty string, not a failure at this point.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(GARVO_TEST_DATA) + "/sound/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The movie the hook asks about; while this is null the hook records nothing. The movies are
// locals of the test body, so the pointer must be cleared before anything can use it after they
// are gone.
TFlashHost* g_host = nullptr;
std::vector<bool> g_playingAtHook;  // what the hook saw for each key or button event
bool Hook(const engine::TEvent& e) {
  if (g_host && e.type != engine::kEventMouseMove) g_playingAtHook.push_back(g_host->IsPlaying());
  return true;
}

class FlashHostTest : public garvo_test::EngineTest {
 protected:
  void SetUp() override {
    // An 8x4 sheet: the left half red (frame a), the right half blue (frame b).
    std::filesystem::create_directories(content.path() / "movies");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 4, 4}, right{4, 0, 4, 4};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, (content.path() / "movies/sheet.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    // Both films cut the same two 4x4 frames from the sheet. At 100 ms a frame, one pass over "a
    // b" takes 200 ms; only the loop attribute and the sound file differ between them.
    const char* frames = R"(<frame name="a" x="0" y="0" w="4" h="4"/><frame name="b" x="4" y="0" w="4" h="4"/>)";
    content.Write("movies/intro.xml", std::string("<animation image=\"movies/sheet\">") + frames +
                                          "<anim name=\"film\" ms=\"100\" loop=\"0\" frames=\"a b\"/></animation>");
    content.Write("movies/intro.ogg", Fixture("music.ogg"));  // 2 s: longer than the film
    content.Write("movies/loop.xml", std::string("<animation image=\"movies/sheet\">") + frames +
                                         "<anim name=\"film\" ms=\"100\" loop=\"1\" frames=\"a b\"/></animation>");
    content.Write("movies/loop.ogg", Fixture("tone.ogg"));  // 1 s
    // Cut off inside an attribute, so it cannot be parsed as XML.
    content.Write("movies/broken.xml", "<animation><frame name=");
    g_playingAtHook.clear();
    engine::EngineCallbacks cb;
    cb.hook = Hook;
    ASSERT_TRUE(Start(cb));
    engine::SetLogToStderr(false);
    // Drops what the engine logged while starting, so that a test meets only lines of its own.
    engine::ClearRecentLog();
  }
  void TearDown() override {
    // A failed ASSERT leaves the test body before it clears g_host, which then points to a
    // destroyed local. Clearing it before the base class tears down keeps a late hook call from
    // using it.
    g_host = nullptr;
    engine::SetLogToStderr(true);
    EngineTest::TearDown();
  }
  // Returns the first three bytes and drops the fourth. A failed read is reported here, so a black
  // result cannot pass only because the buffer started at zero.
  static std::array<int, 3> Pixel(int x, int y) {
    unsigned char c[4] = {};
    EXPECT_TRUE(engine::ReadPixel(x, y, c));
    return {c[0], c[1], c[2]};
  }
};

TEST_F(FlashHostTest, AFilmPlaysFullScreenToItsEndWithItsSound) {
  TFlashHost movie("intro");
  ASSERT_TRUE(movie.Start(0, 1, 1));
  EXPECT_TRUE(movie.IsPlaying());
  auto* sound = engine::TSoundManager::GetInstance();
  Frames(1);                    // 20 ms in: frame a, stretched over the screen
  EXPECT_EQ(Pixel(10, 10), (std::array<int, 3>{255, 0, 0}));
  // A frame is only 4x4 pixels, so red at two points this far apart shows that it was scaled up.
  EXPECT_EQ(Pixel(790, 590), (std::array<int, 3>{255, 0, 0}));
  Frames(5);                    // 120 ms: frame b
  // Six frames of 20 ms make 120 ms, and 120 / 100 is index 1, the second frame.
  EXPECT_EQ(movie.GetFrameIndex(), 1);
  EXPECT_EQ(Pixel(400, 300), (std::array<int, 3>{0, 0, 255}));
  ASSERT_EQ(sound->Log().size(), 1u);
  EXPECT_EQ(sound->Log()[0].name, "movies/intro.ogg");
  // A stop of -1 means that the sound has not been stopped. The sound outlasts the film, so a
  // change at 200 ms can only come from the film's end.
  EXPECT_EQ(sound->Log()[0].stop, -1);
  Frames(3);                    // 180 ms
  EXPECT_TRUE(movie.IsPlaying());
  Frames(1);                    // 200 ms: the film is over
  EXPECT_FALSE(movie.IsPlaying());
  EXPECT_EQ(movie.GetFrameIndex(), -1);
  EXPECT_NE(sound->Log()[0].stop, -1);  // its sound stops with it
  Frames(1);
  EXPECT_EQ(Pixel(400, 300), (std::array<int, 3>{0, 0, 0}));  // nothing drawn any more
}

TEST_F(FlashHostTest, ALoopingFilmRunsUntilItsSoundEnds) {
  TFlashHost movie("loop");
  ASSERT_TRUE(movie.Start());
  // The game pauses every sound group under a movie; the film's own sound plays on.
  engine::TSoundManager::GetInstance()->PauseGroup(true, -1);
  Frames(49);  // 980 ms
  EXPECT_TRUE(movie.IsPlaying());
  // 980 / 100 is 9 and 9 % 2 is 1, so frame b is showing in the fifth pass.
  EXPECT_EQ(movie.GetFrameIndex(), (980 / 100) % 2);
  // Now at 1020 ms, just past the 1 s sound. The film would loop for ever, so the end of its sound
  // is what finishes it.
  Frames(2);
  EXPECT_FALSE(movie.IsPlaying());
}

TEST_F(FlashHostTest, EscapeOrAClickEndsItBeforeTheHookSeesTheEvent) {
  struct Case {
    const char* what;
    int type, code;
    bool ends;
  };
  // The rows that must not end the film differ in one respect from those that do: another key
  // code, the release instead of the press, a move instead of a button.
  const Case cases[] = {
      {"escape", engine::kEventKeyDown, engine::kKeyEscape, true},
      {"left click", engine::kEventLeftDown, 0, true},
      {"right click", engine::kEventExtendedMouse, 1, true},
      {"another key", engine::kEventKeyDown, 'a', false},
      {"escape released", engine::kEventKeyUp, engine::kKeyEscape, false},
      {"a move", engine::kEventMouseMove, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFlashHost movie("loop");
    g_host = &movie;
    g_playingAtHook.clear();
    ASSERT_TRUE(movie.Start());
    engine::TEvent e;
    e.type = c.type;
    e.code = c.code;
    engine::TPlatform::GetInstance()->InjectEvent(e);
    Frames(1);
    EXPECT_EQ(movie.IsPlaying(), !c.ends);
    if (c.type != engine::kEventMouseMove) {
      // Exactly one record is needed before its value is read: the event must still reach the hook
      // when it has ended the film, and must not arrive twice.
      ASSERT_EQ(g_playingAtHook.size(), 1u);
      EXPECT_EQ(g_playingAtHook[0], !c.ends);
    }
    // Cleared while the movie still exists, because it is destroyed at the end of this pass of the
    // loop.
    g_host = nullptr;
  }
}

TEST_F(FlashHostTest, AMissingOrBrokenMovieIsOverAtOnceWithOneLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"nothere", "movies/nothere.xml"},
      {"broken", "movies/broken.xml"},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    engine::ClearRecentLog();
    TFlashHost movie(name);
    EXPECT_FALSE(movie.Start(0, 1, 1));
    EXPECT_FALSE(movie.IsPlaying());
    ASSERT_EQ(engine::RecentLog().size(), 1u);
    EXPECT_NE(engine::RecentLog()[0].find(file), std::string::npos) << engine::RecentLog()[0];
    // A frame is run after the failed start to show that nothing of the movie gets drawn.
    Frames(1);
    EXPECT_EQ(Pixel(400, 300), (std::array<int, 3>{0, 0, 0}));
  }
}

}  // namespace
