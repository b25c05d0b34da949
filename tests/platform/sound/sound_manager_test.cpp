// The sound manager on the silent backend, in the real engine loop (headless):
// groups, volumes, pauses, completions and the sound log.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/render/asset_map.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_manager.h"
#include "platform/sound/sound_prefetch.h"
#include "support/engine_fixture.h"

namespace {

using engine::TSound;
using engine::TSoundInstance;
using engine::TSoundManager;

// Empty when the file cannot be opened. SetUp writes these bytes under the names the tests load.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(GARVO_TEST_DATA) + "/sound/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// What happened in which frame, in order: the update callback, completions, the draw callback.
std::vector<std::string> g_events;
// Counts update callbacks. Completions and draws reuse the number, so everything logged in one
// frame carries the same one.
int g_frame = 0;
bool Update(float) {
  ++g_frame;
  g_events.push_back("update " + std::to_string(g_frame));
  return true;
}
bool Draw() {
  g_events.push_back("draw " + std::to_string(g_frame));
  return true;
}

// Keeps the number of completions and the details of the last one. Tests set it on an instance
// after Play, which loses nothing because an end is only delivered while a frame runs.
class Recorder : public engine::TSoundCallBack {
 public:
  void OnSoundEvent(std::shared_ptr<TSoundInstance> instance, int event) override {
    ++calls;
    lastEvent = event;
    lastTime = engine::GetPlatformTimeMs();
    thread = std::this_thread::get_id();
    g_events.push_back("done " + std::to_string(g_frame));
    // Called last, after the record is complete, so a test can act on the manager or other
    // instances from inside a completion.
    if (then) then(instance);
  }
  int calls = 0;
  int lastEvent = -1;
  int64_t lastTime = -1;
  std::thread::id thread;
  std::function<void(std::shared_ptr<TSoundInstance>)> then;
};

class SoundTest : public garvo_test::EngineTest {
 protected:
  // Files, Speex and log settings are prepared before the engine starts. The event list and frame
  // counter are globals shared by all tests, so they are reset here.
  void SetUp() override {
    content.Write("audio/sfx/click.wav", Fixture("click.wav"));      // 0.25 s
    content.Write("audio/music/theme.ogg", Fixture("music.ogg"));    // 2 s
    content.Write("audio/vox/hello.spx", Fixture("voice.spx"));
    content.Write("audio/vox/tone.ogg", Fixture("tone.ogg"));        // 1 s
    content.Write("audio/vox/tone.spx", Fixture("tone.spx"));
    // Only the first 900 bytes of the Speex file: it is found by name but must be refused when
    // decoded.
    content.Write("audio/vox/cut.spx", Fixture("voice.spx").substr(0, 900));
    g_events.clear();
    g_frame = 0;
    engine::RegisterSpeexSoundSource();
    engine::ClearRecentLog();
    engine::SetLogToStderr(false);
    engine::EngineCallbacks cb;
    cb.update = Update;
    cb.draw = Draw;
    ASSERT_TRUE(Start(cb));
    manager = TSoundManager::GetInstance();
    ASSERT_NE(manager, nullptr);
  }
  // The engine goes down while Speex is still registered; after that the process-wide settings are
  // put back for other tests.
  void TearDown() override {
    EngineTest::TearDown();
    engine::SetLogToStderr(true);
    engine::UnregisterSpeexSoundSource();
  }
  // Frames until the callback has fired (at most n); the frames it took.
  int FramesUntil(const Recorder& r, int n) {
    // Runs one frame at a time so that the result is the exact frame of the completion. A recorder
    // that had already fired would give 1; -1 means it never did.
    for (int i = 1; i <= n; ++i) {
      Frames(1);
      if (r.calls) return i;
    }
    return -1;
  }
  // Borrowed from the engine: usable from Start until Stop, after which GetInstance returns null.
  TSoundManager* manager = nullptr;
};

// The tests below need this: they count frames to a sound's end, which follows the engine's clock
// here and not an audio device.
TEST_F(SoundTest, HeadlessRunsUseTheSilentBackend) { EXPECT_TRUE(manager->IsNullBackend()); }

TEST_F(SoundTest, CompletionComesAtTheEndOnTheMainThreadAfterUpdate) {
  auto s = TSound::Get("audio/sfx/click");
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->GetLength(), 0.25, 0.001);
  Recorder r;
  int64_t t0 = engine::GetPlatformTimeMs();
  auto inst = s->Play(false, 0);
  ASSERT_TRUE(inst);
  inst->SetCallBack(&r);
  // 250 ms at 20 ms a frame: the frame whose clock reaches t0 + 260 is the first past the end.
  EXPECT_EQ(FramesUntil(r, 50), 13);
  // The end is noticed in the first frame at or past it, so it can be late by less than one 20 ms
  // frame: here at 260 ms.
  EXPECT_GE(r.lastTime, t0 + 250);
  EXPECT_LT(r.lastTime, t0 + 250 + 20);
  EXPECT_EQ(r.lastEvent, engine::kSoundEventEnded);
  EXPECT_EQ(r.thread, std::this_thread::get_id());
  EXPECT_TRUE(inst->HasEnded());
  EXPECT_FALSE(inst->IsPlaying());
  // In its frame: after the update callback, before the draw.
  auto done = std::find(g_events.begin(), g_events.end(), "done " + std::to_string(g_frame));
  ASSERT_NE(done, g_events.end());
  // Looking at both neighbours is possible because Frames runs whole frames, so an update precedes
  // and a draw follows. It also shows that nothing else was logged between them.
  EXPECT_EQ(*(done - 1), "update " + std::to_string(g_frame));
  EXPECT_EQ(*(done + 1), "draw " + std::to_string(g_frame));
  // Further frames must not report the same end again.
  Frames(5);
  EXPECT_EQ(r.calls, 1);
}

