#include "platform/render/image_prefetch.h"

#include <pugixml.hpp>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/render/texture.h"

namespace engine {

namespace {

// A scene names about half a dozen pictures; more workers would only wait.
constexpr unsigned kMaxWorkers = 4;

enum class JobState { kQueued, kRunning, kDone };

struct Job {
  TPrefetchedImage image;
  JobState state = JobState::kQueued;
  bool threw = false;  // the worker's decode threw (out of memory): the load decodes it again itself
};

void Decode(TPrefetchedImage& p) { p.result = DecodeImageDirect(p.bytes, p.image, p.why); }

class Prefetcher {
 public:
  ~Prefetcher() { Stop(); }

  bool Queue(TPrefetchedImage image) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mJobs.count(image.file)) return false;
    auto job = std::make_shared<Job>();
    const std::string file = image.file;
    job->image = std::move(image);
    mJobs[file] = job;
    // Larger files first: the longest decode bounds the load, so it should start first.
    auto at = std::find_if(mQueue.begin(), mQueue.end(),
                           [&](const std::shared_ptr<Job>& j) { return j->image.bytes.size() < job->image.bytes.size(); });
    mQueue.insert(at, job);
    if (mWorkers.empty()) StartWorkers();
    mQueued.notify_one();
    return true;
  }

  bool Take(const std::string& file, TPrefetchedImage& out) {
    std::unique_lock<std::mutex> lock(mMutex);
    auto it = mJobs.find(file);
    if (it == mJobs.end()) return false;
    std::shared_ptr<Job> job = std::move(it->second);
    mJobs.erase(it);
    if (job->state == JobState::kQueued) {
      // No worker has it yet: decoding here beats waiting for one.
      mQueue.erase(std::find(mQueue.begin(), mQueue.end(), job));
      lock.unlock();
      Decode(job->image);
    } else {
      mDone.wait(lock, [&] { return job->state == JobState::kDone; });
      if (job->threw) {
        lock.unlock();
        job->image.image = TDecodedImage();
        job->image.why.clear();
        Decode(job->image);  // as the plain load would, exception and all
      }
    }
    out = std::move(job->image);
    return true;
  }

  void Finish() {
    std::unique_lock<std::mutex> lock(mMutex);
    mDone.wait(lock, [&] { return mQueue.empty() && mRunning == 0; });
  }

  bool Holds(const std::string& file) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mJobs.count(file) != 0;
  }

  size_t Count() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mJobs.size();
  }

  void DropAll() {
    std::lock_guard<std::mutex> lock(mMutex);
    mJobs.clear();
    mQueue.clear();  // a running job is held by its worker until it ends
  }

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
  void StartWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxWorkers);
    try {
      for (unsigned i = 0; i < n; ++i) mWorkers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // Fewer workers, or none: a job no worker starts is decoded by the load itself.
    }
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
      mQueued.wait(lock, [&] { return mStopping || !mQueue.empty(); });
      if (mStopping) return;
      std::shared_ptr<Job> job = std::move(mQueue.front());
      mQueue.pop_front();
      job->state = JobState::kRunning;
      ++mRunning;
      lock.unlock();
      bool threw = false;
      try {
        Decode(job->image);
      } catch (...) {
        threw = true;  // a worker must not end the program
      }
      lock.lock();
      job->threw = threw;
      job->state = JobState::kDone;
      --mRunning;
      mDone.notify_all();
      // A dropped job goes with this reference: its pixels are freed here, off the main thread.
      lock.unlock();
      job.reset();
      lock.lock();
    }
  }

  mutable std::mutex mMutex;
  std::condition_variable mQueued;  // a job was queued, or the workers must stop
  std::condition_variable mDone;    // a job a worker ran has finished
  std::map<std::string, std::shared_ptr<Job>> mJobs;  // by file, until taken or dropped
  std::deque<std::shared_ptr<Job>> mQueue;           // not yet started
  std::vector<std::thread> mWorkers;
  int mRunning = 0;  // jobs a worker is decoding
  bool mStopping = false;
};

Prefetcher& The() {
  static Prefetcher p;
  return p;
}

bool EndsWith(const std::string& s, const std::string& e) {
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

}  // namespace

bool PrefetchImage(const std::string& name) {
  TPrefetchedImage p;
  p.file = TTexture::FindImageFile(name);
  if (p.file.empty() || The().Holds(p.file) || !ReadWholeFile(p.file, p.bytes)) return false;
  return The().Queue(std::move(p));
}

int PrefetchAnimationImages(const std::string& rawName) {
  // The file TAnimatedTexture::Load would read.
  const std::string name = rawName.substr(0, rawName.find('?'));
  std::string file;
  for (const std::string& n : {EndsWith(name, ".xml") ? name : name + ".xml", name})
    if (FileExists(n)) {
      file = n;
      break;
    }
  std::string text;
  if (file.empty() || !ReadWholeFile(file, text)) return 0;
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return 0;  // the load reports a broken file
  pugi::xml_node root = doc.child("animation");
  const std::string sheet = root.attribute("image").as_string();
  std::set<std::string> images;
  if (!sheet.empty()) images.insert(sheet);
  for (pugi::xml_node f : root.children("frame")) {
    std::string img = f.attribute("image").as_string(sheet.c_str());
    if (!img.empty()) images.insert(img);
  }
  int queued = 0;
  for (const std::string& img : images) queued += PrefetchImage(img) ? 1 : 0;
  return queued;
}

bool TakePrefetchedImage(const std::string& file, TPrefetchedImage& out) { return The().Take(file, out); }
bool IsImagePrefetched(const std::string& file) { return The().Holds(file); }
size_t PrefetchedImageCount() { return The().Count(); }
void FinishPrefetchedImages() { The().Finish(); }
void DropPrefetchedImages() { The().DropAll(); }
void StopImagePrefetch() { The().Stop(); }

}  // namespace engine
