#pragma once
// An allocator for objects a battle makes and drops by the thousand
// (monsters, buffs, bullets and their pictures): a block given back is kept
// on this thread's list of blocks of its size and handed out again, so a
// steady stream of short-lived objects stops calling the heap. For
// std::allocate_shared, which allocates one block (count and object) at a
// time; other counts go to the heap. When the list runs dry it takes some
// blocks beyond the one asked for (see FreeBlocks::make). A block goes back
// to the list of the thread that releases it.
//
// Fresh blocks are cut side by side from this thread's arena: runs of
// address space that the kernel is asked to back with huge pages. A battle's
// crowd (thousands of monsters, their range entries and buffs, each touched
// every tick or every few) then spans a few address translations instead of
// thousands: strewn over the heap's small pages among everything else, a
// crowd of 2,000 cost 1.8 times as much a monster as one of 200, and 1.3
// times in the arena. Blocks are never given back to the system: the lists
// keep every block they are given, and a thread's arena stays for the life
// of the process (so a block released in the thread's last moments is safe).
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

// A fresh block of `size` bytes (a multiple of 16, 16-aligned) from this thread's arena.
void* arenaBlock(std::size_t size);

// Puts every list of this thread in the order of the blocks' places, so
// that the crowd made next takes its blocks side by side again, as fresh
// ones are (a battle's end gives them back in whatever order its objects
// went). For the start of a battle: it walks every kept block.
void sortKeptBlocks();
// Called by each list as this thread first uses it, for sortKeptBlocks.
void noteList(void (*sort)());
// What a kept block holds: the next block of its list.
struct Link {
  Link* next;
};
// Relinks a list in the order of the blocks' places; returns its new first block.
Link* sortedList(Link* head);

// The blocks of one size and alignment kept on this thread.
template <std::size_t Size, std::size_t Align>
class FreeBlocks {
 public:
  static void* take() {
    auto& list = instance();
    Link* block = list.head_;
    if (block == nullptr) return nullptr;
    list.head_ = block->next;
    return block;
  }
  static void keep(void* block) {
    auto& list = instance();
    list.head_ = ::new (block) Link{list.head_};
  }

  // Called when the list ran dry: the block asked for and an eighth of the
  // blocks made so far (on the list), so that a crowd whose count wavers
  // about its high stops reaching the arena each time it passes it.
  static void* make() {
    auto& list = instance();
    const std::size_t more = list.made_ / 8;
    list.made_ += 1 + more;
    for (std::size_t i = 0; i < more; ++i) keep(arenaBlock(kBlock));
    return arenaBlock(kBlock);
  }

 private:
  static_assert(Size >= sizeof(Link) && Align >= alignof(Link));
  static_assert(Align <= 16, "arena blocks are 16-aligned");
  static constexpr std::size_t kBlock = (Size + 15) / 16 * 16;

  FreeBlocks() { noteList(&sort); }
  static void sort() {
    auto& list = instance();
    list.head_ = sortedList(list.head_);
  }
  static FreeBlocks& instance() {
    thread_local FreeBlocks list;
    return list;
  }

  Link* head_ = nullptr;
  std::size_t made_ = 0;  // blocks this list took from the arena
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
      return static_cast<T*>(Blocks::make());
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (recycling::kEnabled && n == 1) return Blocks::keep(p);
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

// Gives a block made by makeRecycledUnique back to the recycled ones.
template <class T>
struct RecycledDelete {
  void operator()(T* p) const noexcept {
    p->~T();
    RecyclingAllocator<T>{}.deallocate(p, 1);
  }
};
template <class T>
using RecycledUnique = std::unique_ptr<T, RecycledDelete<T>>;

// std::make_unique with its block taken from the recycled ones.
template <class T, class... Args>
RecycledUnique<T> makeRecycledUnique(Args&&... args) {
  RecyclingAllocator<T> blocks;
  T* block = blocks.allocate(1);
  try {
    return RecycledUnique<T>(::new (static_cast<void*>(block)) T(std::forward<Args>(args)...));
  } catch (...) {
    blocks.deallocate(block, 1);
    throw;
  }
}

}  // namespace runtime
