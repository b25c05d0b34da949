/*
 * Derives a scaled time from an inner clock by adding the scaled inner time since mLast to
 * mAccumulated. Reading changes neither value; only Reset and SetFactor move them, and Reset keeps
 * the factor.
 */
#include "framework/clock_speed_factor.h"

#include <cmath>

namespace {
// Weak, so remembering the clock does not keep it alive.
std::weak_ptr<TClockSpeedFactor> g_last;
}  // namespace

TClockSpeedFactor::TClockSpeedFactor(std::shared_ptr<engine::TClock> inner) : mInner(std::move(inner)) {
  mLast = mAccumulated = mInner->GetTime();
}

void TClockSpeedFactor::Start() { mInner->Start(); }

bool TClockSpeedFactor::Pause() { return mInner->Pause(); }

void TClockSpeedFactor::Reset() {
  mInner->Reset();
  mLast = mAccumulated = mInner->GetTime();
}

// At factor 1.5, 5 ms give 7.5, cut to 7. The unsigned subtraction keeps the difference right when
// the inner time wraps.
int TClockSpeedFactor::Scaled(int now) const {
  // The difference as a 32-bit integer, the product in double, truncated toward zero.
  int32_t diff = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(mLast));
  return static_cast<int>(std::trunc(static_cast<double>(mFactor) * static_cast<double>(diff)));
}

int TClockSpeedFactor::GetTime() { return mAccumulated + Scaled(mInner->GetTime()); }

void TClockSpeedFactor::SetTime(int) {}

void TClockSpeedFactor::SetFactor(float factor) {
  int now = mInner->GetTime();
  // Must run before mLast and mFactor change. With both times at 1000 and factor 1, switching to 2
  // at inner 1400 stores 1400; inner 1500 then reads 1600.
  mAccumulated += Scaled(now);
  mLast = now;
  mFactor = factor;
}

std::shared_ptr<engine::TClock> MakeSpeedFactorClock(std::shared_ptr<engine::TClock> inner) {
  auto clock = std::make_shared<TClockSpeedFactor>(std::move(inner));
  g_last = clock;
  return clock;
}

std::shared_ptr<TClockSpeedFactor> GetLastSpeedFactorClock() { return g_last.lock(); }

std::shared_ptr<engine::TClock> MakeGameClock() { return engine::TClock::Create(); }
