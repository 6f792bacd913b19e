#pragma once
// An allocator for objects a battle makes and drops by the thousand (buffs,
// bullets and their pictures):
// a block given back is kept on this thread's list of blocks of its size and
// handed out again, so a steady stream of short-lived objects stops calling
// the heap. For std::allocate_shared, which allocates one block (count and
// object) at a time; other counts go to the heap. When the list runs dry it
// takes some blocks beyond the one asked for (see stockUp). At most kMaxKept blocks of
// a size are kept; they are freed when the thread ends. A block goes back to
// the list of the thread that releases it.
//
// Under AddressSanitizer every block goes to the heap, so that a use after
// release is still caught.
#include <cstddef>
#include <memory>
#include <new>

namespace runtime {

namespace recycling {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kEnabled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kEnabled = false;
#else
inline constexpr bool kEnabled = true;
#endif
#else
inline constexpr bool kEnabled = true;
#endif

inline constexpr std::size_t kMaxKept = 1 << 16;

// The blocks of one size and alignment kept on this thread.
template <std::size_t Size, std::size_t Align>
class FreeBlocks {
 public:
  static void* take() {
    auto& list = instance();
    Link* block = list.head_;
    if (block == nullptr) return nullptr;
    list.head_ = block->next;
    --list.kept_;
    return block;
  }
  // False when the list is full: the caller gives the block to the heap.
  static bool keep(void* block) {
    auto& list = instance();
    if (list.kept_ >= kMaxKept) return false;
    list.head_ = ::new (block) Link{list.head_};
    ++list.kept_;
    return true;
  }

  // Called when the list ran dry and a block comes from the heap: an eighth
  // of the blocks made so far go on the list as well, so that a crowd whose
  // count wavers about its high stops reaching the heap each time it passes it.
  static void stockUp() {
    auto& list = instance();
    const std::size_t more = list.made_ / 8;
    list.made_ += 1 + more;
    for (std::size_t i = 0; i < more && list.kept_ < kMaxKept; ++i) keep(::operator new(Size));
  }

  // A block given back after this (an object released in the thread's last
  // moments) goes to the heap: the list stays closed.
  ~FreeBlocks() {
    while (Link* block = head_) {
      head_ = block->next;
      ::operator delete(block);  // unsized: clang builds without sized deallocation
    }
    kept_ = kMaxKept;
  }

 private:
  struct Link {
    Link* next;
  };
  static_assert(Size >= sizeof(Link) && Align >= alignof(Link));
  static_assert(Align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks come from the plain operator new");

  static FreeBlocks& instance() {
    thread_local FreeBlocks list;
    return list;
  }

  Link* head_ = nullptr;
  std::size_t kept_ = 0;
  std::size_t made_ = 0;  // blocks this list took from the heap
};

}  // namespace recycling

template <class T>
class RecyclingAllocator {
 public:
  using value_type = T;

  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (recycling::kEnabled && n == 1) {
      if (void* block = Blocks::take()) return static_cast<T*>(block);
      Blocks::stockUp();
    }
    return static_cast<T*>(::operator new(n == 1 ? kSize : n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (recycling::kEnabled && n == 1 && Blocks::keep(p)) return;
    ::operator delete(p);
  }

  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }

 private:
  // Every block of a size has at least a pointer's alignment, so one list serves it.
  static constexpr std::size_t kAlign = alignof(T) > alignof(void*) ? alignof(T) : alignof(void*);
  static constexpr std::size_t kSize = sizeof(T) > sizeof(void*) ? sizeof(T) : sizeof(void*);
  using Blocks = recycling::FreeBlocks<kSize, kAlign>;
};

// std::make_shared with its block taken from the recycled ones.
template <class T, class... Args>
std::shared_ptr<T> makeRecycledShared(Args&&... args) {
  return std::allocate_shared<T>(RecyclingAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace runtime
