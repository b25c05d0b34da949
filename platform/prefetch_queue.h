#pragma once
// Work done on worker threads ahead of the caller that will want its result,
// by key (a file name): the picture and sound prefetches. The caller takes the
// result for its key, waiting while a worker has it, or doing the work itself
// when no worker has started on it (doing it beats waiting for one). A worker's
// exception is not the program's end: the taker does the work again, exception
// and all. Results nobody takes are dropped without a word.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace engine {

template <class Item>
class TPrefetchQueue {
 public:
  struct Work {
    unsigned workers = 1;
    std::function<void(Item&)> run;    // does the work, on a worker or on the taker
    std::function<void(Item&)> reset;  // back to as queued, before the taker does it again
    std::function<size_t(const Item&)> weight;  // heavier first; none: in the order queued
  };

  explicit TPrefetchQueue(Work work) : mWork(std::move(work)) {}
  ~TPrefetchQueue() { Stop(); }
  TPrefetchQueue(const TPrefetchQueue&) = delete;
  TPrefetchQueue& operator=(const TPrefetchQueue&) = delete;

  // False (nothing queued) when key waits to be taken already.
  bool Queue(const std::string& key, Item item) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mJobs.count(key)) return false;
    auto job = std::make_shared<Job>();
    job->item = std::move(item);
    mJobs[key] = job;
    auto at = mQueue.end();
    if (mWork.weight) {
      const size_t w = mWork.weight(job->item);
      at = std::find_if(mQueue.begin(), mQueue.end(), [&](const std::shared_ptr<Job>& j) { return mWork.weight(j->item) < w; });
    }
    mQueue.insert(at, job);
    StartWorkersLocked();
    mQueued.notify_one();
    return true;
  }

  // The result for key into out. wanted, when given, says whether the waiting
  // item is what the caller wants now; one it does not want is dropped, and
  // false answered, as for a key never queued.
  bool Take(const std::string& key, Item& out, const std::function<bool(const Item&)>& wanted = {}) {
    std::unique_lock<std::mutex> lock(mMutex);
    auto it = mJobs.find(key);
    if (it == mJobs.end()) return false;
    std::shared_ptr<Job> job = std::move(it->second);
    mJobs.erase(it);
    const bool queued = job->state == State::kQueued;
    if (queued) mQueue.erase(std::find(mQueue.begin(), mQueue.end(), job));
    if (wanted && !wanted(job->item)) return false;  // a running one is the worker's to finish
    if (queued) {
      lock.unlock();
      mWork.run(job->item);
    } else {
      mDone.wait(lock, [&] { return job->state == State::kDone; });
      if (job->threw) {
        lock.unlock();
        mWork.reset(job->item);
        mWork.run(job->item);
      }
    }
    out = std::move(job->item);
    return true;
  }

  // Starts the workers now rather than with the first item queued.
  void StartWorkers() {
    std::lock_guard<std::mutex> lock(mMutex);
    StartWorkersLocked();
  }

  // Waits until the workers have done everything queued (tests).
  void Finish() {
    std::unique_lock<std::mutex> lock(mMutex);
    if (!mWorkers.empty()) mDone.wait(lock, [&] { return mQueue.empty() && mRunning == 0; });
  }

  bool Holds(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mJobs.count(key) != 0;
  }

  size_t Count() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mJobs.size();
  }

  // Forgets every result not taken; work in progress finishes and is thrown away.
  void DropAll() {
    std::lock_guard<std::mutex> lock(mMutex);
    mJobs.clear();
    mQueue.clear();  // a running job is held by its worker until it ends
  }

  // Drops everything and joins the workers; a later item starts them again.
  void Stop() {
    std::vector<std::thread> workers;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mJobs.clear();
      mQueue.clear();
      mStopping = true;
      workers.swap(mWorkers);
    }
    mQueued.notify_all();
    for (std::thread& t : workers) t.join();
    std::lock_guard<std::mutex> lock(mMutex);
    mStopping = false;
  }

 private:
  enum class State { kQueued, kRunning, kDone };
  struct Job {
    Item item;
    State state = State::kQueued;
    bool threw = false;
  };

  void StartWorkersLocked() {
    if (!mWorkers.empty()) return;
    try {
      for (unsigned i = 0; i < mWork.workers; ++i) mWorkers.emplace_back([this] { RunWorker(); });
    } catch (const std::system_error&) {
      // Fewer workers, or none: an item no worker starts is done by its taker.
    }
  }

  void RunWorker() {
    TLogCapture quiet;  // the taker reports what went wrong, on its own thread
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
      mQueued.wait(lock, [&] { return mStopping || !mQueue.empty(); });
      if (mStopping) return;
      std::shared_ptr<Job> job = std::move(mQueue.front());
      mQueue.pop_front();
      job->state = State::kRunning;
      ++mRunning;
      lock.unlock();
      bool threw = false;
      try {
        mWork.run(job->item);
      } catch (...) {
        threw = true;  // a worker must not end the program
      }
      quiet.Take();
      lock.lock();
      job->threw = threw;
      job->state = State::kDone;
      --mRunning;
      mDone.notify_all();
      // A dropped job goes with this reference: its memory is freed here, off the caller's thread.
      lock.unlock();
      job.reset();
      lock.lock();
    }
  }

  const Work mWork;
  mutable std::mutex mMutex;
  std::condition_variable mQueued;  // an item was queued, or the workers must stop
  std::condition_variable mDone;    // a job a worker ran has finished
  std::map<std::string, std::shared_ptr<Job>> mJobs;  // by key, until taken or dropped
  std::deque<std::shared_ptr<Job>> mQueue;           // not yet started
  std::vector<std::thread> mWorkers;
  int mRunning = 0;  // jobs a worker is on
  bool mStopping = false;
};

}  // namespace engine
