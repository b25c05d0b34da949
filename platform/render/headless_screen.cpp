#include "platform/render/headless_screen.h"

#include <SDL.h>
#include <sched.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/types.h"

namespace engine {

namespace {
constexpr size_t kPitch = static_cast<size_t>(kScreenWidth) * 4;
constexpr size_t kBytes = kPitch * kScreenHeight;
// The pixels sit on a huge page where the system has them: one fault to zero
// them instead of 470 (4 us each on a virtual machine). Aligned to it, so also
// to the 64 bytes SDL's vector blitters want.
constexpr size_t kHugePage = size_t{2} << 20;
static_assert(kBytes <= kHugePage);
constexpr size_t kMapped = 2 * kHugePage;  // room to align one

struct Ahead {
  std::thread worker;
  void* map = nullptr;     // the pixels' mapping, kMapped bytes
  void* pixels = nullptr;  // in it; zeroed once the worker is joined
  bool inUse = false;      // under the taken surface
  void Join() {
    if (worker.joinable()) worker.join();
  }
  void Unmap() {
    if (map) munmap(map, kMapped);
    map = pixels = nullptr;
    inUse = false;
  }
  ~Ahead() {
    Join();
    Unmap();
  }
};

Ahead& A() {
  static Ahead a;
  return a;
}
}  // namespace

void PrepareHeadlessScreen() {
  Ahead& a = A();
  if (a.worker.joinable() || a.map) return;
  void* m = mmap(nullptr, kMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return;  // SDL makes the screen itself
  a.map = m;
  const auto at = reinterpret_cast<uintptr_t>(m);
  char* p = static_cast<char*>(m) + (kHugePage - at % kHugePage) % kHugePage;
  madvise(p, kHugePage, MADV_HUGEPAGE);
  try {
    a.worker = std::thread([&a, p] {
      // A new thread often starts on the CPU of the one that made it and would
      // hold it for its whole first burst: let main go on first.
      sched_yield();
      std::memset(p, 0, kBytes);
      a.pixels = p;
    });
  } catch (const std::system_error&) {
    a.Unmap();  // no thread: SDL makes the screen itself
  }
}

SDL_Surface* TakeHeadlessScreen() {
  Ahead& a = A();
  a.Join();
  if (a.pixels && !a.inUse) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(a.pixels, kScreenWidth, kScreenHeight, 32,
                                                        static_cast<int>(kPitch), SDL_PIXELFORMAT_ARGB8888);
    if (s) {
      a.inUse = true;
      return s;
    }
  }
  return SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
}

void FreeHeadlessScreen(SDL_Surface* screen) {
  if (!screen) return;
  Ahead& a = A();
  const bool ours = a.inUse && screen->pixels == a.pixels;
  SDL_FreeSurface(screen);
  if (ours) a.Unmap();
}

}  // namespace engine
