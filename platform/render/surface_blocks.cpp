#include "platform/render/surface_blocks.h"

#include <SDL.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

namespace engine {

TBlockReserve::TBlockReserve(int count) {
  count = std::clamp(count, 0, kMaxBlocks);
  if (count == 0) return;
  // One block more than asked, to align the first to the block size.
  const size_t bytes = (static_cast<size_t>(count) + 1) * kBlockSize;
  void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (m == MAP_FAILED) return;
  mMap = static_cast<char*>(m);
  const auto at = reinterpret_cast<uintptr_t>(mMap);
  mFirst = mMap + ((kBlockSize - at % kBlockSize) % kBlockSize);
  mCount = count;
  // Where the system has them, each block is one huge page: one fault to touch
  // instead of 512 (4 us each on a virtual machine).
  madvise(mFirst, static_cast<size_t>(count) * kBlockSize, MADV_HUGEPAGE);
}

TBlockReserve::~TBlockReserve() {
  if (mMap) munmap(mMap, (static_cast<size_t>(mCount) + 1) * kBlockSize);
}

void TBlockReserve::Touch() {
  const long page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
  for (int i = 0; i < mCount; ++i) {
    if (mReady[i].load(std::memory_order_acquire)) continue;
    char* b = mFirst + static_cast<size_t>(i) * kBlockSize;
    // Page by page, as faults: populating a whole block in one call would hold
    // the address-space lock, and every thread start (its stack's mmap) would wait.
    // Nobody has the block yet, so writing to it is safe.
    for (size_t off = 0; off < kBlockSize; off += static_cast<size_t>(page)) b[off] = 0;
    mReady[i].store(true, std::memory_order_release);
  }
}

bool TBlockReserve::Holds(const void* p) const { return IndexOf(p) >= 0; }

int TBlockReserve::IndexOf(const void* p) const {
  const auto* c = static_cast<const char*>(p);
  if (!mFirst || c < mFirst || c >= mFirst + static_cast<size_t>(mCount) * kBlockSize) return -1;
  return static_cast<int>(static_cast<size_t>(c - mFirst) / kBlockSize);
}

int TBlockReserve::ReadyBlocks() const {
  int n = 0;
  for (int i = 0; i < mCount; ++i) n += mReady[i].load(std::memory_order_acquire) ? 1 : 0;
  return n;
}

int TBlockReserve::BlocksInUse() const {
  std::lock_guard<std::mutex> lock(mLock);
  return static_cast<int>(std::count(mUsed.begin(), mUsed.begin() + mCount, true));
}

void* TBlockReserve::TakeBlock(size_t size) {
  if (size < kSmallest || size > kLargest || mCount == 0) return nullptr;
  std::lock_guard<std::mutex> lock(mLock);
  for (int i = 0; i < mCount; ++i)
    if (!mUsed[i] && mReady[i].load(std::memory_order_acquire)) {
      mUsed[i] = true;
      return mFirst + static_cast<size_t>(i) * kBlockSize + kOffset;
    }
  return nullptr;
}

void* TBlockReserve::Malloc(size_t size) {
  if (void* b = TakeBlock(size)) return b;
  return std::malloc(size);
}

void* TBlockReserve::Calloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  if (void* b = TakeBlock(count * size)) {
    std::memset(b, 0, count * size);
    return b;
  }
  return std::calloc(count, size);
}

void* TBlockReserve::Realloc(void* p, size_t size) {
  const int i = IndexOf(p);
  if (i < 0) return p ? std::realloc(p, size) : Malloc(size);
  if (size <= kLargest) return p;  // it fits where it is
  void* grown = std::malloc(size);
  if (!grown) return nullptr;  // the block stays as it was, as realloc leaves it
  std::memcpy(grown, p, kLargest);
  Free(p);
  return grown;
}

void TBlockReserve::Free(void* p) {
  const int i = IndexOf(p);
  if (i < 0) {
    std::free(p);
    return;
  }
  std::lock_guard<std::mutex> lock(mLock);
  mUsed[i] = false;
}

namespace {
// Set once, before any block can be handed out; read by every SDL allocation.
std::atomic<TBlockReserve*> g_reserve{nullptr};
std::once_flag g_prepared;

void* SDLCALL HookMalloc(size_t size) {
  TBlockReserve* r = g_reserve.load(std::memory_order_acquire);
  return r ? r->Malloc(size) : std::malloc(size);
}
void* SDLCALL HookCalloc(size_t count, size_t size) {
  TBlockReserve* r = g_reserve.load(std::memory_order_acquire);
  return r ? r->Calloc(count, size) : std::calloc(count, size);
}
void* SDLCALL HookRealloc(void* p, size_t size) {
  TBlockReserve* r = g_reserve.load(std::memory_order_acquire);
  return r ? r->Realloc(p, size) : std::realloc(p, size);
}
void SDLCALL HookFree(void* p) {
  TBlockReserve* r = g_reserve.load(std::memory_order_acquire);
  if (r) r->Free(p);
  else std::free(p);
}
}  // namespace

bool InstallSdlAllocator() {
  if (SDL_GetNumAllocations() > 0) return false;  // SDL would free those with the wrong call
  return SDL_SetMemoryFunctions(HookMalloc, HookCalloc, HookRealloc, HookFree) == 0;
}

void PrepareSurfaceBlocks(int count) {
  std::call_once(g_prepared, [count] {
    // Kept to the end of the process: SDL may free a block during its own exit.
    auto* r = new TBlockReserve(count);
    if (r->Count() == 0) {
      delete r;
      return;
    }
    g_reserve.store(r, std::memory_order_release);
    try {
      std::thread([r] {
        sched_yield();  // as the headless screen's thread: main goes on first
        r->Touch();
      }).detach();
    } catch (const std::system_error&) {
      // No thread: the blocks are never handed out, SDL allocates as before.
    }
  });
}

}  // namespace engine