TEST_F(SoundTest, StoppedKilledAndLoopingInstancesNeverComplete) {
  auto click = TSound::Get("audio/sfx/click?group=0");
  auto theme = TSound::Get("audio/music/theme?group=1");
  ASSERT_TRUE(click && theme);
  Recorder stopped, killed, looping, bySound1, bySound2;
  auto a = click->Play();
  a->SetCallBack(&stopped);
  auto b = theme->Play();
  b->SetCallBack(&killed);
  auto c = TSound::Get("audio/vox/tone?group=3")->Play(true, 0);
  c->SetCallBack(&looping);
  // Two more instances of the sound that a already plays, to tell stopping one instance from
  // stopping the sound.
  auto d1 = click->Play();
  auto d2 = click->Play();
  d1->SetCallBack(&bySound1);
  d2->SetCallBack(&bySound2);
  Frames(2);
  a->Stop();
  manager->KillGroup(1);
  // Stopping a and killing group 1 must leave the other group 0 instances alone; click counts as
  // playing while one of its instances does.
  EXPECT_TRUE(d1->IsPlaying() && d2->IsPlaying() && click->IsPlaying());
  click->Stop();  // every instance of the sound
  EXPECT_FALSE(d1->IsPlaying() || d2->IsPlaying() || click->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
  Frames(200);  // 4 s: all of them would have ended by now
  EXPECT_EQ(stopped.calls + killed.calls + bySound1.calls + bySound2.calls, 0);
  EXPECT_EQ(looping.calls, 0);
  EXPECT_TRUE(c->IsPlaying());
}

TEST_F(SoundTest, AnEndStoppedByAnEarlierCallbackInTheSameFrameIsDropped) {
  auto s = TSound::Get("audio/sfx/click");
  Recorder first, second;
  auto a = s->Play();
  // The explicit extension gives a different name for the same file. Both sounds start in the same
  // frame and last equally long, so their ends fall in one frame, with a's handled first.
  auto b = TSound::Get("audio/sfx/click.wav")->Play();  // a second sound object, same length
  a->SetCallBack(&first);
  b->SetCallBack(&second);
  // Stops b after its time has run out but before its own end is delivered.
  first.then = [&](std::shared_ptr<TSoundInstance>) { b->Stop(); };
  EXPECT_GT(FramesUntil(first, 50), 0);
  Frames(3);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
  const auto& log = manager->Log();
  // Entries are in start order. The second is logged as stopped, not ended, in line with its
  // callback never having run.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].ended);
  EXPECT_FALSE(log[1].ended);
}

TEST_F(SoundTest, ACallBackDestroyedBeforeTheEndIsNotCalled) {
  auto inst = TSound::Get("audio/sfx/click")->Play();
  {
    // Leaves scope while the sound still plays; its destruction must detach it from the instance,
    // as the null below shows.
    Recorder gone;
    inst->SetCallBack(&gone);
  }
  EXPECT_EQ(inst->GetCallBack(), nullptr);
  // 400 ms, well past the 250 ms sound: it still runs to its end with nobody to tell.
  Frames(20);
  EXPECT_TRUE(inst->HasEnded());
}

// The volume read from an instance is its own level times its group's times the master: 1 x 0.5 x
// 0.5 = 0.25 for the music. No frame is run in between, so changes apply at once.
TEST_F(SoundTest, GroupAndMasterVolumesReachPlayingInstances) {
  auto fx = TSound::Get("audio/sfx/click?group=0")->Play(true, 0);
  auto music = TSound::Get("audio/music/theme?group=1")->Play(true, 0);
  EXPECT_FLOAT_EQ(fx->GetVolume(), 1.0f);
  manager->SetGroupVolume(1, 0.5f);
  EXPECT_FLOAT_EQ(music->GetVolume(), 0.5f);
  EXPECT_FLOAT_EQ(fx->GetVolume(), 1.0f);
  manager->SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(music->GetVolume(), 0.25f);
  EXPECT_FLOAT_EQ(fx->GetVolume(), 0.5f);
  // New instances start at the current levels; out-of-range values are clamped.
  manager->SetGroupVolume(3, 7.0f);
  EXPECT_FLOAT_EQ(manager->GetGroupVolume(3), 1.0f);
  auto vox = TSound::Get("audio/vox/tone?group=3")->Play();
  // Group 3 was clamped from 7 to 1, so only the master level of 0.5 is left.
  EXPECT_FLOAT_EQ(vox->GetVolume(), 0.5f);
  manager->SetMasterVolume(0.0f);
  EXPECT_FLOAT_EQ(vox->GetVolume(), 0.0f);
  // A volume that is no number is silence, not a NaN handed to every voice.
  manager->SetMasterVolume(1.0f);
  manager->SetGroupVolume(1, std::nanf(""));
  // A NaN equals nothing, itself included, so comparing with 0 also rules out a NaN that was kept.
  EXPECT_EQ(manager->GetGroupVolume(1), 0.0f);
  EXPECT_EQ(music->GetVolume(), 0.0f);
  manager->SetMasterVolume(std::nanf(""));
  // Group 3 is still at 1, so this silence comes from the master level alone.
  EXPECT_EQ(vox->GetVolume(), 0.0f);
}

TEST_F(SoundTest, APausedGroupHoldsItsTimeAndOthersGoOn) {
  auto music = TSound::Get("audio/vox/tone?group=1");  // 1 s
  auto fx = TSound::Get("audio/sfx/click?group=0");   // 0.25 s
  Recorder musicDone, fxDone;
  auto m = music->Play();
  m->SetCallBack(&musicDone);
  int64_t t0 = engine::GetPlatformTimeMs();
  Frames(10);                      // 200 ms played
  // Pauses group 1 only, with 800 ms of its sound left.
  manager->PauseGroup(true, 1);
  EXPECT_TRUE(m->IsPaused());
  // Started during the pause but in group 0, so it must run normally.
  auto f = fx->Play();
  f->SetCallBack(&fxDone);
  Frames(50);                      // 1 s paused: the effect ends, the music does not
  EXPECT_EQ(fxDone.calls, 1);
  EXPECT_EQ(musicDone.calls, 0);
  // Group -1 stands for all groups, so this also resumes group 1.
  manager->PauseGroup(false, -1);
  EXPECT_FALSE(m->IsPaused());
  // The remaining 800 ms need about 40 frames, well within the 100 allowed.
  EXPECT_GT(FramesUntil(musicDone, 100), 0);
  // 1 s of playing plus the 1 s pause.
  EXPECT_GE(musicDone.lastTime - t0, 2000);
  // Two frames of slack for rounding the pause and the end to whole frames.
  EXPECT_LT(musicDone.lastTime - t0, 2000 + 40);
}

TEST_F(SoundTest, PauseAllLeavesLaterSoundsPlaying) {
  auto a = TSound::Get("audio/music/theme?group=1")->Play(true, 0);
  // Pausing all acts on the instances playing now and is not a lasting state, so b, started next,
  // is not held.
  manager->PauseGroup(true, -1);
  auto b = TSound::Get("audio/sfx/click?group=0")->Play();
  EXPECT_TRUE(a->IsPaused());
  EXPECT_FALSE(b->IsPaused());
  // 400 ms is enough for the 250 ms click to end.
  Frames(20);
  EXPECT_TRUE(b->HasEnded());
}

TEST_F(SoundTest, NamesFindTheirFileAndGroup) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: not found
    int group;
  };
  // Options may follow a '?' or, after a full file name, just a comma. A name without an extension
  // gets that of the file found, and backslashes stay as written in the reported name.
  const Case cases[] = {
      {"audio/sfx/click", "audio/sfx/click.wav", 0},
      {"audio/music/theme?group=1", "audio/music/theme.ogg", 1},
      {"audio/vox/hello?stream,group=3", "audio/vox/hello.spx", 3},
      {"audio/vox/hello.spx,group=4", "audio/vox/hello.spx", 4},
      {"audio/vox/tone?group=3", "audio/vox/tone.ogg", 3},  // .ogg before .spx
      {"audio\\sfx\\click?group=2", "audio\\sfx\\click.wav", 2},
      {"audio/sfx/nothere", nullptr, 0},
      {"audio/vox/cut", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The 1 passed here does not show up as the group: a name without a group option still answers
    // 0.
    auto s = TSound::Get(c.name, 1);
    // Covers both a file that does not exist and one that exists but cannot be decoded.
    if (!c.file) {
      EXPECT_FALSE(s);
      continue;
    }
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetFileName(), c.file);
    EXPECT_EQ(s->GetGroup(), c.group);
  }
}

