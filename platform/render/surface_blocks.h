#pragma once
// SDL's allocations, with the big ones served from blocks faulted in ahead.
// The software renderer makes every texture as an SDL surface, which SDL
// zero-fills: for a screen-sized picture that is 470 fresh pages, each a fault
// of 2 to 4 us on the main thread. A worker touches the blocks at start instead;
// a block given back stays touched for the next big surface.
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>

namespace engine {

class TBlockReserve {
 public:
  static constexpr int kMaxBlocks = 4;
  static constexpr size_t kBlockSize = size_t{2} << 20;  // an 800 x 600 ARGB surface and SDL's padding
  static constexpr size_t kSmallest = size_t{1} << 20;   // smaller ones are the allocator's business
  // Where in its block an allocation starts. SDL copies pixels into a surface
  // several times slower when the surface's page offset is 8 to 24 bytes past
  // the source's (a malloc'd picture's is 16, SDL's own surfaces' 32).
  static constexpr size_t kOffset = 2048;
  static constexpr size_t kLargest = kBlockSize - kOffset;

  // Reserves the address space for count blocks (at most kMaxBlocks); no page is touched yet.
  explicit TBlockReserve(int count);
  ~TBlockReserve();
  TBlockReserve(const TBlockReserve&) = delete;
  TBlockReserve& operator=(const TBlockReserve&) = delete;

  // Faults the blocks in, one after the other, each usable once it is done.
  void Touch();

  // malloc, calloc, realloc and free: a request of kSmallest to kLargest
  // bytes takes a touched free block when there is one, anything else is the
  // C library's. A block keeps its pages when freed.
  void* Malloc(size_t size);
  void* Calloc(size_t count, size_t size);
  void* Realloc(void* p, size_t size);
  void Free(void* p);

  bool Holds(const void* p) const;
  int Count() const { return mCount; }
  int ReadyBlocks() const;
  int BlocksInUse() const;

 private:
  void* TakeBlock(size_t size);
  int IndexOf(const void* p) const;

  char* mMap = nullptr;    // the whole mapping
  char* mFirst = nullptr;  // the first block, aligned to its size
  int mCount = 0;
  std::array<std::atomic<bool>, kMaxBlocks> mReady{};
  std::array<bool, kMaxBlocks> mUsed{};  // under mLock
  mutable std::mutex mLock;
};

// Routes SDL's allocator through the reserve made by PrepareSurfaceBlocks
// (the C library's until then). Only before SDL has allocated anything:
// false, and nothing changed, after.
bool InstallSdlAllocator();
// Makes the reserve and starts touching it on a thread of its own (once).
void PrepareSurfaceBlocks(int count);

}  // namespace engine
