#pragma once
// The shutdown flag: raised once while the game tears down, so that late
// destructors write no metrics and reach no subsystem that is gone.

// Engine setting "warnondeadsound" emptied (orphaned sounds are expected now), then the flag.
void SetShuttingDown();
bool IsShuttingDown();
// Tests only: the game never lowers the flag.
void ClearShuttingDownForTests();
