#include "runtime/amf/BoxArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using runtime::amf::BoxArena;

// A chunk goes back when its last box does, whether the boxes go before the
// arena leaves the chunk, after, or both (AddressSanitizer sees a chunk given
// back too early, and a chunk never given back as a leak).
TEST(BoxArena, AChunkLivesUntilItsLastBoxGoes) {
  struct Case {
    const char* name;
    int releasedWhileFilling;
    int keptPastTheArena;
  };
  const Case cases[] = {
      {"all released while filling", 6, 0},
      {"all kept past the arena", 0, 6},
      {"some of each", 3, 3},
      {"one kept", 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char*> kept;
    {
      // A small message: one chunk of its own size holds every box.
      BoxArena arena(64);
      for (int i = 0; i < c.releasedWhileFilling + c.keptPastTheArena; ++i) {
        auto* box = static_cast<char*>(arena.allocate(32, 8));
        std::memset(box, i, 32);
        if (i < c.releasedWhileFilling) {
          BoxArena::release(box);
        } else {
          kept.push_back(box);
        }
      }
    }
    for (char* box : kept) {
      std::memset(box, 0x5A, 32);  // still the box's room
      EXPECT_EQ(box[31], 0x5A);
      BoxArena::release(box);
    }
  }
}

// Boxes of many sizes and alignments, over many chunks and one block larger
// than a chunk: each lies at its alignment and none overlaps another.
TEST(BoxArena, BoxesOfEverySizeAndAlignmentLieApart) {
  struct Box {
    unsigned char* at;
    std::size_t size;
    unsigned char fill;
  };
  constexpr std::size_t kAlignments[] = {1, 2, 8, 16};
  std::vector<Box> boxes;
  {
    BoxArena arena(64);
    for (int i = 0; i < 2000; ++i) {
      const std::size_t size = i == 1000 ? 40000 : static_cast<std::size_t>(i * 37 % 700 + 1);
      const std::size_t align = kAlignments[i % 4];
      auto* at = static_cast<unsigned char*>(arena.allocate(size, align));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % align, 0U) << i;
      const auto fill = static_cast<unsigned char>(i);
      std::memset(at, fill, size);
      boxes.push_back({at, size, fill});
    }
  }
  for (const Box& box : boxes) {
    for (std::size_t i = 0; i < box.size; ++i) ASSERT_EQ(box.at[i], box.fill) << box.size;
    BoxArena::release(box.at);
  }
}

}  // namespace
