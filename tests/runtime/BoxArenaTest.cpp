#include "runtime/amf/BoxArena.h"

#include <gtest/gtest.h>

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

}  // namespace
