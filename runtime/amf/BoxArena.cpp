#include "runtime/amf/BoxArena.h"

#include <cstdint>
#include <cstdlib>

namespace runtime::amf {

namespace {
// Chunks are aligned to their size, so a box finds its chunk from its address.
constexpr std::size_t kChunkSize = std::size_t{16} << 10;

// A few emptied chunks are kept per thread: most messages are small, and
// taking an aligned chunk from the heap for each costs more than decoding it.
// Trivially destructible, so that boxes released while the thread ends (or
// by static destructors after it) still find it; `closed` then sends their
// chunks back to the heap.
struct SpareChunks {
  static constexpr std::size_t kKept = 4;
  void* chunks[kKept];
  std::size_t count;
  bool closed;
};
thread_local SpareChunks spareChunks{};

// Frees the kept chunks when the thread ends.
struct SpareChunksCloser {
  ~SpareChunksCloser() {
    spareChunks.closed = true;
    while (spareChunks.count > 0) std::free(spareChunks.chunks[--spareChunks.count]);
  }
  void arm() {}
};
thread_local SpareChunksCloser spareChunksCloser;

void* takeSpareChunk() {
  return spareChunks.count > 0 ? spareChunks.chunks[--spareChunks.count] : nullptr;
}

bool keepSpareChunk(void* chunk) {
  if (spareChunks.closed || spareChunks.count == SpareChunks::kKept) return false;
  spareChunksCloser.arm();  // constructs the closer on this thread's first use
  spareChunks.chunks[spareChunks.count++] = chunk;
  return true;
}
}  // namespace

struct BoxArena::Chunk {
  // Boxes in the chunk, plus one while the arena still fills it.
  std::atomic<std::uint32_t> live{1};
};

thread_local BoxArena* BoxArena::current_ = nullptr;

BoxArena::~BoxArena() {
  if (chunk_ != nullptr) release(chunk_);
}

void BoxArena::openChunk() {
  if (chunk_ != nullptr) release(chunk_);
  void* room = takeSpareChunk();
  if (room == nullptr) room = std::aligned_alloc(kChunkSize, kChunkSize);
  if (room == nullptr) throw std::bad_alloc();
  chunk_ = new (room) Chunk;
  used_ = sizeof(Chunk);
}

void* BoxArena::allocate(std::size_t bytes, std::size_t align) {
  std::size_t at = (used_ + align - 1) & ~(align - 1);
  if (chunk_ == nullptr || at + bytes > kChunkSize) {
    openChunk();
    at = (used_ + align - 1) & ~(align - 1);
  }
  used_ = at + bytes;
  chunk_->live.fetch_add(1, std::memory_order_relaxed);
  return reinterpret_cast<char*>(chunk_) + at;
}

void BoxArena::release(void* box) noexcept {
  auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(box) & ~(kChunkSize - 1));
  if (chunk->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    chunk->~Chunk();
    if (!keepSpareChunk(chunk)) std::free(chunk);
  }
}

}  // namespace runtime::amf
