// The game's sound manager: line durations, voice files and the voice switch,
// the completion records on the virtual clock, music that is already playing,
// the cache, and the script methods of "sfx".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/game_window_fixture.h"
#include "framework/lua_state.h"
#include "framework/sfx_manager.h"
#include "framework/shutdown.h"
#include "platform/config.h"
#include "platform/script.h"
#include "platform/sound/sound_manager.h"
#include "platform/window/window_manager.h"
#include "framework/game_clocks.h"

namespace {

TEST(VoiceLineDuration, WorkedNumbers) {
  struct Case {
    const char* text;
    float slow, fast;
  } cases[] = {
      {"Hello there, sailor!", 4.4f, 1.32f},  // 3 words, 2 marks
      {"", 3.0f, 0.9f},
      {"Hi...hello", 4.6f, 1.38f},           // 2 words, 3 marks
      {"  one\ttwo\nthree  ", 3.2f, 0.96f},  // tabs and line breaks are word characters: one word
      {" one two  three ", 3.6f, 1.08f},
      {"caf\xc3\xa9 au lait", 3.6f, 1.08f},  // a two-byte letter is one character
      {"?!,.", 4.6f, 1.38f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(VoiceLineDuration(c.text, 0.0f), c.slow, 1e-5) << c.text;
    EXPECT_NEAR(VoiceLineDuration(c.text, 1.0f), c.fast, 1e-5) << c.text;
  }
  EXPECT_NEAR(VoiceLineDuration("Hello there, sailor!", 0.5f), 2.86f, 1e-5);
}

// The profile's part comes through its interface; with none connected lines
// are timed at the slowest speed and a scale goes nowhere.
TEST(SFXProfile, TalkSpeedAndVoiceScaleComeFromTheConnectedProfile) {
  struct FakeProfile final : tSFXProfile {
    float TalkSpeed() const override { return 1.0f; }
    void SetBGVoxVolumeScale(float scale) const override { scales.push_back(scale); }
    mutable std::vector<float> scales;
  } profile;
  ConnectSFXProfile(&profile);
  EXPECT_NEAR(VoiceLineDuration("Hello there, sailor!"), 1.32f, 1e-5);
  tSFXManager sfx;
  sfx.AdjustBGVoxVolume(0.25f);
  EXPECT_EQ(profile.scales, std::vector<float>{0.25f});
  ConnectSFXProfile(nullptr);
  EXPECT_NEAR(VoiceLineDuration("Hello there, sailor!"), 4.4f, 1e-5);
  sfx.AdjustBGVoxVolume(0.5f);
  EXPECT_EQ(profile.scales, std::vector<float>{0.25f});
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(GARVO_TEST_DATA) + "/sound/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SFXManagerTest : public garvo_test::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    content.Write("audio/vox/hello.ogg", Fixture("voice.ogg"));  // 1.56 s
    content.Write("audio/vox/bye.spx", Fixture("tone.spx"));     // 1.0 s
    content.Write("audio/music/theme.ogg", Fixture("music.ogg"));  // 2.0 s
    WriteWav("audio/sfx/click.wav", 100);
    engine::RegisterSpeexSoundSource();
  }
  void TearDown() override {
    GameWindowTest::TearDown();
    ClearShuttingDownForTests();
  }
  int Now() { return GetGameClock()->GetTime(); }
  // Frames until cond holds (at most n); answers whether it did.
  template <class F>
  bool Until(F cond, int n = 300) {
    for (int i = 0; i < n; ++i) {
      if (cond()) return true;
      if (!Frames(1)) return false;
    }
    return cond();
  }
  const std::deque<engine::TSoundLogEntry>& Log() { return engine::TSoundManager::GetInstance()->Log(); }
  tSFXManager& sfx() { return *tSFXManager::GetInstance(); }
};

TEST_F(SFXManagerTest, VoiceLineIsDoneWhenItEndsAndTimedByItsLength) {
  ASSERT_TRUE(StartGame());
  int t0 = Now();
  sfx().PlayVox("hello", "Hello there, sailor!");
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].group, engine::kGroupVoice);
  EXPECT_NE(Log()[0].name.find("audio/vox/hello.ogg"), std::string::npos);
  EXPECT_FALSE(sfx().IsVoxDone());
  EXPECT_NEAR(sfx().VoxRecord().quiteDoneTime, t0 + 1564, 2);
  EXPECT_FALSE(sfx().IsVoxQuiteDone());
  ASSERT_TRUE(Until([&] { return sfx().IsVoxDone(); }));
  EXPECT_GE(Now() - t0, 1500);
  EXPECT_TRUE(Until([&] { return sfx().IsVoxQuiteDone(); }, 10));

  // An ".spx" line when there is no ".ogg"; the background voice has its own record.
  sfx().PlayBGVox("bye", "Bye");
  EXPECT_NE(Log().back().name.find("audio/vox/bye.spx"), std::string::npos);
  EXPECT_EQ(Log().back().group, engine::kGroupBackgroundVoice);
  EXPECT_FALSE(sfx().IsBGVoxDone());
  EXPECT_TRUE(sfx().IsVoxDone());
}

