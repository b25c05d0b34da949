/*
 * Gives one millisecond time source, real or virtual, and pausable clocks that keep only an offset
 * from it.
 */
#include "platform/clock.h"

#include <SDL.h>

namespace engine {
namespace {
bool g_virtual = false;
int64_t g_virtualMs = 0;
uint64_t g_realStart = 0;
bool g_realStarted = false;
}  // namespace

int64_t GetPlatformTimeMs() {
  if (g_virtual) return g_virtualMs;
  // The first real-time call fixes the origin, so readings start near 0.
  if (!g_realStarted) {
    g_realStart = SDL_GetTicks64();
    g_realStarted = true;
  }
  return static_cast<int64_t>(SDL_GetTicks64() - g_realStart);
}

void UseVirtualTime(bool on) { g_virtual = on; }
bool IsVirtualTime() { return g_virtual; }
void AdvanceVirtualTime(int64_t ms) { g_virtualMs += ms; }
void SetVirtualTime(int64_t ms) { g_virtualMs = ms; }

std::shared_ptr<TClock> TClock::Create() { return std::make_shared<TClock>(); }

TClock::TClock() : mBase(GetPlatformTimeMs()) {}

void TClock::Start() {
  if (mRunning) return;
  // Moving the base back by the frozen reading avoids a jump: paused at 300 and resumed at
  // platform time 1000, the base is 700 and the clock still reads 300.
  mBase = GetPlatformTimeMs() - mFrozen;
  mRunning = true;
}

bool TClock::Pause() {
  if (!mRunning) return false;
  mFrozen = GetPlatformTimeMs() - mBase;
  mRunning = false;
  return true;
}

void TClock::Reset() { SetTime(0); }

int TClock::GetTime() { return static_cast<int>(mRunning ? GetPlatformTimeMs() - mBase : mFrozen); }

void TClock::SetTime(int ms) {
  if (mRunning)
    mBase = GetPlatformTimeMs() - ms;
  else
    mFrozen = ms;
}

}  // namespace engine
