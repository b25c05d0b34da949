#pragma once
// Pixel storage that is not zero-filled when it grows: a decoder writes every
// pixel anyway, and clearing megabytes first would only be a second pass.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

template <class T>
struct TNoInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = TNoInitAllocator<U>;
  };
  TNoInitAllocator() = default;
  template <class U>
  TNoInitAllocator(const TNoInitAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;  // default-initialised: left as it is
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// ARGB32 pixels, row after row.
using TPixelBuffer = std::vector<uint32_t, TNoInitAllocator<uint32_t>>;

}  // namespace engine