TEST_F(SFXManagerTest, LineWithoutFileOrWithVoiceOffIsDoneAtOnceAndTimedByItsText) {
  ASSERT_TRUE(StartGame());
  for (bool voiceOff : {false, true}) {
    SCOPED_TRACE(voiceOff ? "voice off" : "no file");
    engine::SetConfig("voiceoveractive", voiceOff ? "0" : "1");
    ClearSounds();
    int t0 = Now();
    sfx().PlayVox(voiceOff ? "hello" : "nobody", "Hello there, sailor!");
    EXPECT_TRUE(Log().empty());  // nothing played, even though "hello" has a file
    EXPECT_TRUE(sfx().IsVoxDone());
    EXPECT_EQ(sfx().VoxRecord().quiteDoneTime, t0 + 4400);
    EXPECT_FALSE(sfx().IsVoxQuiteDone());
  }
  // A paused game clock holds the timed end back.
  GetGameClock()->Pause();
  ASSERT_TRUE(Frames(300));
  EXPECT_FALSE(sfx().IsVoxQuiteDone());
  GetGameClock()->Start();
  EXPECT_TRUE(Until([&] { return sfx().IsVoxQuiteDone(); }, 300));
}

TEST_F(SFXManagerTest, OnlyTheTrackedInstanceMarksItsRecordDone) {
  ASSERT_TRUE(StartGame());
  tVoxCompletion record;
  auto sound = tSFXManager::LoadSound("audio/sfx/click", 0);
  ASSERT_NE(sound, nullptr);
  auto older = sound->Play(false, 0);
  auto newer = sound->Play(false, 0);
  record.Reset();
  record.Track(newer);
  record.OnSoundEvent(older, engine::kSoundEventEnded);
  EXPECT_FALSE(record.done);
  record.OnSoundEvent(newer, engine::kSoundEventEnded);
  EXPECT_TRUE(record.done);

  // A line cut off by the next one never reports; the next one does, at its own end.
  sfx().PlayVox("hello", "");
  ASSERT_TRUE(Frames(5));
  sfx().PlayVox("bye", "");
  EXPECT_FALSE(sfx().IsVoxDone());
  int t0 = Now();
  ASSERT_TRUE(Until([&] { return sfx().IsVoxDone(); }));
  EXPECT_GE(Now() - t0, 900);  // bye's second, not what was left of hello
  const engine::TSoundLogEntry& hello = Log()[Log().size() - 2];
  EXPECT_NE(hello.name.find("hello"), std::string::npos);
  EXPECT_TRUE(hello.stop >= 0 && !hello.ended);
}

TEST_F(SFXManagerTest, SetMusicWithTheSameNamePlaysOnAndResetsTheRecord) {
  ASSERT_TRUE(StartGame());
  sfx().SetMusic("audio/music/theme", false);
  EXPECT_EQ(sfx().GetMusicName(), "audio/music/theme");
  ASSERT_TRUE(Frames(20));
  sfx().SetMusic("audio/music/theme", false);
  EXPECT_EQ(Log().size(), 1u);  // not restarted
  EXPECT_FALSE(sfx().IsMusicDone());
  EXPECT_EQ(sfx().MusicRecord().quiteDoneTime, -1);
  ASSERT_TRUE(Until([&] { return sfx().IsMusicDone(); }));  // the playing piece ended
  ASSERT_TRUE(Frames(20));
  EXPECT_FALSE(sfx().IsMusicQuiteDone());  // no timed end until a piece starts again

  sfx().PlayMusic("audio/music/theme", true);  // always restarts
  EXPECT_EQ(Log().size(), 2u);
  EXPECT_FALSE(sfx().IsMusicDone());
  EXPECT_GT(sfx().MusicRecord().quiteDoneTime, 0);
  sfx().SetMusic("audio/music/theme", true);
  ASSERT_TRUE(Frames(150));
  EXPECT_FALSE(sfx().IsMusicDone());  // a looping piece never ends

  int t0 = Now();
  sfx().SetMusic("audio/music/missing", false);  // cannot load: finished, timed 2 s on
  EXPECT_TRUE(sfx().IsMusicDone());
  EXPECT_EQ(sfx().MusicRecord().quiteDoneTime, t0 + 2000);
  EXPECT_TRUE(Log()[1].stop >= 0);  // the old piece was killed
}