TEST_F(SoundTest, BadSoundsAnswerEmptyWithOneLineNamingThem) {
  // A missing sound is reported by the name asked for, a damaged one by the file that was found,
  // extension included.
  const std::pair<const char*, const char*> cases[] = {
      {"audio/sfx/nothere", "audio/sfx/nothere"},
      {"audio/vox/cut", "audio/vox/cut.spx"},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    // Cleared for each case so that the count of one covers this load alone.
    engine::ClearRecentLog();
    EXPECT_FALSE(TSound::Get(name));
    ASSERT_EQ(engine::RecentLog().size(), 1u);
    EXPECT_NE(engine::RecentLog()[0].find(file), std::string::npos) << engine::RecentLog()[0];
  }
  engine::UnregisterSpeexSoundSource();
  EXPECT_FALSE(TSound::Get("audio/vox/hello"));  // only a .spx, and Speex is off
  // This name also has a .ogg file, which is found without Speex.
  EXPECT_TRUE(TSound::Get("audio/vox/tone"));
}

TEST_F(SoundTest, TheLogRecordsWhatPlayedWhereAndWhen) {
  int64_t t0 = engine::GetPlatformTimeMs();
  auto a = TSound::Get("audio/sfx/click?group=0")->Play();
  auto b = TSound::Get("audio/music/theme?group=1")->Play(true, 0);
  Frames(20);
  b->Stop();
  const auto& log = manager->Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].name, "audio/sfx/click.wav");
  EXPECT_EQ(log[0].group, 0);
  EXPECT_FALSE(log[0].loop);
  // The clock moves only with frames, so a sound started before the next one carries exactly the
  // time read above.
  EXPECT_EQ(log[0].start, t0);
  // A natural end is logged by the frame that notices it, which may come after the exact 250 ms.
  EXPECT_GE(log[0].stop, t0 + 250);
  EXPECT_TRUE(log[0].ended);
  EXPECT_EQ(log[1].name, "audio/music/theme.ogg");
  EXPECT_EQ(log[1].group, 1);
  EXPECT_TRUE(log[1].loop);
  // Twenty frames of 20 ms. A stop by hand is logged at the current clock time and leaves ended
  // false.
  EXPECT_EQ(log[1].stop, t0 + 20 * 20);
  EXPECT_FALSE(log[1].ended);
  manager->ClearLog();
  EXPECT_TRUE(manager->Log().empty());
}

