#pragma once
// A SQLite file layer that kills the process (SIGKILL) at the n-th file event
// (a write, sync, truncate or delete of any file the database uses), to test
// what a crash at that point leaves behind. Installed as the default layer.
namespace garvo_test {

void InstallKillingVfs();
// Kills just before (or just after) the n-th event from now; 0: never. Counting restarts.
void KillAtFileEvent(int n, bool after = false);
// Events since the last KillAtFileEvent.
int FileEventCount();

}  // namespace garvo_test
