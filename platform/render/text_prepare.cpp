#include "platform/render/text_prepare.h"

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/fonts.h"

namespace engine {

namespace {
// Results nobody took (a text changed before it was drawn) are let go beyond this.
constexpr size_t kMaxKept = 64;
// A layout's texts are in a few fonts, each laid out on its own thread.
constexpr int kThreads = 2;

struct Job {
  TTextKey key;
  std::string fontFile;  // resolved on the main thread
  enum State { kQueued, kRunning, kDone } state = kQueued;
  bool ok = false;
  TLaidText laid;
};

struct Worker {
  std::mutex lock;
  std::condition_variable wake;  // a job queued, or stop
  std::condition_variable done;  // a job finished
  std::list<Job> jobs;           // oldest first
  bool stop = false;
  std::vector<std::string> fontFiles;  // read ahead by the first thread
  std::vector<std::thread> threads;

  bool Running() const { return !threads.empty(); }

  // Under the lock, before init (the start-up thread, while the settings are only read) or on the main thread.
  void Start() {
    if (Running()) return;
    fontFiles = FontFilesToReadAhead();
    for (int i = 0; i < kThreads; ++i) threads.emplace_back([this, i] { Run(i == 0); });
  }

  void Join() {
    for (std::thread& t : threads)
      if (t.joinable()) t.join();
    threads.clear();
  }

  ~Worker() {
    {
      std::lock_guard<std::mutex> held(lock);
      stop = true;
    }
    wake.notify_all();
    Join();
  }

  bool HasQueued() const {
    for (const Job& j : jobs)
      if (j.state == Job::kQueued) return true;
    return false;
  }

  void Run(bool first) {
    std::unique_lock<std::mutex> held(lock);
    if (first) {
      const std::vector<std::string> files = fontFiles;
      held.unlock();
      ReadFontFilesAhead(files);
      held.lock();
    }
    for (;;) {
      wake.wait(held, [this] { return stop || HasQueued(); });
      if (stop) return;
      Job* next = nullptr;
      for (Job& j : jobs)
        if (j.state == Job::kQueued) {
          next = &j;
          break;
        }
      next->state = Job::kRunning;
      // The key is not changed while running, and list nodes stay put.
      held.unlock();
      TLaidText laid;
      const bool ok = LayOutText(next->key, laid, next->fontFile);
      held.lock();
      next->laid = std::move(laid);
      next->ok = ok;
      next->state = Job::kDone;
      done.notify_all();
    }
  }
};

Worker& W() {
  static Worker w;
  return w;
}
}  // namespace

void PrepareText(const TTextKey& key) {
  if (key.text.empty()) return;
  // Where the font would be reported, the main thread lays the text out itself.
  std::string fontFile = FontFileForWorker(key.font);
  if (fontFile.empty()) return;
  Worker& w = W();
  std::lock_guard<std::mutex> held(w.lock);
  for (const Job& j : w.jobs)
    if (j.key == key) return;
  while (w.jobs.size() >= kMaxKept && w.jobs.front().state != Job::kRunning) w.jobs.pop_front();
  w.jobs.emplace_back();
  w.jobs.back().key = key;
  w.jobs.back().fontFile = std::move(fontFile);
  w.Start();
  w.wake.notify_one();
}

void StartTextPreparation() {
  Worker& w = W();
  std::lock_guard<std::mutex> held(w.lock);
  w.Start();
}

bool TakePreparedText(const TTextKey& key, TLaidText& out) {
  Worker& w = W();
  std::unique_lock<std::mutex> held(w.lock);
  for (auto it = w.jobs.begin(); it != w.jobs.end(); ++it) {
    if (!(it->key == key)) continue;
    if (it->state == Job::kRunning) w.done.wait(held, [&] { return it->state == Job::kDone; });
    // A setting changed since may name another font file now.
    const bool ok = it->state == Job::kDone && it->ok && it->fontFile == FontFileForWorker(key.font);
    if (ok) out = std::move(it->laid);
    w.jobs.erase(it);
    return ok;
  }
  return false;
}

void WaitForPreparedTexts() {
  Worker& w = W();
  std::unique_lock<std::mutex> held(w.lock);
  w.done.wait(held, [&] {
    for (const Job& j : w.jobs)
      if (j.state != Job::kDone) return !w.Running();
    return true;
  });
}

void StopTextPreparation() {
  Worker& w = W();
  {
    std::lock_guard<std::mutex> held(w.lock);
    w.stop = true;
  }
  w.wake.notify_all();
  w.Join();
  std::lock_guard<std::mutex> held(w.lock);
  w.jobs.clear();
  w.stop = false;
}

}  // namespace engine
