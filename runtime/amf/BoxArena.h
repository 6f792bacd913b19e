#pragma once
// Room for the boxes of one decoded message (texts, arrays, objects), taken
// in chunks: a decode makes thousands of small boxes that mostly go away
// together, and one allocation per chunk costs far less than one per box.
// Each chunk counts the boxes living in it and is given back when the last
// one goes, so a value kept from a message keeps only the chunks it lies in;
// the first chunk is sized to the message, so a small message kept whole
// costs about what its boxes would. Boxes may outlive the arena; only
// allocation needs it. The boxes of a chunk belong to one thread, as the
// Values they hold do (see Value.h): the chunk's count is plain.
//
// While a Scope lives, the boxes Value makes on this thread for texts read
// from views, arrays and objects go into its arena: the decoder opens one
// per message, so that Value's interface stays what the whole program
// already uses.
#include <cstddef>
#include <cstdint>
#include <new>

namespace runtime::amf {

class BoxArena {
 public:
  // `messageBytes`: the size of the message, which sizes the first chunk.
  explicit BoxArena(std::size_t messageBytes);
  ~BoxArena();
  BoxArena(const BoxArena&) = delete;
  BoxArena& operator=(const BoxArena&) = delete;

  // The arena of the innermost Scope on this thread, or null.
  static BoxArena* current() { return current_; }

  class Scope {
   public:
    explicit Scope(BoxArena& arena) : previous_(current_) { current_ = &arena; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    BoxArena* previous_;
  };

  // Most boxes fit the open chunk at a pointer's alignment: that case is
  // inlined, a new chunk or a stricter alignment is a call.
  void* allocate(std::size_t bytes, std::size_t align) {
    const std::size_t at = used_ + kHead;
    if (align <= kHead && bytes <= kMaxBlock && at + bytes <= chunkSize_) return place(at, bytes);
    return allocateInNewChunk(bytes, align);
  }
  // Frees room taken by allocate; the arena itself may be gone.
  static void release(void* box) noexcept;

  // Room for a container's elements: in the current Scope's arena when
  // there is one and the block is small, else on the heap. Each block says
  // where it lives, so either kind is given back by releaseBlock.
  static constexpr std::size_t kMaxBlock = 2048;
  static void* allocateBlock(std::size_t bytes, std::size_t align) {
    if (current_ != nullptr && bytes <= kMaxBlock) return current_->allocate(bytes, align);
    return allocateOnHeap(bytes, align);
  }
  static void releaseBlock(void* block) noexcept;

  // For containers whose type must not depend on where they were made
  // (a decoded object's member list, and one built by hand): stateless, so
  // that every such allocator is equal and copies, moves and swaps of the
  // containers work as with std::allocator. Copies of a container made
  // outside a decode go to the heap.
  template <class T>
  class MessageAllocator {
   public:
    using value_type = T;
    MessageAllocator() = default;
    template <class U>
    MessageAllocator(const MessageAllocator<U>&) {}

    T* allocate(std::size_t n) {
      if (n > static_cast<std::size_t>(-1) / 2 / sizeof(T)) throw std::bad_array_new_length();
      return static_cast<T*>(allocateBlock(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { releaseBlock(p); }
    friend bool operator==(const MessageAllocator&, const MessageAllocator&) { return true; }
  };

 private:
  struct Chunk;
  // Each box is preceded by the address of its chunk (null for a heap block).
  static constexpr std::size_t kHead = sizeof(Chunk*);

  // The box at `at` in the open chunk; the next one starts at a multiple of kHead.
  void* place(std::size_t at, std::size_t bytes) {
    used_ = (at + bytes + kHead - 1) & ~(kHead - 1);
    ++boxesInChunk_;
    char* box = reinterpret_cast<char*>(chunk_) + at;
    *reinterpret_cast<Chunk**>(box - kHead) = chunk_;
    return box;
  }
  void* allocateInNewChunk(std::size_t bytes, std::size_t align);
  static void* allocateOnHeap(std::size_t bytes, std::size_t align);
  void openChunk(std::size_t size);
  void leaveChunk() noexcept;
  static void releaseChunk(Chunk* chunk, std::uint32_t count = 1) noexcept;

  // Defined here, constant-initialized, so that every caller reads it directly.
  static inline thread_local BoxArena* current_ = nullptr;

  Chunk* chunk_ = nullptr;
  std::size_t chunkSize_ = 0;  // of the open chunk; 0 when there is none
  std::size_t used_ = 0;
  std::uint32_t boxesInChunk_ = 0;  // counted into the chunk when the arena leaves it
  std::size_t firstSize_;
};

}  // namespace runtime::amf