TEST_F(SFXManagerTest, CacheStopsRepeatsKeepsCallersNamesAndFlushesSpeexLines) {
  ASSERT_TRUE(StartGame());
  sfx().PlaySFX("audio/sfx/click", false);
  sfx().PlaySFX("audio/sfx/click", false);
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_GE(Log()[0].stop, 0);  // the first stopped before the second began
  EXPECT_EQ(Log()[1].stop, -1);

  sfx().PlaySFX("audio/sfx/click?volume=1", false);  // options: ",group=0" goes after them
  EXPECT_TRUE(sfx().IsCached("audio/sfx/click?volume=1"));
  EXPECT_EQ(Log().back().group, engine::kGroupEffects);

  sfx().PlayVox("hello", "");
  sfx().PlayVox("bye", "");
  EXPECT_TRUE(sfx().IsCached("audio/vox/hello.ogg"));
  EXPECT_TRUE(sfx().IsCached("audio/vox/bye.spx"));
  sfx().FlushVoxCache();
  EXPECT_TRUE(sfx().IsCached("audio/vox/hello.ogg"));
  EXPECT_FALSE(sfx().IsCached("audio/vox/bye.spx"));

  sfx().PlaySFX("audio/sfx/none", false);  // cannot load: nothing cached
  EXPECT_FALSE(sfx().IsCached("audio/sfx/none"));
  sfx().KillSingle("audio/vox/hello.ogg");
  sfx().KillSingle("never/played");
  EXPECT_GE(Log()[Log().size() - 2].stop, 0);
}

TEST_F(SFXManagerTest, PauseKillAndScriptMethods) {
  ASSERT_TRUE(StartGame());
  zuLuaState L(wm->GetScript()->GetLuaState());
  SetSFXGlobal(L);
  ASSERT_TRUE(RunLua("sfx:SetMusic('audio/music/theme', true); sfx:SetMenuMusic('audio/music/theme', true);"
                     " sfx:PlaySFX('audio/sfx/click', true); sfx:PlayVox('hello', 'Hi'); sfx:PlayBGVox('bye', 'Bye')"));
  EXPECT_EQ(sfx().GetMusicName(), "audio/music/theme");
  EXPECT_EQ(sfx().GetMenuMusicName(), "audio/music/theme");
  EXPECT_EQ(engine::TSoundManager::GetInstance()->PlayingCount(), 4u);  // one theme in two groups: the cached one restarted
  sfx().PauseAll();
  ASSERT_TRUE(Frames(200));
  EXPECT_FALSE(sfx().IsVoxDone());  // paused lines do not end
  sfx().ResumeAll();
  ASSERT_TRUE(RunLua("sfx:KillAll()"));
  EXPECT_EQ(engine::TSoundManager::GetInstance()->PlayingCount(), 0u);
  EXPECT_EQ(sfx().GetMusicName(), "");
  EXPECT_EQ(sfx().GetMenuMusicName(), "");
  for (const char* m : {"KillVox", "KillBGVox", "KillSFX", "KillMusic", "KillMenuMusic", "KillSingle", "PlayMusic",
                        "PlayMenuMusic", "AdjustBGVoxVolume"}) {
    ASSERT_TRUE(RunLua(std::string("assert(type(sfx.") + m + ") == 'function')")) << m;
  }
  size_t dialogs = wm->GetDialogLog().size();
  ASSERT_TRUE(RunLua("sfx.PlaySFX('audio/sfx/click')"));  // no receiver: reported, nothing plays
  EXPECT_EQ(wm->GetDialogLog().size(), dialogs + 1);
  EXPECT_EQ(engine::TSoundManager::GetInstance()->PlayingCount(), 0u);
}

TEST_F(SFXManagerTest, NotMadeAgainAfterShutdown) {
  ASSERT_TRUE(StartGame());
  sfx().PlaySFX("audio/sfx/click", false);
  SetShuttingDown();
  DestroySFXManager();
  EXPECT_EQ(tSFXManager::Peek(), nullptr);
  EXPECT_EQ(tSFXManager::GetInstance(), nullptr);
  ASSERT_TRUE(Frames(10));  // the sound ends with no manager behind it
}

}  // namespace
