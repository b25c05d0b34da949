/*
 * Splits one job between the caller and a few kept threads. Run publishes the job under m with a
 * new generation, helpers waiting in Loop each take the slot matching their number, and the caller
 * runs slot 0 and whatever slots no helper covers, then waits for pending to reach zero. The
 * threads start on the first call that needs their count.
 */
#include "runtime/mesh_workers.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr size_t kMaxThreads = 3;

class tMeshWorkerPool {
 public:
  static tMeshWorkerPool& Get() {
    static tMeshWorkerPool pool;
    return pool;
  }

  size_t Threads() {
    std::call_once(started, [this] { Start(); });
    return threads.size();
  }

  void Run(size_t slots, const std::function<void(size_t)>& job) {
    // A caller that finds the pool busy does not wait: it gets no helpers and runs all its slots
    // itself.
    std::unique_lock<std::mutex> mine(runLock, std::try_to_lock);
    const size_t helpers = mine.owns_lock() && slots > 1 ? std::min(slots - 1, Threads()) : 0;
    if (helpers > 0) {
      std::lock_guard<std::mutex> lock(m);
      current = &job;
      jobHelpers = helpers;
      pending = helpers;
      failure = nullptr;
      ++generation;
    }
    if (helpers > 0) wake.notify_all();
    std::exception_ptr own;
    // With 6 slots and 3 helpers the caller runs 0, 4 and 5.
    for (size_t slot = 0; slot < slots; slot = slot == 0 ? helpers + 1 : slot + 1) {
      try {
        job(slot);
      } catch (...) {
        // The exception is held back because helpers still use job through a pointer, so Run must
        // not leave before they finish.
        if (!own) own = std::current_exception();
      }
    }
    std::exception_ptr theirs;
    if (helpers > 0) {
      std::unique_lock<std::mutex> lock(m);
      done.wait(lock, [this] { return pending == 0; });
      current = nullptr;
      theirs = failure;
      failure = nullptr;
    }
    if (own) std::rethrow_exception(own);
    if (theirs) std::rethrow_exception(theirs);
  }

  ~tMeshWorkerPool() {
    {
      std::lock_guard<std::mutex> lock(m);
      stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : threads) t.join();
  }

 private:
  void Start() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when unknown, which gives no helpers; 4 cores give 3.
    const size_t want = std::min<size_t>(kMaxThreads, cores > 1 ? cores - 1 : 0);
    for (size_t i = 0; i < want; ++i) {
      try {
        threads.emplace_back([this, slot = i + 1] { Loop(slot); });
      } catch (const std::system_error&) {
        break;  // fewer threads: the caller runs the rest
      }
    }
  }

  void Loop(size_t slot) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      // Comparing generations ignores spurious wakeups and still catches a job published before
      // this thread began waiting.
      wake.wait(lock, [&] { return stopping || generation != seen; });
      if (stopping) return;
      seen = generation;
      // Such a thread is not counted in pending, so it must not decrement it.
      if (slot > jobHelpers) continue;  // not wanted for this job
      const std::function<void(size_t)>* job = current;
      lock.unlock();
      std::exception_ptr error;
      try {
        (*job)(slot);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      if (error && !failure) failure = error;
      if (--pending == 0) done.notify_one();
    }
  }

  std::once_flag started;
  std::mutex runLock;  // one job at a time
  std::mutex m;
  std::condition_variable wake, done;
  const std::function<void(size_t)>* current = nullptr;
  size_t jobHelpers = 0;
  size_t pending = 0;
  uint64_t generation = 0;
  std::exception_ptr failure;
  bool stopping = false;
  std::vector<std::thread> threads;
};

}  // namespace

size_t MeshWorkerSlots() { return 1 + tMeshWorkerPool::Get().Threads(); }

void RunOnMeshWorkers(size_t slots, const std::function<void(size_t slot)>& job) {
  tMeshWorkerPool::Get().Run(slots, job);
}
