#include "platform/tasks.h"

#include "platform/clock.h"

namespace engine {

namespace {
// A fixed-rate timer that fell this many periods behind drops the backlog.
constexpr int kMaxCatchUpCalls = 16;
}  // namespace

void TAnimTask::SetPeriod(int ms, int mode) {
  mPeriod = ms < 0 ? 0 : ms;
  mMode = mode;
  if (!mStarted) {
    mStarted = true;
    mNext = Now() + mPeriod;
  }
}

void TAnimTask::SetClock(std::shared_ptr<TClock> clock) {
  int64_t left = mNext - Now();
  mClock = std::move(clock);
  if (mStarted) mNext = Now() + left;
}

int64_t TAnimTask::Now() const { return mClock ? mClock->GetTime() : GetPlatformTimeMs(); }

bool TAnimTask::RunIfDue() {
  int64_t now = Now();
  if (!mStarted) {
    mStarted = true;
    mNext = now + mPeriod;
    return true;
  }
  if (now < mNext) return true;
  if (mMode == kModeFixedRate && mPeriod > 0) {
    int calls = 0;
    while (now >= mNext) {
      mNext += mPeriod;
      if (!DoTask()) return false;
      if (++calls >= kMaxCatchUpCalls) {
        mNext = now + mPeriod;
        break;
      }
    }
    return true;
  }
  // Mode 1: the next call is one period after this one started.
  mNext = now + mPeriod;
  return DoTask();
}

}  // namespace engine
