/*
 * Runs jobs through RunOnMeshWorkers and counts with atomics what each slot did. The counters are
 * read as soon as the call returns or throws, so the tests also depend on it waiting for every
 * slot to end.
 */
#include "runtime/mesh_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(MeshWorkersTest, EverySlotRunsOnceWhateverTheCount) {
  // The counts cover no work at all, a single slot, and three more slots than MeshWorkerSlots()
  // gives.
  for (size_t slots : {size_t{0}, size_t{1}, size_t{2}, MeshWorkerSlots(), MeshWorkerSlots() + 3}) {
    std::vector<std::atomic<int>> runs(slots);
    RunOnMeshWorkers(slots, [&](size_t slot) { runs[slot].fetch_add(1); });
    for (size_t s = 0; s < slots; ++s) EXPECT_EQ(runs[s].load(), 1) << "slot " << s << " of " << slots;
  }
}

TEST(MeshWorkersTest, AFailingSlotIsReportedOnceAllHaveEnded) {
  // The first and the last slot fail in turn, as the position of the failing slot must not matter.
  for (size_t failing : {size_t{0}, MeshWorkerSlots() - 1}) {
    std::atomic<int> ended{0};
    EXPECT_THROW(RunOnMeshWorkers(MeshWorkerSlots(),
                                  [&](size_t slot) {
                                    if (slot == failing) throw std::runtime_error("bad slot");
                                    ended.fetch_add(1);
                                  }),
                 std::runtime_error);
    // With four slots, ended must be 3: one slot threw and the others still finished before the
    // exception reached the caller.
    EXPECT_EQ(ended.load(), static_cast<int>(MeshWorkerSlots()) - 1);
  }
  // And the workers still take the next job.
  std::atomic<int> runs{0};
  RunOnMeshWorkers(MeshWorkerSlots(), [&](size_t) { runs.fetch_add(1); });
  EXPECT_EQ(runs.load(), static_cast<int>(MeshWorkerSlots()));
}

TEST(MeshWorkersTest, CallersOnSeveralThreadsEachGetAllTheirSlots) {
  constexpr int kCallers = 4, kJobs = 200;
  // The threads only add to this tally; it is checked once, after all of them are joined.
  std::atomic<int> wrong{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c)
    callers.emplace_back([&] {
      for (int j = 0; j < kJobs; ++j) {
        const size_t slots = MeshWorkerSlots();
        std::vector<std::atomic<int>> runs(slots);
        RunOnMeshWorkers(slots, [&](size_t slot) { runs[slot].fetch_add(1); });
        for (auto& r : runs)
          if (r.load() != 1) wrong.fetch_add(1);
      }
    });
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(wrong.load(), 0);
}
