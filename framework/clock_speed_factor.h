#pragma once
// A clock that runs at a settable multiple of another clock. The walk clock
// is one: the walk-speed option speeds walking up, and pausing the game clock
// underneath stops it too.
#include <cstdint>
#include <memory>

#include "platform/clock.h"

class TClockSpeedFactor : public engine::TClock {
 public:
  explicit TClockSpeedFactor(std::shared_ptr<engine::TClock> inner);

  void Start() override;  // forwarded to the inner clock
  bool Pause() override;  // forwarded; answers what the inner clock answers
  void Reset() override;
  int GetTime() override;
  void SetTime(int ms) override;  // a scaled clock cannot be set

  // Fixes the time passed so far at the old factor, so the reading never jumps.
  void SetFactor(float factor);
  float GetFactor() const { return mFactor; }
  const std::shared_ptr<engine::TClock>& GetInner() const { return mInner; }

 private:
  int Scaled(int now) const;

  float mFactor = 1.0f;
  int32_t mLast = 0;         // inner time when the scaled time was last folded
  int32_t mAccumulated = 0;  // scaled time up to mLast
  std::shared_ptr<engine::TClock> mInner;
};

// A scaled clock over `inner`, remembered as the most recent one.
std::shared_ptr<engine::TClock> MakeSpeedFactorClock(std::shared_ptr<engine::TClock> inner);
// The most recently made scaled clock (empty when none lives).
std::shared_ptr<TClockSpeedFactor> GetLastSpeedFactorClock();
// A new plain engine clock.
std::shared_ptr<engine::TClock> MakeGameClock();
