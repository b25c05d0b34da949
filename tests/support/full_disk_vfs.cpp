/*
 * Wraps SQLite's default file layer and keeps one byte budget for all files opened through it.
 * Writes that lengthen a file draw on the budget, while truncating and deleting pay back;
 * everything else is handed straight to the real layer. Install the layer before opening a
 * database, then set the budget at any time.
 */
#include "support/full_disk_vfs.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace garvo_test {

namespace {

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;
int64_t g_free = -1;  // negative: no limit

// SQLite sees just the base, which must stay the first member for the casts to hold. The real
// layer's file object lies directly behind this struct in the same block.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

int64_t SizeOf(sqlite3_file* f) {
  sqlite3_int64 size = 0;
  return Real(f)->pMethods->xFileSize(Real(f), &size) == SQLITE_OK ? size : 0;
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  // Counts just the bytes past the present end. In a file of 4096 bytes, writing 4096 at offset
  // 4096 grows it by 4096, while the same write at offset 0 grows it by nothing and succeeds even
  // with no space left. A refused write leaves both file and budget untouched.
  const int64_t grows = o + n - SizeOf(f);
  if (g_free >= 0 && grows > 0) {
    if (grows > g_free) return SQLITE_FULL;
    g_free -= grows;
  }
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) {
  // Measured before truncating, when the old size can still be read.
  const int64_t shrinks = SizeOf(f) - s;
  const int rc = Real(f)->pMethods->xTruncate(Real(f), s);
  if (rc == SQLITE_OK && g_free >= 0 && shrinks > 0) g_free += shrinks;
  return rc;
}
int Sync(sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); }
int Size(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int Reserved(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int Control(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int Sector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// Version 1 tells SQLite that the later methods, for shared memory and mapping, do not exist, so
// the null entries are not called.
const sqlite3_io_methods kIo = {1,    Close,  Read,   Write,   Truncate, Sync,    Size,    Lock,   Unlock, Reserved,
                                Control, Sector, Device, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* s = reinterpret_cast<ShimFile*>(f);
  s->real = reinterpret_cast<sqlite3_file*>(s + 1);
  int rc = g_real->xOpen(g_real, name, s->real, flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open, so this follows what
  // the real layer did.
  s->base.pMethods = s->real->pMethods ? &kIo : nullptr;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  struct stat st;
  // The size has to be taken before the file goes; a file that is not there gives back 0.
  const int64_t size = stat(name, &st) == 0 ? st.st_size : 0;
  const int rc = g_real->xDelete(g_real, name, syncDir);
  if (rc == SQLITE_OK && g_free >= 0) g_free += size;
  return rc;
}

}  // namespace

void InstallFullDiskVfs() {
  // After the first call the default layer is the shim itself. Installing again would make it its
  // own real layer, and each open would call itself without end.
  if (g_real) return;
  g_real = sqlite3_vfs_find(nullptr);
  g_shim = *g_real;
  g_shim.iVersion = 1;
  g_shim.zName = "garvo-full-disk-vfs";
  // SQLite allocates this many bytes per file, so it must cover the shim and the real object
  // behind it.
  g_shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
  g_shim.xOpen = Open;
  g_shim.xDelete = Delete;
  sqlite3_vfs_register(&g_shim, 1);
}

void SetFreeDiskSpace(int64_t bytes) { g_free = bytes; }

}  // namespace garvo_test
