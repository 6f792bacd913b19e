// The arena the recycled blocks are cut from (see RecyclingAllocator.h).
//
// Runs of address space taken from the system as the thread needs them,
// twice as long each time up to kLargest; a run of kHuge or more is aligned
// to kHuge and the kernel is asked to back it with huge pages (which it may
// decline: the run then works as any other). The runs are never given back.
// Also the thread's roll of its lists, which sortKeptBlocks walks.
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <vector>

#include "runtime/RecyclingAllocator.h"

namespace runtime::recycling {

namespace {

constexpr std::size_t kFirst = std::size_t{64} << 10;
constexpr std::size_t kHuge = std::size_t{2} << 20;
constexpr std::size_t kLargest = std::size_t{8} << 20;

// A run of `bytes`, aligned to `align` (a power of two no less than the page).
char* mapRun(std::size_t bytes, std::size_t align) {
  const std::size_t padded = bytes + align;
  void* raw = ::mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + align - 1) & ~(std::uintptr_t{align} - 1);
  // The pieces before and after the aligned run go back at once.
  if (aligned > start) ::munmap(raw, aligned - start);
  if (const std::uintptr_t tail = start + padded - (aligned + bytes); tail > 0)
    ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  auto* run = reinterpret_cast<char*>(aligned);
  if (bytes >= kHuge) (void)::madvise(run, bytes, MADV_HUGEPAGE);
  return run;
}

struct Arena {
  char* next = nullptr;
  char* end = nullptr;
  std::size_t runBytes = kFirst / 2;
};

// Never destroyed: a list may first be used while the thread's other objects go.
std::vector<void (*)()>& lists() {
  thread_local auto* sorters = new std::vector<void (*)()>;
  return *sorters;
}
}  // namespace

void noteList(void (*sort)()) { lists().push_back(sort); }

void sortKeptBlocks() {
  for (const auto sort : lists()) sort();
}

Link* sortedList(Link* head) {
  thread_local std::vector<Link*> blocks;
  blocks.clear();
  for (Link* block = head; block != nullptr; block = block->next) blocks.push_back(block);
  std::sort(blocks.begin(), blocks.end(), std::less<>());
  Link* first = nullptr;
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    (*it)->next = first;
    first = *it;
  }
  return first;
}

void* arenaBlock(std::size_t size) {
  thread_local Arena arena;
  if (static_cast<std::size_t>(arena.end - arena.next) < size) {
    // What is left of the run stays unused: it is too short for this block.
    arena.runBytes = arena.runBytes < kLargest ? arena.runBytes * 2 : kLargest;
    while (arena.runBytes < size) arena.runBytes *= 2;
    arena.next = mapRun(arena.runBytes, arena.runBytes >= kHuge ? kHuge : 4096);
    arena.end = arena.next + arena.runBytes;
  }
  void* block = arena.next;
  arena.next += size;
  return block;
}

}  // namespace runtime::recycling
