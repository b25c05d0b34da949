#include "platform/sound/sound_prefetch.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_decode.h"
#include "platform/sound/sound_name.h"

namespace engine {

namespace {

enum class JobState { kQueued, kRunning, kDone };

struct Job {
  TPrefetchedSound sound;
  bool samplesWanted = true;
  bool speex = false;
  JobState state = JobState::kQueued;
  bool threw = false;  // out of memory on the worker: Load does it again itself
};

void ReadAndDecode(Job& job) {
  TPrefetchedSound& s = job.sound;
  std::string bytes;
  s.read = ReadWholeFile(s.file, bytes);
  if (s.read) s.decoded = DecodeSound(bytes, job.speex, s.audio, s.why, job.samplesWanted);
}

class Prefetcher {
 public:
  ~Prefetcher() { Stop(); }

  bool Queue(std::shared_ptr<Job> job) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mJobs.count(job->sound.file)) return false;
    mJobs[job->sound.file] = job;
    mQueue.push_back(std::move(job));
    StartWorker();
    mQueued.notify_one();
    return true;
  }

  void Start() {
    std::lock_guard<std::mutex> lock(mMutex);
    StartWorker();
  }

  bool Take(const std::string& file, bool samplesWanted, bool speex, TPrefetchedSound& out) {
    std::unique_lock<std::mutex> lock(mMutex);
    auto it = mJobs.find(file);
    if (it == mJobs.end()) return false;
    std::shared_ptr<Job> job = std::move(it->second);
    mJobs.erase(it);
    if (job->state == JobState::kQueued) mQueue.erase(std::find(mQueue.begin(), mQueue.end(), job));
    if (job->samplesWanted != samplesWanted || job->speex != speex) return false;
    if (job->state == JobState::kQueued) {
      // The worker has not got to it: doing it here beats waiting.
      lock.unlock();
      ReadAndDecode(*job);
    } else {
      mDone.wait(lock, [&] { return job->state == JobState::kDone; });
      if (job->threw) {
        lock.unlock();
        std::string file = std::move(job->sound.file);
        job->sound = TPrefetchedSound();
        job->sound.file = std::move(file);
        ReadAndDecode(*job);  // as Load would, exception and all
      }
    }
    out = std::move(job->sound);
    return true;
  }

  size_t Count() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mJobs.size();
  }

  void Finish() {
    std::unique_lock<std::mutex> lock(mMutex);
    if (mWorker.joinable()) mDone.wait(lock, [&] { return mQueue.empty() && !mRunning; });
  }

  void DropAll() {
    std::lock_guard<std::mutex> lock(mMutex);
    mJobs.clear();
    mQueue.clear();  // a running job is held by the worker until it ends
  }

  void Stop() {
    std::thread worker;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mJobs.clear();
      mQueue.clear();
      mStopping = true;
      worker.swap(mWorker);
    }
    mQueued.notify_all();
    if (worker.joinable()) worker.join();
    std::lock_guard<std::mutex> lock(mMutex);
    mStopping = false;
  }

 private:
  void StartWorker() {
    if (mWorker.joinable()) return;
    try {
      mWorker = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
      // No worker: Load takes the job and does it itself.
    }
  }

  void Work() {
    TLogCapture quiet;  // Load reports what went wrong, on the main thread
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
      mQueued.wait(lock, [&] { return mStopping || !mQueue.empty(); });
      if (mStopping) return;
      std::shared_ptr<Job> job = std::move(mQueue.front());
      mQueue.pop_front();
      job->state = JobState::kRunning;
      mRunning = true;
      lock.unlock();
      bool threw = false;
      try {
        ReadAndDecode(*job);
      } catch (...) {
        threw = true;  // a worker must not end the program
      }
      quiet.Take();
      lock.lock();
      job->threw = threw;
      job->state = JobState::kDone;
      mRunning = false;
      mDone.notify_all();
      // A dropped job goes with this reference: its samples are freed here.
      lock.unlock();
      job.reset();
      lock.lock();
    }
  }

  mutable std::mutex mMutex;
  std::condition_variable mQueued;  // a job was queued, or the worker must stop
  std::condition_variable mDone;    // a job the worker ran has finished
  std::map<std::string, std::shared_ptr<Job>> mJobs;  // by file, until taken or dropped
  std::deque<std::shared_ptr<Job>> mQueue;           // not yet started
  std::thread mWorker;
  bool mRunning = false;  // the worker is reading or decoding a job
  bool mStopping = false;
};

Prefetcher& The() {
  static Prefetcher p;
  return p;
}

}  // namespace

void StartSoundPrefetchWorker() { The().Start(); }

bool PrefetchSound(const std::string& name, bool samplesWanted) {
  auto job = std::make_shared<Job>();
  job->samplesWanted = samplesWanted;
  job->speex = IsSpeexSoundSourceRegistered();
  for (const std::string& c : SoundFileCandidates(ParseSoundName(name).file, job->speex))
    if (FileExists(c)) {
      job->sound.file = c;
      break;
    }
  if (job->sound.file.empty()) return false;
  return The().Queue(std::move(job));
}

bool TakePrefetchedSound(const std::string& file, bool samplesWanted, TPrefetchedSound& out) {
  return The().Take(file, samplesWanted, IsSpeexSoundSourceRegistered(), out);
}

size_t PrefetchedSoundCount() { return The().Count(); }
void FinishPrefetchedSounds() { The().Finish(); }
void DropPrefetchedSounds() { The().DropAll(); }
void StopSoundPrefetch() { The().Stop(); }

}  // namespace engine
