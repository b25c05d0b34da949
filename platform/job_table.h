#pragma once
// Results of jobs run on the job pool ahead of the caller that will want them,
// by key (a file name): the picture and sound decodes. The taker takes the
// result for its key, waiting while a pool thread has it, or doing the work
// itself when no thread has started on it (doing it beats waiting). A job that
// threw is done again by its taker, exception and all. Results nobody takes
// are dropped without a word. A job holds only its own item, never the table.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/job_pool.h"

namespace engine {

template <class Item>
class TJobTable {
 public:
  struct Work {
    std::function<void(Item&)> run;    // does the work, on the pool or on the taker
    std::function<void(Item&)> reset;  // back to as queued, before the taker does it again
  };

  explicit TJobTable(Work work) : mWork(std::move(work)) {}
  TJobTable(const TJobTable&) = delete;
  TJobTable& operator=(const TJobTable&) = delete;

  // False (nothing queued) when key waits to be taken already or the pool is not running.
  bool Queue(const std::string& key, Item item, size_t weight = 0) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mJobs.count(key)) return false;
    auto job = std::make_shared<Job>();
    job->item = std::move(item);
    std::function<void(Item&)> run = mWork.run;
    if (!TJobPool::Get().Post([job, run] { RunOnPool(*job, run); }, weight)) return false;
    mJobs[key] = std::move(job);
    return true;
  }

  // The result for key into out. wanted, when given, says whether the waiting
  // item is what the caller wants now; one it does not want is dropped, and
  // false answered, as for a key never queued.
  bool Take(const std::string& key, Item& out, const std::function<bool(const Item&)>& wanted = {}) {
    std::shared_ptr<Job> job;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      auto it = mJobs.find(key);
      if (it == mJobs.end()) return false;
      job = std::move(it->second);
      mJobs.erase(it);
    }
    std::unique_lock<std::mutex> lock(job->mutex);
    if (wanted && !wanted(job->item)) {
      if (job->state == State::kQueued) job->state = State::kDropped;
      return false;  // a running one is the pool's to finish
    }
    if (job->state == State::kQueued) {
      job->state = State::kTaken;
      lock.unlock();
      mWork.run(job->item);
    } else {
      job->done.wait(lock, [&] { return job->state == State::kDone; });
      if (job->threw) {
        lock.unlock();
        mWork.reset(job->item);
        mWork.run(job->item);
      }
    }
    out = std::move(job->item);
    return true;
  }

  bool Holds(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mJobs.count(key) != 0;
  }

  size_t Count() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mJobs.size();
  }

  // Waits until the pool has done everything queued here (tests, to take finished results).
  void Finish() {
    std::map<std::string, std::shared_ptr<Job>> jobs;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      jobs = mJobs;
    }
    for (auto& [key, job] : jobs) {
      std::unique_lock<std::mutex> lock(job->mutex);
      // A job still queued when the pool stopped is left to its taker.
      while (job->state == State::kRunning || (job->state == State::kQueued && TJobPool::Get().IsRunning()))
        job->done.wait_for(lock, std::chrono::milliseconds(5));
    }
  }

  // Forgets every result not taken; a job in progress finishes and is thrown away.
  void DropAll() {
    std::map<std::string, std::shared_ptr<Job>> jobs;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      jobs.swap(mJobs);
    }
    for (auto& [key, job] : jobs) {
      std::lock_guard<std::mutex> lock(job->mutex);
      if (job->state == State::kQueued) job->state = State::kDropped;
    }
  }

 private:
  enum class State { kQueued, kRunning, kDone, kTaken, kDropped };
  struct Job {
    std::mutex mutex;
    std::condition_variable done;
    Item item;
    State state = State::kQueued;
    bool threw = false;
  };

  static void RunOnPool(Job& job, const std::function<void(Item&)>& run) {
    {
      std::lock_guard<std::mutex> lock(job.mutex);
      if (job.state != State::kQueued) return;  // taken by its taker, or dropped
      job.state = State::kRunning;
    }
    bool threw = false;
    try {
      run(job.item);
    } catch (...) {
      threw = true;  // the taker does it again and meets the exception itself
    }
    {
      std::lock_guard<std::mutex> lock(job.mutex);
      job.threw = threw;
      job.state = State::kDone;
    }
    job.done.notify_all();
  }

  const Work mWork;
  mutable std::mutex mMutex;
  std::map<std::string, std::shared_ptr<Job>> mJobs;  // by key, until taken or dropped
};

}  // namespace engine
