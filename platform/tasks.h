#pragma once
// Tasks the platform runs: once per loop, on a timer, or after textures were re-created.
#include <cstdint>
#include <memory>

namespace engine {

class TClock;

class TTask {
 public:
  virtual ~TTask() = default;
  // The task's work; answering false removes it from the list it runs on.
  virtual bool DoTask() = 0;
};

// A task run on a timer. Mode 1: due when now >= the previous call's start + period
// (no catch-up, at most one call per loop). Mode 3: fixed rate, catches up.
class TAnimTask : public TTask {
 public:
  enum { kModeNoCatchUp = 1, kModeFixedRate = 3 };

  void SetPeriod(int ms, int mode);
  int GetPeriod() const { return mPeriod; }
  int GetMode() const { return mMode; }
  // The clock the timer reads; none means platform time. A running timer keeps
  // the time left until its next call when it moves to another clock.
  void SetClock(std::shared_ptr<TClock> clock);
  const std::shared_ptr<TClock>& GetClock() const { return mClock; }
  int64_t Now() const;

  // Runs DoTask as often as the timer is due; false when the task asked to be removed.
  bool RunIfDue();

 private:
  int mPeriod = 0;
  int mMode = kModeNoCatchUp;
  bool mStarted = false;
  int64_t mNext = 0;
  std::shared_ptr<TClock> mClock;
};

}  // namespace engine
