/*
 * Tests a store of named string values together with a recorder that listens to it and turns
 * certain writes into rows of metrics.csv. A write changes the store first and then goes to the
 * listeners with the name and value as written. For the recorder, a "begin-" name opens a row,
 * "add-" names append fields and an "end-" name closes it, so the order of writes matters. Other
 * names can drive its timers with the values "1", "0" and "restart". The tests share one global
 * store, which the fixtures clear, and the recorder tests run on virtual time so that the timer
 * fields are exact.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/game_state.h"
#include "platform/metrics_recorder.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Clears on both sides of a test, so that it neither finds values left by earlier tests nor leaves
// its own.
class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override { gs->Clear(); }
  void TearDown() override { gs->Clear(); }
  TGameState* gs = TGameState::GetInstance();
};

// Keeps a copy of each pair in the order heard, repeats included.
struct Recorder : TGameStateListener {
  std::vector<std::pair<std::string, std::string>> seen;
  void OnGameStateSet(const std::string& k, const std::string& v) override { seen.emplace_back(k, v); }
};

}  // namespace

TEST_F(GameStateTest, ValuesNumbersAndCounts) {
  EXPECT_EQ(gs->GetState("missing", "dflt"), "dflt");
  EXPECT_EQ(gs->GetStateInt("missing", -4), -4);
  EXPECT_FALSE(gs->HasState("missing"));

  gs->SetState("name", "Anna");
  gs->SetStateInt("level", -12);
  gs->SetState("word", "abc");
  EXPECT_EQ(gs->GetState("name"), "Anna");
  EXPECT_EQ(gs->GetState("level"), "-12");
  EXPECT_EQ(gs->GetStateInt("level", 99), -12);
  // The default is only for names that are not set: "abc" is set, so the answer is 0 and not 99.
  EXPECT_EQ(gs->GetStateInt("word", 99), 0);  // set but not a number

  // "++" counts from 0 for a name never set and goes on from a stored number.
  gs->SetState("++clicks", "0");
  // The value written with "++" is not stored: writing "0" still moves the count from nothing to
  // 1. The count is kept under the name without the prefix.
  EXPECT_EQ(gs->GetStateInt("clicks"), 1);
  gs->SetStateInt("++clicks", 0);
  EXPECT_EQ(gs->GetStateInt("clicks"), 2);
  EXPECT_FALSE(gs->HasState("++clicks"));
  gs->SetState("clicks", "0");
  EXPECT_EQ(gs->GetStateInt("clicks"), 0);

  // The empty name is not a value.
  gs->SetState("", "x");
  EXPECT_FALSE(gs->HasState(""));
}

TEST_F(GameStateTest, MuteFollowsTheMuteValue) {
  EXPECT_FALSE(gs->QueryMuteGame());
  gs->SetStateInt("mute", 1);
  EXPECT_TRUE(gs->QueryMuteGame());
  gs->SetStateInt("mute", 0);
  EXPECT_FALSE(gs->QueryMuteGame());
}

TEST_F(GameStateTest, ListenersHearEveryWriteAsWritten) {
  Recorder a, b;
  gs->AddListener(&a);
  gs->AddListener(&a);  // once only
  gs->AddListener(&b);
  gs->SetState("begin-status", "SceneChange");
  gs->SetStateInt("++HintsClicked", 0);
  gs->SetState("begin-status", "SceneChange");  // the same pair again is heard again
  gs->RemoveListener(&b);
  gs->SetStateInt("mute", 1);
  // Both listeners are locals, so each must be removed before the test ends, or the store would
  // keep a pointer to a destroyed object. The write after this shows that a removed listener hears
  // nothing.
  gs->RemoveListener(&a);
  gs->SetStateInt("mute", 0);

  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(a.seen, (std::vector<P>{{"begin-status", "SceneChange"},
                                    {"++HintsClicked", "0"},
                                    {"begin-status", "SceneChange"},
                                    {"mute", "1"}}));
  // Three writes came before its removal. The other listener heard four, each once, although it
  // was added twice.
  EXPECT_EQ(b.seen.size(), 3u);
  // The store already holds the new count when the listener hears "++".
  EXPECT_EQ(gs->GetStateInt("HintsClicked"), 1);
}

TEST_F(GameStateTest, ListenerMayRemoveAnotherDuringNotification) {
  struct Remover : TGameStateListener {
    TGameStateListener* victim = nullptr;
    int calls = 0;
    void OnGameStateSet(const std::string&, const std::string&) override {
      ++calls;
      TGameState::GetInstance()->RemoveListener(victim);
      TGameState::GetInstance()->RemoveListener(this);
    }
  } remover;
  Recorder victim;
  remover.victim = &victim;
  gs->AddListener(&remover);
  // Added second, so its turn is still to come when the remover takes it out. It must be skipped
  // in that same round, which is why it sees not even the first write.
  gs->AddListener(&victim);
  gs->SetState("a", "1");
  gs->SetState("a", "2");
  // The remover also takes itself out during its first call, so the second write no longer reaches
  // it.
  EXPECT_EQ(remover.calls, 1);
  EXPECT_TRUE(victim.seen.empty());
}

// ---- the metrics recorder ----

class MetricsRecorderTest : public garvo_test::FileSystemTest {
 protected:
  void SetUp() override {
    FileSystemTest::SetUp();
    // Remembers the time mode it found, so that TearDown can give it back to the tests that
    // follow.
    wasVirtual = IsVirtualTime();
    UseVirtualTime(true);
    SetVirtualTime(1000);
    gs->Clear();
  }
  void TearDown() override {
    gs->Clear();
    UseVirtualTime(wasVirtual);
    FileSystemTest::TearDown();
  }
  // Reads the file afresh at each call. A file that does not exist gives an empty list, which is
  // how a test sees that no row was written yet. A line break inside a quoted field would split
  // its row here.
  std::vector<std::string> Lines() const {
    std::ifstream in(user.path() / "metrics.csv", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  void Set(const std::string& k, const std::string& v) { gs->SetState(k, v); }
  TGameState* gs = TGameState::GetInstance();
  bool wasVirtual = false;
};

TEST_F(MetricsRecorderTest, StatusRowsTakeStatesAndTimersWhenAdded) {
  TMetricsGameStateHandler rec;
  Set("begin-status", "SceneChangeColumns");
  Set("add-value", "SceneName");
  Set("add-value", "HintsClicked");
  Set("add-value", "SceneTime");
  Set("end-status", "SceneChangeColumns");

  gs->SetStateInt("HintsClicked", 0);
  // "restart" sets the timer to zero and leaves it running, so the "1" that follows changes
  // nothing.
  Set("SceneTime", "restart");
  Set("SceneTime", "1");
  Set("++HintsClicked", "0");
  Set("++HintsClicked", "0");
  // The clock moves only here, so the timer field must read exactly 2.500.
  AdvanceVirtualTime(2500);
  Set("begin-status", "SceneChange");
  Set("add-value", "intro");
  // "add-state" takes the value of the named state and "add-timer" the time of the named timer,
  // while "add-value" takes its text literally.
  Set("add-state", "HintsClicked");
  Set("add-timer", "SceneTime");
  Set("end-whatever", "SceneChange");  // only the "end-" prefix matters
  // Later changes do not alter a written row.
  Set("++HintsClicked", "0");

  // Names that were never set still fill their fields, with 0 for a state and 0.000 for a timer,
  // so the columns stay aligned.
  Set("begin-status", "NeverSet");
  Set("add-state", "NoSuchState");
  Set("add-timer", "NoSuchTimer");
  Set("end-status", "NeverSet");

  EXPECT_EQ(Lines(), (std::vector<std::string>{"SceneChangeColumns,SceneName,HintsClicked,SceneTime",
                                               "SceneChange,intro,2,2.500", "NeverSet,0,0.000"}));
}

TEST_F(MetricsRecorderTest, TimerCommands) {
  TMetricsGameStateHandler rec;
  struct Step {
    const char* value;
    int advanceAfter;
    int64_t expectMs;
    bool running;
  } steps[] = {
      {"1", 100, 100, true},
      {"1", 100, 200, true},        // starting a running timer changes nothing
      {"0", 100, 200, false},       // stopped: the time stays
      {"0", 100, 200, false},       // a second stop changes nothing
      {"1", 50, 250, true},         // resumes from where it stopped
      {"restart", 30, 30, true},    // zero, and running
  };
  // One timer goes through all the steps, so the times build on each other: 100, 200, held at 200
  // through both stops, 250 after resuming, then 30 from the restart. The clock moves after the
  // command, so each row shows that command's effect.
  for (const auto& s : steps) {
    Set("PlayTime", s.value);
    AdvanceVirtualTime(s.advanceAfter);
    EXPECT_EQ(rec.TimerMs("PlayTime"), s.expectMs) << s.value;
    EXPECT_EQ(rec.IsTimerRunning("PlayTime"), s.running) << s.value;
  }
  // "0" on a name that never ran is a state, not a timer.
  Set("MapVisited", "0");
  EXPECT_FALSE(rec.IsTimerRunning("MapVisited"));
  EXPECT_EQ(gs->GetState("MapVisited"), "0");
}

TEST_F(MetricsRecorderTest, ElapsedSnapshotsAreTakenWhenDue) {
  // Set before the recorder is created, so that its elapsed minutes count from zero and match the
  // clock.
  SetVirtualTime(0);
  TMetricsGameStateHandler rec;
  for (int minutes : {1, 2}) {
    std::string n = std::to_string(minutes);
    Set("begin-elapsed(" + n + ")", "Progress-" + n);
    Set("add-state", "Bottles");
    Set("add-timer", "SessionTime");
    Set("end-elapsed(" + n + ")", "Progress-" + n);
  }
  // Closing an "elapsed" row writes nothing yet; it is held until its minute comes.
  EXPECT_EQ(rec.PendingSnapshots(), 2u);
  Set("SessionTime", "1");
  gs->SetStateInt("Bottles", 3);
  // One millisecond short of the first minute, so the Update below must not write a row.
  AdvanceVirtualTime(59'999);
  rec.Update();
  EXPECT_TRUE(Lines().empty());
  AdvanceVirtualTime(1);
  gs->SetStateInt("Bottles", 4);  // values are read when the snapshot falls due
  rec.Update();
  rec.Update();  // taken once
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Progress-1,4,60.000"}));
  EXPECT_EQ(rec.PendingSnapshots(), 1u);

  // A snapshot whose moment has passed is ignored.
  AdvanceVirtualTime(120'000);
  Set("begin-elapsed(3)", "Progress-3");
  Set("add-value", "late");
  Set("end-elapsed(3)", "Progress-3");
  rec.Update();
  // The 2-minute row is taken only when Update gets to it, so its timer reads 180.000 and not
  // 120.000.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Progress-1,4,60.000", "Progress-2,4,180.000"}));
  EXPECT_EQ(rec.PendingSnapshots(), 0u);
}

TEST_F(MetricsRecorderTest, CsvQuotingAndStrayKeys) {
  TMetricsGameStateHandler rec;
  Set("add-value", "outside any record");  // ignored
  Set("end-status", "nothing open");       // ignored
  Set("begin-status", "ItemPickUp");
  Set("add-value", "scene, with comma");
  Set("add-value", "say \"hi\"");
  Set("add-value", "two\nlines");
  Set("add-value", "");
  Set("end-status", "ItemPickUp");
  // Read as one text, because the quoted line break would split the row if it were read by lines.
  std::ifstream in(user.path() / "metrics.csv", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  // Fields with a comma, a quote or a line break are put in quotes, and quotes inside them are
  // doubled. The empty value adds an empty field, which leaves the comma at the end of the row.
  EXPECT_EQ(all.str(), "ItemPickUp,\"scene, with comma\",\"say \"\"hi\"\"\",\"two\nlines\",\n");
}

TEST_F(MetricsRecorderTest, StopsListeningWhenDestroyedAndAppendsAcrossSessions) {
  {
    TMetricsGameStateHandler rec;
    Set("begin-session", "SessionData");
    Set("add-value", "first");
    Set("end-session", "SessionData");
  }
  // The first recorder went with its scope, so this row is lost and cannot appear in the file.
  Set("begin-session", "SessionData");  // nobody listens now
  Set("add-value", "lost");
  Set("end-session", "SessionData");
  {
    TMetricsGameStateHandler rec;
    Set("begin-session", "SessionData");
    Set("add-value", "second");
    Set("end-session", "SessionData");
  }
  // The second recorder adds to the file instead of starting it again, so the row of the first is
  // kept.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"SessionData,first", "SessionData,second"}));
}

class MetricsServiceTest : public garvo_test::EngineTest {};

TEST_F(MetricsServiceTest, EngineRunsTheRecorderAroundInitAndShutdown) {
  engine::EngineCallbacks cb;
  // The recorder must already listen when init runs and still listen when shutdown runs, or one of
  // the two rows would be missing.
  cb.init = [](const char*) {
    TGameState::GetInstance()->SetState("begin-status", "FromInit");
    TGameState::GetInstance()->SetState("end-status", "FromInit");
    return true;
  };
  cb.shutdown = [] {
    TGameState::GetInstance()->SetState("begin-session", "FromShutdown");
    TGameState::GetInstance()->SetState("end-session", "FromShutdown");
  };
  ASSERT_TRUE(Start(cb));
  EXPECT_NE(GetMetricsRecorder(), nullptr);
  ASSERT_TRUE(Frames(2));
  // Stopped here and not left to TearDown, because the shutdown row is only written while the
  // engine stops.
  Stop();
  EXPECT_EQ(GetMetricsRecorder(), nullptr);
  std::ifstream in(user.path() / "metrics.csv");
  std::stringstream all;
  all << in.rdbuf();
  // A row without added fields is its name alone, with no comma after it.
  EXPECT_EQ(all.str(), "FromInit\nFromShutdown\n");
}
