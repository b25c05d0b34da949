// The reserve that serves SDL's big allocations: which requests it takes,
// where a block's allocation starts, and malloc's contract on the rest.
#include "platform/render/surface_blocks.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using engine::TBlockReserve;

namespace {
constexpr size_t kScreen = size_t{800} * 600 * 4 + 64 + 8;  // what SDL asks for a screen-sized surface

size_t OffsetInBlock(const void* p) { return reinterpret_cast<uintptr_t>(p) % TBlockReserve::kBlockSize; }
}  // namespace

TEST(SurfaceBlocksTest, OnlyTouchedBlocksServeRequestsOfTheirSize) {
  TBlockReserve r(2);
  ASSERT_EQ(r.Count(), 2);
  void* early = r.Malloc(kScreen);  // nothing touched yet
  EXPECT_FALSE(r.Holds(early));
  r.Free(early);
  r.Touch();
  EXPECT_EQ(r.ReadyBlocks(), 2);

  const struct {
    size_t size;
    bool fromBlock;
  } cases[] = {
      {16, false},
      {TBlockReserve::kSmallest - 1, false},
      {TBlockReserve::kSmallest, true},
      {kScreen, true},
      {TBlockReserve::kLargest, true},
      {TBlockReserve::kLargest + 1, false},
      {TBlockReserve::kBlockSize * 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    void* p = r.Malloc(c.size);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(r.Holds(p), c.fromBlock);
    if (c.fromBlock) {
      EXPECT_EQ(OffsetInBlock(p), TBlockReserve::kOffset);
    }
    std::memset(p, 0x5a, c.size);  // all of it is usable
    r.Free(p);
  }
  EXPECT_EQ(r.BlocksInUse(), 0);
}

TEST(SurfaceBlocksTest, BlocksRunOutAndComeBackWhenFreed) {
  TBlockReserve r(2);
  r.Touch();
  void* a = r.Malloc(kScreen);
  void* b = r.Malloc(kScreen);
  void* c = r.Malloc(kScreen);
  EXPECT_TRUE(r.Holds(a));
  EXPECT_TRUE(r.Holds(b));
  EXPECT_NE(a, b);
  EXPECT_FALSE(r.Holds(c));  // the C library's
  EXPECT_EQ(r.BlocksInUse(), 2);
  r.Free(a);
  void* again = r.Malloc(kScreen);
  EXPECT_EQ(again, a);
  r.Free(again);
  r.Free(b);
  r.Free(c);
  EXPECT_EQ(r.BlocksInUse(), 0);
}

TEST(SurfaceBlocksTest, CallocAndReallocKeepMallocsContract) {
  TBlockReserve r(1);
  r.Touch();
  void* dirty = r.Malloc(kScreen);
  ASSERT_TRUE(r.Holds(dirty));
  std::memset(dirty, 0xff, kScreen);
  r.Free(dirty);
  auto* zeroed = static_cast<unsigned char*>(r.Calloc(kScreen / 4, 4));
  ASSERT_TRUE(r.Holds(zeroed));
  EXPECT_EQ(zeroed[0], 0);
  EXPECT_EQ(zeroed[kScreen / 2], 0);
  EXPECT_EQ(zeroed[kScreen - 1], 0);
  EXPECT_EQ(r.Calloc(SIZE_MAX / 2, 4), nullptr);  // the size overflows

  // Within the block it stays put; past it the bytes move to the C library's memory.
  zeroed[100] = 7;
  void* same = r.Realloc(zeroed, TBlockReserve::kLargest);
  EXPECT_EQ(same, zeroed);
  auto* moved = static_cast<unsigned char*>(r.Realloc(same, TBlockReserve::kLargest + 4096));
  ASSERT_NE(moved, nullptr);
  EXPECT_FALSE(r.Holds(moved));
  EXPECT_EQ(moved[100], 7);
  EXPECT_EQ(r.BlocksInUse(), 0);
  r.Free(moved);

  void* fresh = r.Realloc(nullptr, kScreen);  // as malloc
  EXPECT_TRUE(r.Holds(fresh));
  r.Free(fresh);
  void* small = r.Realloc(nullptr, 32);
  EXPECT_FALSE(r.Holds(small));
  small = r.Realloc(small, kScreen);  // a small one grows where the C library puts it
  EXPECT_FALSE(r.Holds(small));
  r.Free(small);
}

TEST(SurfaceBlocksTest, SdlsAllocatorIsNotReplacedOnceItHasLiveAllocations) {
  void* held = SDL_malloc(32);
  ASSERT_NE(held, nullptr);
  EXPECT_FALSE(engine::InstallSdlAllocator());
  SDL_free(held);  // freed by the allocator that made it
}
