#include "platform/recycled.h"

#include <array>

namespace plat::recycling {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 64;  // blocks up to 1 KiB
// Past this many idle blocks of one size the rest go back to the heap.
constexpr std::size_t kIdlePerClass = 256;

struct Idle {
  Idle* next;
};

struct Lists {
  std::array<Idle*, kClasses> head{};
  std::array<std::size_t, kClasses> count{};
};

// Never destroyed: objects held by statics give their blocks back after static destruction.
Lists& lists() {
  static auto* l = new Lists;
  return *l;
}

std::size_t class_of(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* take(std::size_t size) {
  std::size_t c = class_of(size);
  if (kRecycle && c > 0 && c <= kClasses) {
    Lists& l = lists();
    if (Idle* b = l.head[c - 1]) {
      l.head[c - 1] = b->next;
      --l.count[c - 1];
      return b;
    }
    return ::operator new(c * kGrain);
  }
  return ::operator new(size);
}

void give(void* block, std::size_t size) noexcept {
  if (!block) return;
  std::size_t c = class_of(size);
  if (kRecycle && c > 0 && c <= kClasses) {
    Lists& l = lists();
    if (l.count[c - 1] < kIdlePerClass) {
      auto* b = static_cast<Idle*>(block);
      b->next = l.head[c - 1];
      l.head[c - 1] = b;
      ++l.count[c - 1];
      return;
    }
    ::operator delete(block);
    return;
  }
  ::operator delete(block);
}

bool enabled() { return kRecycle; }

std::size_t idle_blocks() {
  std::size_t n = 0;
  for (std::size_t c : lists().count) n += c;
  return n;
}

}  // namespace plat::recycling
