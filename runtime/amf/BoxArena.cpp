#include "runtime/amf/BoxArena.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace runtime::amf {

struct BoxArena::Chunk {
  // While the arena fills the chunk it holds kFilling, less the boxes
  // released so far; it adds the boxes it made when it leaves the chunk, so
  // that making a box writes nothing to the chunk. kFilling is more than a
  // chunk can hold, so the count cannot reach 0 before then.
  static constexpr std::uint32_t kFilling = std::uint32_t{1} << 30;
  std::uint32_t live = kFilling;
  std::size_t size = 0;
};

namespace {

// Chunks after the first; a message takes about four to eight times its own
// size in boxes.
constexpr std::size_t kChunkSize = std::size_t{16} << 10;
constexpr std::size_t kSmallestChunk = 512;
constexpr std::size_t kRoomPerMessageByte = 8;

// A few emptied full-size chunks are kept per thread, since a large message
// takes several. Trivially destructible, so that boxes released while the
// thread ends (or by static destructors after it) still find it; `closed`
// then sends their chunks back to the heap.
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

void* takeChunk(std::size_t size) {
  if (size == kChunkSize && spareChunks.count > 0) return spareChunks.chunks[--spareChunks.count];
  void* room = std::malloc(size);
  if (room == nullptr) throw std::bad_alloc();
  return room;
}

void giveBack(void* chunk, std::size_t size) {
  if (size == kChunkSize && !spareChunks.closed && spareChunks.count < SpareChunks::kKept) {
    spareChunksCloser.arm();  // constructs the closer on this thread's first use
    spareChunks.chunks[spareChunks.count++] = chunk;
    return;
  }
  std::free(chunk);
}

}  // namespace

BoxArena::BoxArena(std::size_t messageBytes)
    : firstSize_(std::clamp(messageBytes * kRoomPerMessageByte, kSmallestChunk, kChunkSize)) {}

BoxArena::~BoxArena() { leaveChunk(); }

void BoxArena::leaveChunk() noexcept {
  if (chunk_ == nullptr) return;
  // The arena's hold ends; the boxes it made hold the chunk from now on.
  releaseChunk(chunk_, Chunk::kFilling - boxesInChunk_);
  chunk_ = nullptr;
  chunkSize_ = 0;
  boxesInChunk_ = 0;
}

void BoxArena::openChunk(std::size_t size) {
  leaveChunk();
  chunk_ = new (takeChunk(size)) Chunk;
  chunk_->size = chunkSize_ = size;
  used_ = (sizeof(Chunk) + kHead - 1) & ~(kHead - 1);
}

void* BoxArena::allocateInNewChunk(std::size_t bytes, std::size_t align) {
  align = std::max(align, kHead);
  const auto boxAt = [&] { return (used_ + kHead + align - 1) & ~(align - 1); };
  std::size_t at = boxAt();
  if (chunk_ == nullptr || at + bytes > chunkSize_) {
    // A block larger than a fresh chunk's room gets a chunk of its size.
    const std::size_t size = chunk_ == nullptr ? firstSize_ : kChunkSize;
    openChunk(std::max(size, sizeof(Chunk) + kHead + align + bytes));
    at = boxAt();
  }
  return place(at, bytes);
}

void BoxArena::release(void* box) noexcept {
  releaseChunk(*reinterpret_cast<Chunk**>(static_cast<char*>(box) - kHead));
}

namespace {
// A heap block keeps a null chunk address just before it, like a box's.
constexpr std::size_t kHeapHeader = alignof(std::max_align_t);
}  // namespace

void* BoxArena::allocateOnHeap(std::size_t bytes, std::size_t align) {
  if (align > kHeapHeader) throw std::bad_alloc();
  char* room = static_cast<char*>(::operator new(bytes + kHeapHeader));
  char* block = room + kHeapHeader;
  *reinterpret_cast<Chunk**>(block - kHead) = nullptr;
  return block;
}

void BoxArena::releaseBlock(void* block) noexcept {
  if (block == nullptr) return;
  char* at = static_cast<char*>(block);
  Chunk* chunk = *reinterpret_cast<Chunk**>(at - kHead);
  if (chunk == nullptr) {
    ::operator delete(at - kHeapHeader);
  } else {
    releaseChunk(chunk);
  }
}

void BoxArena::releaseChunk(Chunk* chunk, std::uint32_t count) noexcept {
  chunk->live -= count;
  if (chunk->live == 0) {
    const std::size_t size = chunk->size;
    chunk->~Chunk();
    giveBack(chunk, size);
  }
}

}  // namespace runtime::amf
