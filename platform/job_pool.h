#pragma once
// Which thread runs what.
//
// The main thread runs everything of the game: its logic, Lua, the window
// manager, drawing, sound control, the log and the settings. The one other
// place code runs is this job pool: at most two threads, started by the
// engine's start (EngineStart) and stopped by its stop (EngineStop), never by
// a static destructor. The pool reads picture and sound files and decodes
// them ahead of the load that will want them.
//
// A job reads its files (through ReadContentFileQuietly) and writes its own
// result, and nothing else: it never logs (what went wrong goes back in its
// result, and the taker reports it where a load without the pool would), never
// reads or writes the settings, never touches Lua, SDL's video or a window.
// What it works on was decided on the main thread from what content declares.
//
// Besides the pool, only SDL's own threads run (its timer and audio threads);
// sound completions reach the game on the main thread.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class TJobPool {
 public:
  static constexpr unsigned kMaxThreads = 2;
  // The name the pool's threads carry (as the system lists them).
  static constexpr const char* kThreadName = "garvo-job";

  // The one pool. It is never destroyed: its threads are the engine's to start and stop.
  static TJobPool& Get();

  // Starts the threads (at most kMaxThreads, fewer on a single core); nothing when running.
  void Start(unsigned threads = kMaxThreads);
  // Waits for the jobs running, drops the ones not started (their takers do
  // them themselves) and joins the threads.
  void Stop();
  bool IsRunning() const;
  unsigned ThreadCount() const;

  // Queues a job, heavier ones first (equal weights in the order posted); false,
  // and nothing queued, when the pool is not running.
  bool Post(std::function<void()> job, size_t weight = 0);

  // While one lives, jobs posted wait, so that the heaviest of a batch goes first
  // rather than the first posted; the last to go lets the threads at them.
  class TBatch {
   public:
    TBatch();
    ~TBatch();
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;
  };

 private:
  TJobPool() = default;
  void Run();

  struct Queued {
    std::function<void()> job;
    size_t weight;
  };
  mutable std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<Queued> mQueue;
  std::vector<std::thread> mThreads;
  bool mStopping = false;
  int mBatches = 0;
};

}  // namespace engine
