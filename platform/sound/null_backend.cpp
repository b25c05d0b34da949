// The silent backend: a voice ends when its length has passed on the platform
// clock (the virtual clock in headless runs), so completions are deterministic.
#include <cmath>
#include <unordered_map>

#include "platform/clock.h"
#include "platform/sound/sound_backend.h"

namespace engine {

namespace {
class NullSound : public TBackendSound {};

class NullBackend : public TSoundBackend {
 public:
  const char* Name() const override { return "null"; }
  bool NeedsSamples() const override { return false; }
  std::unique_ptr<TBackendSound> Prepare(const TAudioData&) override { return std::make_unique<NullSound>(); }

  int Start(TBackendSound&, double seconds, bool loop, int, float) override {
    Voice v;
    v.loop = loop;
    v.remaining = static_cast<int64_t>(std::ceil(seconds * 1000.0));
    v.end = GetPlatformTimeMs() + v.remaining;
    int id = ++mNext;
    mVoices[id] = v;
    return id;
  }
  void Stop(int voice) override { mVoices.erase(voice); }
  void SetVolume(int, float) override {}
  void Pause(int voice, bool pause) override {
    auto it = mVoices.find(voice);
    if (it == mVoices.end() || it->second.paused == pause) return;
    Voice& v = it->second;
    // A paused voice keeps what it had left and goes on from there.
    if (pause) v.remaining = v.end - GetPlatformTimeMs();
    else v.end = GetPlatformTimeMs() + v.remaining;
    v.paused = pause;
  }
  bool HasEnded(int voice) override {
    auto it = mVoices.find(voice);
    if (it == mVoices.end()) return false;
    const Voice& v = it->second;
    return !v.loop && !v.paused && GetPlatformTimeMs() >= v.end;
  }
  void Release(int voice) override { mVoices.erase(voice); }

 private:
  struct Voice {
    bool loop = false;
    bool paused = false;
    int64_t end = 0;
    int64_t remaining = 0;
  };
  std::unordered_map<int, Voice> mVoices;
  int mNext = 0;
};
}  // namespace

std::unique_ptr<TSoundBackend> MakeNullSoundBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
