/*
 * Wraps SQLite's default file layer and counts the operations that change or flush files. Those go
 * through Event, which may kill the process on the chosen one; reads, locks and queries pass
 * straight on and are not counted. The counter is shared by every open file, so the order across
 * database and journal decides which event is hit. Since the process itself dies, the workload
 * belongs in a child process that the test can outlive.
 */
#include "support/killing_vfs.h"

#include <signal.h>
#include <sqlite3.h>

namespace garvo_test {

namespace {

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;
int g_killAt = 0;
bool g_after = false;
int g_events = 0;

// Runs one file event, with the kill before or after it as asked.
template <class Fn>
int Event(Fn fn) {
  // The count rises before the comparison, so events are numbered from 1 and a target of 0 is
  // never met. With a target of 3, events 1 and 2 run normally; the third is lost when killing
  // before, and is handed to the real layer first when killing after.
  bool hit = ++g_events == g_killAt;
  // SIGKILL cannot be caught, so no destructor, exit handler or SQLite rollback gets to tidy the
  // files.
  if (hit && !g_after) raise(SIGKILL);
  int rc = fn();
  if (hit) raise(SIGKILL);
  return rc;
}

// The base comes first so that SQLite's pointer can be cast to this type; Open places the real
// file object right behind it.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  return Event([&] { return Real(f)->pMethods->xWrite(Real(f), b, n, o); });
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) {
  return Event([&] { return Real(f)->pMethods->xTruncate(Real(f), s); });
}
int Sync(sqlite3_file* f, int fl) {
  // Counted although it changes no content, which allows a kill between a write and its flush.
  return Event([&] { return Real(f)->pMethods->xSync(Real(f), fl); });
}
int Size(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int Reserved(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int Control(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int Sector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// Declared as version 1, so SQLite leaves the null entries of later versions alone.
const sqlite3_io_methods kIo = {1,    Close,  Read,   Write,   Truncate, Sync,    Size,    Lock,   Unlock, Reserved,
                                Control, Sector, Device, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* s = reinterpret_cast<ShimFile*>(f);
  s->real = reinterpret_cast<sqlite3_file*>(s + 1);
  int rc = g_real->xOpen(g_real, name, s->real, flags, outFlags);
  // Left null if the real open set no methods, as SQLite would otherwise call Close on a file that
  // never opened.
  s->base.pMethods = s->real->pMethods ? &kIo : nullptr;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  // Deleting the journal is the commit point.
  return Event([&] { return g_real->xDelete(g_real, name, syncDir); });
}

}  // namespace

void InstallKillingVfs() {
  // A second install would find the shim as the default and wrap it around itself, with endless
  // recursion on the first open.
  if (g_real) return;
  g_real = sqlite3_vfs_find(nullptr);
  g_shim = *g_real;
  g_shim.iVersion = 1;
  g_shim.zName = "garvo-killing-vfs";
  // Room for the shim's part and the real layer's part in the single block SQLite allocates.
  g_shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
  g_shim.xOpen = Open;
  g_shim.xDelete = Delete;
  sqlite3_vfs_register(&g_shim, 1);
}

void KillAtFileEvent(int n, bool after) {
  g_killAt = n;
  g_after = after;
  // A run with target 0 gives the number of events through FileEventCount; a test can then aim at
  // each one from 1 up to that number.
  g_events = 0;
}

int FileEventCount() { return g_events; }

}  // namespace garvo_test
