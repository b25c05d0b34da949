#include "platform/job_pool.h"

#include <pthread.h>

#include <algorithm>
#include <system_error>

namespace engine {

TJobPool& TJobPool::Get() {
  // Never destroyed: no thread is joined from a static destructor.
  static TJobPool& pool = *new TJobPool;
  return pool;
}

void TJobPool::Start(unsigned threads) {
  std::lock_guard<std::mutex> lock(mMutex);
  if (!mThreads.empty()) return;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned want = std::clamp(std::min(threads, cores), 1u, kMaxThreads);
  mStopping = false;
  try {
    for (unsigned i = 0; i < want; ++i) {
      mThreads.emplace_back([this] { Run(); });
      // Named here, so that it is never listed under the main thread's name.
      pthread_setname_np(mThreads.back().native_handle(), kThreadName);
    }
  } catch (const std::system_error&) {
    // Fewer threads, or none: what no thread does, its taker does.
  }
}

void TJobPool::Stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mStopping = true;
    mQueue.clear();
    threads.swap(mThreads);
  }
  mWake.notify_all();
  for (std::thread& t : threads) t.join();
}

bool TJobPool::IsRunning() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return !mThreads.empty();
}

unsigned TJobPool::ThreadCount() const {
  std::lock_guard<std::mutex> lock(mMutex);
  return static_cast<unsigned>(mThreads.size());
}

bool TJobPool::Post(std::function<void()> job, size_t weight) {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mThreads.empty() || mStopping) return false;
    auto at = std::find_if(mQueue.begin(), mQueue.end(), [&](const Queued& q) { return q.weight < weight; });
    mQueue.insert(at, Queued{std::move(job), weight});
  }
  mWake.notify_one();
  return true;
}

void TJobPool::Run() {
  std::unique_lock<std::mutex> lock(mMutex);
  for (;;) {
    mWake.wait(lock, [&] { return mStopping || (!mQueue.empty() && mBatches == 0); });
    if (mStopping) return;
    std::function<void()> job = std::move(mQueue.front().job);
    mQueue.pop_front();
    lock.unlock();
    job();  // a job catches its own exceptions (see TJobTable)
    job = nullptr;  // what it held goes here, off the main thread
    lock.lock();
  }
}

TJobPool::TBatch::TBatch() {
  TJobPool& pool = Get();
  std::lock_guard<std::mutex> lock(pool.mMutex);
  ++pool.mBatches;
}

TJobPool::TBatch::~TBatch() {
  TJobPool& pool = Get();
  {
    std::lock_guard<std::mutex> lock(pool.mMutex);
    --pool.mBatches;
  }
  pool.mWake.notify_all();
}

}  // namespace engine
