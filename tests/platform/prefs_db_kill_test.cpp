// A child process writes to the store and is killed with SIGKILL before or in
// the middle of its commit; the parent then reopens the store and must find
// exactly the last committed state.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/prefs_db.h"
#include "support/prefs_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 2500;
const std::string kBigValue(1200, 'C');  // 3 MB in all: more than SQLite's page cache, so pages spill early

// ---- a VFS that kills the process at the n-th write to the main database file ----
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;
int g_killAtWrite = 0;  // 0: never
int g_mainWrites = 0;

struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
  bool mainDb;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

int ShimClose(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int ShimRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int ShimWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (reinterpret_cast<ShimFile*>(f)->mainDb && ++g_mainWrites == g_killAtWrite) raise(SIGKILL);
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int ShimTruncate(sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); }
int ShimSync(sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); }
int ShimSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int ShimLock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int ShimUnlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int ShimReserved(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int ShimControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int ShimSector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int ShimDevice(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

const sqlite3_io_methods kShimIo = {1,         ShimClose,  ShimRead,  ShimWrite,    ShimTruncate,
                                    ShimSync,  ShimSize,   ShimLock,  ShimUnlock,   ShimReserved,
                                    ShimControl, ShimSector, ShimDevice, nullptr, nullptr, nullptr,
                                    nullptr,   nullptr,    nullptr};

int ShimOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* s = reinterpret_cast<ShimFile*>(f);
  s->real = reinterpret_cast<sqlite3_file*>(s + 1);
  s->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  int rc = g_real->xOpen(g_real, name, s->real, flags, outFlags);
  s->base.pMethods = s->real->pMethods ? &kShimIo : nullptr;
  return rc;
}

void InstallKillingVfs() {
  g_real = sqlite3_vfs_find(nullptr);
  g_shim = *g_real;
  g_shim.iVersion = 1;
  g_shim.zName = "garvo-kill-test";
  g_shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
  g_shim.xOpen = ShimOpen;
  sqlite3_vfs_register(&g_shim, 1);
}

// ---- the child's writes ----
// A: first commit. B: held writes, then a commit-now write commits them.
// C: held writes (one creates a player), then Save, or nothing.
void WriteAandB(TPrefsDB& db) {
  db.SetString("name", "P0", 0, true);
  db.SetInt("gen", 1, -1, true);
  for (int i = 0; i < kKeys; ++i) db.SetString("k" + std::to_string(i), "B" + std::to_string(i), 0, false);
  db.SetInt("gen", 2, -1, false);
  db.SetInt("marker", 7, -1, true);  // commit-now: commits the held B writes
}
void HoldC(TPrefsDB& db) {
  for (int i = 0; i < kKeys; ++i) db.SetString("k" + std::to_string(i), kBigValue, 0, false);
  db.SetInt("gen", 3, -1, false);
  db.SetString("name", "P1", 1, false);
}

void Tell(int fd, int value) {
  if (write(fd, &value, sizeof value) != sizeof value) _exit(9);
}

enum class ChildEnd { SaveThenExit, KillDuringSave, HeldThenWait };

class PrefsKillTest : public garvo_test::PrefsTest {
 protected:
  struct Outcome {
    bool killed = false;
    int exitCode = -1;
    int mainWrites = -1;  // writes the full commit took (SaveThenExit only)
  };

  // Forks a child that writes A, B and C and ends as asked; in HeldThenWait the parent kills it.
  Outcome RunChild(ChildEnd end, int killAtWrite) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      InstallKillingVfs();
      TPrefsDB db;
      if (!db.IsOpen()) _exit(8);
      WriteAandB(db);
      HoldC(db);
      if (end == ChildEnd::HeldThenWait) {
        Tell(fds[1], 1);
        for (;;) pause();
      }
      g_mainWrites = 0;
      g_killAtWrite = end == ChildEnd::KillDuringSave ? killAtWrite : 0;
      bool ok = db.Save();
      Tell(fds[1], g_mainWrites);
      _exit(ok ? 0 : 7);
    }
    close(fds[1]);
    Outcome out;
    pollfd p{fds[0], POLLIN, 0};
    int got = 0;
    bool heard = poll(&p, 1, 60'000) == 1 && read(fds[0], &got, sizeof got) == sizeof got;
    if (end == ChildEnd::HeldThenWait) {
      EXPECT_TRUE(heard) << "the child never finished its held writes";
      kill(pid, SIGKILL);
    } else if (heard) {
      out.mainWrites = got;
    }
    if (!heard && end != ChildEnd::KillDuringSave) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
    return out;
  }

  // B exactly: every B write, none of C.
  void ExpectStateB(const std::string& label) {
    TPrefsDB db;
    ASSERT_TRUE(db.IsOpen()) << label;
    EXPECT_EQ(db.GetInt("gen", 0, -1), 2) << label;
    EXPECT_EQ(db.GetInt("marker", 0, -1), 7) << label;
    EXPECT_EQ(db.GetUserCount(), 1) << label;
    EXPECT_EQ(db.GetString("name", "", 0), "P0") << label;
    int wrong = 0;
    for (int i = 0; i < kKeys; ++i)
      if (db.GetString("k" + std::to_string(i), "", 0) != "B" + std::to_string(i)) ++wrong;
    EXPECT_EQ(wrong, 0) << label;
    EXPECT_FALSE(fs::exists(user.path() / "prefsdb.dat.damaged-1")) << label;
  }
  void ExpectStateC(const std::string& label) {
    TPrefsDB db;
    ASSERT_TRUE(db.IsOpen()) << label;
    EXPECT_EQ(db.GetInt("gen", 0, -1), 3) << label;
    EXPECT_EQ(db.GetUserCount(), 2) << label;
    EXPECT_EQ(db.GetString("name", "", 1), "P1") << label;
    int wrong = 0;
    for (int i = 0; i < kKeys; ++i)
      if (db.GetString("k" + std::to_string(i), "", 0) != kBigValue) ++wrong;
    EXPECT_EQ(wrong, 0) << label;
  }
  void Fresh() {
    for (const char* f : {"prefsdb.dat", "prefsdb.dat-journal"}) fs::remove(user.path() / f);
  }
};

}  // namespace

TEST_F(PrefsKillTest, KilledWithHeldWritesKeepsTheLastCommit) {
  Outcome o = RunChild(ChildEnd::HeldThenWait, 0);
  ASSERT_TRUE(o.killed);
  ExpectStateB("killed before Save");
}

TEST_F(PrefsKillTest, KilledInTheMiddleOfSaveKeepsTheLastCommit) {
  // A full run first: it tells how many writes to the database file the commit makes.
  Outcome full = RunChild(ChildEnd::SaveThenExit, 0);
  ASSERT_EQ(full.exitCode, 0);
  ASSERT_GT(full.mainWrites, 3);
  ExpectStateC("completed Save");

  for (int at : {1, 2, full.mainWrites / 2, full.mainWrites}) {
    Fresh();
    const std::string label = "killed at database write " + std::to_string(at) + " of " +
                              std::to_string(full.mainWrites);
    Outcome o = RunChild(ChildEnd::KillDuringSave, at);
    ASSERT_TRUE(o.killed) << label;
    // The kill left a journal behind: the commit had begun and not finished.
    EXPECT_TRUE(fs::exists(user.path() / "prefsdb.dat-journal")) << label;
    ExpectStateB(label);
  }
}
