// A child process saves the game over an earlier saved game and is killed at
// every file event of that save; each time the parent reloads the store and
// must find exactly the earlier saved game or exactly the new one.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "platform/prefs_db.h"
#include "runtime/game/game_hud.h"
#include "runtime/state_fixture.h"
#include "support/killing_vfs.h"

namespace {

constexpr int kPlayer = 0;

tInventoryItem Item(const std::string& tag, int n) {
  tInventoryItem it;
  it.text = tag + " text";
  it.anim = tag + "/anim";
  it.bar_anim = tag + "/bar";
  it.cursor = tag + "/cursor";
  it.cantuse = tag + " cannot";
  it.cursorHot = {static_cast<float>(n), static_cast<float>(-n - 1)};
  it.overtext = std::to_string(n);
  it.overtextColor = {0.5f, 0.25f, static_cast<float>(n) / 8, 1};
  it.overtextFlags = n;
  return it;
}

// The earlier saved game: 8 variables, long lists.
void MakeOld(tGamestate& g) {
  g.Reset();
  g.SetScene("beach", false);
  g.SetScene("cave", true);
  for (int i = 0; i < 8; ++i) g.Set("old" + std::to_string(i), i);
  for (int i = 0; i < 6; ++i) g.SetString("s" + std::to_string(i), "old value " + std::to_string(i));
  for (int i = 0; i < 7; ++i) g.GetBag(0)->StoreItem("item" + std::to_string(i), Item("old", i), false);
  SetDiaryEnable(true);
  SetHUDEnable(true);
  SetDefaultInventoryWindowText("old text");
}

// The new one: shorter lists, other names and values, other flags.
void MakeNew(tGamestate& g) {
  g.Reset();
  g.SetScene("cave", false);
  g.SetScene("lighthouse", true);
  for (int i = 0; i < 5; ++i) g.Set("new" + std::to_string(i), 100 + i);
  g.SetString("s1", "new value");
  for (int i = 2; i < 5; ++i) g.GetBag(0)->StoreItem("item" + std::to_string(i), Item("new", i), false);
  g.GetBag(1)->StoreItem("spell", Item("magic", 3), false);
  SetDiaryEnable(false);
  SetHUDEnable(false);
  SetDefaultInventoryWindowText("new text");
}

std::string Fingerprint(tGamestate& g) {
  std::ostringstream o;
  o << g.GetCurrentScene() << "|" << g.GetLastScene() << "|" << g.GetInvUsage() << "|";
  for (const auto& [k, v] : g.Ints()) o << k << "=" << v << ";";
  for (const auto& [k, v] : g.Strings()) o << k << "=" << v << ";";
  for (int b = 0; b < tGamestate::kBagCount; ++b) {
    for (const auto& [k, it] : g.GetBag(b)->Items()) {
      o << b << k << ":" << it.text << it.anim << it.bar_anim << it.cursor << it.cantuse << it.cursorHot.x << ","
        << it.cursorHot.y << it.overtext << it.overtextColor.r << it.overtextColor.g << it.overtextColor.b
        << it.overtextColor.a << it.overtextFlags << it.visible << ";";
    }
  }
  o << IsDiaryEnabled() << IsHUDEnabled() << GetDefaultInventoryText();
  return o.str();
}

class SaveKillTest : public garvo_test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    GetSceneList() = {{"b", "beach", "quest/"}, {"c", "cave", "quest/"}, {"l", "lighthouse", "quest/"}};
  }

  // Forks a child that writes the old saved game, then saves the new one with a
  // kill at file event `killAt` (0: none). Answers the events the save made, or
  // -1 when the child was killed.
  int RunChild(int killAt, bool after = false) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      garvo_test::InstallKillingVfs();
      engine::TPrefsDB db;
      if (!db.IsOpen()) _exit(8);
      db.SetString("name", "Anna", kPlayer, true);
      tGamestate& g = GetGamestate();
      MakeOld(g);
      g.SaveGame(db, 0, kPlayer);
      MakeNew(g);
      garvo_test::KillAtFileEvent(killAt, after);
      g.SaveGame(db, 0, kPlayer);
      int events = garvo_test::FileEventCount();
      if (write(fds[1], &events, sizeof events) != sizeof events) _exit(9);
      _exit(0);
    }
    close(fds[1]);
    int events = -1;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 60'000) != 1 || read(fds[0], &events, sizeof events) != sizeof events) events = -1;
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_EQ(killed, events < 0) << "kill at " << killAt;
    return events;
  }

  std::string Reload() {
    GameSession().hud = tHUDState();
    engine::TPrefsDB db;
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(GetGamestate().LoadState(db, 0, kPlayer));
    return Fingerprint(GetGamestate());
  }

  void Fresh() {
    for (const char* f : {"prefsdb.dat", "prefsdb.dat-journal"}) std::filesystem::remove(user.path() / f);
  }
};

}  // namespace

TEST_F(SaveKillTest, AKillAnywhereInASaveLeavesTheOldGameOrTheNewOne) {
  GameSession().hud = tHUDState();
  MakeOld(GetGamestate());
  const std::string oldGame = Fingerprint(GetGamestate());
  GameSession().hud = tHUDState();
  MakeNew(GetGamestate());
  const std::string newGame = Fingerprint(GetGamestate());
  ASSERT_NE(oldGame, newGame);

  const int events = RunChild(0);
  ASSERT_GT(events, 3) << "the save touched no file";
  EXPECT_EQ(Reload(), newGame);

  int sawOld = 0, sawNew = 0;
  for (bool after : {false, true}) {
    for (int at = 1; at <= events; ++at) {
      Fresh();
      const std::string where = std::string(after ? "after" : "before") + " file event " + std::to_string(at) +
                                " of " + std::to_string(events);
      ASSERT_EQ(RunChild(at, after), -1) << "the child outlived its kill " << where;
      std::string got = Reload();
      if (got == oldGame)
        ++sawOld;
      else if (got == newGame)
        ++sawNew;
      else
        ADD_FAILURE() << "killed " << where << ": a mix\n" << got;
    }
  }
  // Both outcomes occur: kills before the commit point and after it.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
}
