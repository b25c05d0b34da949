#include "platform/render/headless_screen.h"

#include <SDL.h>
#include <sched.h>

#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/types.h"

namespace engine {

namespace {
constexpr size_t kPitch = static_cast<size_t>(kScreenWidth) * 4;
constexpr size_t kBytes = kPitch * kScreenHeight;
constexpr size_t kAlign = 64;  // as SDL aligns its own surfaces, for its vector blitters

struct Ahead {
  std::thread worker;
  void* pixels = nullptr;  // zeroed, once the worker is joined
  void* inUse = nullptr;   // under the taken surface
  void Join() {
    if (worker.joinable()) worker.join();
  }
  ~Ahead() {
    Join();
    std::free(pixels);
  }
};

Ahead& A() {
  static Ahead a;
  return a;
}
}  // namespace

void PrepareHeadlessScreen() {
  Ahead& a = A();
  if (a.worker.joinable() || a.pixels) return;
  try {
    a.worker = std::thread([&a] {
      // A new thread often starts on the CPU of the one that made it and would
      // hold it for its whole first burst: let main go on first.
      sched_yield();
      void* p = std::aligned_alloc(kAlign, kBytes);
      if (p) std::memset(p, 0, kBytes);
      a.pixels = p;
    });
  } catch (const std::system_error&) {
    // No thread: SDL makes the screen itself.
  }
}

SDL_Surface* TakeHeadlessScreen() {
  Ahead& a = A();
  a.Join();
  if (a.pixels && !a.inUse) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(a.pixels, kScreenWidth, kScreenHeight, 32,
                                                        static_cast<int>(kPitch), SDL_PIXELFORMAT_ARGB8888);
    if (s) {
      a.inUse = a.pixels;
      a.pixels = nullptr;
      return s;
    }
  }
  return SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
}

void FreeHeadlessScreen(SDL_Surface* screen) {
  if (!screen) return;
  Ahead& a = A();
  const bool ours = a.inUse && screen->pixels == a.inUse;
  SDL_FreeSurface(screen);
  if (ours) {
    std::free(a.inUse);
    a.inUse = nullptr;
  }
}

}  // namespace engine
