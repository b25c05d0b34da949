#pragma once
// A SQLite file layer over a disk of limited space: the files the databases
// use may grow by only so many bytes in all, a write past that fails with
// SQLITE_FULL, and truncating or deleting a file gives its space back (as a
// real small file system does when a rolled-back journal is removed).
// Installed as the default layer.
#include <cstdint>

namespace garvo_test {

void InstallFullDiskVfs();
// From now on the files may grow by at most bytes in all; negative: no limit.
void SetFreeDiskSpace(int64_t bytes);

}  // namespace garvo_test
