#pragma once
// Shared objects made and dropped every few frames (the effects of a hit, a sound handle)
// take their memory from free lists of blocks of their size instead of the heap. Each object
// is still built and destroyed as make_shared would; only its memory is used again. Game
// thread only. Under AddressSanitizer every block goes back to the heap, so a use after
// release is still caught.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace plat {

namespace recycling {
// A block of at least `size` bytes, aligned as operator new aligns.
void* take(std::size_t size);
void give(void* block, std::size_t size) noexcept;
// Blocks waiting on the free lists.
std::size_t idle_blocks();
// False under AddressSanitizer.
bool enabled();
}  // namespace recycling

template <class T>
struct RecyclingAllocator {
  using value_type = T;
  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      return std::allocator<T>().allocate(n);
    } else {
      return static_cast<T*>(recycling::take(n * sizeof(T)));
    }
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      std::allocator<T>().deallocate(p, n);
    } else {
      recycling::give(p, n * sizeof(T));
    }
  }
  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }
};

// make_shared, with the object and its count in a recycled block.
template <class T, class... A>
std::shared_ptr<T> make_recycled(A&&... args) {
  return std::allocate_shared<T>(RecyclingAllocator<T>(), std::forward<A>(args)...);
}

}  // namespace plat