TEST_F(SoundTest, SoundsHeldPastTheEngineStopGoQuiet) {
  auto s = TSound::Get("audio/music/theme");
  // Both objects are kept across the engine's stop. The pointers stay valid, but with no manager
  // behind them they must answer with quiet defaults.
  auto inst = s->Play(true, 0);
  Stop();
  EXPECT_EQ(TSoundManager::GetInstance(), nullptr);
  EXPECT_FALSE(inst->IsPlaying());
  EXPECT_EQ(s->GetLength(), 0.0f);
  EXPECT_FALSE(s->Play());
  // Nothing to compare here: the calls only have to return without touching the manager that is
  // gone.
  inst->Stop();
  s->Stop();
}

}  // namespace

namespace {
TEST_F(SoundTest, AssetMapsLoadSoundsThroughTheManager) {
  engine::TAssetMap map;
  // The asset is filed under its name without the options, as the lookup below shows, while the
  // group from the options is kept.
  EXPECT_TRUE(map.AddAsset("audio/sfx/click.wav?group=2"));
  auto s = map.GetSound("audio/sfx/click.wav");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetGroup(), 2);
  EXPECT_FALSE(map.AddAsset("audio/sfx/nothere.ogg"));
}
}  // namespace

namespace {
// A load that takes a sound read and decoded ahead gives what a load doing it
// all itself gives, reports included, whether the worker finished it or not.
TEST_F(SoundTest, PrefetchedSoundsLoadAndReportAsTheyWouldUnprefetched) {
  // Only the first 3000 bytes, so the file is found and queued but its decoding must fail.
  content.Write("audio/music/cut.ogg", Fixture("music.ogg").substr(0, 3000));
  struct Loaded {
    bool found = false;
    std::string file;
    float length = 0;
    std::vector<std::string> log;
    // Compares the log lines too, so one EXPECT_EQ checks both the sound and the reports its load
    // made.
    bool operator==(const Loaded&) const = default;
  };
  auto load = [](const char* name) {
    // Keeps reports from earlier loads out of the copy taken below.
    engine::ClearRecentLog();
    Loaded out;
    if (auto s = TSound::Get(name)) {
      out.found = true;
      out.file = s->GetFileName();
      out.length = s->GetLength();
    }
    out.log = engine::RecentLog();
    return out;
  };
  const struct {
    const char* name;
    // Whether Prefetch accepts the name. Damaged files are queued since the fault only shows in
    // decoding; a name with no file is not.
    bool queued;
  } cases[] = {
      {"audio/music/theme?group=2", true},
      {"audio/sfx/click", true},
      {"audio/vox/hello?stream,group=3", true},
      {"audio/vox/cut", true},
      {"audio/music/cut", true},
      {"audio/sfx/nothere", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference result, loaded before anything is prefetched for this name.
    const Loaded plain = load(c.name);
    // First the load follows the request at once, when the worker may still be busy; then it comes
    // after the worker has finished.
    for (bool finished : {false, true}) {
      SCOPED_TRACE(finished ? "taken finished" : "taken at once");
      EXPECT_EQ(manager->Prefetch(c.name), c.queued);
      EXPECT_FALSE(manager->Prefetch(c.name)) << "queued once";
      if (finished) engine::FinishPrefetchedSounds();
      EXPECT_EQ(load(c.name), plain);
      // The load uses up the prefetched result, so nothing is left for the next round.
      EXPECT_EQ(engine::PrefetchedSoundCount(), 0u);
    }
  }
  // Guards the case itself: if the cut file did decode, matching reports would prove nothing.
  EXPECT_TRUE(load("audio/music/cut").log.size() == 1) << "the fixture must be refused";
}

TEST_F(SoundTest, OnlyAResultDecodedAsTheBackendWantsItIsTaken) {
  // Which decode a load used shows when the file changes after the prefetch.
  const std::string twoSeconds = Fixture("music.ogg"), oneSecond = Fixture("tone.ogg");
  // -1 stands for a sound that did not load, which no expected length comes near.
  auto lengthLoaded = [] {
    auto s = TSound::Get("audio/music/theme");
    return s ? s->GetLength() : -1.0f;
  };
  // The silent backend wants no samples: a result made with them is left.
  content.Write("audio/music/theme.ogg", twoSeconds);
  // Bypasses the manager in order to ask for samples, which its silent backend would not.
  EXPECT_TRUE(engine::PrefetchSound("audio/music/theme", true));
  engine::FinishPrefetchedSounds();
  content.Write("audio/music/theme.ogg", oneSecond);
  EXPECT_NEAR(lengthLoaded(), 1.0f, 0.05f);
  // The unsuitable result is discarded by the load, not kept for a later one.
  EXPECT_EQ(engine::PrefetchedSoundCount(), 0u);

  EXPECT_TRUE(manager->Prefetch("audio/music/theme"));
  // The worker must have read the one-second file before it is replaced below. The load then still
  // gives 1 s although the file on disk lasts 2 s.
  engine::FinishPrefetchedSounds();
  content.Write("audio/music/theme.ogg", twoSeconds);
  EXPECT_NEAR(lengthLoaded(), 1.0f, 0.05f) << "the result read ahead";

  // Reads the two-second file this time. If the drop had no effect, the last load would give 2 s
  // and not the 1 s now on disk.
  EXPECT_TRUE(manager->Prefetch("audio/music/theme"));
  engine::FinishPrefetchedSounds();
  engine::DropPrefetchedSounds();
  EXPECT_EQ(engine::PrefetchedSoundCount(), 0u);
  content.Write("audio/music/theme.ogg", oneSecond);
  EXPECT_NEAR(lengthLoaded(), 1.0f, 0.05f) << "read again once dropped";
}
}  // namespace
