#pragma once
// A few threads kept for splitting one mesh build across cores: a room's corner graph is rebuilt
// at every load and every switch of triangles, inside a frame.
#include <cstddef>
#include <functional>

// How many slots a job can have run at once here: the calling thread and up to three kept threads
// (fewer on a machine with fewer cores).
size_t MeshWorkerSlots();

// Runs job(slot) for every slot from 0 to slots - 1 and returns when all have returned; slot 0 runs
// on the calling thread. Slots without a free thread (none started, or another caller's job still
// running) run on the caller after its own. An exception from any slot is thrown here once all are done.
void RunOnMeshWorkers(size_t slots, const std::function<void(size_t slot)>& job);
