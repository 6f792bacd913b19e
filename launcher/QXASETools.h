#pragma once
// The data-pack tool: the scrambling of packed table entries. The packing
// tool and the reader share these values.
#include <cstddef>
#include <cstdint>
#include <string>

class QXASETools {
 public:
  // Every `stride`-th byte from the first is XORed with the low eight bits of
  // a running key that starts at `keyStart` and moves by `keyStep` after each use.
  static constexpr std::size_t kStride = 3;
  static constexpr std::uint32_t kKeyStart = 0x5A3C;
  static constexpr std::uint32_t kKeyStep = 0x9D;

  // Restores one entry in place and returns it. Applying it twice gives the
  // bytes back, so the packing tool scrambles with the same routine.
  static std::string& decipherFile(std::string& bytes);
};
