#pragma once
// Clocks. The platform time source is real time, or a virtual clock in headless
// mode that advances by a fixed step per frame, so runs are deterministic.
#include <cstdint>
#include <memory>

namespace engine {

// Milliseconds since the engine started (real or virtual).
int64_t GetPlatformTimeMs();
void UseVirtualTime(bool on);
bool IsVirtualTime();
void AdvanceVirtualTime(int64_t ms);
void SetVirtualTime(int64_t ms);  // tests

// A pausable millisecond clock over the platform time source.
class TClock : public std::enable_shared_from_this<TClock> {
 public:
  static std::shared_ptr<TClock> Create();
  TClock();
  virtual ~TClock() = default;

  virtual void Start();          // start or resume
  void Resume() { Start(); }
  virtual bool Pause();          // answers whether it was running
  virtual void Reset();          // back to 0, keeps its running state
  virtual int GetTime();         // milliseconds
  virtual void SetTime(int ms);
  bool IsPaused() const { return !mRunning; }

 private:
  bool mRunning = true;
  int64_t mBase = 0;      // platform time at which the clock read 0 (while running)
  int64_t mFrozen = 0;    // the reading while paused
};

}  // namespace engine
